#include "assets/FrameLoading.h"

#include "assets/BackgroundStore.h"
#include "assets/ImageConvert.h"
#include "assets/ResourceLoader.h"
#include "folders/DataFolders.h"

#include <QFileInfo>
#include <QHash>
#include <QStringView>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <pthread.h>
#include <sched.h>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

namespace {

enum class Recipe {
    Single,        // one list
    SamePair,      // _L and _R hold the very same image
    MirroredPair,  // _R holds the mirror
    ColourSet,     // mirrored pair, then two channel-swapped variants, each with its mirror
};

struct FrameKind {
    QStringView first;     // name before the number, relative to the program folder
    QStringView fallback;  // tried when the first name does not exist; empty: none
    int last;              // numbers 1 .. last
    Recipe recipe;
    // Lists filled, in the order the recipe makes its pictures:
    // Single: [0]; pairs: [0] _L, [1] _R; colour set: base _L, _R,
    // first variant _L, _R, second variant _L, _R.
    ImageList FrameLists::* lists[6];
    int firstMode = 0;
    int secondMode = 0;
};

using FL = FrameLists;

// The load order of the frame kinds.
const FrameKind kKinds[] = {
    {u"Grafik/Verfolger/", u"Grafik/Verfolger", 12, Recipe::Single, {&FL::VerfolgerFrames}},
    // Without a folder of its own the star shows the pursuit target's pictures.
    {u"Grafik/Stern/", u"Grafik/Verfolger/", 12, Recipe::Single, {&FL::AlertnessSternFrames}},
    {u"Grafik/Drache/", {}, 20, Recipe::Single, {&FL::AlertnessDracheFrames}},
    {u"Grafik/Alertness/", {}, 22, Recipe::Single, {&FL::AlertnessSmileyFrames}},
    {u"Grafik/Hummel/", u"Grafik/Hummel", 6, Recipe::MirroredPair, {&FL::HummelFrames_L, &FL::HummelFrames_R}},
    {u"Grafik/Fisch/", u"Grafik/Fisch", 6, Recipe::ColourSet,
     {&FL::FischFrames_L, &FL::FischFrames_R, &FL::FischFrames_Red_L, &FL::FischFrames_Red_R,
      &FL::FischFrames_Blue_L, &FL::FischFrames_Blue_R},
     1, 2},
    {u"Grafik/Schmetterling/", u"Grafik/Schmetterling", 10, Recipe::MirroredPair,
     {&FL::SchmetterlingFrames_L, &FL::SchmetterlingFrames_R}},
    {u"Grafik/schmetterling2/", u"Grafik/schmetterling2", 10, Recipe::ColourSet,
     {&FL::Schmetterling2Frames_L, &FL::Schmetterling2Frames_R, &FL::Schmetterling2Frames_Red_L,
      &FL::Schmetterling2Frames_Red_R, &FL::Schmetterling2Frames_Green_L, &FL::Schmetterling2Frames_Green_R},
     3, 2},
    {u"Grafik/Alphabet/", u"Grafik/Alphabet", 33, Recipe::SamePair, {&FL::AlphabetFrames_L, &FL::AlphabetFrames_R}},
    {u"Grafik/Ziffern/", u"Grafik/Ziffern", 10, Recipe::SamePair, {&FL::ZiffernFrames_L, &FL::ZiffernFrames_R}},
    {u"Grafik/Vogel/", u"Grafik/Vogel", 21, Recipe::MirroredPair, {&FL::VogelFrames_L, &FL::VogelFrames_R}},
    {u"Grafik/Smiley/", u"Grafik/Smiley", 40, Recipe::MirroredPair, {&FL::SmileyFrames_L, &FL::SmileyFrames_R}},
    {u"Grafik/Auto/", u"Grafik/Auto", 8, Recipe::MirroredPair, {&FL::AutoFrames_L, &FL::AutoFrames_R}},
    {u"Grafik/Flugzeug/", u"Grafik/Flugzeug", 6, Recipe::MirroredPair, {&FL::FlugzeugFrames_L, &FL::FlugzeugFrames_R}},
    {u"Grafik/Blasen/", u"Grafik/Blasen", 10, Recipe::SamePair, {&FL::BlasenFrames_L, &FL::BlasenFrames_R}},
    {u"Grafik/Ballon/", u"Grafik/Ballon", 5, Recipe::SamePair, {&FL::BallonFrames_L, &FL::BallonFrames_R}},
    {u"Grafik/Heißluftballon/", u"Grafik/Heißluftballon", 4, Recipe::SamePair,
     {&FL::HeissluftFrames_L, &FL::HeissluftFrames_R}},
    {u"Grafik/Rakete/", u"Grafik/Rakete", 4, Recipe::MirroredPair, {&FL::RaketeFrames_L, &FL::RaketeFrames_R}},
    {u"Grafik/Sphere/", {}, 176, Recipe::SamePair, {&FL::SphereFrames_L, &FL::SphereFrames_R}},
};

// One file to decode: a background slot (kind == nullptr) or one frame number.
struct Job {
    const FrameKind* kind = nullptr;
    QString path;          // empty: no file of that name exists
    int sameAs = -1;       // index of an earlier job that decodes the very same file into one list
    std::vector<ISkImage> out;  // the pictures made, in the order of the kind's lists
};

// The pictures of one frame file by its kind's recipe; empty when the file
// cannot be decoded.
std::vector<ISkImage> makeFrames(const FrameKind& kind, const QString& path)
{
    QImage png = ImageConvert::LoadPngFile(path);
    if (png.isNull())
        return {};
    constexpr bool levels = true;
    switch (kind.recipe) {
    case Recipe::Single:
        return {ImageConvert::PngToSkImage(std::move(png), levels)};
    case Recipe::SamePair: {
        ISkImage image = ImageConvert::PngToSkImage(std::move(png), levels);
        return {image, image};
    }
    case Recipe::MirroredPair: {
        ISkImage mirrored = ImageConvert::PngToSkImage(ImageConvert::CreateMirroredPng(png), levels);
        return {ImageConvert::PngToSkImage(std::move(png), levels), mirrored};
    }
    case Recipe::ColourSet: {
        std::vector<ISkImage> out;
        out.reserve(6);
        out.push_back(ImageConvert::PngToSkImage(png, levels));
        out.push_back(ImageConvert::PngToSkImage(ImageConvert::CreateMirroredPng(png), levels));
        // Each variant comes from the file's own picture, never from another variant.
        for (int mode : {kind.firstMode, kind.secondMode}) {
            QImage variant = ImageConvert::CreateColoredPng(png, mode);
            out.push_back(ImageConvert::PngToSkImage(variant, levels));
            out.push_back(ImageConvert::PngToSkImage(ImageConvert::CreateMirroredPng(variant), levels));
        }
        return out;
    }
    }
    return {};
}

void runJob(Job& job)
{
    if (job.path.isEmpty() || job.sameAs >= 0)
        return;
    try {
        if (job.kind == nullptr) {
            if (ISkImage background = ImageConvert::BitmapToSkImage(ImageConvert::LoadJpegFile(job.path)))
                job.out.push_back(std::move(background));
        } else {
            job.out = makeFrames(*job.kind, job.path);
        }
        // A conversion that ran out of memory gives no image; the file then counts as missing.
        if (std::find(job.out.begin(), job.out.end(), nullptr) != job.out.end())
            job.out.clear();
    } catch (const std::bad_alloc&) {
        // A picture too large for memory counts as missing.
        job.out.clear();
    }
}

}  // namespace

