#include "window/TForm1.h"

#include "alertness/AlertnessTask.h"
#include "canvas/ICanvasHost.h"
#include "window/PanelProfiles.h"
#include "window/RunRecorder.h"
#include "widgets/TComboBox.h"
#include "assets/BackgroundStore.h"
#include "engine/SpriteTypeTable.h"
#include "engine/StimulusEngine.h"
#include "profiles/ProfileFormat.h"
#include "recordwindow/PatientMemory.h"


// The window's part in the record of its runs: what it tells the recorder,
// and from which controls.

QString TForm1::RecordFilePath() const
{
    if (m_seams.NoRecord || m_seams.Record)
        return QString();
    return m_seams.RecordFile.isEmpty() ? m_folders.RecordFile() : m_seams.RecordFile;
}

void TForm1::FlushRecord()
{
    m_recorder->Flush();
}

void TForm1::RecordInterrupted()
{
    if (m_engine->IsRunning) {
        m_recorder->SetStopReason(RunEnd::Interrupted);
        m_recorder->RunStopped();
    }
    m_recorder->Flush();
}

void TForm1::CreateRecorder()
{
    if (m_seams.PatientMemory) {
        m_patientMemory = m_seams.PatientMemory;
    } else {
        m_ownPatientMemory = std::make_unique<SettingsPatientMemory>();
        m_patientMemory = m_ownPatientMemory.get();
    }
    RunRecorderSeams seams;
    seams.PatientCode = [this] { return m_patientMemory->Load(); };
    seams.Stopwatch = m_stopwatch;
    seams.Clock = m_seams.RecordClock;
    seams.Input = m_seams.InputClock;
    seams.Alertness = &m_engine->AlertnessVars;
    seams.Choices = [this] {
        RunSettings s;
        s.Profile = PanelProfiles::PanelChoices(*this);
        // The chosen entries' names as the record keeps them, language-free;
        // empty with none chosen.
        s.BackgroundName = m_backgrounds->ItemText(ComboBackground->ItemIndex()).toStdString();
        const int kind = ComboSprite->ItemIndex();
        const char* kindName = kind >= 0 ? SpriteTypeTable::Row(kind).Name : nullptr;
        s.SpriteKindName = kindName ? kindName : "";
        return s;
    };
    seams.ShowError = [this](const QString& text) { ShowMessageBetweenFrames(text, MessageKind::Error); };
    if (m_seams.Record)
        m_recorder = std::make_unique<RunRecorder>(seams, m_seams.Record);
    else
        m_recorder = std::make_unique<RunRecorder>(seams, RecordFilePath());
    m_alertness->SetObserver(m_recorder.get());
    m_recorder->OpenAfterFirstPaint(m_canvasHost->Widget());
}

void TForm1::RecordRunStart()
{
    m_recorder->RunStarted(m_engine->FSessionStartTick,
                           m_canvasHost->IsOpenGL() ? QStringLiteral("OpenGL") : QStringLiteral("Raster"),
                           ClientWidth(), ClientHeight());
}

void TForm1::RecordClose()
{
    if (!m_engine->IsRunning)
        return;
    m_recorder->SetStopReason(RunEnd::Closed);
    m_recorder->RunStopped();
}
