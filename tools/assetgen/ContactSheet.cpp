/*
 * Draws a contact sheet by running the same layout code twice. writeContactSheet first calls
 * layout without a painter, which only adds up positions to learn the height, then creates an
 * image of that height and calls layout again to paint it. Both passes must step through the same
 * positions, so whatever moves x or y has to stay outside the painter checks. A picture that
 * cannot be read shows up as a red box, not as an error.
 */
#include "ContactSheet.h"

#include "AssetPlan.h"
#include "Backgrounds.h"
#include "Paint.h"

#include <QDir>
#include <QFont>
#include <QImageReader>

#include <algorithm>
#include <cmath>

namespace assetgen {
namespace {

constexpr int kSheetW = 1920;
constexpr int kGap = 10;
constexpr int kLabelH = 18;

QImage load(const QDir& dir, const QString& rel)
{
    QImageReader r(dir.filePath(rel));
    return r.read();
}

void checker(QPainter& p, const QRect& r)
{
    p.save();
    // Tiles are a fixed 10 px, so the last ones can stick out: an area 25 px wide gets tiles at 0,
    // 10 and 20, and the clip cuts the third to 5 px.
    p.setClipRect(r);
    const int s = 10;
    for (int y = r.top(); y < r.bottom() + 1; y += s)
        for (int x = r.left(); x < r.right() + 1; x += s)
            p.fillRect(QRect(x, y, s, s), (((x - r.left()) / s + (y - r.top()) / s) % 2) ? QColor(150, 150, 150)
                                                                                          : QColor(120, 120, 120));
    p.restore();
}

// Frame numbers to show for a kind: all of a picture set, about eight of an
// animation spread over its cycle.
std::vector<int> framesToShow(const SpriteKind& k)
{
    std::vector<int> f;
    if (!k.animated || k.count <= 10) {
        for (int i = 1; i <= k.count; ++i)
            f.push_back(i);
        return f;
    }
    // Multiplying before dividing spreads the picks evenly: 60 frames give 1, 8, 16, 23, 31, 38,
    // 46 and 53. More than 10 frames are left at this point, so the picks are distinct.
    for (int i = 0; i < 8; ++i)
        f.push_back(1 + i * k.count / 8);
    return f;
}

// Lays out (and, with a painter, draws) the sheet; returns its height.
int layout(QPainter* p, const QDir& dir)
{
    QFont title(QStringLiteral("DejaVu Sans"));
    title.setPixelSize(22);
    title.setBold(true);
    QFont small(QStringLiteral("DejaVu Sans"));
    small.setPixelSize(12);
    int y = kGap;
    auto text = [&](const QFont& f, int x, int yTop, const QString& s) {
        if (!p)
            return;
        p->setFont(f);
        p->setPen(Qt::white);
        p->drawText(QRect(x, yTop, kSheetW, 40), Qt::AlignLeft | Qt::AlignTop, s);
    };

    text(title, kGap, y, QStringLiteral("Backgrounds (1920 x 1080, reduced)"));
    y += 30;
    const int cols = 12;
    // Twelve tiles and thirteen gaps share the width: (1920 - 130) / 12 gives 149 px, and the 16:9
    // height is 83 px.
    const int tw = (kSheetW - kGap * (cols + 1)) / cols;
    const int th = tw * 9 / 16;
    for (int n = 1; n <= kBackgroundCount; ++n) {
        const int c = (n - 1) % cols, r = (n - 1) / cols;
        const int x = kGap + c * (tw + kGap), ty = y + r * (th + kLabelH + kGap);
        if (p) {
            const QImage img = load(dir, backgroundPath(n));
            if (!img.isNull())
                p->drawImage(QRect(x, ty, tw, th), img);
            else
                p->fillRect(QRect(x, ty, tw, th), Qt::red);
        }
        text(small, x, ty + th + 2, QStringLiteral("hgr%1").arg(n, 2, 10, QLatin1Char('0')));
    }
    // Rounds the row count up, so 13 backgrounds would take two rows of 111 px each.
    y += ((kBackgroundCount + cols - 1) / cols) * (th + kLabelH + kGap) + kGap;

    for (const SpriteKind& k : spriteKinds()) {
        text(title, kGap, y,
             QStringLiteral("%1: %2 frames of %3 x %4, drawn at %5 (%6)")
                 .arg(k.folder).arg(k.count).arg(k.size.width()).arg(k.size.height()).arg(k.scale)
                 .arg(k.animated ? QStringLiteral("animation") : QStringLiteral("set")));
        y += 30;
        const int w = int(std::lround(k.size.width() * k.scale));
        const int h = int(std::lround(k.size.height() * k.scale));
        int x = kGap;
        for (int f : framesToShow(k)) {
            // Wrapping moves y, so it must happen in the measuring pass too, or the image would be
            // too short.
            if (x + w > kSheetW - kGap) {
                x = kGap;
                y += h + kLabelH + kGap;
            }
            if (p) {
                const QRect r(x, y, w, h);
                checker(*p, r);
                const QImage img = load(dir, QStringLiteral("Grafik/%1/%2.png").arg(k.folder).arg(f));
                if (!img.isNull())
                    p->drawImage(r, img);
                else
                    p->fillRect(r, Qt::red);
            }
            text(small, x, y + h + 2, QString::number(f));
            x += w + kGap;
        }
        y += h + kLabelH + kGap * 2;
    }
    return y;
}

} // namespace

QString writeContactSheet(const QString& root, const QString& outFile)
{
    const QDir dir(root);
    const int h = layout(nullptr, dir);
    QImage sheet(kSheetW, h, QImage::Format_RGB32);
    sheet.fill(QColor(45, 45, 50));
    QPainter p(&sheet);
    smooth(p);
    layout(&p, dir);
    // Painting has to end before the image is written to disk.
    p.end();
    if (!sheet.save(outFile, "png"))
        return QStringLiteral("cannot write %1").arg(outFile);
    return {};
}

} // namespace assetgen
