/*
 * Connects the window to BoxesBetweenFrames through four callbacks, and stops and restarts the
 * frame timer around a box.
 */
#include "window/TForm1.h"

#include "dialogs/GuardedDialogs.h"
#include "engine/StimulusEngine.h"

#include <QTimer>

// The window's side of the boxes between frames: the frame loop pauses while
// a box is open (BoxesBetweenFrames.h tells why).

void TForm1::CreateBoxes()
{
    // Hooks are matched by position; the first two have the same signature, so swapping them would
    // still compile.
    m_boxes = std::make_unique<BoxesBetweenFrames>(
        this, BoxesBetweenFrames::Hooks{
                  [this] { return m_inFrame; },
                  [this] { return m_guardedDialogs->Open(); },
                  [this](const QString& text, MessageKind kind) {
                      if (kind == MessageKind::Error)
                          m_dialogs->ShowError(text);
                      else
                          m_dialogs->ShowMessage(text);
                  },
                  [this] { timerdarbietungbeenden(); },
              });
}

void TForm1::ShowMessageBetweenFrames(const QString& text, MessageKind kind)
{
    m_boxes->Show(text, kind);
}

void TForm1::DialogOpening()
{
    FrameLoopTimer->stop();
}

void TForm1::DialogClosed()
{
    // Without a run the timer stays stopped, so a box closed over the idle panel starts no frames.
    if (m_engine->IsRunning)
        FrameLoopTimer->start();
    m_boxes->BoxClosed();
}

// Reached from the single-shot TimerDarbietungszeit, so once per start of that timer.
void TForm1::PresentationTimeUp()
{
    m_boxes->PresentationTimeUp();
}
