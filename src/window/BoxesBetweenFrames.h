#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <utility>
#include <vector>

// Message boxes and the frame loop. A modal box runs an event loop of its
// own, in which the frame timer, the presentation timer and queued calls
// would go on firing: frames would run and apply sequence entries behind
// the box, and messages they bring would open boxes inside boxes without
// end. So no frame runs while a box of the program is open (the time it was
// open counts as one clamped time step of at most 0.1 s, as any pause
// between frames does), a presentation time that runs out meanwhile stops
// the run once the box has closed, and messages asked for meanwhile, or
// inside a frame, follow one at a time, in the order asked for.
class BoxesBetweenFrames {
public:
    enum class Kind { Message, Error };
    struct Hooks {
        std::function<bool()> InFrame;                    // a frame-loop pass is under way
        std::function<bool()> BoxOpen;                    // a box of the program is open
        std::function<void(const QString&, Kind)> Show;   // shows one box, returns when it has closed
        std::function<void()> EndPresentation;            // stops the run whose time is up
    };
    // Queued calls go through `context`'s event loop turn.
    BoxesBetweenFrames(QObject* context, Hooks hooks) : m_context(context), m_hooks(std::move(hooks)) {}

    // Shows a message now; inside a frame, or while another box is open,
    // once that has ended.
    void Show(const QString& text, Kind kind);
    // The presentation time is up: the run stops now, or after the box that
    // is open, or after the frame under way.
    void PresentationTimeUp();
    // The last box has closed: what waited for it follows after this turn
    // of the event loop.
    void BoxClosed();
    // A new run starts: an end due for the previous one is dropped.
    void ForgetPresentationEnd() { m_presentationEndDue = false; }

private:
    void Queue();
    // What waited for the boxes: a presentation time that ran out, then the
    // messages kept back, one box after the other.
    void AfterBoxes();

    QObject* m_context;
    Hooks m_hooks;
    std::vector<std::pair<QString, Kind>> m_pending;
    bool m_queued = false;               // AfterBoxes is on its way
    bool m_presentationEndDue = false;   // the time ran out while a box was open
};
