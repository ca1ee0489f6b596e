/*
 * Hands run snapshots from the calling thread to one worker that owns the store. Submit puts the
 * newest snapshot of a run into m_waiting and its key into m_order; Work takes them out one by
 * one, writes without the lock, and remembers in m_ids which row a run got. m_busy covers the time
 * when a snapshot has left the queue but is not yet written, which is what Flush relies on.
 */
#include "record/RecordWriter.h"

#include "record/RecordStore.h"

RecordWriter::RecordWriter(Opener open, Reporter report) : m_open(std::move(open)), m_report(std::move(report)) {}

RecordWriter::Opener RecordWriter::DatabaseAt(const std::string& path)
{
    return [path] {
        OpenedStore opened;
        opened.Store = RecordStore::Open(path, opened.Report);
        return opened;
    };
}

// Work looks at the queue before it looks at m_ending, so what is still waiting gets its turn
// before the join returns.
RecordWriter::~RecordWriter()
{
    {
        std::lock_guard lock(m_mutex);
        m_ending = true;
    }
    m_wake.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

void RecordWriter::Start()
{
    std::lock_guard lock(m_mutex);
    StartLocked();
}

// Call with m_mutex held. m_busy is set before the thread exists, so a Flush right after Start
// waits for the opening.
void RecordWriter::StartLocked()
{
    if (m_thread.joinable())
        return;
    m_busy = true;  // opening
    m_thread = std::thread([this] { Work(); });
}

void RecordWriter::Submit(uint64_t run, RunRecord snapshot)
{
    {
        std::lock_guard lock(m_mutex);
        // A run already waiting keeps its place: with 1 and 2 queued, a new snapshot of 1 replaces
        // the old one and the order stays 1, 2.
        auto [it, fresh] = m_waiting.try_emplace(run);
        it->second = std::move(snapshot);
        if (fresh)
            m_order.push_back(run);
        StartLocked();
    }
    m_wake.notify_one();
}

void RecordWriter::Flush()
{
    std::unique_lock lock(m_mutex);
    if (!m_thread.joinable())
        return;
    m_idle.wait(lock, [this] { return m_order.empty() && !m_busy; });
}

int64_t RecordWriter::StoredId(uint64_t run) const
{
    std::lock_guard lock(m_mutex);
    const auto it = m_ids.find(run);
    return it == m_ids.end() ? 0 : it->second;
}

// `opened` lives on this stack, so the store is used and destroyed on the worker thread.
void RecordWriter::Work()
{
    OpenedStore opened = m_open();
    if (opened.Report.What != StoreReport::Kind::Opened && m_report)
        m_report(opened.Report);
    bool failureReported = false;
    std::unique_lock lock(m_mutex);
    m_busy = false;
    m_idle.notify_all();
    for (;;) {
        m_wake.wait(lock, [this] { return m_ending || !m_order.empty(); });
        if (m_order.empty()) {
            m_idle.notify_all();
            if (m_ending)
                return;
            continue;
        }
        const uint64_t run = m_order.front();
        m_order.pop_front();
        RunRecord snapshot = std::move(m_waiting.at(run));
        m_waiting.erase(run);
        const auto known = m_ids.find(run);
        const int64_t id = known == m_ids.end() ? 0 : known->second;
        m_busy = true;
        lock.unlock();

        // The disk, with no lock held.
        bool ok = true;
        // Stays 0 when BeginRun fails, so no id is noted and the run's next snapshot tries to make
        // the row again. Without a store the snapshot is simply dropped.
        int64_t made = 0;
        if (opened.Store) {
            if (id != 0) {
                ok = opened.Store->SaveRun(id, snapshot);
            } else if (const std::optional<int64_t> row = opened.Store->BeginRun(snapshot)) {
                made = *row;
            } else {
                ok = false;
            }
            if (!ok && !failureReported && m_report) {
                failureReported = true;
                StoreReport r = opened.Report;
                r.What = StoreReport::Kind::WriteFailed;
                r.Error = opened.Store->LastError();
                m_report(r);
            }
        }

        lock.lock();
        if (made != 0)
            m_ids[run] = made;
        m_busy = false;
        if (m_order.empty())
            m_idle.notify_all();
    }
}
