#include "window/TForm1.h"

#include "dialogs/IDialogs.h"
#include "recordwindow/PatientMemory.h"
#include "recordwindow/RecordWindow.h"

// The record window, as the panel opens it.

void TForm1::btnProtokollClick()
{
    const QString path = RecordFilePath();
    if (path.isEmpty()) {
        m_dialogs->ShowMessage(tr("Es wird kein Sitzungsprotokoll geführt."));
        return;
    }
    FlushRecord();  // the last run listed too
    if (std::unique_ptr<RecordWindow> window = RecordWindow::Open(path, *m_dialogs, PanelHolder())) {
        if (!TwoRoles())  // else the panel's window has the field
            window->OfferNewRunPatient(*m_patientMemory);
        window->exec();
    }
}
