#include "assets/DecodeWorkers.h"

#include "assets/BackgroundDecoder.h"

#if defined(__linux__)
#include <pthread.h>
#include <sched.h>
#endif

#include <algorithm>
#include <system_error>

namespace {

// Memory of pictures let go, kept for the next decodes: as many as a run's
// wanted pictures change by at once (a jump to the slot ahead lets go of the
// chosen one and its neighbours, and the next slot ahead wants three anew).
constexpr size_t kMaxSpares = 3;

// The calling thread is scheduled in the idle class: it runs on the cores
// the frames leave free, and any other thread that wakes takes its core at
// once. As a batch job (its fair share) a worker with its sleep credit still
// took the core from the main thread at a timer tick for a whole time slice
// (frames of 19-24 ms at 4K on two cores against a 7 ms median). The class
// cannot be left again without privileges, and a worker in it gets almost
// nothing while other programs keep every core busy: WaitFor does not rely
// on it.
void yieldToFrames()
{
#if defined(__linux__)
    sched_param param{};
    param.sched_priority = 0;
    pthread_setschedparam(pthread_self(), SCHED_IDLE, &param);  // left as it is where refused
#endif
}

}  // namespace

DecodeWorkers::~DecodeWorkers()
{
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
        m_queue.clear();
    }
    m_wake.notify_all();
    m_gate.notify_all();
    for (std::thread& t : m_threads)
        t.join();
}

void DecodeWorkers::Start(int count, std::function<void()> onDone)
{
    m_onDone = std::move(onDone);
    for (int t = 0; t < count; ++t) {
        try {
            m_threads.emplace_back([this] { loop(); });
        } catch (const std::system_error&) {
            break;  // the frames then make their pictures themselves
        }
    }
}

void DecodeWorkers::QueueFirst(const std::vector<Job>& jobs)
{
    if (jobs.empty())
        return;
    {
        std::lock_guard lock(m_mutex);
        m_queue.insert(m_queue.begin(), jobs.begin(), jobs.end());
    }
    m_wake.notify_all();
}

std::vector<DecodeWorkers::Job> DecodeWorkers::Drop(const std::function<bool(const Job&)>& stale)
{
    std::vector<Job> dropped;
    std::lock_guard lock(m_mutex);
    for (auto it = m_queue.begin(); it != m_queue.end();) {
        if (stale(*it)) {
            dropped.push_back(*it);
            it = m_queue.erase(it);
        } else {
            ++it;
        }
    }
    for (const Job& job : m_running) {
        if (!listedToGiveUp(job.id) && stale(job)) {
            dropped.push_back(job);
            giveUp(job.id);
        }
    }
    return dropped;
}

std::vector<DecodeWorkers::Result> DecodeWorkers::TakeDone()
{
    std::vector<Result> done;
    std::lock_guard lock(m_mutex);
    done.swap(m_done);
    return done;
}

bool DecodeWorkers::listedToGiveUp(uint64_t id) const
{
    return std::find(m_giveUp.begin(), m_giveUp.end(), id) != m_giveUp.end();
}

void DecodeWorkers::giveUp(uint64_t id)
{
    m_giveUp.push_back(id);
    m_giveUpCount = m_giveUp.size();
    m_gate.notify_all();
}

DecodeWorkers::Result DecodeWorkers::WaitFor(uint64_t id, std::chrono::milliseconds longest)
{
    const Result leftToCaller{id, -1, QSize(), nullptr, true};
    if (m_threads.empty())
        return leftToCaller;
    std::unique_lock lock(m_mutex);
    const auto queued = std::find_if(m_queue.begin(), m_queue.end(), [&](const Job& j) { return j.id == id; });
    if (queued != m_queue.end()) {
        m_queue.erase(queued);
        return leftToCaller;
    }
    const auto mine = [&] {
        return std::find_if(m_done.begin(), m_done.end(), [&](const Result& r) { return r.id == id; });
    };
    const int depth = liftHold();
    const bool done = m_finished.wait_for(lock, longest, [&] { return mine() != m_done.end(); });
    m_frameDepth = depth;
    if (!done) {
        const bool running =
            std::any_of(m_running.begin(), m_running.end(), [&](const Job& j) { return j.id == id; });
        if (running && !listedToGiveUp(id))
            giveUp(id);
        return leftToCaller;
    }
    const auto it = mine();
    Result result = std::move(*it);
    m_done.erase(it);
    return result;
}

void DecodeWorkers::Release(ISkImage picture)
{
    if (!picture || m_threads.empty())
        return;  // dropped here
    // The picture goes here; its pixels, which are what takes time to free, go on.
    QImage pixels = picture->image();
    picture.reset();
    {
        std::lock_guard lock(m_mutex);
        m_released.push_back(std::move(pixels));
    }
    m_wake.notify_one();
}

