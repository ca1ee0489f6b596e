/*
 * Pictures pass one at a time from the frame's side to a worker thread. Offer fills m_slot and
 * sets m_busy; Work empties the slot, scales with the mutex released and queues the showing on the
 * context's thread, where m_busy is cleared. Offer does not check the interval, so callers ask
 * Wanted first.
 */
#include "console/LivePicture.h"

#include <QMetaObject>
#include <QPointer>

LivePicture::LivePicture(int width, QObject* context, std::function<void(const QImage&)> show)
    : m_width(width), m_context(context), m_show(std::move(show))
{
    m_thread = std::thread([this] { Work(); });
}

LivePicture::~LivePicture()
{
    {
        // Set under the mutex, or the worker could test m_ending just before and then sleep
        // through the notify.
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_ending = true;
    }
    m_wake.notify_one();
    m_thread.join();
}

bool LivePicture::Wanted(int64_t nowMs) const
{
    // A mutex held elsewhere counts as not wanted. With the last picture at 1000 ms, 1079 is
    // refused and 1080 passes.
    std::unique_lock<std::mutex> lock(m_mutex, std::try_to_lock);
    return lock.owns_lock() && !m_busy && nowMs - m_lastMs >= kIntervalMs;
}

bool LivePicture::Offer(const QImage& frame, int64_t nowMs)
{
    {
        std::unique_lock<std::mutex> lock(m_mutex, std::try_to_lock);
        // A null frame is refused because Work takes a null slot for an empty one, and m_busy
        // would stay set. Refusals over a held mutex are not counted.
        if (!lock.owns_lock() || m_busy || m_ending || frame.isNull()) {
            if (lock.owns_lock())
                ++m_dropped;
            return false;
        }
        m_slot = frame;
        m_busy = true;
        m_lastMs = nowMs;
    }
    m_wake.notify_one();
    return true;
}

int64_t LivePicture::Dropped() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_dropped;
}

void LivePicture::Work()
{
    for (;;) {
        QImage frame;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_wake.wait(lock, [this] { return m_ending || !m_slot.isNull(); });
            if (m_ending)
                return;
            frame = std::move(m_slot);
            m_slot = QImage();
        }
        QImage scaled = frame.scaledToWidth(m_width, Qt::SmoothTransformation);
        frame = QImage();  // the frame's picture is free for the next frame again
        // Delivered on the console's thread; the worker is free once it has
        // been shown there, so a slow consumer makes pictures drop, never wait.
        QPointer<QObject> context(m_context);
        QMetaObject::invokeMethod(
            m_context,
            [this, context, scaled = std::move(scaled)] {
                if (context)
                    m_show(scaled);
                const std::lock_guard<std::mutex> lock(m_mutex);
                m_busy = false;
            },
            Qt::QueuedConnection);
    }
}
