#include "Glyphs.h"

#include "Paint.h"

#include <QFont>
#include <QLinearGradient>
#include <QString>

#include <algorithm>
#include <cmath>
#include <vector>

namespace assetgen {
namespace {

QFont glyphFont()
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setStyleHint(QFont::SansSerif);
    f.setWeight(QFont::Black);
    f.setPixelSize(100);
    return f;
}

QPainterPath outlineOf(const QString& text)
{
    QPainterPath path;
    path.addText(0, 0, glyphFont(), text);
    return path;
}

// Draws `text` centred in a square of `size` px; every glyph of `set` is
// drawn at the same scale and on the same baseline, so letters of a set
// match in height.
QImage drawGlyph(const QStringList& set, int index, int size, double hue)
{
    // Common vertical extent and widest glyph of the set.
    double top = 0, bottom = 0, widest = 0;
    for (const QString& s : set) {
        const QRectF b = outlineOf(s).boundingRect();
        top = std::min(top, b.top());
        bottom = std::max(bottom, b.bottom());
        widest = std::max(widest, b.width());
    }
    const double margin = size * 0.1;
    const double avail = size - 2 * margin;
    const double scale = std::min(avail / (bottom - top), avail / widest);

    const QPainterPath raw = outlineOf(set[index]);
    const QRectF b = raw.boundingRect();
    QTransform tf;
    tf.translate(size / 2.0 - b.center().x() * scale, margin - top * scale);
    tf.scale(scale, scale);
    const QPainterPath path = tf.map(raw);

    QImage img = blankFrame(size, size);
    QPainter p(&img);
    smooth(p);
    const double lw = size * 0.065;
    const QColor base = hsv(hue, 0.85, 1.0);
    const QColor dark = hsv(hue, 0.9, 0.32);

    // Shadow, dark outline, then the gradient face over the outline's inner half.
    p.save();
    p.translate(size * 0.025, size * 0.035);
    p.setPen(QPen(QColor(0, 0, 0, 80), lw, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(QColor(0, 0, 0, 80));
    p.drawPath(path);
    p.restore();
    p.setPen(QPen(dark, lw, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(dark);
    p.drawPath(path);
    const QRectF pb = path.boundingRect();
    QLinearGradient g(0, pb.top(), 0, pb.bottom());
    g.setColorAt(0.0, base.lighter(150));
    g.setColorAt(0.45, base);
    g.setColorAt(1.0, base.darker(140));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawPath(path);
    // Glossy upper half.
    p.save();
    p.setClipPath(path);
    QLinearGradient sh(0, pb.top(), 0, pb.center().y());
    sh.setColorAt(0.0, QColor(255, 255, 255, 150));
    sh.setColorAt(1.0, QColor(255, 255, 255, 0));
    p.setBrush(sh);
    p.drawRect(QRectF(pb.left(), pb.top(), pb.width(), pb.height() / 2));
    p.restore();
    return img;
}

QStringList letterSet()
{
    QStringList s;
    for (char c = 'A'; c <= 'Z'; ++c)
        s << QString(QChar(c));
    for (char16_t c : {u'\u00C4', u'\u00D6', u'\u00DC', u'\u00DF', u'\u00C7', u'\u00C9', u'\u00D1'})
        s << QString(QChar(c));
    return s;
}

QStringList digitSet()
{
    QStringList s;
    for (char c = '0'; c <= '9'; ++c)
        s << QString(QChar(c));
    return s;
}

} // namespace

QImage drawLetter(int index, int /*count*/)
{
    static const QStringList set = letterSet();
    // Neighbouring letters get clearly different colours.
    return drawGlyph(set, index, 120, std::fmod(index * 137.508, 360.0));
}

QImage drawDigit(int index, int /*count*/)
{
    static const QStringList set = digitSet();
    return drawGlyph(set, index, 200, std::fmod(20 + index * 137.508, 360.0));
}

} // namespace assetgen
