#include "assets/BackgroundStore.h"

#include "assets/BackgroundDecoder.h"
#include "engine/BackgroundNames.h"
#include "assets/PictureFile.h"
#include "assets/ResourceLoader.h"
#include "assets/SettingsPreview.h"
#include "engine/ICanvasSize.h"
#include "folders/DataFolders.h"

#include <QCoreApplication>

#include <QFileInfo>
#include <QMetaObject>

#include <algorithm>

namespace {

// The files of slot `name` in the folders, in their order: the user's own
// before the installed one.
QStringList candidates(const DataFolders& folders, const QString& name)
{
    QStringList found;
    for (const QString& folder : folders.ReadFolders()) {
        const QString path = folder + QLatin1Char('/') + name;
        if (QFileInfo(path).isFile())
            found.append(path);
    }
    return found;
}

}  // namespace

BackgroundStore::BackgroundStore(const DataFolders& folders, const ICanvasSize& canvas, int workerCount)
    : m_canvas(canvas), m_slots(SlotCount)
{
    for (int i = 0; i < SlotCount; ++i) {
        Slot& slot = m_slots[static_cast<size_t>(i)];
        slot.size = QSize(SubstituteWidth, SubstituteHeight);
        slot.candidates = candidates(folders, SlotName(i));
        takeNextFile(slot);
    }
    if (workerCount <= 0)
        workerCount = std::clamp(ResourceLoader::UsableCores() - 1, 1, 2);
    // Finished decodes are handed to the main thread at its next look, or by its event loop.
    m_workers.Start(workerCount, [this] {
        if (QCoreApplication::instance())
            QMetaObject::invokeMethod(&m_context, [this] { Collect(); }, Qt::QueuedConnection);
    });
}

BackgroundStore::~BackgroundStore() = default;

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

QString BackgroundStore::Name(int number, bool missing)
{
    return BackgroundNames::Name(number, missing);
}

QString BackgroundStore::ShownName(const QString& name)
{
    return BackgroundNames::Shown(name);
}

QString BackgroundStore::ItemText(int index) const
{
    return inRange(index) ? Name(index + 1, IsMissing(index)) : QString();
}

QStringList BackgroundStore::ItemTexts() const
{
    QStringList items;
    for (int i = 0; i < SlotCount; ++i)
        items.append(ItemText(i));
    return items;
}

QStringList BackgroundStore::ShownItemTexts() const
{
    QStringList items;
    for (int i = 0; i < SlotCount; ++i)
        items.append(ShownItemText(i));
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
    if (!m_withNeighbours) {
        if (inRange(m_current))
            out.push_back(m_current);
        return out;
    }
    const auto add = [&out](int i) {
        if (std::find(out.begin(), out.end(), i) == out.end())
            out.push_back(i);
    };
    // The chosen slot and its neighbours, then the slot ahead and its own
    // neighbours (an arrow key may follow right after it is chosen), also
    // while none is chosen.
    for (int centre : {m_current, m_ahead}) {
        if (!inRange(centre))
            continue;
        add(centre);
        add((centre + 1) % SlotCount);
        add((centre + SlotCount - 1) % SlotCount);
    }
    return out;
}

void BackgroundStore::Choose(int index, bool withNeighbours)
{
    Collect();
    m_current = inRange(index) ? index : -1;
    m_withNeighbours = withNeighbours;
    if (!withNeighbours)
        m_ahead = -1;  // nothing comes next outside a run
    requestWanted();
}

void BackgroundStore::PrepareAhead(int index)
{
    Collect();
    m_ahead = inRange(index) ? index : -1;
    requestWanted();
}

