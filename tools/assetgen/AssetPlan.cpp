/*
 * Builds the list of files to generate and later checks the results on disk. buildJobs turns the
 * backgrounds, the sprite table and two sounds into Job objects whose closures do no drawing or
 * synthesis until their run member is called. The closures report failure as text and success as
 * an empty string. checkComplete takes the same job list, so a filtered list checks just the files
 * it selected. The picture size a job carries also tells checkComplete whether to expect an image
 * or audio.
 */
#include "AssetPlan.h"

#include "Animals.h"
#include "Backgrounds.h"
#include "Faces.h"
#include "Floaters.h"
#include "Glyphs.h"
#include "Insects.h"
#include "Paint.h"
#include "Sounds.h"
#include "Targets.h"
#include "Vehicles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>

namespace assetgen {

// Built on the first call and kept until the program ends. The sprite jobs hold references to its
// entries, so it must not become a temporary or be changed after buildJobs has run.
const std::vector<SpriteKind>& spriteKinds()
{
    // Sizes are chosen so that size x scale looks right on a 1920 x 1080 screen.
    static const std::vector<SpriteKind> kinds = {
        {QStringLiteral("Verfolger"), 12, {64, 64}, 1.5, true, false, drawPursuitTarget},
        {QStringLiteral("Stern"), 12, {72, 72}, 1.5, true, false, drawStar},
        {QStringLiteral("Drache"), 20, {72, 96}, 1.5, true, false, drawKite},
        {QStringLiteral("Alertness"), 22, {72, 72}, 1.5, true, false, drawAlertSmiley},
        {QStringLiteral("Hummel"), 6, {400, 320}, 0.25, true, false, drawBumbleBee},
        {QStringLiteral("Fisch"), 6, {300, 200}, 0.5, true, false, drawFish},
        {QStringLiteral("Schmetterling"), 10, {120, 120}, 1.0, true, false, drawButterflyOrange},
        {QStringLiteral("schmetterling2"), 10, {120, 120}, 1.0, true, false, drawButterflyBlue},
        {QStringLiteral("Alphabet"), 33, {120, 120}, 1.0, false, true, drawLetter},
        {QStringLiteral("Ziffern"), 10, {200, 200}, 0.6, false, true, drawDigit},
        {QStringLiteral("Vogel"), 21, {160, 120}, 0.8, true, false, drawBird},
        {QStringLiteral("Smiley"), 40, {120, 120}, 1.0, true, false, drawSmiley},
        {QStringLiteral("Auto"), 8, {200, 100}, 0.8, false, false, drawCar},
        {QStringLiteral("Flugzeug"), 6, {220, 110}, 0.8, false, false, drawPlane},
        {QStringLiteral("Blasen"), 10, {120, 120}, 1.0, false, false, drawBubble},
        {QStringLiteral("Ballon"), 5, {200, 320}, 0.45, false, false, drawBalloon},
        {QStringLiteral("Hei\u00DFluftballon"), 4, {220, 280}, 0.6, false, false, drawHotAirBalloon},
        {QStringLiteral("Rakete"), 4, {400, 160}, 0.4, false, false, drawRocket},
        {QStringLiteral("Sphere"), 176, {130, 130}, 1.0, true, false, drawFlowerWheel},
    };
    return kinds;
}

QString backgroundPath(int number)
{
    // Pads to two digits with a zero: 7 gives hgr07.jpg, 72 gives hgr72.jpg.
    return QStringLiteral("Grafik/hgr%1.jpg").arg(number, 2, 10, QLatin1Char('0'));
}

namespace {

// Returns an empty string on success. A negative quality leaves the writer's default in place,
// which is what the PNG frames use.
QString savePicture(const QImage& img, const QString& path, const char* format, int quality)
{
    if (img.isNull())
        return QStringLiteral("nothing was drawn");
    QImageWriter w(path, format);
    if (quality >= 0)
        w.setQuality(quality);
    // PNG frames keep straight 8-bit colour with alpha; backgrounds are opaque.
    const QImage out = img.hasAlphaChannel() ? img.convertToFormat(QImage::Format_ARGB32)
                                             : img.convertToFormat(QImage::Format_RGB32);
    if (!w.write(out))
        return w.errorString();
    return {};
}

bool wanted(const QString& rel, const QStringList& only)
{
    if (only.isEmpty())
        return true;
    // A case-sensitive prefix test, so "Grafik/S" selects Stern and Smiley but not schmetterling2.
    // End an entry with a slash to select exactly one folder.
    for (const QString& o : only)
        if (rel.startsWith(o))
            return true;
    return false;
}

} // namespace

std::vector<Job> buildJobs(const QStringList& only)
{
    // Without a filter this comes to 489 jobs: 72 backgrounds, 415 sprite frames and 2 sounds.
    std::vector<Job> jobs;
    auto add = [&](Job j) {
        if (wanted(j.relPath, only))
            jobs.push_back(std::move(j));
    };
    for (int n = 1; n <= kBackgroundCount; ++n) {
        add({backgroundPath(n), false, QSize(kScreenW, kScreenH),
             [n](const QString& path) { return savePicture(drawBackground(n), path, "jpeg", 90); }});
    }
    for (const SpriteKind& k : spriteKinds()) {
        for (int n = 1; n <= k.count; ++n) {
            const QString rel = QStringLiteral("Grafik/%1/%2.png").arg(k.folder).arg(n);
            // File names count from 1 but draw functions from 0, so 1.png holds frame 0. The loop
            // variable n is captured by value because the job runs after the loop has ended.
            add({rel, k.mainThread, k.size, [&k, n](const QString& path) {
                     const QImage img = k.draw(n - 1, k.count);
                     if (img.size() != k.size)
                         return QStringLiteral("drawn at the wrong size");
                     return savePicture(img, path, "png", -1);
                 }});
        }
    }
    // Wraps a sample generator as a job. The samples are computed when the job runs, not while the
    // list is being built.
    auto sound = [](std::vector<float> (*make)()) {
        return [make](const QString& path) {
            QString err;
            return writeMp3(path, make(), &err) ? QString() : err;
        };
    };
    add({QString::fromLatin1(kChimePath), false, QSize(), sound(chimeSamples)});
    add({QString::fromLatin1(kBuzzPath), false, QSize(), sound(buzzSamples)});
    return jobs;
}

QStringList checkComplete(const QString& root, const std::vector<Job>& jobs)
{
    QStringList problems;
    const QDir dir(root);
    for (const Job& j : jobs) {
        const QString path = dir.filePath(j.relPath);
        const QFileInfo fi(path);
        if (!fi.isFile() || fi.size() == 0) {
            problems << QStringLiteral("missing: %1").arg(j.relPath);
            continue;
        }
        // Sounds carry a default QSize, which is invalid, and so skip this branch. A picture whose
        // size cannot be read reports -1x-1 and is listed as a wrong size.
        if (j.expectedSize.isValid()) {
            QImageReader r(path);
            const QSize s = r.size();
            if (s != j.expectedSize)
                problems << QStringLiteral("wrong size %1x%2: %3").arg(s.width()).arg(s.height()).arg(j.relPath);
            continue;
        }
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) {
            problems << QStringLiteral("unreadable: %1").arg(j.relPath);
            continue;
        }
        const QByteArray head = f.read(3);
        const bool id3 = head.startsWith("ID3");
        // An MPEG frame starts with eleven set bits: 0xFF, then a byte whose top three bits are
        // set, such as 0xFB. The uchar casts are needed because plain char may be signed, and 0xFF
        // would then compare as -1.
        const bool frame = head.size() >= 2 && uchar(head[0]) == 0xFF && (uchar(head[1]) & 0xE0) == 0xE0;
        if (!id3 && !frame)
            problems << QStringLiteral("not MPEG audio: %1").arg(j.relPath);
    }
    return problems;
}

} // namespace assetgen
