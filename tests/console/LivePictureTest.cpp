/*
 * Checks the path a painted frame takes to the console: a frame tap hands over the host's own
 * picture, a throttle passes on few of them, and text helpers format the run's state. The throttle
 * is driven with made-up times in milliseconds, so its spacing is tested without waiting, while
 * real waits serve only delivery to the consumer. One consumer blocks on a thread of its own to
 * show that offers are dropped rather than queued. The tap test tells frames apart by colour and
 * buffers by address.
 */
#include "canvas/RasterCanvasHost.h"
#include "console/ConsoleTexts.h"
#include "console/LivePicture.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QThread>

#include <atomic>
#include <condition_variable>
#include <mutex>

namespace {

// Runs the event loop while polling, so calls queued to objects on the test's thread can arrive.
// The condition is asked once more at the end, so one met just at the time limit still counts.
bool WaitFor(const std::function<bool()>& done, int ms = 10000)
{
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < ms) {
        QApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(1);
    }
    return done();
}

QImage Frame(QColor colour, int w = 1920, int h = 1080)
{
    QImage f(w, h, QImage::Format_RGB32);
    f.fill(colour);
    return f;
}

// A consumer that holds every picture until it is let go, on a thread of its
// own so that the test's thread stays free to offer frames meanwhile.
class SlowConsumer {
public:
    SlowConsumer()
    {
        thread.start();
        // Calls queued to the context now run on this thread, so a blocked Show holds up that
        // thread and not the test's.
        context.moveToThread(&thread);
    }
    ~SlowConsumer()
    {
        // Must come before quit: a Show still waiting would keep the event loop from ending, and
        // wait would never return.
        Release();
        thread.quit();
        thread.wait();
    }
    void Show(const QImage& picture)
    {
        std::unique_lock<std::mutex> lock(mutex);
        ++shown;
        last = picture;
        // The wait gives up the mutex, so Shown can count a picture while it is still held. Once
        // released is set it stays set, and later pictures pass straight through.
        wake.wait(lock, [this] { return released; });
    }
    void Release()
    {
        {
            const std::lock_guard<std::mutex> lock(mutex);
            released = true;
        }
        wake.notify_all();
    }
    int Shown()
    {
        const std::lock_guard<std::mutex> lock(mutex);
        return shown;
    }

    QThread thread;
    QObject context;
    std::mutex mutex;
    std::condition_variable wake;
    bool released = false;
    int shown = 0;
    QImage last;
};

TEST(LivePicture, ABusyConsumerMakesFramesDropTheirPictureNeverWait)
{
    // Declared outside the block so that it outlives the LivePicture, whose callback refers to it.
    SlowConsumer consumer;
    {
        LivePicture live(640, &consumer.context, [&consumer](const QImage& p) { consumer.Show(p); });
        ASSERT_TRUE(live.Wanted(0));
        ASSERT_TRUE(live.Offer(Frame(Qt::red), 0));
        ASSERT_TRUE(WaitFor([&] { return consumer.Shown() == 1; }));
        // The consumer holds the first picture: a thousand frames go by,
        // every offer returns at once and is dropped.
        int64_t now = 0;
        // The times run to 16000 ms, far past the 80 ms spacing, so from the fifth frame on only
        // the held picture can be the reason for refusing.
        for (int frame = 0; frame < 1000; ++frame) {
            now += 16;
            EXPECT_FALSE(live.Wanted(now));
            EXPECT_FALSE(live.Offer(Frame(Qt::blue, 64, 36), now));
        }
        // One for each refused offer; asking Wanted does not count.
        EXPECT_EQ(live.Dropped(), 1000);
        EXPECT_EQ(consumer.Shown(), 1);
        // Free again, the next frame's picture goes, the newest one.
        consumer.Release();
        EXPECT_TRUE(WaitFor([&] { return live.Wanted(now); }));
        EXPECT_TRUE(live.Offer(Frame(Qt::green), now));
        EXPECT_TRUE(WaitFor([&] { return consumer.Shown() == 2; }));
    }
    // 1920 x 1080 brought to a width of 640 gives 1080 * 640 / 1920 = 360. Reading without the
    // lock works here because last was set in the same locked section that raised the count to 2.
    EXPECT_EQ(consumer.last.width(), 640);
    EXPECT_EQ(consumer.last.height(), 360);
    EXPECT_EQ(consumer.last.pixelColor(320, 180), QColor(Qt::green));
}