void BackgroundStore::requestWanted()
{
    const std::vector<int> keep = wanted();
    const auto isWanted = [&keep](int i) { return std::find(keep.begin(), keep.end(), i) != keep.end(); };
    // Jobs for slots no longer wanted, or for another size, are dropped; the
    // ones under way are given up at their next piece.
    const std::vector<DecodeWorkers::Job> dropped = m_workers.Drop([&](const DecodeWorkers::Job& job) {
        return !isWanted(job.index) || job.target != runTarget(m_slots[static_cast<size_t>(job.index)]);
    });
    for (const DecodeWorkers::Job& job : dropped) {
        Slot& slot = m_slots[static_cast<size_t>(job.index)];
        if (slot.pendingJob == job.id) {
            slot.pendingJob = 0;
            slot.pendingSize = QSize();
        }
    }
    for (int i = 0; i < SlotCount; ++i) {
        Slot& slot = m_slots[static_cast<size_t>(i)];
        if (!isWanted(i) && slot.run) {
            m_workers.Release(std::move(slot.run));
            slot.run.reset();
            slot.runSize = QSize();
        }
    }
    // Outside a run no decodes of that size follow soon.
    if (!m_withNeighbours)
        m_workers.DropSpares();
    // The chosen slot first, then its neighbours, then the one ahead with its neighbours.
    std::vector<DecodeWorkers::Job> jobs;
    for (int index : keep) {
        Slot& slot = m_slots[static_cast<size_t>(index)];
        const QSize target = runTarget(slot);
        if (slot.missing || (slot.run && slot.runSize == target) || slot.pendingSize == target)
            continue;
        slot.pendingSize = target;
        slot.pendingJob = ++m_nextJob;
        jobs.push_back(DecodeWorkers::Job{slot.pendingJob, index, slot.path, slot.size, target});
    }
    m_workers.QueueFirst(jobs);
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
    bool decoded = false;
    if (slot.pendingSize == drawn && slot.pendingJob != 0 && m_workers.Running()) {
        // Under way: wait for that decode rather than repeat it. One still
        // queued, or not finished soon, is decoded here.
        DecodeWorkers::Result result = m_workers.WaitFor(slot.pendingJob, m_longestWait);
        slot.pendingJob = 0;
        slot.pendingSize = QSize();
        decoded = !result.abandoned;
        picture = std::move(result.image);
    }
    if (!decoded)
        picture = BackgroundDecoder::DecodeAt(slot.path, slot.size, drawn, nullptr).image;
    if (!picture) {
        markMissing(index);
        return slot.missing ? substituteAt(drawn) : Drawn(index, drawn);  // the next folder's file, if any
    }
    if (drawn == runTarget(slot)) {
        m_workers.Release(std::move(slot.run));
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
    // Until a file decodes, or none is left (the user's that does not decode is
    // followed by the installed one).
    while (!slot.missing && !(slot.preview && slot.previewBound == bound)) {
        if (inRange(m_previewIndex))
            m_slots[static_cast<size_t>(m_previewIndex)].preview.reset();
        const QSize shown = SettingsPreview::FitRect(bound, slot.size).size();
        QImage image =
            BackgroundDecoder::DecodeReduced(slot.path, slot.size, BackgroundDecoder::ReductionFor(slot.size, shown, true));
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

EarlyPreview BackgroundStore::DecodeEarlyPreview(const DataFolders& folders, int index, QSize bound)
{
    EarlyPreview early;
    if (index < 0 || index >= SlotCount)
        return early;
    for (const QString& path : candidates(folders, SlotName(index))) {
        const PictureFile::Checked header =
            PictureFile::Check(path, PictureLimits::Format::Jpeg, PictureLimits::Use::Background);
        if (!header.fits)
            continue;
        const QSize shown = SettingsPreview::FitRect(bound, header.size).size();
        QImage image = BackgroundDecoder::DecodeReduced(
            path, header.size, BackgroundDecoder::ReductionFor(header.size, shown, true));
        if (image.isNull())
            break;
        early.path = path;
        early.size = header.size;
        early.bound = bound;
        early.picture = SkImage::Make(std::move(image));
        break;
    }
    return early;
}

void BackgroundStore::AdoptPreview(int index, EarlyPreview early)
{
    if (!inRange(index) || !early.picture)
        return;
    Slot& slot = m_slots[static_cast<size_t>(index)];
    if (slot.missing || slot.path != early.path || slot.size != early.size)
        return;
    if (inRange(m_previewIndex))
        m_slots[static_cast<size_t>(m_previewIndex)].preview.reset();
    slot.preview = std::move(early.picture);
    slot.previewBound = early.bound;
    m_previewIndex = index;
}

void BackgroundStore::Collect()
{
    for (DecodeWorkers::Result& r : m_workers.TakeDone())
        applyResult(std::move(r));
}

void BackgroundStore::applyResult(DecodeWorkers::Result&& result)
{
    Slot& slot = m_slots[static_cast<size_t>(result.index)];
    if (slot.pendingJob == result.id) {
        slot.pendingJob = 0;
        slot.pendingSize = QSize();
    }
    if (result.abandoned || slot.missing) {
        m_workers.Release(std::move(result.image));
        return;
    }
    if (!result.image) {
        markMissing(result.index);
        return;
    }
    const std::vector<int> keep = wanted();
    if (std::find(keep.begin(), keep.end(), result.index) == keep.end() || result.target != runTarget(slot)) {
        m_workers.Release(std::move(result.image));  // no longer needed, or made for a size no longer drawn
        return;
    }
    m_workers.Release(std::move(slot.run));
    slot.run = std::move(result.image);
    slot.runSize = result.target;
}

bool BackgroundStore::takeNextFile(Slot& slot)
{
    QStringList bad;  // there, but not a picture to show; not named yet
    if (!slot.path.isEmpty())
        bad.append(slot.path);
    slot.path.clear();
    while (!slot.candidates.isEmpty()) {
        const QString path = slot.candidates.takeFirst();
        // Its header, within the background limit (above it, named for that).
        const PictureFile::Checked header =
            PictureFile::Check(path, PictureLimits::Format::Jpeg, PictureLimits::Use::Background);
        if (header.fits) {
            for (const QString& other : bad)
                PictureFile::Report(PictureFile::UnreadableText(other, path));
            slot.path = path;
            slot.size = header.size;
            slot.missing = false;
            return true;
        }
        if (!header.refused)
            bad.append(path);
    }
    for (const QString& other : bad)
        PictureFile::Report(PictureFile::UnreadableText(other));
    slot.missing = true;
    slot.size = QSize(SubstituteWidth, SubstituteHeight);
    return false;
}

void BackgroundStore::markMissing(int index)
{
    Slot& slot = m_slots[static_cast<size_t>(index)];
    if (slot.missing)
        return;
    m_workers.Release(std::move(slot.run));
    slot.run.reset();
    slot.runSize = QSize();
    slot.preview.reset();
    // Decodes of the file found broken go; those still under way are given up.
    m_workers.Drop([index](const DecodeWorkers::Job& job) { return job.index == index; });
    slot.pendingJob = 0;
    slot.pendingSize = QSize();
    // A file of the user's that does not decode counts as absent: the next
    // folder's file takes its place, under the same item text.
    if (takeNextFile(slot)) {
        requestWanted();
        return;
    }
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
    m_workers.WaitUntilIdle();
    Collect();
}
