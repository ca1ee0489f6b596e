/*
 * Starts a countdown of zero timers at the first paint, racing an optional deadline timer to
 * Run().
 */
#include "widgets/AfterFirstPaint.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <utility>

AfterFirstPaint::AfterFirstPaint(QWidget* widget, std::function<void()> then, FirstPaintWait when, QObject* owner)
    : QObject(owner ? owner : widget), m_widget(widget), m_then(std::move(then)), m_turns(when.Turns)
{
    widget->installEventFilter(this);
    if (when.LatestMs >= 0)
        QTimer::singleShot(when.LatestMs, this, [this] { Run(); });
}

bool AfterFirstPaint::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_widget && event->type() == QEvent::Paint && !m_painted) {
        m_painted = true;
        m_widget->removeEventFilter(this);
        After(m_turns);
    }
    // The filter sees the paint before the widget; false lets the widget paint.
    return false;
}

void AfterFirstPaint::After(int turns)
{
    QTimer::singleShot(0, this, [this, turns] {
        if (turns > 1)
            After(turns - 1);
        else
            Run();
    });
}

void AfterFirstPaint::Run()
{
    if (!m_then)
        return;
    // Emptied before the call, so a timer firing while the callback runs an event loop finds
    // nothing left to call.
    std::exchange(m_then, {})();
    deleteLater();
}
