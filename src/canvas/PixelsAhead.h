#pragma once

#include <QObject>

#include <thread>

class QWidget;

// The pixels of a window that is painted in memory, made before its first
// paint and touched on a thread of their own meanwhile: a window as large as
// the screen has some megabytes of them (8 at 1920 x 1080), and the system
// hands them out page by page as they are first written, which would
// otherwise hold up the first paint by some milliseconds.
//
// Made for a top-level window at the size it is shown at and not yet shown.
// The first paint of a window comes from the event loop, as an update
// request to it: the thread is waited for then (and when the window is
// hidden or this goes), so that only the paint writes the pixels after it.
// Only where the window's pixels lie in plain memory that nothing but a
// paint changes (X11, offscreen); elsewhere it does nothing.
class PixelsAhead : public QObject {
public:
    explicit PixelsAhead(QWidget& window);
    ~PixelsAhead() override;

    // Whether the pixels are being touched or were.
    bool Started() const { return m_started; }
    // Returns once the pixels are touched.
    void Wait();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& m_window;
    std::thread m_touch;
    bool m_started = false;
};
