#include "assets/BackgroundStore.h"

#include "assets/ResourceLoader.h"
#include "assets/SettingsPreview.h"
#include "engine/ICanvasSize.h"
#include "folders/DataFolders.h"

#include <QCoreApplication>

#include <QFileInfo>
#include <QImageReader>
#include <QMetaObject>

#include <algorithm>
#include <new>
#include <system_error>

namespace {

// A reader of the JPEG handler alone: nothing is guessed from the content,
// and a picture keeps the pixel size and orientation of its file.
void configure(QImageReader& reader)
{
    reader.setAutoDetectImageFormat(false);
    reader.setAutoTransform(false);
}

// The size the header of the file at `path` gives; invalid when it does not
// read as a JPEG picture of a size.
QSize headerSize(const QString& path)
{
    if (!QFileInfo(path).isFile())
        return {};
    QImageReader reader(path, "jpeg");
    configure(reader);
    if (!reader.canRead())
        return {};
    const QSize size = reader.size();
    return size.width() > 0 && size.height() > 0 ? size : QSize();
}

// The output size of the JPEG decoder at 1/`scale`.
QSize reducedSize(QSize file, int scale)
{
    return QSize((file.width() + scale - 1) / scale, (file.height() + scale - 1) / scale);
}

// The largest reduction (1/8, 1/4, 1/2, none) whose output still covers
// `need` in both directions. With `exactAspect` only reductions that divide
// the file's size, so the output keeps the file's aspect exactly.
int reductionFor(QSize file, QSize need, bool exactAspect)
{
    for (int scale : {8, 4, 2}) {
        if (exactAspect && (file.width() % scale != 0 || file.height() % scale != 0))
            continue;
        const QSize out = reducedSize(file, scale);
        if (out.width() >= need.width() && out.height() >= need.height())
            return scale;
    }
    return 1;
}

// Decodes the file at 1/`scale` in bitmap form (no alpha); null when its
// pixels do not decode.
QImage decodeReduced(const QString& path, QSize file, int scale)
{
    QImageReader reader(path, "jpeg");
    configure(reader);
    if (scale > 1)
        reader.setScaledSize(reducedSize(file, scale));  // the decoder's own reduced transform
    QImage image;
    try {
        if (!reader.read(&image))
            return {};
        if (image.format() != QImage::Format_RGB32)
            image.convertTo(QImage::Format_RGB32);
    } catch (const std::bad_alloc&) {
        return {};  // too large for memory: counts as broken
    }
    return image;
}

// The picture at exactly `target`: decoded at the smallest reduction that is
// still at least that large, the rest smooth-scaled.
ISkImage decodeAt(const QString& path, QSize file, QSize target)
{
    QImage image = decodeReduced(path, file, reductionFor(file, target, false));
    if (image.isNull())
        return nullptr;
    try {
        if (image.size() != target)
            image = image.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        if (image.isNull())
            return nullptr;
        return SkImage::Make(std::move(image));
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

}  // namespace

BackgroundStore::BackgroundStore(const DataFolders& folders, const ICanvasSize& canvas, int workerCount)
    : m_canvas(canvas), m_slots(SlotCount)
{
    for (int i = 0; i < SlotCount; ++i) {
        Slot& slot = m_slots[static_cast<size_t>(i)];
        const QString path = folders.Find(SlotName(i));
        const QSize size = headerSize(path);  // also false for a folder or a missing file
        if (size.isValid()) {
            slot.path = path;
            slot.size = size;
            slot.missing = false;
        } else {
            slot.size = QSize(SubstituteWidth, SubstituteHeight);
        }
    }
    if (workerCount <= 0)
        workerCount = std::clamp(ResourceLoader::UsableCores() - 1, 1, 2);
    for (int t = 0; t < workerCount; ++t) {
        try {
            m_workers.emplace_back([this] { workerLoop(); });
        } catch (const std::system_error&) {
            break;  // the frames then make their pictures themselves
        }
    }
}

BackgroundStore::~BackgroundStore()
{
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
        m_queue.clear();
    }
    m_wake.notify_all();
    for (std::thread& t : m_workers)
        t.join();
}

QString BackgroundStore::SlotName(int index)
{
    return QStringLiteral("Grafik/hgr") + QString::asprintf("%.2d", index + 1) + QStringLiteral(".jpg");
}

ISkImage BackgroundStore::Substitute(QSize size)
{
    QImage silver(size, QImage::Format_RGB32);
    if (silver.isNull())
        return nullptr;
    silver.fill(qRgb(192, 192, 192));
    return SkImage::Make(std::move(silver));
}

QSize BackgroundStore::PictureSize(int index) const
{
    return inRange(index) ? m_slots[static_cast<size_t>(index)].size : QSize();
}

QString BackgroundStore::ItemText(int index) const
{
    if (!inRange(index))
        return {};
    const QString name = QStringLiteral("Hintergrund ") + QString::number(index + 1);
    return IsMissing(index) ? name + QStringLiteral(" (fehlt)") : name;
}

QStringList BackgroundStore::ItemTexts() const
{
    QStringList items;
    for (int i = 0; i < SlotCount; ++i)
        items.append(ItemText(i));
    return items;
}

bool BackgroundStore::IsMissing(int index) const
{
    return inRange(index) && m_slots[static_cast<size_t>(index)].missing;
}

QSize BackgroundStore::runTarget(const Slot& slot) const
{
    const int w = m_canvas.ClientWidth();
    const int h = m_canvas.ClientHeight();
    const QSize tile = TileSize(TileWidth(slot.size, w, h), h);
    return tile.isValid() ? tile : slot.size;  // too large to keep scaled: drawn from the picture
}

std::vector<int> BackgroundStore::wanted() const
{
    std::vector<int> out;
    if (!inRange(m_current))
        return out;
    out.push_back(m_current);
    if (m_withNeighbours) {
        out.push_back((m_current + 1) % SlotCount);
        out.push_back((m_current + SlotCount - 1) % SlotCount);
    }
    return out;
}

void BackgroundStore::Choose(int index, bool withNeighbours)
{
    Collect();
    m_current = inRange(index) ? index : -1;
    m_withNeighbours = withNeighbours;
    requestWanted();
}

void BackgroundStore::requestWanted()
{
    const std::vector<int> keep = wanted();
    const auto isWanted = [&keep](int i) { return std::find(keep.begin(), keep.end(), i) != keep.end(); };
    std::lock_guard lock(m_mutex);
    // Queued jobs for slots no longer wanted, or for another size, are dropped.
    for (auto it = m_queue.begin(); it != m_queue.end();) {
        Slot& slot = m_slots[static_cast<size_t>(it->index)];
        if (!isWanted(it->index) || it->target != runTarget(slot)) {
            slot.pendingSize = QSize();
            it = m_queue.erase(it);
        } else {
            ++it;
        }
    }
    for (int i = 0; i < SlotCount; ++i) {
        if (!isWanted(i)) {
            m_slots[static_cast<size_t>(i)].run.reset();
            m_slots[static_cast<size_t>(i)].runSize = QSize();
        }
    }
    // The chosen slot first, then its neighbours.
    bool queued = false;
    for (auto it = keep.rbegin(); it != keep.rend(); ++it) {
        Slot& slot = m_slots[static_cast<size_t>(*it)];
        const QSize target = runTarget(slot);
        if (slot.missing || (slot.run && slot.runSize == target) || slot.pendingSize == target)
            continue;
        slot.pendingSize = target;
        m_queue.push_front(Job{*it, slot.path, slot.size, target});
        queued = true;
    }
    if (queued)
        m_wake.notify_all();
}

ISkImage BackgroundStore::Drawn(int index, QSize drawn)
{
    if (!inRange(index))
        return nullptr;
    Collect();
    if (index != m_current)
        Choose(index, m_withNeighbours);  // a slot reached without being chosen
    Slot& slot = m_slots[static_cast<size_t>(index)];
    if (slot.missing)
        return substituteAt(drawn);
    if (slot.run && slot.runSize == drawn)
        return slot.run;

    // Not ready: this frame waits.
    ++m_frameWaits;
    ISkImage picture;
    std::unique_lock lock(m_mutex);
    if (slot.pendingSize == drawn && !m_workers.empty()) {
        // Queued or under way: wait for that decode rather than repeat it,
        // and let it go first when it is still queued.
        const auto queued = std::find_if(m_queue.begin(), m_queue.end(), [&](const Job& j) { return j.index == index; });
        if (queued != m_queue.end() && queued != m_queue.begin()) {
            const Job job = *queued;
            m_queue.erase(queued);
            m_queue.push_front(job);
        }
        const auto mine = [&] {
            return std::find_if(m_done.begin(), m_done.end(),
                                [&](const Result& r) { return r.index == index && r.target == drawn; });
        };
        m_finished.wait(lock, [&] { return mine() != m_done.end(); });
        const auto it = mine();
        picture = std::move(it->image);
        m_done.erase(it);
        slot.pendingSize = QSize();
        lock.unlock();
    } else {
        lock.unlock();
        picture = decodeAt(slot.path, slot.size, drawn);
    }
    if (!picture) {
        markMissing(index);
        return substituteAt(drawn);
    }
    if (drawn == runTarget(slot)) {
        slot.run = picture;
        slot.runSize = drawn;
    }
    requestWanted();  // the neighbours at the size drawn now
    return picture;
}

ISkImage BackgroundStore::substituteAt(QSize size)
{
    if (!m_substituteRun || m_substituteRun->width() != size.width() || m_substituteRun->height() != size.height())
        m_substituteRun = Substitute(size);
    return m_substituteRun;
}

ISkImage BackgroundStore::Preview(int index, QSize bound)
{
    if (!inRange(index))
        return nullptr;
    Collect();
    Slot& slot = m_slots[static_cast<size_t>(index)];
    if (!slot.missing && !(slot.preview && slot.previewBound == bound)) {
        if (inRange(m_previewIndex))
            m_slots[static_cast<size_t>(m_previewIndex)].preview.reset();
        const QSize shown = SettingsPreview::FitRect(bound, slot.size).size();
        QImage image = decodeReduced(slot.path, slot.size, reductionFor(slot.size, shown, true));
        if (image.isNull()) {
            markMissing(index);
        } else {
            slot.preview = SkImage::Make(std::move(image));
            slot.previewBound = bound;
            m_previewIndex = index;
        }
    }
    if (slot.missing) {
        if (!m_substitutePreview)
            m_substitutePreview = Substitute();
        return m_substitutePreview;
    }
    return slot.preview;
}

void BackgroundStore::Collect()
{
    std::vector<Result> done;
    {
        std::lock_guard lock(m_mutex);
        done.swap(m_done);
    }
    for (Result& r : done)
        applyResult(std::move(r));
}

void BackgroundStore::applyResult(Result&& result)
{
    Slot& slot = m_slots[static_cast<size_t>(result.index)];
    if (slot.pendingSize == result.target)
        slot.pendingSize = QSize();
    if (slot.missing)
        return;
    if (!result.image) {
        markMissing(result.index);
        return;
    }
    const std::vector<int> keep = wanted();
    if (std::find(keep.begin(), keep.end(), result.index) == keep.end() || result.target != runTarget(slot))
        return;  // no longer needed, or made for a size no longer drawn
    slot.run = std::move(result.image);
    slot.runSize = result.target;
}

void BackgroundStore::markMissing(int index)
{
    Slot& slot = m_slots[static_cast<size_t>(index)];
    if (slot.missing)
        return;
    slot.missing = true;
    slot.path.clear();
    slot.size = QSize(SubstituteWidth, SubstituteHeight);
    slot.run.reset();
    slot.runSize = QSize();
    slot.preview.reset();
    if (OnMissing)
        OnMissing(index);
}

int BackgroundStore::HeldCount() const
{
    int n = 0;
    for (const Slot& slot : m_slots)
        n += (slot.run ? 1 : 0) + (slot.preview ? 1 : 0);
    return n;
}

bool BackgroundStore::IsPrepared(int index) const
{
    if (!inRange(index))
        return false;
    const Slot& slot = m_slots[static_cast<size_t>(index)];
    return slot.run && slot.runSize == runTarget(slot);
}

void BackgroundStore::WaitUntilIdle()
{
    {
        std::unique_lock lock(m_mutex);
        if (!m_workers.empty())
            m_finished.wait(lock, [this] { return m_queue.empty() && m_busy == 0; });
    }
    Collect();
}

void BackgroundStore::workerLoop()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_stop || !m_queue.empty(); });
        if (m_stop)
            return;
        const Job job = m_queue.front();
        m_queue.pop_front();
        ++m_busy;
        lock.unlock();
        ISkImage image = decodeAt(job.path, job.fileSize, job.target);
        lock.lock();
        --m_busy;
        m_done.push_back(Result{job.index, job.target, std::move(image)});
        m_finished.notify_all();
        // Handed to the main thread at its next look, or by its event loop.
        if (QCoreApplication::instance())
            QMetaObject::invokeMethod(&m_context, [this] { Collect(); }, Qt::QueuedConnection);
    }
}
