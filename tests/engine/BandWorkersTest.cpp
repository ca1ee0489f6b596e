#include "engine/BandWorkers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

namespace {

struct Tally {
    std::vector<std::atomic<int>> runs;
    explicit Tally(int count) : runs(size_t(count)) {}
    static void Piece(void* context, int i) { static_cast<Tally*>(context)->runs[size_t(i)]++; }
    bool EachOnce() const
    {
        for (const auto& r : runs)
            if (r != 1)
                return false;
        return true;
    }
};

// Something to block a helper on until the test lets it go.
class Gate {
public:
    void Wait()
    {
        std::unique_lock lock(m_mutex);
        m_cv.wait(lock, [this] { return m_open; });
    }
    void Open()
    {
        {
            std::lock_guard lock(m_mutex);
            m_open = true;
        }
        m_cv.notify_all();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_cv;
    bool m_open = false;
};

}  // namespace

// Every piece runs exactly once, whatever the number of helpers and pieces,
// also job after job.
TEST(BandWorkers, RunsEachPieceOnceJobAfterJob)
{
    for (int helpers : {0, 1, 3}) {
        BandWorkers workers(helpers);
        for (int count : {1, 2, 7, 1000}) {
            for (int job = 0; job < 3; ++job) {
                Tally tally(count);
                workers.Run(count, &Tally::Piece, &tally);
                EXPECT_TRUE(tally.EachOnce()) << helpers << " helpers, " << count << " pieces";
            }
        }
    }
}

// A helper whose wake-up comes late (its core taken) does not hold the job
// up: the caller does the pieces and goes on, and the late helper stays out
// of that job and takes part in later ones.
TEST(BandWorkers, ACallerDoesNotWaitForAHelperThatWakesLate)
{
    BandWorkers workers(1);
    Gate gate;
    std::atomic<bool> holdNextWake{false};
    std::atomic<bool> held{false};
    workers.SetWakeHook([&] {
        if (holdNextWake.exchange(false)) {
            held = true;
            gate.Wait();
        }
    });
    Tally warmUp(64);  // the helper thread is started
    workers.Run(64, &Tally::Piece, &warmUp);
    holdNextWake = true;
    Tally first(64);
    auto run = std::async(std::launch::async, [&] { workers.Run(64, &Tally::Piece, &first); });
    const bool returned = run.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
    const auto start = std::chrono::steady_clock::now();
    while (!held && std::chrono::steady_clock::now() - start < std::chrono::seconds(10))
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    gate.Open();
    run.wait();
    ASSERT_TRUE(held) << "the helper never woke: nothing was tried";
    ASSERT_TRUE(returned) << "the caller waited for the helper that had not woken";
    EXPECT_TRUE(warmUp.EachOnce());
    EXPECT_TRUE(first.EachOnce());
    for (int job = 0; job < 20; ++job) {
        Tally later(64);
        workers.Run(64, &Tally::Piece, &later);
        EXPECT_TRUE(later.EachOnce()) << "job " << job;
    }
}
