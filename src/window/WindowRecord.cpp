/*
 * Connects the window's runs to the recorder. The constructor chooses the patient memory, gives
 * the recorder callbacks that read the window's parts when asked, and creates it over a given
 * writer or a file path. Later calls mark a run's start and end, and each end made here sets its
 * reason before the run is stopped. Opening the record window flushes first, then reads from the
 * same path.
 */
#include "window/WindowRecord.h"

#include "alertness/AlertnessTask.h"
#include "canvas/ICanvasHost.h"
#include "dialogs/IDialogs.h"
#include "engine/ICanvasSize.h"
#include "window/BoxesBetweenFrames.h"
#include "window/PanelControls.h"
#include "window/PanelProfiles.h"
#include "window/RunRecorder.h"
#include "window/TForm1Seams.h"
#include "widgets/TComboBox.h"
#include "assets/BackgroundStore.h"
#include "engine/SpriteTypeTable.h"
#include "engine/StimulusEngine.h"
#include "profiles/ProfileFormat.h"
#include "recordwindow/PatientMemory.h"
#include "recordwindow/RecordWindow.h"

// The callbacks below capture this, so the object must stay at its address; the deleted copy
// operations ensure that.
WindowRecord::WindowRecord(const Parts& parts, Hooks hooks) : m_parts(parts), m_hooks(std::move(hooks))
{
    const TForm1Seams& given = m_parts.Seams;
    if (given.PatientMemory) {
        m_patientMemory = given.PatientMemory;
    } else {
        m_ownPatientMemory = std::make_unique<SettingsPatientMemory>();
        m_patientMemory = m_ownPatientMemory.get();
    }
    RunRecorderSeams seams;
    // Loaded on each call, not now, so a code changed later is picked up.
    seams.PatientCode = [this] { return m_patientMemory->Load(); };
    seams.Stopwatch = &m_parts.Stopwatch;
    seams.Clock = given.RecordClock;
    seams.Input = given.InputClock;
    seams.Alertness = &m_parts.Engine.AlertnessVars;
    seams.Choices = [this] {
        const PanelControls& p = m_parts.Panel;
        RunSettings s;
        s.Profile = PanelProfiles::PanelChoices(p);
        // The chosen entries' names as the record keeps them, language-free;
        // empty with none chosen.
        s.BackgroundName = m_parts.Backgrounds.ItemText(p.ComboBackground->ItemIndex()).toStdString();
        const int kind = p.ComboSprite->ItemIndex();
        // With no kind chosen the index is -1 and must not reach the table; a missing name becomes
        // an empty string.
        const char* kindName = kind >= 0 ? SpriteTypeTable::Row(kind).Name : nullptr;
        s.SpriteKindName = kindName ? kindName : "";
        return s;
    };
    // Goes through the held-back boxes, not straight to Dialogs, so that an error does not open a
    // box in the middle of a frame.
    seams.ShowError = [this](const QString& text) { m_parts.Boxes.Show(text, BoxesBetweenFrames::Kind::Error); };
    if (given.Record)
        m_recorder = std::make_unique<RunRecorder>(seams, given.Record);
    else
        m_recorder = std::make_unique<RunRecorder>(seams, RecordFilePath());
    m_parts.Alertness.SetObserver(m_recorder.get());
    m_recorder->OpenAfterFirstPaint(m_parts.Canvas.Widget());
}

// The recorder is destroyed before the own patient memory, which its callback reads.
WindowRecord::~WindowRecord() = default;

QString WindowRecord::RecordFilePath() const
{
    const TForm1Seams& given = m_parts.Seams;
    // Tested first, so NoRecord wins even when a RecordFile is given.
    if (given.NoRecord || given.Record)
        return QString();
    return given.RecordFile.isEmpty() ? m_parts.Folders.RecordFile() : given.RecordFile;
}

void WindowRecord::FlushRecord()
{
    m_recorder->Flush();
}

void WindowRecord::RecordInterrupted()
{
    if (m_parts.Engine.IsRunning) {
        m_recorder->SetStopReason(RunEnd::Interrupted);
        m_recorder->RunStopped();
    }
    // Flushed without a run too, since earlier runs may still be waiting to be written.
    m_recorder->Flush();
}

void WindowRecord::RecordRunStart()
{
    // The start tick must already be set in the engine, so this comes after the run's setup.
    m_recorder->RunStarted(m_parts.Engine.FSessionStartTick,
                           m_parts.Canvas.IsOpenGL() ? QStringLiteral("OpenGL") : QStringLiteral("Raster"),
                           m_parts.Size.ClientWidth(), m_parts.Size.ClientHeight());
}

void WindowRecord::RecordClose()
{
    if (!m_parts.Engine.IsRunning)
        return;
    m_recorder->SetStopReason(RunEnd::Closed);
    m_recorder->RunStopped();
}

void WindowRecord::CloseRecord()
{
    // The run's end has to be recorded before the recorder closes.
    RecordClose();
    m_recorder->Close();
}

void WindowRecord::btnProtokollClick()
{
    const QString path = RecordFilePath();
    if (path.isEmpty()) {
        m_parts.Dialogs.ShowMessage(tr("Es wird kein Sitzungsprotokoll geführt."));
        return;
    }
    FlushRecord();  // the last run listed too
    // Open may return null, and then no window is shown.
    if (std::unique_ptr<RecordWindow> window = RecordWindow::Open(path, m_parts.Dialogs, m_hooks.PanelHolder())) {
        if (!m_hooks.TwoRoles())  // else the panel's window has the field
            window->OfferNewRunPatient(*m_patientMemory);
        window->exec();
    }
}