TEST(LivePicture, AtMostOnePictureInEightyMilliseconds)
{
    QObject context;
    int shown = 0;
    LivePicture live(640, &context, [&shown](const QImage&) { ++shown; });
    ASSERT_TRUE(live.Offer(Frame(Qt::red), 1000));
    ASSERT_TRUE(WaitFor([&] { return shown == 1; }));
    // Counted from the picture taken at 1000: 79 ms later is too soon, exactly 80 is enough.
    // Asking takes nothing, so 5000 is still measured from 1000.
    const std::pair<int64_t, bool> cases[] = {{1000, false}, {1079, false}, {1080, true}, {5000, true}};
    for (const auto& [now, wanted] : cases)
        EXPECT_EQ(live.Wanted(now), wanted) << now;
    EXPECT_FALSE(live.Offer(QImage(), 5000)) << "no picture, nothing to show";
}

// The raster host hands over the very picture it painted, and paints the
// next frames into another one while it is held: no copy in the frame.
TEST(RasterTap, TheFramesOwnPictureIsHandedOverAndNotPaintedIntoWhileHeld)
{
    QWidget window;
    window.resize(320, 180);
    int frame = 0;
    auto* host = new RasterCanvasHost(
        [&frame](QPainter& p, QSize size) { p.fillRect(QRect(QPoint(0, 0), size), QColor(frame, 0, 0)); }, &window);
    host->setGeometry(window.rect());
    window.show();
    // Lets the paints caused by showing the window happen before the tap is set, so they don't end
    // up in taken.
    QApplication::processEvents();
    std::vector<QImage> taken;
    bool wanted = true;
    FrameTap tap;
    tap.Wanted = [&wanted] { return wanted; };
    tap.Take = [&taken](const QImage& p) { taken.push_back(p); };
    host->SetFrameTap(tap);

    auto paint = [&](int number) {
        // The number becomes the red channel, so each picture tells which frame it holds.
        frame = number;
        host->Redraw();
    };
    paint(10);
    paint(20);
    ASSERT_EQ(taken.size(), 2u);
    EXPECT_EQ(taken[0].pixelColor(5, 5), QColor(10, 0, 0)) << "the first still as it was painted";
    EXPECT_EQ(taken[1].pixelColor(5, 5), QColor(20, 0, 0));
    EXPECT_NE(taken[0].constBits(), taken[1].constBits());
    paint(30);  // both held: painted on as usual, nothing handed over
    EXPECT_EQ(taken.size(), 2u);
    EXPECT_EQ(taken[0].pixelColor(5, 5), QColor(10, 0, 0));
    // Kept only to compare addresses. Erasing moves frame 20 to index 0, so frame 40 arrives at
    // index 1.
    const uchar* first = taken[0].constBits();
    taken.erase(taken.begin());  // the first let go
    paint(40);
    ASSERT_EQ(taken.size(), 2u);
    EXPECT_EQ(taken[1].constBits(), first) << "painted into again, not a new copy";
    EXPECT_EQ(taken[1].pixelColor(5, 5), QColor(40, 0, 0));
    wanted = false;
    paint(50);
    EXPECT_EQ(taken.size(), 2u);
}

TEST(ConsoleTexts, ClocksAndLines)
{
    // Part seconds are cut off, not rounded, hours appear from 3600000 ms on, and a negative time
    // shows as zero.
    const std::pair<int64_t, const char*> clocks[] = {
        {0, "0:00"}, {59999, "0:59"}, {61000, "1:01"}, {3599999, "59:59"}, {3600000, "1:00:00"}, {-5, "0:00"}};
    for (const auto& [ms, text] : clocks)
        EXPECT_EQ(ConsoleTexts::Clock(ms), text) << ms;
    ConsoleRunState s;
    s.EntryName = "Wald";
    s.EntryNumber = 2;
    s.EntryCount = 5;
    s.EntryLeftMs = 75000;
    s.LeftMs = 600000;
    const auto lines = ConsoleTexts::RunLines(s, ConsoleTexts::Words::Now());
    // A caption that isn't there gives an empty string, so a missing line fails the comparison.
    auto value = [&lines](const char* caption) {
        for (const auto& l : lines)
            if (l.Caption == caption)
                return l.Value;
        return QString();
    };
    EXPECT_EQ(value("Sequenz"), "Wald (2 von 5), noch 1:15");
    EXPECT_EQ(value("Restzeit"), "10:00");
}

}  // namespace
