// The yardstick for the program's start-up: a bare Qt program that shows a
// maximised frameless window and ends after its first paint. It reports as
// siravel4 --exit-after-first-frame does, so that bench_StartUp reads both
// alike: "first frame shown" with the size painted and the peak and current
// resident memory once the first paint is shown, then "closing" when the
// window is closed.

#include <QApplication>
#include <QByteArray>
#include <QEvent>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <cstdio>

namespace {

// "VmHWM 123456 kB, VmRSS 120000 kB" from the process's status.
QByteArray ResidentMemory()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly | QIODevice::Text))
        return "memory unknown";
    QByteArrayList parts;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:") || line.startsWith("VmRSS:"))
            parts << line.simplified().replace(":", "");
    return parts.join(", ");
}

class Window : public QWidget {
protected:
    bool event(QEvent* e) override
    {
        const bool handled = QWidget::event(e);
        if (e->type() == QEvent::Paint && !m_seen) {
            m_seen = true;
            // Queued: runs once this paint has been shown.
            QTimer::singleShot(0, this, [this] {
                std::printf("Bare window: first frame shown at %d x %d; %s\n", width(), height(),
                            ResidentMemory().constData());
                std::printf("Bare window: closing\n");
                std::fflush(stdout);
                close();
            });
        }
        return handled;
    }

private:
    bool m_seen = false;
};

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    Window window;
    window.setWindowFlags(window.windowFlags() | Qt::FramelessWindowHint);
    // Without a window manager (a bare X server, as the benchmark runs
    // under) the maximised state is only asked for: the window covers its
    // screen itself, as the program's window does, so that both first paints
    // fill a screen's worth of pixels.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        window.setGeometry(screen->availableGeometry());
    window.setWindowState(Qt::WindowMaximized);
    window.show();
    return app.exec();
}
