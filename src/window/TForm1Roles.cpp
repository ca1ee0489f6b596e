#include "window/TForm1.h"

#include "dialogs/QtDialogs.h"
#include "engine/StimulusEngine.h"
#include "screens/QtScreenList.h"
#include "screens/ViewerScreen.h"
#include "window/ConsoleRunView.h"
#include "window/PanelDesign.h"
#include "window/PanelWindow.h"
#include "canvas/ICanvasHost.h"
#include "console/ConsoleWindow.h"
#include "recordwindow/PatientMemory.h"

#include <QLineEdit>

#include <QScreen>

#include <cstdio>

// Two roles for two screens: while the viewer's screen is another than the
// operator's, the panel has a window of its own on the operator's screen and
// this window covers the viewer's screen alone, white between runs. With
// one screen, or the viewer's screen the operator's, the panel is on this
// window as ever.

namespace {

// The operator's screen is chosen afresh at every start.
class NoMemory : public IScreenMemory {
public:
    QString Load() const override { return QString(); }
    void Save(const QString&) override {}
};

}  // namespace

void TForm1::SetUpRoles()
{
    if (m_seams.Canvas)  // a window not placed on screens
        return;
    NoMemory none;
    const ViewerScreen screens(*m_screenList, none);
    QString warning;
    m_operator = QtScreenList::At(screens.StartIndex(m_seams.OperatorScreen, &warning));
    if (!warning.isEmpty())
        std::fprintf(stderr, "%s\n", qPrintable(warning));
    ArrangeRoles();
}

bool TForm1::TwoRoles() const
{
    return m_panelWindow && m_operator && PanelSettings->parentWidget() == m_panelWindow;
}

QWidget* TForm1::PanelHolder() const
{
    return TwoRoles() ? static_cast<QWidget*>(m_panelWindow) : const_cast<TForm1*>(this);
}

void TForm1::ArrangeRoles()
{
    if (m_seams.Canvas)
        return;
    if (m_operator && !QtScreenList::At(QtScreenList::IndexOf(m_operator)))
        m_operator = nullptr;
    const bool want = m_operator && m_viewer && m_operator != m_viewer;
    if (want == TwoRoles())
        return;
    const bool running = m_engine->IsRunning;
    if (want) {
        if (!m_panelWindow) {
            m_panelWindow = new PanelWindow(this);
            m_panelWindow->OnClose = [this] { close(); };
            m_panelWindow->EditPatient->setText(m_patientMemory->Load());
            connect(m_panelWindow->EditPatient, &QLineEdit::textChanged, this,
                    [this](const QString& code) { m_patientMemory->Save(code); });
        }
        PanelSettings->setParent(m_panelWindow);
        // Scaled and centred for the operator's screen, as at start.
        m_panelScaleDue.reset();
        m_panelDesign->Restore();
        FUIInitialized = false;
        FormResize();
        UpdatePreview();
        PanelSettings->setVisible(!running);
        if (m_qtDialogs)
            m_qtDialogs->SetOwner(m_panelWindow);
    } else {
        PanelSettings->setParent(this);
        PanelSettings->setVisible(!running);
        PanelSettings->raise();
        if (m_qtDialogs)
            m_qtDialogs->SetOwner(this);
        // Scaled anew for this window's screen at its resize, or at the run's end.
        if (!m_panelScaleDue && m_viewer)
            m_panelScaleDue = m_viewer->availableGeometry().size();
    }
    SyncPanelWindow();
}

void TForm1::SyncPanelWindow()
{
    if (!m_panelWindow)
        return;
    const bool shown = TwoRoles() && isVisible() && !m_engine->IsRunning;
    SyncConsole();
    if (!shown) {
        const bool hadFocus = m_panelWindow->isActiveWindow();
        m_panelWindow->hide();
        if (hadFocus && isVisible() && !(m_console && m_console->isVisible()))
            activateWindow();  // the keys of the run reach this window
        return;
    }
    m_panelWindow->setScreen(m_operator);
    CentrePanel();
    m_panelWindow->show();
    m_panelWindow->raise();
    m_panelWindow->activateWindow();
}

void TForm1::SyncConsole()
{
    const bool shown = TwoRoles() && isVisible() && m_engine->IsRunning;
    if (!shown) {
        if (m_console && m_console->isVisible()) {
            const bool hadFocus = m_console->isActiveWindow();
            m_console->RunEnds();
            m_console->hide();
            m_canvasHost->SetFrameTap({});
            if (hadFocus && isVisible() && m_engine->IsRunning)
                activateWindow();  // the run goes on here alone
        }
        return;
    }
    if (!m_console)
        m_console = new ConsoleWindow(*m_consoleRun, this);
    if (m_console->isVisible())
        return;
    // In place of the panel, filling the operator's screen.
    m_console->setScreen(m_operator);
    m_console->setGeometry(m_operator->availableGeometry());
    m_console->setWindowState(m_console->windowState() | Qt::WindowMaximized);
    m_console->RunStarts();
    m_canvasHost->SetFrameTap(m_console->Tap());
    m_console->show();
    m_console->raise();
    m_console->activateWindow();
}
