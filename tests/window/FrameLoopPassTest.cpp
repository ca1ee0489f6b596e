/*
 * Checks the timing between the frame loop, the engine and the canvas. A redraw must paint before
 * it returns, so that a pass shows the state its own update has just produced. Passes must also
 * follow one another without a pause during a run and cease with it. Paints are observed from
 * outside through a callback or an event filter, and passes are counted by their stopwatch
 * readings.
 */
#include "FrameProbes.h"

#include "canvas/ICanvasHost.h"
#include "canvas/RasterCanvasHost.h"
#include "engine/StimulusEngine.h"

#include <QCoreApplication>
#include <QTimer>

#include <vector>

namespace {

TEST(RasterHost, RedrawHasPaintedWhenItReturns)
{
    QWidget window;
    window.resize(320, 200);
    int painted = 0;
    auto* host = new RasterCanvasHost(
        [&](QPainter& p, QSize size) {
            ++painted;
            p.fillRect(QRect(QPoint(0, 0), size), Qt::green);
        },
        &window);
    host->setGeometry(0, 0, 320, 200);
    window.show();
    QCoreApplication::processEvents();

    // Showing the window may paint the host too, so the count is taken only after those events are
    // processed.
    const int before = painted;
    host->Redraw();
    EXPECT_EQ(painted, before + 1) << "painted within the call, not queued";
    host->Redraw();
    EXPECT_EQ(painted, before + 2) << "every request paints, none is merged";
}

TEST_F(Form, APassPaintsTheStateItsUpdateLeft)
{
    TForm1& f = Make();
    f.show();
    QCoreApplication::processEvents();
    f.btnStartStopClick();
    StimulusEngine& e = f.Engine();
    ASSERT_FALSE(e.ActiveSprites.empty());
    PaintSpy spy(f.CanvasHost()->Widget(), e);

    for (int pass = 0; pass < 3; ++pass) {
        SCOPED_TRACE(pass);
        const double x = e.ActiveSprites.front()->X;
        const double offset = e.BackOffset;
        // Drops what earlier paints recorded, so the single entry expected below belongs to this
        // pass.
        spy.paints.clear();
        clock.now += 50;

        f.GameLoopPass();

        ASSERT_EQ(spy.paints.size(), 1u) << "one synchronous repaint per pass";
        EXPECT_TRUE(spy.paints[0].running);
        EXPECT_NE(e.ActiveSprites.front()->X, x);
        EXPECT_NE(e.BackOffset, offset);
        // Exact comparison of doubles works here: both sides read the same engine field, and
        // nothing updates it between the paint and this check.
        EXPECT_EQ(spy.paints[0].firstSpriteX, e.ActiveSprites.front()->X);
        EXPECT_EQ(spy.paints[0].backOffset, e.BackOffset);
    }
}

// During a run, passes follow each other on every turn of the event loop
// without waiting for any interval; without a run, none happens.
TEST_F(TickingForm, PassesRunBackToBackOnlyDuringARun)
{
    TForm1& f = Make();
    constexpr int kTurns = 20;
    // The baseline is read anew on each call, so stopwatch readings made by starting or stopping
    // the run between calls are not counted as passes.
    auto passesIn = [&](int turns) {
        const int64_t before = ticking.reads;
        for (int i = 0; i < turns; ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents);  // never waits
        return ticking.reads - before;  // one reading per pass
    };

    EXPECT_EQ(passesIn(kTurns), 0);
    f.btnStartStopClick();
    ASSERT_TRUE(f.Engine().IsRunning);
    EXPECT_EQ(f.FrameLoopTimer->interval(), 0);
    // Half is a tolerance: 20 turns must give at least 10 passes, as not every turn has to deliver
    // the timer.
    EXPECT_GE(passesIn(kTurns), kTurns / 2);
    f.StopSimulation();
    EXPECT_EQ(passesIn(kTurns), 0);
}

}  // namespace
