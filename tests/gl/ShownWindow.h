#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QWidget>
#include <QWindow>

// Shows `window` and waits, up to `timeoutMs`, until the window system has
// exposed it (a window manager may take its time to map and place it), then
// delivers what the exposure brought: its first paint. True when exposed.
inline bool ShowAndWaitExposed(QWidget& window, int timeoutMs = 5000)
{
    window.show();
    QElapsedTimer waited;
    waited.start();
    while (!(window.windowHandle() && window.windowHandle()->isExposed()) && waited.elapsed() < timeoutMs) {
        QApplication::processEvents();
        QThread::msleep(2);
    }
    QApplication::processEvents();
    return window.windowHandle() && window.windowHandle()->isExposed();
}
