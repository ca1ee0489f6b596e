#pragma once

// Probes for the window tests: what the canvas saw when it painted, and a
// stopwatch whose readings can be counted.

#include "FormFixture.h"

#include "engine/IStopwatch.h"
#include "engine/StimulusEngine.h"

#include <QEvent>
#include <QObject>
#include <QWidget>

#include <cstdint>
#include <vector>

// Records the engine's state each time the canvas widget is about to paint:
// what it sees is what that paint shows.
class PaintSpy : public QObject {
public:
    PaintSpy(QWidget* canvas, const StimulusEngine& engine) : m_engine(engine) { canvas->installEventFilter(this); }

    struct Seen {
        bool running;
        double firstSpriteX;
        double backOffset;
    };
    std::vector<Seen> paints;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            const double x = m_engine.ActiveSprites.empty() ? 0 : m_engine.ActiveSprites.front()->X;
            paints.push_back({m_engine.IsRunning, x, m_engine.BackOffset});
        }
        return false;
    }

private:
    const StimulusEngine& m_engine;
};

// A stopwatch that moves on by a millisecond at every reading and counts them.
class TickingStopwatch : public IStopwatch {
public:
    int64_t ElapsedMilliseconds() const override
    {
        ++reads;
        return ++now;
    }
    mutable int64_t now = 0;
    mutable int64_t reads = 0;
};

// The window on a ticking stopwatch; the window goes first at the end, so
// it never outlives the stopwatch it reads.
class TickingForm : public Form {
protected:
    void SetUp() override
    {
        Form::SetUp();
        seams.Stopwatch = &ticking;
    }
    void TearDown() override { form.reset(); }

    TickingStopwatch ticking;
};
