#pragma once

#include <QObject>

#include <functional>

class QWidget;

// When AfterFirstPaint calls: turns of the event loop after the paint, and
// the latest time (ms; negative: none).
struct FirstPaintWait {
    int Turns = 1;
    int LatestMs = -1;
};

// Calls `then` once from the event loop, `Turns` turns of it after
// `widget`'s first paint (1: as soon as that paint has been shown; 2: also
// after what the paint itself queued), or after `LatestMs`
// milliseconds if that comes first (negative: no such limit). Goes with
// `owner`, by default the widget, and deletes itself once it has called.
class AfterFirstPaint : public QObject {
public:
    AfterFirstPaint(QWidget* widget, std::function<void()> then, FirstPaintWait when = {}, QObject* owner = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void After(int turns);
    void Run();

    QWidget* m_widget;
    std::function<void()> m_then;
    int m_turns;
    bool m_painted = false;
};
