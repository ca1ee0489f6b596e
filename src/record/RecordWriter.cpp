#include "record/RecordWriter.h"

#include "record/RecordStore.h"

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <unordered_set>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using Clock = std::chrono::steady_clock;

struct RecordWriter::State {
    Opener open;
    Reporter report;
    uint64_t lastRun = 0;

    std::mutex mutex;
    std::condition_variable wake;  // work, the end, or a retry due
    std::condition_variable idle;  // nothing to try now
    std::condition_variable done;  // the worker has ended
    std::deque<uint64_t> order;    // runs with a snapshot waiting, oldest first
    std::unordered_map<uint64_t, RunRecord> waiting;
    std::unordered_set<uint64_t> failed;  // runs whose waiting snapshot failed; tried again later
    std::unordered_map<uint64_t, int64_t> ids;  // run -> row
    OpenedStore opened;            // set by the worker once open
    bool isOpen = false;
    bool busy = false;             // the worker opens the store, or writes a snapshot
    uint64_t writing = 0;          // the run being written
    bool ending = false;
    Clock::time_point endAt;
    bool finished = false;
    std::thread thread;

    std::mutex reportMutex;        // held while the reporter runs
    bool silenced = false;         // the writer is gone: no more reports

    // Nothing is left to try before the next retry.
    bool Idle() const
    {
        if (busy)
            return false;
        for (uint64_t run : order)
            if (!failed.count(run))
                return false;
        return true;
    }

    void Report(const StoreReport& r)
    {
        std::lock_guard lock(reportMutex);
        if (!silenced && report)
            report(r);
    }

    void Work();
};

