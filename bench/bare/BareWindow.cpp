// The yardstick for the program's start-up: a bare Qt program that shows a
// maximised frameless window and ends after its first paint. It reports as
// siravel4 --exit-after-first-frame does, so that bench_StartUp reads both
// alike: "first frame shown" with the peak and current resident memory once
// the first paint is shown, then "closing" when the window is closed.

#include <QApplication>
#include <QByteArray>
#include <QEvent>
#include <QFile>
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
                std::printf("Bare window: first frame shown; %s\n", ResidentMemory().constData());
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
    window.setWindowState(Qt::WindowMaximized);
    window.show();
    return app.exec();
}
