/*
 * Shares the numbered pieces of a job between the caller and helper threads, which draw piece
 * numbers from one counter until it passes the count. Run publishes the job under the mutex, wakes
 * the helpers, works itself, then closes the job and waits for the helpers still inside. Because
 * of that wait, the job fields are not rewritten while a helper is reading them.
 */
#include "engine/BandWorkers.h"

#include <algorithm>
#include <system_error>

#if defined(__linux__)
#include <sched.h>
#endif

BandWorkers::BandWorkers(int helpers) : m_wanted(std::max(0, helpers)) {}

BandWorkers::~BandWorkers()
{
    {
        // Without the mutex a helper could test the flag, miss the change and then sleep through
        // the notification.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_quit = true;
    }
    m_wake.notify_all();
    for (std::thread& t : m_threads)
        t.join();
}

int BandWorkers::HelpersFor(int cores)
{
    return cores <= 1 ? 0 : std::min(cores - 1, 3);
}

int BandWorkers::UsableCores()
{
#if defined(__linux__)
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0)
        return CPU_COUNT(&set);
#endif
    // hardware_concurrency may return 0 when the number is unknown.
    return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

void BandWorkers::Run(int count, Piece piece, void* context)
{
    if (count <= 0)
        return;
    if (count > 1 && m_wanted > 0 && m_threads.empty() && !m_noThreads) {
        try {
            m_threads.reserve(size_t(m_wanted));
            for (int i = 0; i < m_wanted; ++i)
                m_threads.emplace_back([this] { helperLoop(); });
        } catch (const std::system_error&) {
            // Fewer helpers than wanted, perhaps none: the ones there are share the work.
        }
        // Set when not one thread started, so that later jobs do not try again.
        m_noThreads = m_threads.empty();
    }
    if (m_threads.empty() || count == 1) {
        for (int i = 0; i < count; ++i)
            piece(context, i);
        return;
    }
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_piece = piece;
        m_context = context;
        m_count = count;
        m_next.store(0, std::memory_order_relaxed);
        m_open = true;
        ++m_generation;
    }
    m_wake.notify_all();
    work();
    // Every piece is taken. A helper not yet in the job (its wake-up late,
    // its core busy) stays out of it; only those at work are waited for.
    std::unique_lock<std::mutex> lock(m_mutex);
    m_open = false;
    m_done.wait(lock, [this] { return m_inside == 0; });
}

void BandWorkers::work()
{
    // Each participant overshoots once: 3 pieces and three threads at work leave the counter at 6.
    // Relaxed order is enough, as the mutex has already passed on the job fields.
    for (int i = m_next.fetch_add(1, std::memory_order_relaxed); i < m_count;
         i = m_next.fetch_add(1, std::memory_order_relaxed))
        m_piece(m_context, i);
}

void BandWorkers::helperLoop()
{
    uint64_t seen = 0;
    for (;;) {
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_wake.wait(lock, [&] { return m_quit || m_generation != seen; });
            if (m_quit)
                return;
            if (m_wakeHook) {
                lock.unlock();
                m_wakeHook();
                lock.lock();
                if (m_quit)
                    return;
            }
            // Read after the hook, as a newer job may have been published while the mutex was
            // released.
            seen = m_generation;
            if (!m_open)
                continue;  // woken too late: the job is done or about to be
            ++m_inside;
        }
        work();
        std::lock_guard<std::mutex> lock(m_mutex);
        if (--m_inside == 0 && !m_open)
            m_done.notify_one();
    }
}