void DecodeWorkers::DropSpares()
{
    std::vector<QImage> spares;
    std::lock_guard lock(m_mutex);
    spares.swap(m_spares);
}

void DecodeWorkers::FrameBegins()
{
    m_frameDepth = m_frameDepth + 1;
}

void DecodeWorkers::FrameEnds()
{
    m_frameDepth = std::max(0, m_frameDepth - 1);
    ++m_frameEnds;
    // Unlocked: a worker that misses this wakes after MaxHold instead.
    m_gate.notify_all();
}

int DecodeWorkers::liftHold()
{
    const int depth = m_frameDepth.exchange(0);
    m_gate.notify_all();
    return depth;
}

void DecodeWorkers::WaitUntilIdle()
{
    if (m_threads.empty())
        return;
    std::unique_lock lock(m_mutex);
    const int depth = liftHold();
    m_finished.wait(lock, [this] { return m_queue.empty() && m_released.empty() && m_busy == 0; });
    m_frameDepth = depth;
}

DecodeWorkers::Counts DecodeWorkers::Done() const
{
    std::lock_guard lock(m_mutex);
    return Counts{m_pieces, m_heldPieces, m_abandoned};
}

bool DecodeWorkers::awaitTurn(uint64_t id, uint64_t& seen)
{
    // Free between frames; during one, a piece per frame ended since the
    // last piece, or one when the frame has held it back for MaxHold.
    const auto free = [&] { return m_frameDepth == 0 || m_frameEnds != seen; };
    bool givenUp = m_stop;
    if (!givenUp && (!free() || (id != 0 && m_giveUpCount > 0))) {
        std::unique_lock lock(m_mutex);
        const auto listed = [&] { return id != 0 && listedToGiveUp(id); };
        m_gate.wait_for(lock, MaxHold, [&] { return m_stop || listed() || free(); });
        givenUp = m_stop || listed();
    }
    seen = m_frameEnds;
    if (givenUp)
        return false;
    ++m_pieces;
    if (m_frameDepth > 0)
        ++m_heldPieces;
    return true;
}

void DecodeWorkers::recycle(std::unique_lock<std::mutex>& lock)
{
    uint64_t seen = m_frameEnds;
    while (!m_released.empty() && !m_stop) {
        QImage pixels = std::move(m_released.back());
        m_released.pop_back();
        // Memory that nothing else shares is kept for the next decodes, the
        // most recent first; what is left over is freed in a turn of its
        // own, as a piece of work is.
        if (pixels.isDetached()) {
            m_spares.insert(m_spares.begin(), std::move(pixels));
            if (m_spares.size() <= kMaxSpares)
                continue;
            pixels = std::move(m_spares.back());
            m_spares.pop_back();
        }
        lock.unlock();
        if (awaitTurn(0, seen))
            pixels = QImage();
        lock.lock();  // stopping: freed as it goes
    }
}

void DecodeWorkers::loop()
{
    yieldToFrames();
    QImage scratch;  // a decoded picture before scaling, kept for the next
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_stop || !m_queue.empty() || !m_released.empty(); });
        if (m_stop)
            return;
        ++m_busy;
        recycle(lock);
        if (m_stop || m_queue.empty()) {
            --m_busy;
            m_finished.notify_all();
            continue;
        }
        const Job job = m_queue.front();
        m_queue.pop_front();
        m_running.push_back(job);
        // Memory of a picture let go, when there is one of the size wanted.
        QImage spare;
        const auto fits = std::find_if(m_spares.begin(), m_spares.end(),
                                       [&](const QImage& s) { return s.size() == job.target; });
        if (fits != m_spares.end()) {
            spare = std::move(*fits);
            m_spares.erase(fits);
        }
        uint64_t seen = m_frameEnds;
        lock.unlock();
        BackgroundDecoder::Decoded decoded = BackgroundDecoder::DecodeAt(
            job.path, job.fileSize, job.target,
            [&] { return awaitTurn(job.id, seen); },
            std::move(spare), &scratch);
        lock.lock();
        if (!decoded.memory.isNull())
            m_released.push_back(std::move(decoded.memory));  // kept or freed before the next job
        m_running.erase(std::find_if(m_running.begin(), m_running.end(), [&](const Job& j) { return j.id == job.id; }));
        const auto givenUp = std::find(m_giveUp.begin(), m_giveUp.end(), job.id);
        if (givenUp != m_giveUp.end()) {
            m_giveUp.erase(givenUp);
            m_giveUpCount = m_giveUp.size();
            decoded.abandoned = true;
        }
        m_abandoned += decoded.abandoned && !m_stop ? 1 : 0;
        --m_busy;
        m_done.push_back(Result{job.id, job.index, job.target, std::move(decoded.image), decoded.abandoned});
        m_finished.notify_all();
        if (m_onDone) {
            lock.unlock();
            m_onDone();
            lock.lock();
        }
    }
}
