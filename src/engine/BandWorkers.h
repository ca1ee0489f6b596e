#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// A few helper threads that share out numbered pieces of one job with the
// calling thread, started when first needed and kept for later jobs. A job
// is a plain function and a context pointer, so running one allocates
// nothing. Jobs come from one thread at a time.
class BandWorkers {
public:
    using Piece = void (*)(void* context, int piece);

    // At most `helpers` threads besides the caller.
    explicit BandWorkers(int helpers);
    ~BandWorkers();
    BandWorkers(const BandWorkers&) = delete;
    BandWorkers& operator=(const BandWorkers&) = delete;

    // Calls piece(context, i) once for every i in [0, count), in any order
    // and on any of the threads, and returns when all calls have returned.
    void Run(int count, Piece piece, void* context);

    // For tests: called on a helper each time it wakes, before it joins the
    // job (a helper whose wake-up comes late). Set before the first Run.
    void SetWakeHook(std::function<void()> hook) { m_wakeHook = std::move(hook); }

    // Helpers for a processor with `cores` cores: one fewer, at most three.
    static int HelpersFor(int cores);
    // The cores this process may run on (an affinity mask set with taskset
    // or by a container counts), at least 1.
    static int UsableCores();

private:
    void helperLoop();
    void work();

    const int m_wanted;
    std::vector<std::thread> m_threads;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_done;
    uint64_t m_generation = 0;  // one more for every job handed out
    bool m_open = false;        // the current job still has pieces not taken
    int m_inside = 0;           // helpers at work on the current job
    bool m_quit = false;
    bool m_noThreads = false;   // no helper could be started: all is done by the caller
    std::function<void()> m_wakeHook;
    Piece m_piece = nullptr;
    void* m_context = nullptr;
    int m_count = 0;
    std::atomic<int> m_next{0};
};