struct FrameLoading::State {
    std::vector<Job> jobs;
    int backgroundCount = 0;
    // Per job: 0 free, 1 being decoded, 2 done. Set under the mutex when a
    // job is done, so that waiting on `doneChanged` sees it.
    std::unique_ptr<std::atomic<int>[]> phase;
    std::atomic<size_t> next{0};  // the next job a worker looks at
    std::atomic<size_t> done{0};
    std::atomic<bool> stop{false};
    std::mutex mutex;
    std::condition_variable doneChanged;
    std::vector<std::thread> workers;
    int threads = 1;         // how many threads may decode, the caller's included
    bool deferred = false;   // the workers wait for StartWorkers
    bool handedOver = false;

    // Takes job k when no one has; false when someone has.
    bool claim(size_t k)
    {
        int expected = 0;
        return phase[k].compare_exchange_strong(expected, 1, std::memory_order_acq_rel);
    }
    void decode(size_t k)
    {
        runJob(jobs[k]);
        {
            std::lock_guard<std::mutex> lock(mutex);
            phase[k].store(2, std::memory_order_release);
            done.fetch_add(1, std::memory_order_acq_rel);
        }
        doneChanged.notify_all();
    }
    void work()
    {
        for (size_t k = next++; k < jobs.size() && !stop.load(std::memory_order_relaxed); k = next++)
            if (claim(k))
                decode(k);
    }
    // Starts `count` workers, each in the idle class when `idle`: it then
    // runs only on a core that nothing else wants, so that it never takes
    // one from the window while it is shown.
    void startWorkers(int count, bool idle)
    {
        try {
            for (int t = 0; t < count; ++t)
                workers.emplace_back([this, idle] {
#if defined(__linux__)
                    if (idle) {
                        sched_param param{};
                        pthread_setschedparam(pthread_self(), SCHED_IDLE, &param);  // left as it is where refused
                    }
#endif
                    work();
                });
        } catch (const std::system_error&) {
            // Fewer threads than asked for: the ones there are share the work.
        }
    }
    // Job k done, by this thread if no one has begun it.
    void ensure(size_t k)
    {
        if (claim(k)) {
            decode(k);
            return;
        }
        std::unique_lock<std::mutex> lock(mutex);
        doneChanged.wait(lock, [&] { return phase[k].load(std::memory_order_acquire) == 2; });
    }
};

