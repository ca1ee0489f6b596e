#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>

// Looks, from the event loop of the modal window under test, for a shown
// window of type T and hands it to `act` once. One that does not show
// within five seconds is rejected, so that the test fails instead of
// hanging; `timedOut` tells.
template <typename T>
class WhenShown {
public:
    explicit WhenShown(std::function<void(T*)> act) : m_act(std::move(act))
    {
        QObject::connect(&m_poll, &QTimer::timeout, [this] { Poll(); });
        m_poll.start(10);
    }
    bool timedOut = false;

private:
    void Poll()
    {
        ++m_polls;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* window = qobject_cast<T*>(w);
            if (!window)
                continue;
            if (window->isVisible()) {
                m_poll.stop();
                m_act(window);
                return;
            }
            if (m_polls > 500) {
                m_poll.stop();
                timedOut = true;
                window->reject();
                return;
            }
        }
    }

    std::function<void(T*)> m_act;
    QTimer m_poll;
    int m_polls = 0;
};
