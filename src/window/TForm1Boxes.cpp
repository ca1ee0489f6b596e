#include "window/TForm1.h"

#include "dialogs/GuardedDialogs.h"
#include "engine/StimulusEngine.h"

#include <QTimer>

// Message boxes and the frame loop. A modal box runs an event loop of its
// own, in which the frame timer, the presentation timer and queued calls
// would go on firing: frames would run and apply sequence entries behind
// the box, and messages they bring would open boxes inside boxes without
// end. So no frame runs while a box of the program is open (the time it was
// open counts as one clamped time step of at most 0.1 s, as any pause
// between frames does), a presentation time that runs out meanwhile stops
// the run once the box has closed, and messages asked for meanwhile, or
// inside a frame, follow one at a time.

void TForm1::ShowMessageBetweenFrames(const QString& text, MessageKind kind)
{
    if (!m_inFrame && !m_guardedDialogs->Open() && m_pendingBoxes.empty()) {
        ShowBox(text, kind);
        return;
    }
    m_pendingBoxes.emplace_back(text, kind);
    QueueAfterBoxes();
}

void TForm1::ShowBox(const QString& text, MessageKind kind)
{
    if (kind == MessageKind::Error)
        m_dialogs->ShowError(text);
    else
        m_dialogs->ShowMessage(text);
}

void TForm1::DialogOpening()
{
    FrameLoopTimer->stop();
}

void TForm1::DialogClosed()
{
    if (m_engine->IsRunning)
        FrameLoopTimer->start();
    if (m_presentationEndDue || !m_pendingBoxes.empty())
        QueueAfterBoxes();
}

void TForm1::PresentationTimeUp()
{
    if (m_guardedDialogs->Open() || m_inFrame) {
        m_presentationEndDue = true;
        QueueAfterBoxes();
        return;
    }
    timerdarbietungbeenden();
}

void TForm1::QueueAfterBoxes()
{
    if (m_afterBoxesQueued)
        return;
    m_afterBoxesQueued = true;
    QMetaObject::invokeMethod(this, [this] { AfterBoxes(); }, Qt::QueuedConnection);
}

void TForm1::AfterBoxes()
{
    m_afterBoxesQueued = false;
    // A box still open calls again when it closes.
    if (m_guardedDialogs->Open())
        return;
    if (m_inFrame) {
        QueueAfterBoxes();
        return;
    }
    if (m_presentationEndDue) {
        m_presentationEndDue = false;
        timerdarbietungbeenden();
    }
    while (!m_pendingBoxes.empty() && !m_guardedDialogs->Open()) {
        const auto [text, kind] = m_pendingBoxes.front();
        m_pendingBoxes.erase(m_pendingBoxes.begin());
        ShowBox(text, kind);
    }
}