FrameLoading::FrameLoading(const DataFolders& folders, int threadCount, bool withBackgrounds, bool deferred)
    : m(std::make_unique<State>())
{
    std::vector<Job>& jobs = m->jobs;
    m->backgroundCount = withBackgrounds ? ResourceLoader::BackgroundCount : 0;

    // Name every file first; only existence is tested before reading.
    for (int i = 1; i <= m->backgroundCount; ++i) {
        Job job;
        job.path = folders.Find(BackgroundStore::SlotName(i - 1));
        jobs.push_back(std::move(job));
    }
    QHash<QString, int> singleByPath;
    for (const FrameKind& kind : kKinds) {
        for (int n = 1; n <= kind.last; ++n) {
            Job job;
            job.kind = &kind;
            const QString number = QString::number(n) + QStringLiteral(".png");
            QString name = folders.Find(kind.first.toString() + number);
            bool found = !name.isEmpty();
            if (!found && !kind.fallback.isEmpty()) {
                name = folders.Find(kind.fallback.toString() + number);
                found = !name.isEmpty();
            }
            if (found) {
                job.path = name;
                if (kind.recipe == Recipe::Single) {
                    // The star's fallback is the pursuit target's own file: share its image.
                    const auto it = singleByPath.constFind(name);
                    if (it != singleByPath.constEnd())
                        job.sameAs = it.value();
                    else
                        singleByPath.insert(name, static_cast<int>(jobs.size()));
                }
            }
            jobs.push_back(std::move(job));
        }
    }
    m->phase = std::make_unique<std::atomic<int>[]>(jobs.size());
    for (size_t k = 0; k < jobs.size(); ++k)
        m->phase[k].store(0, std::memory_order_relaxed);

    // Decode: every file is independent of the others. The caller's thread
    // is one of the threads; it takes its share in Finish.
    int threads = threadCount > 0 ? threadCount : ResourceLoader::UsableCores();
    m->threads = std::clamp(threads, 1, std::max(1, static_cast<int>(jobs.size())));
    m->deferred = deferred;
    if (!deferred)
        m->startWorkers(m->threads - 1, false);
}

void FrameLoading::StartWorkers()
{
    if (!m->deferred || m->handedOver)
        return;
    m->deferred = false;
    // One thread asks for the caller's thread alone.
    m->startWorkers(m->threads > 1 ? m->threads : 0, true);
}

FrameLoading::~FrameLoading()
{
    m->stop = true;
    for (std::thread& t : m->workers)
        t.join();
}

bool FrameLoading::Done() const
{
    return m->done.load(std::memory_order_acquire) == m->jobs.size();
}

ISkImage FrameLoading::First(const std::function<const ImageList*(const FrameLists&)>& pick)
{
    // Which list is meant: found by where `pick` points in a stand-in.
    static const FrameLists standIn;
    const ImageList* chosen = pick(standIn);
    if (!chosen)
        return nullptr;
    for (size_t k = size_t(m->backgroundCount); k < m->jobs.size(); ++k) {
        const Job& job = m->jobs[k];
        if (job.path.isEmpty())
            continue;
        for (size_t l = 0; l < std::size(job.kind->lists) && job.kind->lists[l]; ++l) {
            if (&(standIn.*(job.kind->lists[l])) != chosen)
                continue;
            const size_t from = job.sameAs >= 0 ? size_t(job.sameAs) : k;
            m->ensure(from);
            const std::vector<ISkImage>& made = m->jobs[from].out;
            if (l < made.size())
                return made[l];
        }
    }
    return nullptr;
}

void FrameLoading::Finish(FrameLists& lists, QStringList* backgroundItems)
{
    if (m->handedOver)
        return;
    m->work();
    {
        std::unique_lock<std::mutex> lock(m->mutex);
        m->doneChanged.wait(lock, [&] { return Done(); });
    }
    for (std::thread& t : m->workers)
        t.join();
    m->workers.clear();
    m->handedOver = true;

    const std::vector<Job>& jobs = m->jobs;
    lists = FrameLists{};
    if (backgroundItems)
        backgroundItems->clear();
    // Assemble in load order.
    ISkImage substitute;
    for (int i = 1; i <= m->backgroundCount; ++i) {
        const Job& job = jobs[static_cast<size_t>(i - 1)];
        if (!job.out.empty()) {
            lists.BackgroundImages.push_back(job.out.front());
            if (backgroundItems)
                backgroundItems->append(BackgroundStore::Name(i, false));
        } else {
            if (!substitute)
                substitute = BackgroundStore::Substitute();  // immutable, so one picture serves every missing slot
            lists.BackgroundImages.push_back(substitute);
            if (backgroundItems)
                backgroundItems->append(BackgroundStore::Name(i, true));
        }
    }
    for (size_t k = static_cast<size_t>(m->backgroundCount); k < jobs.size(); ++k) {
        const Job& job = jobs[k];
        const std::vector<ISkImage>& made = job.sameAs >= 0 ? jobs[static_cast<size_t>(job.sameAs)].out : job.out;
        for (size_t l = 0; l < made.size(); ++l)
            (lists.*(job.kind->lists[l])).push_back(made[l]);
    }
}
