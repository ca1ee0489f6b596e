#pragma once

#include <QImage>
#include <QObject>

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>

// The console's live picture of the viewer's screen, made off the frame
// path: a frame hands its finished picture over (Offer) and goes on; a
// worker thread scales it to the console's width and hands the result to
// the window's thread. One picture at a time: while the worker is busy, an
// offered picture is dropped (the next one will be newer anyway), so that
// no frame ever waits. The lock is held only to put a picture in or take it
// out, never while scaling or delivering.
class LivePicture {
public:
    // At most one picture in 80 ms: with frames of up to 20 ms, ten or more a second.
    static constexpr int kIntervalMs = 80;

    // `show` runs on the thread of `context` (the console) with the scaled
    // picture, `width` pixels wide; it may take as long as it likes.
    LivePicture(int width, QObject* context, std::function<void(const QImage&)> show);
    ~LivePicture();  // waits for the picture being scaled, then ends the worker
    LivePicture(const LivePicture&) = delete;
    LivePicture& operator=(const LivePicture&) = delete;

    // Whether a frame painted at `nowMs` (any monotonic milliseconds)
    // should hand its picture over: the last one is kIntervalMs old and the
    // worker is free. Never waits.
    bool Wanted(int64_t nowMs) const;
    // Hands `frame` over (implicitly shared: no copy is made here); false,
    // dropped, while the worker is busy. Never waits.
    bool Offer(const QImage& frame, int64_t nowMs);
    // Pictures dropped because the worker was busy, for tests.
    int64_t Dropped() const;

private:
    void Work();

    const int m_width;
    QObject* m_context;
    std::function<void(const QImage&)> m_show;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    QImage m_slot;            // the picture waiting for the worker
    bool m_busy = false;      // a picture is in the slot or being scaled
    bool m_ending = false;
    int64_t m_lastMs = INT64_MIN / 2;
    int64_t m_dropped = 0;
    std::thread m_thread;
};