namespace {

// The note of runs lost at an end, read (and removed once told to an
// opening that can write again).
std::string TakeLossNote(const std::string& note, bool remove)
{
    const int fd = ::open(note.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return {};
    std::string text(16384, '\0');
    const ssize_t n = ::read(fd, text.data(), text.size());
    ::close(fd);
    text.resize(n > 0 ? size_t(n) : 0);
    if (remove)
        ::unlink(note.c_str());
    return text;
}

void AddToLossNote(const std::string& note, const std::string& lines)
{
    const int fd = ::open(note.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    ::fchmod(fd, 0600);
    [[maybe_unused]] const ssize_t written = ::write(fd, lines.data(), lines.size());
    ::close(fd);
}

// A run's line in the loss note: in German whatever the language, since
// the next program, perhaps in another one, tells it (StoreReportMessage
// translates the lines it knows).
std::string LostLine(const RunRecord& r)
{
    return "Lauf ab " + FormatLocalTime(r.Summary.Start) + ", " + std::to_string(r.Summary.DurationMs / 1000) +
           " s\r\n";
}

}  // namespace

RecordWriter::RecordWriter(Opener open, Reporter report) : m_state(std::make_shared<State>())
{
    m_state->open = std::move(open);
    m_state->report = std::move(report);
}

RecordWriter::Opener RecordWriter::DatabaseAt(const std::string& path)
{
    return [path] {
        OpenedStore opened;
        opened.Store = RecordStore::Open(path, opened.Report);
        opened.LossNote = path + "-ungespeichert";
        opened.Report.LostBefore = TakeLossNote(opened.LossNote, opened.Store != nullptr);
        return opened;
    };
}

RecordWriter::~RecordWriter()
{
    State& s = *m_state;
    std::unique_lock lock(s.mutex);
    if (!s.thread.joinable())
        return;
    s.ending = true;
    s.endAt = Clock::now() + std::chrono::milliseconds(kEndMs);
    s.failed.clear();  // one more try each, now
    if (s.opened.Store)
        s.opened.Store->GiveUpAt(s.endAt);
    s.wake.notify_all();
    const bool ended = s.done.wait_until(lock, s.endAt + std::chrono::milliseconds(50), [&] { return s.finished; });
    std::string lines;
    for (uint64_t run : s.order)
        lines += LostLine(s.waiting.at(run));
    const std::string note = s.opened.LossNote;
    const std::string path = s.opened.Report.Path;
    const size_t lost = s.order.size() + (ended || !s.busy || !s.isOpen ? 0 : 1);  // and the one being written
    lock.unlock();
    {
        std::lock_guard quiet(s.reportMutex);
        s.silenced = true;
    }
    std::string why = "the writer did not finish";
    if (ended) {
        s.thread.join();
        if (s.opened.Store)
            why = s.opened.Store->LastError();
    } else {
        s.thread.detach();  // it holds the state; the process's end ends it
    }
    if (lost == 0)
        return;
    std::fprintf(stderr, "Siravel 4: the last save of %zu run(s) could not be written to the record %s (%s)\n", lost,
                 path.c_str(), why.c_str());
    if (!note.empty() && !lines.empty())
        AddToLossNote(note, lines);
}

void RecordWriter::Start()
{
    State& s = *m_state;
    std::lock_guard lock(s.mutex);
    if (s.thread.joinable())
        return;
    s.busy = true;  // opening
    s.thread = std::thread([state = m_state] { state->Work(); });
}

uint64_t RecordWriter::NewRun()
{
    std::lock_guard lock(m_state->mutex);
    return ++m_state->lastRun;
}

void RecordWriter::Submit(uint64_t run, RunRecord snapshot)
{
    State& s = *m_state;
    {
        std::lock_guard lock(s.mutex);
        auto [it, fresh] = s.waiting.try_emplace(run);
        it->second = std::move(snapshot);
        if (fresh)
            s.order.push_back(run);
        s.failed.erase(run);  // the newer snapshot is tried at once
    }
    Start();
    s.wake.notify_all();
}

bool RecordWriter::Flush(int64_t waitMs)
{
    State& s = *m_state;
    std::unique_lock lock(s.mutex);
    if (!s.thread.joinable())
        return true;
    return s.idle.wait_for(lock, std::chrono::milliseconds(waitMs), [&] { return s.Idle(); });
}

int64_t RecordWriter::StoredId(uint64_t run) const
{
    std::lock_guard lock(m_state->mutex);
    const auto it = m_state->ids.find(run);
    return it == m_state->ids.end() ? 0 : it->second;
}

void RecordWriter::State::Work()
{
    OpenedStore made = open();
    if (made.Report.What != StoreReport::Kind::Opened || !made.Report.LostBefore.empty())
        Report(made.Report);
    std::unique_lock lock(mutex);
    opened = std::move(made);
    IRunStore* const store = opened.Store.get();
    if (store && ending)
        store->GiveUpAt(endAt);
    isOpen = true;
    busy = false;
    bool failing = false;  // an episode of failures is under way (and was told)
    for (;;) {
        if (!store) {  // nothing can be written: what comes is dropped
            order.clear();
            waiting.clear();
        }
        // The oldest run with a snapshot to try now.
        auto next = order.begin();
        while (next != order.end() && failed.count(*next))
            ++next;
        if (next == order.end()) {
            idle.notify_all();
            if (ending)
                break;
            if (failed.empty())
                wake.wait(lock);
            else if (wake.wait_for(lock, std::chrono::milliseconds(kRetryMs)) == std::cv_status::timeout)
                failed.clear();
            continue;
        }
        if (ending && Clock::now() >= endAt)
            break;
        const uint64_t run = *next;
        order.erase(next);
        RunRecord snapshot = std::move(waiting.at(run));
        waiting.erase(run);
        const auto known = ids.find(run);
        const int64_t id = known == ids.end() ? 0 : known->second;
        busy = true;
        writing = run;
        lock.unlock();

        // The disk, with no lock held.
        bool ok = true;
        int64_t row = 0;
        if (id != 0) {
            ok = store->SaveRun(id, snapshot);
        } else if (const std::optional<int64_t> begun = store->BeginRun(snapshot)) {
            row = *begun;
        } else {
            ok = false;
        }
        const bool tell = !ok && !failing;
        failing = !ok;
        if (tell) {
            StoreReport r = opened.Report;
            r.What = StoreReport::Kind::WriteFailed;
            r.Error = store->LastError();
            r.LostBefore.clear();
            Report(r);
        }

        lock.lock();
        busy = false;
        if (row != 0)
            ids[run] = row;
        if (!ok && !waiting.count(run)) {  // kept for the next try unless a newer one came
            waiting.emplace(run, std::move(snapshot));
            order.push_front(run);
            failed.insert(run);
        }
    }
    finished = true;
    done.notify_all();
}
