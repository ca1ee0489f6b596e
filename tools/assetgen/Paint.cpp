/*
 * Provides the shared painting, colour, path and noise helpers. The painting helpers that change
 * pen, brush or transform restore the painter before returning, so they can be called in the
 * middle of a drawing. Path helpers only build geometry, which the caller then fills or strokes.
 * Random numbers come from a state that advances with each draw, whereas noise is a pure function
 * of seed, position and period and can be sampled in any order.
 */
#include "Paint.h"

#include <QLinearGradient>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>

namespace assetgen {

QImage blankFrame(int w, int h)
{
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, so it must be cleared before anything is blended onto it.
    img.fill(Qt::transparent);
    return img;
}

void smooth(QPainter& p)
{
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
}

void fillOutlined(QPainter& p, const QPainterPath& path, const QBrush& fill,
                  const QColor& line, double width)
{
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawPath(path);
    // Width 0 has to skip the stroke, because Qt draws a zero-width pen as a one-pixel line. A
    // width of 8 puts 4 px outside the path and 4 px over the fill.
    if (width > 0) {
        QPen pen(line, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
    }
    p.restore();
}

QColor mix(const QColor& a, const QColor& b, double t)
{
    // Values outside 0..1 would push channels out of range; a t of 1.5 simply gives b.
    t = std::clamp(t, 0.0, 1.0);
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t),
                            float(a.greenF() + (b.greenF() - a.greenF()) * t),
                            float(a.blueF() + (b.blueF() - a.blueF()) * t),
                            float(a.alphaF() + (b.alphaF() - a.alphaF()) * t));
}

QColor withAlpha(QColor c, int a)
{
    c.setAlpha(std::clamp(a, 0, 255));
    return c;
}

QColor hsv(double hueDeg, double s, double v, double a)
{
    // fmod keeps the sign of its argument, so negative hues need one more turn: -30 becomes 330,
    // and 390 becomes 30.
    double h = std::fmod(hueDeg, 360.0);
    if (h < 0)
        h += 360.0;
    return QColor::fromHsvF(float(h / 360.0), float(std::clamp(s, 0.0, 1.0)),
                            float(std::clamp(v, 0.0, 1.0)), float(std::clamp(a, 0.0, 1.0)));
}

QPainterPath roundedPolygon(const std::vector<QPointF>& pts, double radius)
{
    QPainterPath path;
    const size_t n = pts.size();
    if (n < 3)
        return path;
    auto lenOf = [](QPointF v) { return std::hypot(v.x(), v.y()); };
    for (size_t i = 0; i < n; ++i) {
        const QPointF prev = pts[(i + n - 1) % n];
        const QPointF cur = pts[i];
        const QPointF next = pts[(i + 1) % n];
        const double lp = lenOf(prev - cur);
        const double ln = lenOf(next - cur);
        // Taking at most half of each edge keeps the cuts of two neighbouring corners from
        // overlapping: radius 10 between edges of 12 and 40 becomes 6. Duplicate points give an
        // edge of length 0, so r is 0, and the checks below avoid dividing by it.
        const double r = std::min({radius, lp / 2.0, ln / 2.0});
        const QPointF a = lp > 0 ? cur + (prev - cur) * (r / lp) : cur;
        const QPointF b = ln > 0 ? cur + (next - cur) * (r / ln) : cur;
        if (i == 0)
            path.moveTo(a);
        else
            path.lineTo(a);
        // The corner itself is the control point, so the curve leaves and joins both edges along
        // their direction.
        path.quadTo(cur, b);
    }
    path.closeSubpath();
    return path;
}

QPainterPath starPath(QPointF c, double ro, double ri, int points, double startDeg)
{
    QPainterPath path;
    for (int i = 0; i < points * 2; ++i) {
        // Tips and inner corners alternate every 180 / points degrees. Five points from -90 give a
        // tip straight up, then an inner corner at -54.
        const double a = (startDeg + i * 180.0 / points) * kPi / 180.0;
        const double r = (i % 2 == 0) ? ro : ri;
        const QPointF q(c.x() + r * std::cos(a), c.y() + r * std::sin(a));
        if (i == 0)
            path.moveTo(q);
        else
            path.lineTo(q);
    }
    path.closeSubpath();
    return path;
}

