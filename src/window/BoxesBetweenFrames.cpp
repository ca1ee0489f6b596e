/*
 * Shows a message at once when no frame, box or earlier message is in the way, and otherwise keeps
 * it in m_pending. AfterBoxes(), queued on the context's event loop, first ends a presentation
 * that is due, then shows the kept messages. BoxClosed() has to follow a box, since AfterBoxes()
 * gives up without queueing itself again while one is open.
 */
#include "window/BoxesBetweenFrames.h"

#include <QMetaObject>

void BoxesBetweenFrames::Show(const QString& text, Kind kind)
{
    if (!m_hooks.InFrame() && !m_hooks.BoxOpen() && m_pending.empty()) {
        m_hooks.Show(text, kind);
        return;
    }
    m_pending.emplace_back(text, kind);
    Queue();
}

void BoxesBetweenFrames::PresentationTimeUp()
{
    if (m_hooks.BoxOpen() || m_hooks.InFrame()) {
        m_presentationEndDue = true;
        Queue();
        return;
    }
    m_hooks.EndPresentation();
}

void BoxesBetweenFrames::BoxClosed()
{
    if (m_presentationEndDue || !m_pending.empty())
        Queue();
}

void BoxesBetweenFrames::Queue()
{
    if (m_queued)
        return;
    m_queued = true;
    QMetaObject::invokeMethod(m_context, [this] { AfterBoxes(); }, Qt::QueuedConnection);
}

void BoxesBetweenFrames::AfterBoxes()
{
    m_queued = false;
    // A box still open calls again when it closes.
    if (m_hooks.BoxOpen())
        return;
    if (m_hooks.InFrame()) {
        Queue();
        return;
    }
    if (m_presentationEndDue) {
        m_presentationEndDue = false;
        m_hooks.EndPresentation();
    }
    while (!m_pending.empty() && !m_hooks.BoxOpen()) {
        const auto [text, kind] = m_pending.front();
        // Copied and removed before Show(), whose event loop may add further messages to the list.
        m_pending.erase(m_pending.begin());
        m_hooks.Show(text, kind);
    }
}