void gloss(QPainter& p, QPointF c, double rx, double ry, int alpha)
{
    p.save();
    p.translate(c);
    // A radial gradient is circular, so a circle of radius rx is squeezed to height ry, and the
    // fade follows the ellipse. rx must not be zero.
    p.scale(1.0, ry / rx);
    QRadialGradient g(QPointF(0, 0), rx);
    g.setColorAt(0.0, QColor(255, 255, 255, alpha));
    g.setColorAt(0.6, QColor(255, 255, 255, alpha / 3));
    g.setColorAt(1.0, QColor(255, 255, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(QPointF(0, 0), rx, rx);
    p.restore();
}

uint32_t Rng::next()
{
    // splitmix64
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    // The upper half of the mixed 64-bit value is returned.
    return uint32_t((z ^ (z >> 31)) >> 32);
}

double Rng::uniform(double lo, double hi)
{
    // The divisor is 2^32, one more than the largest draw, so the fraction stays below 1.
    return lo + (hi - lo) * (next() / 4294967296.0);
}

int Rng::below(int n)
{
    // For n of 0 or less the result is 0 and no number is drawn, so the sequence does not advance.
    return n <= 0 ? 0 : int(next() % uint32_t(n));
}

double PeriodicNoise::lattice(int ix, int iy, int periodX) const
{
    // The remainder of a negative number is negative in C++, hence the second step: with period 8,
    // -1 maps to 7 and 8 maps to 0. A period of 0 or less turns wrapping off, and y is never
    // wrapped.
    int x = periodX > 0 ? ((ix % periodX) + periodX) % periodX : ix;
    uint32_t h = seed_ * 0x27d4eb2du;
    h ^= uint32_t(x) * 0x85ebca6bu;
    h = (h << 13) | (h >> 19);
    h ^= uint32_t(iy) * 0xc2b2ae35u;
    h ^= h >> 16;
    h *= 0x7feb352du;
    h ^= h >> 15;
    h *= 0x846ca68bu;
    h ^= h >> 16;
    return h / 4294967295.0;
}

double PeriodicNoise::at(double x, double y, int periodX) const
{
    // Rounding down rather than towards zero keeps cells equal across the origin: -0.25 lies in
    // cell -1 at 0.75.
    const double fx = std::floor(x), fy = std::floor(y);
    const int ix = int(fx), iy = int(fy);
    double tx = x - fx, ty = y - fy;
    // This easing has zero slope at both ends, so neighbouring cells join without a crease; 0.25
    // becomes about 0.156.
    tx = tx * tx * (3 - 2 * tx);
    ty = ty * ty * (3 - 2 * ty);
    const double a = lattice(ix, iy, periodX), b = lattice(ix + 1, iy, periodX);
    const double c = lattice(ix, iy + 1, periodX), d = lattice(ix + 1, iy + 1, periodX);
    const double top = a + (b - a) * tx, bottom = c + (d - c) * tx;
    return top + (bottom - top) * ty;
}

double PeriodicNoise::fractal(double x, double y, int periodX, int octaves) const
{
    double sum = 0, weight = 1, total = 0, scale = 1;
    for (int o = 0; o < octaves; ++o) {
        // The period doubles along with the frequency, so every octave repeats over the same
        // picture width. The whole-number shifts keep that period while moving the octaves apart.
        sum += weight * at(x * scale + o * 17.0, y * scale + o * 31.0, periodX * int(scale));
        total += weight;
        weight *= 0.5;
        scale *= 2;
    }
    // Dividing by the weight sum, 1.75 for three octaves, keeps the result in 0..1. At least one
    // octave is required, or this is 0 / 0.
    return sum / total;
}

} // namespace assetgen
