// Calm scenes for the backgrounds. Every element that could cross the left
// or right edge is drawn at both edges, and every ridge line is a sum of
// waves with a whole number of periods across the width, so the pictures
// tile side by side without a seam.
#include "Backgrounds.h"

#include "Paint.h"

#include <QLinearGradient>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <vector>

namespace assetgen {
namespace {

// Coordinates in the scenes, such as a sun at x 1500 or a horizon at 560, are plain pixel values.
// Only what is computed from W and H follows a change of the picture size.
constexpr int W = kScreenW;
constexpr int H = kScreenH;

// One sine term of a ridge. n must be a whole number, otherwise the height at x = W differs from
// the height at x = 0 and the tiled picture shows a step.
struct Wave { int n; double amp; double phase; };

// A horizon line y(x) made of whole-period waves; `sharp` folds the waves
// into peaks (for mountains).
struct Ridge {
    // Rows grow downwards, so a larger base puts the ridge lower in the picture and nearer to the
    // viewer.
    double base = 0;
    std::vector<Wave> waves;
    bool sharp = false;

    // Height of the line at x, as a row number. It stays within base plus or minus the sum of the
    // amplitudes, so waves of 12 and 6 around 600 keep it between 582 and 618.
    double y(double x) const
    {
        double v = base;
        for (const Wave& w : waves) {
            // A smooth wave turns by 2 * pi * n across the width. A sharp one turns by only pi *
            // n, which is enough because the absolute value of a sine repeats every half turn, so
            // the edges still meet.
            const double s = std::sin(kPi * w.n * x / W * (sharp ? 1.0 : 2.0) + w.phase);
            // The absolute value runs from 0 to 1, and doubling it and taking 1 away brings it
            // back to -1 to 1, so `amp` has the same reach in both modes. The term is subtracted
            // because a crest has to move towards smaller rows.
            v -= w.amp * (sharp ? (std::fabs(s) * 2 - 1) : s);
        }
        return v;
    }
    // Closed shape from the ridge line down to `bottom`. It reaches a few pixels beyond the left,
    // right and lower borders, which keeps its smoothed or outlined edges out of the visible
    // picture.
    QPainterPath area(double bottom = H + 2) const
    {
        QPainterPath p;
        p.moveTo(-4, bottom);
        // The curve is sampled every 4 pixels and joined with straight pieces, which is fine
        // enough for waves that repeat only a few times across the width.
        for (int x = -4; x <= W + 4; x += 4)
            p.lineTo(x, y(x));
        p.lineTo(W + 4, bottom);
        p.closeSubpath();
        return p;
    }
};

// Random whole-period waves for a ridge.
Ridge randomRidge(Rng& rng, double base, double amp, int minN, int maxN, int count, bool sharp = false)
{
    // The third member is `sharp`, and the wave list starts empty. The result depends on the state
    // of `rng`, so the ridges of a scene change shape if their order of creation changes.
    Ridge r{base, {}, sharp};
    for (int i = 0; i < count; ++i) {
        const int n = minN + rng.below(maxN - minN + 1);
        // Later waves are weaker: the divisors are 1, 1.6 and 2.2. With amp 40 and three waves the
        // sum is at most 40 + 25 + 18.2, about 83 pixels either side of base. The braces also fix
        // the order of the two random draws, amplitude before phase.
        r.waves.push_back({n, amp * rng.uniform(0.4, 1.0) / (1.0 + i * 0.6), rng.uniform(0, kTau)});
    }
    return r;
}

QImage canvas()
{
    // Format_RGB32 stores one 32-bit QRgb per pixel. The pixel loops below cast scan lines to
    // QRgb, so they depend on this format.
    QImage img(W, H, QImage::Format_RGB32);
    // A new QImage has undefined contents, and many scenes paint their sky only part of the way
    // down, so the canvas needs a known start colour.
    img.fill(Qt::white);
    return img;
}

// Fills the full width between the rows `top` and `bottom` with a vertical gradient. The stop
// positions are fractions of that span from 0 to 1, not rows.
void fillGradient(QPainter& p, double top, double bottom, std::initializer_list<std::pair<double, QColor>> stops)
{
    QLinearGradient g(0, top, 0, bottom);
    for (const auto& s : stops)
        g.setColorAt(s.first, s.second);
    p.fillRect(QRectF(0, top, W, bottom - top), g);
}

// Paints the ridge and everything beneath it down to the lower border, so ridges must be drawn
// from far to near. `depth` only sets how quickly the colour changes, not how far the shape
// reaches.
void fillRidge(QPainter& p, const Ridge& r, const QColor& top, const QColor& bottom, double depth = 260)
{
    const QPainterPath a = r.area();
    // Outside its two ends the gradient continues with the end colours. For base 600 and depth 260
    // the blend runs from row 520 to row 860, and all lower rows get the `bottom` colour.
    QLinearGradient g(0, r.base - 80, 0, r.base + depth);
    g.setColorAt(0.0, top);
    g.setColorAt(1.0, bottom);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawPath(a);
}

// Snow on mountain tops: the part of the ridge area above a ragged snow
// line around `line`, lit from the left.
void snowCaps(QPainter& p, const Ridge& r, double line, const QColor& snow)
{
    // The clip region is everything above the snow line. Drawing the whole ridge again through it
    // colours just the parts of the peaks that rise past that line, so peaks that stay lower get
    // no snow.
    QPainterPath above;
    above.moveTo(-4, -4);
    for (int x = -4; x <= W + 4; x += 6)
        above.lineTo(x, line + 14 * std::sin(kTau * 16 * x / W) + 9 * std::sin(kTau * 37 * x / W + 1.0));
    above.lineTo(W + 4, -4);
    above.closeSubpath();
    // Save and restore keep the clip from cutting off whatever the scene draws next.
    p.save();
    p.setClipPath(above);
    QLinearGradient g(0, line - 140, 0, line + 20);
    g.setColorAt(0.0, snow);
    g.setColorAt(1.0, snow.darker(112));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawPath(r.area());
    p.restore();
}

void sunDisc(QPainter& p, QPointF c, double r, const QColor& core, const QColor& glow, double glowR)
{
    // The lambda handed to drawWrapped may run for more than one offset dx, so that a shape
    // crossing an edge also appears at the other one. Anything random has to be settled before it,
    // or the copies would differ.
    drawWrapped(W, [&](double dx) {
        const QPointF q = c + QPointF(dx, 0);
        // Gradient coordinates belong to the picture and not to the shape, so the glow has to be
        // built around the shifted centre for each copy.
        QRadialGradient g(q, glowR);
        g.setColorAt(0.0, withAlpha(glow, 200));
        // Places a stop exactly at the rim of the disc, for example 70 / 260 = 0.27. The opaque
        // core hides what lies inside it, so the visible glow starts at alpha 120 and fades to
        // nothing at glowR. This needs r to be no larger than glowR.
        g.setColorAt(r / glowR, withAlpha(glow, 120));
        g.setColorAt(1.0, withAlpha(glow, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawEllipse(q, glowR, glowR);
        p.setBrush(core);
        p.drawEllipse(q, r, r);
    });
}

// A cartoon cloud of overlapping puffs, lighter on top.
void puffyCloud(QPainter& p, double x, double y, double s, const QColor& lit, const QColor& shade, Rng& rng)
{
    // The outline is built once, with all its random radii, and then only moved for each wrapped
    // copy, so the two halves of a cloud on the edge fit together.
    QPainterPath cloud;
    const int puffs = 5 + rng.below(3);
    for (int i = 0; i < puffs; ++i) {
        const double t = (i + 0.5) / puffs;
        const double px = x + (t - 0.5) * 220 * s;
        // The sine makes the middle puffs largest. With five puffs and s = 1 the outer ones start
        // from about 48 pixels and the middle one from 72, before the random factor.
        const double r = s * (38 + 34 * std::sin(kPi * t)) * rng.uniform(0.85, 1.1);
        cloud.addEllipse(QPointF(px, y - r * 0.45), r, r * 0.82);
    }
    // A rounded bar joins the puffs along the bottom, so small random radii can't leave the lower
    // edge in separate lumps.
    cloud.addRoundedRect(QRectF(x - 118 * s, y - 18 * s, 236 * s, 36 * s), 18 * s, 18 * s);
    // The default odd-even rule would turn places where two puffs overlap into holes. Winding fill
    // has to be set before simplified(), which then merges the shapes into a single outline.
    cloud.setFillRule(Qt::WindingFill);
    cloud = cloud.simplified();
    drawWrapped(W, [&](double dx) {
        // The gradient depends on y alone, so it needs no dx and serves the shifted copies
        // unchanged.
        QLinearGradient g(0, y - 90 * s, 0, y + 18 * s);
        g.setColorAt(0.0, lit);
        g.setColorAt(0.65, lit);
        g.setColorAt(1.0, shade);
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawPath(cloud.translated(dx, 0));
    });
}

void puffyClouds(QPainter& p, uint32_t seed, int count, double yMin, double yMax, double sMin, double sMax,
                 const QColor& lit = QColor(255, 255, 255), const QColor& shade = QColor(215, 225, 240))
{
    Rng rng(seed);
    for (int i = 0; i < count; ++i) {
        // Each cloud gets its own slot of W / count and stays within the middle 80 percent of it,
        // which spreads them out without a regular pattern. puffyCloud draws from the same `rng`,
        // so a change to one cloud's draws also moves the later ones.
        const double x = (i + rng.uniform(0.1, 0.9)) * W / count;
        puffyCloud(p, x, rng.uniform(yMin, yMax), rng.uniform(sMin, sMax), lit, shade, rng);
    }
}

// Soft noise clouds over the rows [top, bottom) of the picture.
void noiseClouds(QImage& img, uint32_t seed, double top, double bottom, double cover, const QColor& colour,
                 double stretch = 3.0)
{
    const PeriodicNoise n(seed);
    const int period = 6;
    for (int y = int(top); y < int(bottom); ++y) {
        auto* row = reinterpret_cast<QRgb*>(img.scanLine(y));
        const double fy = (y - top) / (bottom - top);
        // The sine is 0 at the top row and 1 halfway down, so the clouds have no hard border at
        // the limits of the band.
        const double fade = std::sin(kPi * fy); // thin out at both ends
        for (int x = 0; x < W; ++x) {
            // x runs over exactly one noise period across the width, which makes the clouds tile.
            // y is divided by W as well, to keep the scale equal in both directions, and `stretch`
            // then squeezes the clouds into flat, wide shapes.
            const double v = n.fractal(x / double(W) * period, y / double(W) * period * stretch, period, 5);
            // Noise below 1 - cover leaves the sky as it is, and 0.22 above that gives full
            // strength. With cover 0.42 clouds begin at 0.58 and are full at 0.80, so a larger
            // cover means more cloud.
            double a = std::clamp((v - (1.0 - cover)) / 0.22, 0.0, 1.0) * fade;
            if (a <= 0)
                continue;
            // Smoothstep curve: 0 and 1 stay put, while 0.25 drops to about 0.16, which softens
            // the cloud edges.
            a = a * a * (3 - 2 * a);
            const QColor c = mix(QColor::fromRgb(row[x]), colour, a * 0.9);
            row[x] = c.rgb();
        }
    }
}

// Faint painterly texture on the ground below `ground`.
void texture(QImage& img, uint32_t seed, const Ridge& ground, double strength)
{
    const PeriodicNoise n(seed);
    // The first ground row of each column is worked out once, because the ridge height needs
    // several sines and would otherwise be computed again for each pixel.
    std::vector<int> top(W);
    for (int x = 0; x < W; ++x)
        top[size_t(x)] = int(std::ceil(ground.y(x + 0.5) + 1));
    for (int y = 0; y < H; ++y) {
        auto* row = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < W; ++x) {
            // Only the height decides what counts as ground, so anything painted below the ridge
            // line, trees and flowers included, is textured too.
            if (y < top[size_t(x)])
                continue;
            const double v = n.fractal(x / double(W) * 96, y / double(W) * 96, 96, 3) - 0.5;
            // One offset for all three channels changes the brightness and hardly the hue. A noise
            // deviation of 0.5 at strength 0.05 gives 0.5 * 0.05 * 255, rounded to 6 levels.
            const int d = int(std::lround(v * strength * 255));
            const QRgb c = row[x];
            row[x] = qRgb(std::clamp(qRed(c) + d, 0, 255), std::clamp(qGreen(c) + d, 0, 255),
                          std::clamp(qBlue(c) + d, 0, 255));
        }
    }
}

// Adds a small random brightness step to each pixel, which breaks up the visible bands that long
// 8-bit gradients would show.
void dither(QImage& img, uint32_t seed)
{
    Rng rng(seed);
    for (int y = 0; y < H; ++y) {
        auto* row = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < W; ++x) {
            // The offset is between -2 and 2 and centred on 0, so the average colour is kept
            // except where the clamp cuts it off near black or white.
            const int d = rng.below(5) - 2;
            const QRgb c = row[x];
            row[x] = qRgb(std::clamp(qRed(c) + d, 0, 255), std::clamp(qGreen(c) + d, 0, 255),
                          std::clamp(qBlue(c) + d, 0, 255));
        }
    }
}

// The two pines share the branch with stacked triangles. The other kinds share a trunk with round
// puffs and differ only in leaf colour.
enum class Tree { Round, Pine, Blossom, Autumn, SnowPine };

// A tree standing at `base`; with a valid `silhouette` colour it is drawn
// flat in that colour (against a low sun).
void tree(QPainter& p, QPointF base, double s, Tree kind, Rng& rng, const QColor& silhouette = QColor())
{
    // An invalid QColor, which is what the default argument gives, means normal colours.
    const bool flat = silhouette.isValid();
    const QColor trunk(110, 75, 45);
    if (kind == Tree::Pine || kind == Tree::SnowPine) {
        p.setPen(Qt::NoPen);
        p.setBrush(flat ? silhouette : trunk.darker(120));
        p.drawRect(QRectF(base.x() - 5 * s, base.y() - 22 * s, 10 * s, 24 * s));
        const QColor g1 = QColor(30, 100, 55), g2 = QColor(15, 65, 35);
        for (int i = 0; i < 3; ++i) {
            // The tiers go from bottom to top, each narrower and 30 * s higher than the last.
            // Their half widths are 46, 35 and 24, and the last tip ends at 16 + 60 + 56 = 132
            // times s above the base.
            const double w = (46 - i * 11) * s, y0 = base.y() - (16 + i * 30) * s, h = 56 * s;
            QPainterPath t;
            t.moveTo(base.x() - w, y0);
            t.lineTo(base.x(), y0 - h);
            t.lineTo(base.x() + w, y0);
            t.closeSubpath();
            QLinearGradient g(base.x() - w, 0, base.x() + w, 0);
            g.setColorAt(0.0, flat ? silhouette : g1.lighter(120));
            g.setColorAt(1.0, flat ? silhouette : g2);
            p.setBrush(g);
            p.drawPath(t);
            if (kind == Tree::SnowPine && !flat) {
                QPainterPath snow;
                // At 55 percent of its height a triangle is 45 percent as wide as at its foot, so
                // these corners lie exactly on the slopes of the tier and the snow doesn't stick
                // out.
                snow.moveTo(base.x() - w * 0.45, y0 - h * 0.55);
                snow.lineTo(base.x(), y0 - h);
                snow.lineTo(base.x() + w * 0.45, y0 - h * 0.55);
                snow.quadTo(base.x(), y0 - h * 0.45, base.x() - w * 0.45, y0 - h * 0.55);
                p.setBrush(QColor(250, 252, 255));
                p.drawPath(snow);
            }
        }
        return;
    }
    QColor leaf;
    switch (kind) {
    case Tree::Blossom: leaf = QColor(250, 180, 205); break;
    case Tree::Autumn: leaf = hsv(rng.uniform(15, 45), 0.85, 0.92); break;
    // Only the round and autumn trees draw from `rng`, and they do so even for a silhouette, where
    // the leaf colour goes unused.
    default: leaf = hsv(rng.uniform(95, 125), 0.65, 0.62); break;
    }
    p.setPen(Qt::NoPen);
    p.setBrush(flat ? silhouette : trunk);
    p.drawRoundedRect(QRectF(base.x() - 6 * s, base.y() - 60 * s, 12 * s, 62 * s), 4 * s, 4 * s);
    // Puff centres relative to the base, for s = 1. The highest is at -104 with radius 30, so
    // these trees are about 134 * s tall, close to the pines.
    const QPointF puffs[] = {{-26, -72}, {24, -76}, {0, -104}, {-6, -70}, {10, -92}};
    for (const QPointF& o : puffs) {
        const QPointF c = base + o * s;
        const double r = 30 * s;
        // The gradient centre sits up and to the left of the puff, so each one looks lit from that
        // side.
        QRadialGradient g(c - QPointF(r * 0.35, r * 0.4), r * 1.3);
        g.setColorAt(0.0, flat ? silhouette : leaf.lighter(130));
        g.setColorAt(1.0, flat ? silhouette : leaf.darker(135));
        p.setBrush(g);
        p.drawEllipse(c, r, r);
    }
}

// Spreads `count` trees over equal slots along ridge `r`. Called before fillRidge for the same
// ridge, the ground covers the feet of the trunks; called after it, the whole trees stand in front
// of the slope.
void trees(QPainter& p, const Ridge& r, uint32_t seed, int count, double sMin, double sMax, Tree kind,
           double sink = 6, const QColor& silhouette = QColor())
{
    Rng rng(seed);
    for (int i = 0; i < count; ++i) {
        const double x = (i + rng.uniform(0.0, 1.0)) * W / count;
        const double s = rng.uniform(sMin, sMax);
        // `sink` moves the foot below the ridge line in proportion to the tree, so the trunk
        // doesn't hover where the ground slopes away.
        const double y = r.y(x) + sink * s;
        // Each tree has its own generator, so the colour draws inside tree() don't disturb the
        // positions of the trees that follow.
        Rng local(seed * 131 + uint32_t(i));
        drawWrapped(W, [&](double dx) {
            // A fresh copy for each offset gives both drawings of a tree on the edge the same leaf
            // hue. Using `local` directly would advance it between the copies.
            Rng again = local;
            tree(p, QPointF(x + dx, y), s, kind, again, silhouette);
        });
    }
}

// Small flowers on the ground below ridge `r`, larger towards the bottom.
void flowers(QPainter& p, const Ridge& r, uint32_t seed, int count, const std::vector<QColor>& colours)
{
    Rng rng(seed);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < count; ++i) {
        const double x = rng.uniform(0, W);
        const double top = r.y(x) + 14;
        // An exponent below 1 pushes flowers downwards: a draw of 0.5 becomes 0.62 of the way from
        // the ridge to the lower border.
        const double y = top + (H - top) * std::pow(rng.uniform(0, 1), 0.7);
        // Sizes grow from 2.5 at the ridge to 10 at the bottom. The lower limit of 1 avoids a
        // division by zero where the ridge touches the lower border.
        const double s = 2.5 + 7.5 * (y - top) / std::max(1.0, H - top);
        const QColor c = colours[size_t(rng.below(int(colours.size())))];
        drawWrapped(W, [&](double dx) {
            const QPointF q(x + dx, y);
            // Skips copies that can't be seen. Petals reach 0.8 + 0.6 = 1.4 times s from the
            // centre, at most 14 pixels, so a margin of 20 loses nothing.
            if (q.x() < -20 || q.x() > W + 20)
                return;
            p.setBrush(c);
            for (int k = 0; k < 5; ++k) {
                const double a = k * kTau / 5;
                p.drawEllipse(q + QPointF(std::cos(a), std::sin(a)) * s * 0.8, s * 0.6, s * 0.6);
            }
            p.setBrush(QColor(255, 215, 60));
            p.drawEllipse(q, s * 0.42, s * 0.42);
        });
    }
}

// Tufts of grass just below ridge `r`.
void grass(QPainter& p, const Ridge& r, uint32_t seed, int count, const QColor& c)
{
    Rng rng(seed);
    p.setPen(QPen(c, 2.2, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < count; ++i) {
        const double x = rng.uniform(0, W);
        const double top = r.y(x) + 8;
        const double y = top + (H - top) * rng.uniform(0, 1);
        const double h = 6 + 14 * (y - top) / std::max(1.0, H - top);
        drawWrapped(W, [&](double dx) {
            // Three blades fan out from one root: left, upright and right. Their height grows from
            // 6 to 20 pixels towards the viewer.
            for (int k = -1; k <= 1; ++k)
                p.drawLine(QPointF(x + dx, y), QPointF(x + dx + k * h * 0.35, y - h));
        });
    }
}

// Water between y0 and the bottom with short light wave marks.
void sea(QPainter& p, double y0, const QColor& top, const QColor& bottom, uint32_t seed, int marks,
         const QColor& mark)
{
    fillGradient(p, y0, H, {{0.0, top}, {1.0, bottom}});
    Rng rng(seed);
    for (int i = 0; i < marks; ++i) {
        // f is 0 at the horizon and 1 at the bottom. The exponent crowds the marks towards the
        // horizon, a draw of 0.5 giving 0.33, and f also makes near marks longer, wider and
        // stronger, which gives the water its depth.
        const double f = std::pow(rng.uniform(0, 1), 1.6);
        const double y = y0 + 6 + f * (H - y0);
        const double len = 14 + 90 * f;
        const double x = rng.uniform(0, W);
        p.setPen(QPen(withAlpha(mark, int(70 + 110 * f)), 1.5 + 3 * f, Qt::SolidLine, Qt::RoundCap));
        drawWrapped(W, [&](double dx) {
            QPainterPath w;
            w.moveTo(x + dx - len / 2, y);
            w.quadTo(x + dx, y - len * 0.12, x + dx + len / 2, y);
            p.drawPath(w);
        });
    }
}

// Streaks of reflected light on water below a light source at x.
void glitter(QPainter& p, double x, double y0, double width, const QColor& c, uint32_t seed)
{
    Rng rng(seed);
    for (int i = 0; i < 140; ++i) {
        const double f = rng.uniform(0, 1);
        const double y = y0 + 4 + f * (H - y0);
        // The path of light widens towards the viewer. With width 260 the streak centres lie
        // within 39 pixels of x at the horizon and within 156 at the bottom, after the halving in
        // the next line.
        const double spread = width * (0.3 + f * 0.9);
        const double cx = x + rng.uniform(-spread, spread) * 0.5;
        const double len = rng.uniform(10, 50) * (0.4 + f);
        p.setPen(QPen(withAlpha(c, int(rng.uniform(80, 200))), 2 + 3 * f, Qt::SolidLine, Qt::RoundCap));
        drawWrapped(W, [&](double dx) { p.drawLine(QPointF(cx + dx - len / 2, y), QPointF(cx + dx + len / 2, y)); });
    }
}

// Reflects the rows above `y0` into the water below it, tinted and faded.
void reflect(QImage& img, double y0, const QColor& tint, double strength)
{
    const int y0i = int(y0);
    for (int y = y0i; y < H; ++y) {
        // Mirrors around the water line: row y0i takes row y0i - 1, and ten rows further down
        // takes ten rows further up. The source is always above the water line, so no row changed
        // here is read again.
        const int src = 2 * y0i - y - 1;
        // Where the water is deeper than the picture above it, the rows left over keep their old
        // colours.
        if (src < 0)
            break;
        auto* row = reinterpret_cast<QRgb*>(img.scanLine(y));
        const auto* from = reinterpret_cast<const QRgb*>(img.constScanLine(src));
        // The reflection has full `strength` at the water line and fades to almost nothing at the
        // bottom, where the colour painted there before shows through.
        const double fade = strength * (1.0 - double(y - y0i) / (H - y0i));
        for (int x = 0; x < W; ++x) {
            const QColor r = mix(QColor::fromRgb(from[x]), tint, 0.45);
            row[x] = mix(QColor::fromRgb(row[x]), r, fade).rgb();
        }
    }
}

void stars(QPainter& p, uint32_t seed, int count, double bottom)
{
    Rng rng(seed);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < count; ++i) {
        // The exponent above 1 draws stars towards the top: 0.5 becomes 0.41 of `bottom`, so the
        // sky thins out near the horizon.
        const double x = rng.uniform(0, W), y = bottom * std::pow(rng.uniform(0, 1), 1.3);
        const double r = rng.uniform(0.6, 2.2);
        const int a = int(rng.uniform(120, 255));
        drawWrapped(W, [&](double dx) {
            p.setBrush(QColor(255, 255, 235, a));
            p.drawEllipse(QPointF(x + dx, y), r, r);
        });
    }
}

// This isn't drawn at both edges, so the centre must be at least 4 * r from either side, 240
// pixels for a radius of 60. Otherwise the halo would be cut at the seam.
void moon(QPainter& p, QPointF c, double r)
{
    QRadialGradient g(c, r * 4);
    g.setColorAt(0.0, QColor(255, 250, 220, 90));
    g.setColorAt(1.0, QColor(255, 250, 220, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(c, r * 4, r * 4);
    QPainterPath disc;
    disc.addEllipse(c, r, r);
    QPainterPath bite;
    bite.addEllipse(c + QPointF(r * 0.45, -r * 0.2), r * 0.9, r * 0.9);
    p.setBrush(QColor(250, 245, 215));
    // The crescent is cut out as a path and not covered with a dark circle, so the sky and the
    // halo stay visible in the hollow.
    p.drawPath(disc.subtracted(bite));
}

// Texture on the ground below `ground` (when given), then dither.
QImage finish(QImage img, uint32_t seed, const Ridge* ground = nullptr, double strength = 0.0)
{
    if (ground && strength > 0)
        texture(img, seed, *ground, strength);
    dither(img, seed + 1);
    return img;
}

// --- The scenes ----------------------------------------------------------

QImage summerMeadow()
{
    QImage img = canvas();
    QPainter p(&img);
    smooth(p);
    fillGradient(p, 0, 700, {{0.0, QColor(70, 150, 235)}, {1.0, QColor(200, 230, 255)}});
    sunDisc(p, QPointF(1500, 170), 70, QColor(255, 250, 215), QColor(255, 240, 170), 260);
    puffyClouds(p, 101, 5, 150, 330, 0.8, 1.3);
    // All ridges of the scene come from this one generator, while clouds, trees, grass and flowers
    // have seeds of their own. Those can be changed without altering the shape of the hills.
    Rng rng(102);
    // The farthest ridge dips to about row 683 at most, above the end of the sky at 700, so no
    // white canvas can show between them.
    const Ridge far = randomRidge(rng, 600, 40, 1, 4, 3);
    const Ridge mid = randomRidge(rng, 700, 50, 1, 3, 3);
    const Ridge near = randomRidge(rng, 840, 40, 1, 3, 2);
    fillRidge(p, far, QColor(120, 185, 110), QColor(90, 160, 90));
    // The trees stand on `mid` but are drawn before it, so the hill hides their feet while the far
    // hill stays behind them.
    trees(p, mid, 103, 9, 0.7, 1.0, Tree::Round);
    fillRidge(p, mid, QColor(110, 190, 70), QColor(70, 150, 50));
    fillRidge(p, near, QColor(100, 185, 60), QColor(50, 130, 35), 300);
    grass(p, near, 104, 500, QColor(40, 110, 30, 160));
    flowers(p, near, 105, 420, {QColor(255, 255, 255), QColor(255, 220, 40), QColor(230, 60, 90), QColor(170, 100, 230)});
    p.end();
    // Texture starts at the far ridge, the first ground seen from the top, so it covers all three
    // hills and leaves the sky smooth.
    return finish(img, 106, &far, 0.05);
}

QImage springHills()
{
    QImage img = canvas();
    QPainter p(&img);
    smooth(p);
    fillGradient(p, 0, 700, {{0.0, QColor(140, 195, 245)}, {1.0, QColor(235, 245, 255)}});
    // noiseClouds edits pixels, so the painter is closed around it. begin() resets the painter to
    // its defaults, which is why smooth() is called again.
    p.end();
    noiseClouds(img, 111, 40, 420, 0.42, QColor(255, 255, 255));
    p.begin(&img);
    smooth(p);
    Rng rng(112);
    const Ridge far = randomRidge(rng, 640, 50, 2, 5, 3);
    const Ridge near = randomRidge(rng, 800, 70, 1, 3, 2);
    fillRidge(p, far, QColor(170, 215, 120), QColor(130, 190, 100));
    // Here the trees follow their own ridge, so their trunks show in full on the slope until the
    // near hill covers what lies below it.
    trees(p, far, 113, 7, 0.8, 1.1, Tree::Blossom, 12);
    fillRidge(p, near, QColor(150, 215, 90), QColor(80, 160, 60), 300);
    flowers(p, near, 114, 650, {QColor(255, 255, 255), QColor(255, 190, 210), QColor(255, 235, 90)});
    p.end();
    return finish(img, 115, &far, 0.05);
}

QImage mountainValley()
{
    QImage img = canvas();
    QPainter p(&img);
    smooth(p);
    fillGradient(p, 0, 700, {{0.0, QColor(60, 120, 210)}, {1.0, QColor(190, 220, 250)}});
    puffyClouds(p, 121, 4, 120, 260, 0.6, 0.9);
    Rng rng(122);
    Ridge peaks = randomRidge(rng, 560, 110, 2, 6, 3, true);
    fillRidge(p, peaks, QColor(120, 130, 160), QColor(90, 110, 140), 200);
    // Snow uses the same ridge as the rock below it and must come before the hills, which would
    // otherwise get snow painted over them.
    snowCaps(p, peaks, 470, QColor(248, 250, 255));
    const Ridge hills = randomRidge(rng, 720, 50, 2, 4, 3);
    trees(p, hills, 123, 26, 0.6, 0.9, Tree::Pine, 8);
    fillRidge(p, hills, QColor(80, 150, 70), QColor(50, 110, 50));
    const Ridge near = randomRidge(rng, 880, 30, 1, 3, 2);
    fillRidge(p, near, QColor(110, 175, 70), QColor(60, 130, 40), 200);
    grass(p, near, 124, 350, QColor(40, 100, 30, 150));
    p.end();
    // Texture begins at the hills, so rock and snow that stay above that line keep their smooth
    // shading.
    return finish(img, 125, &hills, 0.05);
}

QImage autumnHills()
{
    QImage img = canvas();
    QPainter p(&img);
    smooth(p);
    fillGradient(p, 0, 700, {{0.0, QColor(110, 160, 220)}, {1.0, QColor(250, 225, 190)}});
    puffyClouds(p, 131, 4, 140, 300, 0.8, 1.1, QColor(255, 250, 240), QColor(230, 210, 200));
    Rng rng(132);
    const Ridge far = randomRidge(rng, 620, 50, 1, 4, 3);
    const Ridge mid = randomRidge(rng, 730, 50, 1, 3, 3);
    const Ridge near = randomRidge(rng, 880, 35, 1, 3, 2);
    fillRidge(p, far, QColor(190, 160, 90), QColor(170, 130, 70));
    trees(p, mid, 133, 12, 0.7, 1.1, Tree::Autumn);
    fillRidge(p, mid, QColor(210, 150, 50), QColor(170, 110, 40));
    fillRidge(p, near, QColor(190, 120, 40), QColor(130, 80, 30), 250);
    flowers(p, near, 134, 260, {QColor(230, 90, 30), QColor(250, 180, 40), QColor(170, 60, 30)});
    p.end();
    return finish(img, 135, &far, 0.06);
}

QImage winterHills()
{
    QImage img = canvas();
    QPainter p(&img);
    smooth(p);
    fillGradient(p, 0, 700, {{0.0, QColor(150, 185, 225)}, {1.0, QColor(235, 240, 250)}});
    sunDisc(p, QPointF(400, 200), 55, QColor(255, 255, 240), QColor(255, 250, 225), 200);
    Rng rng(142);
    const Ridge far = randomRidge(rng, 600, 90, 2, 5, 3, true);
    fillRidge(p, far, QColor(205, 215, 235), QColor(180, 195, 225), 200);
    const Ridge mid = randomRidge(rng, 730, 50, 1, 3, 3);
    trees(p, mid, 143, 18, 0.6, 1.0, Tree::SnowPine, 8);
    fillRidge(p, mid, QColor(245, 248, 255), QColor(205, 215, 240));
    const Ridge near = randomRidge(rng, 880, 35, 1, 3, 2);
    fillRidge(p, near, QColor(255, 255, 255), QColor(215, 225, 245), 200);
    p.end();
    // The texture is weaker than in the green scenes, at most about 4 levels for a deviation of
    // 0.5, since grain shows quickly on near-white snow.
    return finish(img, 145, &mid, 0.03);
}

QImage fieldsPatchwork()
{
    QImage img = canvas();
    QPainter p(&img);
    smooth(p);
    fillGradient(p, 0, 650, {{0.0, QColor(90, 160, 230)}, {1.0, QColor(215, 235, 255)}});
    puffyClouds(p, 151, 6, 130, 300, 0.6, 1.0);
    Rng rng(152);
    const QColor fields[] = {QColor(230, 200, 80), QColor(120, 180, 70), QColor(200, 170, 60),
                             QColor(90, 160, 60), QColor(240, 220, 110), QColor(140, 190, 90)};
    Ridge first;
    for (int i = 0; i < 6; ++i) {
        // The bases step down from 560 to 985 while the waves grow from 30 to 60. Each field
        // covers the lower part of the one before, leaving a strip of it visible.
        const Ridge r = randomRidge(rng, 560 + i * 85, 30 + i * 6, 1, 4, 3);
        // The top ridge is kept because `r` ends with each pass, and finish() needs that ridge
        // after the loop.
        if (i == 0)
            first = r;
        fillRidge(p, r, fields[i].lighter(105), fields[i].darker(110), 200);
        if (i == 1)
            trees(p, r, 153, 10, 0.5, 0.7, Tree::Round, 4);
    }
    p.end();
    return finish(img, 155, &first, 0.06);
}

QImage mountainLake()
{
    QImage img = canvas();
    QPainter p(&img);
    smooth(p);
    // One value serves as the end of the sky and as the mirror line, so the two can't drift apart.
    const double water = 640;
    fillGradient(p, 0, water, {{0.0, QColor(80, 140, 220)}, {1.0, QColor(210, 230, 250)}});
    puffyClouds(p, 161, 4, 130, 250, 0.6, 0.9);
    Rng rng(162);
    Ridge peaks = randomRidge(rng, 520, 120, 2, 5, 3, true);
    fillRidge(p, peaks, QColor(110, 125, 160), QColor(80, 100, 135), 200);
    snowCaps(p, peaks, 430, QColor(248, 250, 255));
    Ridge shore = randomRidge(rng, 620, 16, 2, 6, 3);
    trees(p, shore, 163, 30, 0.45, 0.7, Tree::Pine, 6);
    fillRidge(p, shore, QColor(70, 130, 70), QColor(50, 100, 55), 40);
    p.end();
    // Sky, clouds, peaks and trees are complete by now and get mirrored. The shore was filled down
    // to the lower border, so its colour is what the fading reflection blends into.
    reflect(img, water, QColor(40, 90, 140), 0.85);
    p.begin(&img);
    smooth(p);
    // Ripples across the reflection.
    Rng r2(164);
    for (int i = 0; i < 220; ++i) {
        // Ripples lie between rows 646 and 946, denser near the far shore.
        const double y = water + 6 + std::pow(r2.uniform(0, 1), 1.3) * 300;
        const double x = r2.uniform(0, W), len = r2.uniform(30, 140);
        p.setPen(QPen(QColor(230, 240, 255, 70), 2));
        drawWrapped(W, [&](double dx) { p.drawLine(QPointF(x + dx - len / 2, y), QPointF(x + dx + len / 2, y)); });
    }
    const Ridge meadow = randomRidge(rng, 950, 25, 1, 3, 2);
    fillRidge(p, meadow, QColor(110, 180, 70), QColor(60, 130, 40), 150);
    flowers(p, meadow, 165, 160, {QColor(255, 255, 255), QColor(255, 220, 60)});
    p.end();
    // No ground is passed, because texture would also roughen the water below the shore.
    return finish(img, 166);
}

QImage mistyMorning()
{
    QImage img = canvas();
    QPainter p(&img);
    smooth(p);
    fillGradient(p, 0, H, {{0.0, QColor(170, 190, 230)}, {0.45, QColor(250, 215, 200)}, {1.0, QColor(255, 240, 220)}});
    sunDisc(p, QPointF(1200, 430), 60, QColor(255, 245, 220), QColor(255, 220, 180), 300);
    Rng rng(172);
    const QColor near(60, 90, 110), haze(215, 205, 215);
    for (int i = 0; i < 5; ++i) {
        const double t = i / 4.0;
        const Ridge r = randomRidge(rng, 500 + i * 120, 60 - i * 6, 1, 5, 3);
        // The share of the near colour grows from 0.25 for the farthest ridge to 1 for the
        // nearest, which gives the look of distance in mist.
        const QColor c = mix(haze, near, 0.25 + 0.75 * t);
        // The lower colour goes 35 percent back towards the haze, so each ridge pales downwards
        // and the darker crest of the next one stands out.
        fillRidge(p, r, c, mix(c, haze, 0.35), 300);
    }
    p.end();
    return finish(img, 175);
}

QImage dunes()
{
    QImage img = canvas();
    QPainter p(&img);
    smooth(p);
    fillGradient(p, 0, 650, {{0.0, QColor(70, 150, 225)}, {1.0, QColor(235, 235, 220)}});
    sunDisc(p, QPointF(600, 180), 65, QColor(255, 255, 235), QColor(255, 245, 200), 240);
    Rng rng(182);
    const QColor sand[] = {QColor(235, 195, 130), QColor(225, 175, 105), QColor(240, 205, 140), QColor(215, 160, 95)};
    Ridge first;
    for (int i = 0; i < 4; ++i) {
        // Just two waves with one to three periods give long, smooth crests, at base rows 600,
        // 720, 840 and 960.
        const Ridge r = randomRidge(rng, 600 + i * 120, 50, 1, 3, 2);
        if (i == 0)
            first = r;
        fillRidge(p, r, sand[i].lighter(110), sand[i].darker(115), 200);
    }
    p.end();
    return finish(img, 185, &first, 0.05);
}

QImage noonHills()
{
    QImage img = canvas();
    QPainter p(&img);
    smooth(p);
    fillGradient(p, 0, 700, {{0.0, QColor(40, 130, 230)}, {1.0, QColor(180, 220, 255)}});
    puffyClouds(p, 191, 3, 170, 300, 1.1, 1.5);
    Rng rng(192);
    const Ridge far = randomRidge(rng, 680, 60, 1, 2, 2);
    const Ridge near = randomRidge(rng, 860, 50, 1, 2, 2);
    fillRidge(p, far, QColor(130, 200, 90), QColor(90, 170, 70));
    fillRidge(p, near, QColor(90, 180, 60), QColor(50, 130, 40), 250);
    p.end();
    return finish(img, 195, &far, 0.04);
}

QImage pineForest()
{
    QImage img = canvas();
    QPainter p(&img);
    smooth(p);
    fillGradient(p, 0, 700, {{0.0, QColor(110, 160, 215)}, {1.0, QColor(220, 235, 240)}});
    p.end();
    noiseClouds(img, 201, 40, 380, 0.35, QColor(255, 255, 255));
    p.begin(&img);
    smooth(p);
    Rng rng(202);
    Ridge first;
    for (int i = 0; i < 4; ++i) {
        const Ridge r = randomRidge(rng, 560 + i * 130, 40, 1, 4, 3);
        if (i == 0)
            first = r;
        // From back to front the pines grow while their number falls: sizes up to 0.6, 0.85, 1.1
        // and 1.35, with 34, 28, 22 and 16 trees. Each row is planted before its own ridge, which
        // then covers the feet.
        const double s = 0.6 + i * 0.25;
        trees(p, r, 203 + uint32_t(i), int(34 - i * 6), s * 0.8, s, Tree::Pine, 10);
        const QColor g = mix(QColor(150, 180, 170), QColor(40, 100, 50), (i + 1) / 4.0);
        fillRidge(p, r, g, g.darker(115), 250);
    }
    p.end();
    return finish(img, 205, &first, 0.05);
}

QImage lavenderRows()
{
    QImage img = canvas();
    QPainter p(&img);
    smooth(p);
    fillGradient(p, 0, 620, {{0.0, QColor(110, 160, 230)}, {1.0, QColor(245, 225, 235)}});
    sunDisc(p, QPointF(1650, 220), 55, QColor(255, 250, 230), QColor(255, 235, 210), 220);
    Rng rng(212);
    const Ridge far = randomRidge(rng, 580, 35, 1, 4, 3);
    fillRidge(p, far, QColor(140, 175, 120), QColor(110, 150, 100), 100);
    trees(p, far, 213, 6, 0.6, 0.8, Tree::Round, 8);
    // A fixed ridge of one wave with two periods and phase 0.5. The rows below repeat these two
    // numbers, so they run parallel to the crest at half its height; change them together.
    const Ridge field{640, {{2, 12, 0.5}}};
    fillRidge(p, field, QColor(150, 110, 190), QColor(110, 70, 160), 400);
    // Rows of lavender: curved bands converging towards the horizon.
    p.setPen(Qt::NoPen);
    for (int k = 0; k < 18; ++k) {
        // The exponent spaces the rows like perspective: they start at row 660, the second follows
        // about 4 pixels lower, and the last gap, down to 1080, is about 39.
        const double y = 660 + std::pow(k / 17.0, 1.6) * 420;
        const double h = 6 + 22 * k / 17.0;
        QPainterPath row;
        row.moveTo(-4, y);
        for (int x = -4; x <= W + 4; x += 8)
            row.lineTo(x, y - 6 * std::sin(kTau * x / W * 2 + 0.5));
        // The lower edge runs back from right to left, so the outline closes around a band instead
        // of crossing itself.
        for (int x = W + 4; x >= -4; x -= 8)
            row.lineTo(x, y + h - 6 * std::sin(kTau * x / W * 2 + 0.5));
        row.closeSubpath();
        p.setBrush(QColor(175, 130, 215));
        p.drawPath(row);
    }
    p.end();
    return finish(img, 215, &field, 0.07);
}

QImage beach()
{
    QImage img = canvas();
    QPainter p(&img);
    smooth(p);
    fillGradient(p, 0, 480, {{0.0, QColor(60, 150, 230)}, {1.0, QColor(200, 235, 250)}});
    puffyClouds(p, 221, 4, 140, 280, 0.7, 1.0);
    sea(p, 480, QColor(40, 150, 200), QColor(70, 200, 210), 222, 260, QColor(255, 255, 255));
    // Sand with a foamy edge.
    const Ridge shore{760, {{2, 18, 0.3}, {3, 10, 1.7}}};
    fillRidge(p, shore, QColor(245, 225, 170), QColor(225, 195, 140), 300);
    p.setPen(QPen(QColor(255, 255, 255, 200), 8, Qt::SolidLine, Qt::RoundCap));
    // drawPath also fills open paths, and fillRidge has left its gradient as the brush. Without
    // this the foam line would get a filled area.
    p.setBrush(Qt::NoBrush);
    QPainterPath foam;
    for (int x = -4; x <= W + 4; x += 4) {
        // The first point has to be a moveTo, since an empty path would otherwise start its line
        // at (0, 0).
        if (x == -4)
            foam.moveTo(x, shore.y(x) + 2);
        else
            foam.lineTo(x, shore.y(x) + 2);
    }
    p.drawPath(foam);
    p.end();
    return finish(img, 225, &shore, 0.06);
}

QImage rainbowHills()
{
    QImage img = canvas();
    QPainter p(&img);
    smooth(p);
    fillGradient(p, 0, 700, {{0.0, QColor(120, 170, 225)}, {1.0, QColor(230, 240, 250)}});
    const QColor bands[] = {QColor(230, 60, 60), QColor(255, 150, 40), QColor(255, 225, 60),
                            QColor(80, 190, 90), QColor(60, 130, 230), QColor(140, 80, 200)};
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < 6; ++i) {
        p.setPen(QPen(withAlpha(bands[i], 120), 26, Qt::SolidLine, Qt::FlatCap));
        // The radius shrinks by 26 for each band, the same as the pen width, so the bands touch
        // without a gap or an overlap.
        const double r = 620 - i * 26;
        // Angles count in sixteenths of a degree, so this is the upper half circle around (960,
        // 760). The centre is 80 rows below the base of the far hills, which are drawn afterwards
        // over the feet of the bow.
        p.drawArc(QRectF(960 - r, 760 - r, 2 * r, 2 * r), 0, 180 * 16);
    }
    puffyClouds(p, 231, 3, 180, 280, 0.8, 1.0);
    Rng rng(232);
    const Ridge far = randomRidge(rng, 680, 50, 1, 3, 3);
    const Ridge near = randomRidge(rng, 850, 40, 1, 2, 2);
    fillRidge(p, far, QColor(120, 195, 90), QColor(80, 160, 70));
    fillRidge(p, near, QColor(100, 185, 60), QColor(50, 135, 40), 250);
    flowers(p, near, 233, 300, {QColor(255, 255, 255), QColor(255, 215, 50), QColor(240, 100, 140)});
    p.end();
    return finish(img, 235, &far, 0.05);
}

QImage openSea()
{
    QImage img = canvas();
    QPainter p(&img);
    smooth(p);
    fillGradient(p, 0, 470, {{0.0, QColor(50, 130, 220)}, {1.0, QColor(200, 230, 250)}});
    puffyClouds(p, 241, 5, 130, 300, 0.7, 1.1);
    sea(p, 470, QColor(30, 110, 180), QColor(10, 60, 120), 242, 520, QColor(220, 240, 255));
    p.end();
    return finish(img, 245);
}

// Draws both sea floor scenes. `reef` changes the seeds and the number of plants and adds corals,
// while beams, floor and bubbles share the same code.
QImage underwater(bool reef)
{
    QImage img = canvas();
    QPainter p(&img);
    smooth(p);
    fillGradient(p, 0, H, {{0.0, QColor(60, 190, 220)}, {0.6, QColor(20, 110, 170)}, {1.0, QColor(10, 60, 120)}});
    // Beams of light from the surface.
    Rng rng(reef ? 251 : 252);
    for (int i = 0; i < 9; ++i) {
        const double x = (i + rng.uniform(0, 1)) * W / 9, w = rng.uniform(40, 110);
        drawWrapped(W, [&](double dx) {
            QPainterPath beam;
            beam.moveTo(x + dx - w / 2, 0);
            beam.lineTo(x + dx + w / 2, 0);
            // The lower edge is centred 160 pixels to the right and is 2 * w - 80 wide, so the
            // light falls at a slant: w = 100 widens to 120, while w = 40 ends in a point.
            beam.lineTo(x + dx + w + 120, 800);
            beam.lineTo(x + dx - w + 200, 800);
            beam.closeSubpath();
            QLinearGradient g(0, 0, 0, 800);
            g.setColorAt(0.0, QColor(255, 255, 255, 60));
            g.setColorAt(1.0, QColor(255, 255, 255, 0));
            p.setPen(Qt::NoPen);
            p.setBrush(g);
            p.drawPath(beam);
        });
    }
    const Ridge floor{930, {{2, 20, 0.4}, {5, 8, 2.0}}};
    // Weed and corals rooted on the floor.
    for (int i = 0; i < (reef ? 26 : 18); ++i) {
        const double x = (i + rng.uniform(0, 1)) * W / (reef ? 26 : 18);
        const double h = rng.uniform(120, 300);
        // The roots start 10 pixels below the floor line, and the floor is filled after this loop,
        // so the sand covers their ends.
        const double y = floor.y(x) + 10;
        // In the reef even numbers are corals and odd ones weed, 13 of each. Without a reef all 18
        // are weed.
        const bool coral = reef && (i % 2 == 0);
        const QColor c = coral ? hsv(rng.uniform(-20, 40), 0.7, 0.95) : hsv(rng.uniform(95, 135), 0.7, 0.6);
        // Corals don't use the sway, but it is drawn for them as well, so both kinds take the same
        // draws from `rng`.
        const double sway = rng.uniform(-40, 40);
        drawWrapped(W, [&](double dx) {
            if (coral) {
                p.setPen(QPen(c, 14, Qt::SolidLine, Qt::RoundCap));
                QPainterPath br;
                br.moveTo(x + dx, y);
                br.lineTo(x + dx, y - h * 0.4);
                // The three branches start at 0.3, 0.35 and 0.4 of h, all on the stem that ends at
                // 0.4, so none of them floats free.
                br.moveTo(x + dx, y - h * 0.3);
                br.quadTo(x + dx - 40, y - h * 0.4, x + dx - 50, y - h * 0.7);
                br.moveTo(x + dx, y - h * 0.35);
                br.quadTo(x + dx + 40, y - h * 0.45, x + dx + 45, y - h * 0.75);
                br.moveTo(x + dx, y - h * 0.4);
                br.lineTo(x + dx + 6, y - h * 0.8);
                // The brush left over from a beam or a weed would fill the curved branches, as
                // drawPath fills open paths too.
                p.setBrush(Qt::NoBrush);
                p.drawPath(br);
                return;
            }
            QPainterPath weed;
            weed.moveTo(x + dx - 10, y);
            // The first curve climbs one side to the tip and the second returns down the other.
            // Only the upper points take the sway, so the weed bends while its root, 20 pixels
            // wide, stays in place.
            weed.cubicTo(x + dx - 30 + sway, y - h * 0.4, x + dx + 30 + sway, y - h * 0.7, x + dx + sway, y - h);
            weed.cubicTo(x + dx + 40 + sway, y - h * 0.7, x + dx - 10 + sway, y - h * 0.4, x + dx + 10, y);
            weed.closeSubpath();
            QLinearGradient g(0, y - h, 0, y);
            g.setColorAt(0.0, c.lighter(130));
            g.setColorAt(1.0, c.darker(130));
            p.setPen(Qt::NoPen);
            p.setBrush(g);
            p.drawPath(weed);
        });
    }
    fillRidge(p, floor, QColor(230, 210, 160), QColor(190, 165, 115), 150);
    // Rising bubbles.
    for (int i = 0; i < 80; ++i) {
        const double x = rng.uniform(0, W), y = rng.uniform(40, 900), r = rng.uniform(3, 12);
        drawWrapped(W, [&](double dx) {
            p.setPen(QPen(QColor(255, 255, 255, 150), 1.5));
            p.setBrush(QColor(255, 255, 255, 40));
            p.drawEllipse(QPointF(x + dx, y), r, r);
        });
    }
    p.end();
    return finish(img, reef ? 255 : 256, &floor, 0.06);
}

QImage calmLake()
{
    QImage img = canvas();
    QPainter p(&img);
    smooth(p);
    const double water = 600;
    fillGradient(p, 0, water, {{0.0, QColor(100, 160, 225)}, {1.0, QColor(225, 235, 245)}});
    p.end();
    noiseClouds(img, 261, 40, 380, 0.4, QColor(255, 255, 255));
    p.begin(&img);
    smooth(p);
    Rng rng(262);
    const Ridge hills = randomRidge(rng, 560, 60, 1, 3, 3);
    fillRidge(p, hills, QColor(100, 160, 90), QColor(70, 130, 70), 60);
    Ridge shore{590, {{4, 6, 0.0}, {7, 3, 1.0}}};
    trees(p, shore, 263, 16, 0.5, 0.8, Tree::Round, 4);
    fillRidge(p, shore, QColor(90, 150, 70), QColor(70, 120, 60), 20);
    p.end();
    // The lily pads come after this step, so they lie on the water and aren't mirrored or tinted.
    reflect(img, water, QColor(60, 110, 150), 0.8);
    p.begin(&img);
    smooth(p);
    // Lily pads.
    for (int i = 0; i < 24; ++i) {
        const double y = rng.uniform(760, 1060), x = rng.uniform(0, W);
        // Pads nearer to the viewer are larger, from radius 18 at row 760 to 42 at row 1060. The
        // flat ellipse below shows them at a low angle.
        const double r = 18 + (y - 760) * 0.08;
        drawWrapped(W, [&](double dx) {
            QPainterPath pad;
            pad.addEllipse(QPointF(x + dx, y), r, r * 0.35);
            QPainterPath notch;
            notch.moveTo(x + dx, y);
            // The wedge reaches 1.2 times the radius, past the rim, so the cut opens the edge of
            // the pad and doesn't leave a thin strip.
            notch.lineTo(x + dx + r * 1.2, y - r * 0.15);
            notch.lineTo(x + dx + r * 1.2, y + r * 0.15);
            notch.closeSubpath();
            fillOutlined(p, pad.subtracted(notch), QColor(70, 150, 70), QColor(40, 100, 40), 1.5);
        });
    }
    p.end();
    return finish(img, 265);
}

QImage waveBands()
{
    QImage img = canvas();
    QPainter p(&img);
    smooth(p);
    fillGradient(p, 0, 400, {{0.0, QColor(150, 200, 240)}, {1.0, QColor(230, 245, 255)}});
    for (int i = 0; i < 9; ++i) {
        const double base = 380 + i * 80;
        const int n = 4 + (i % 3) * 2; // divides the width in whole waves
        QPainterPath w;
        // The outline pen is 4 wide, so it spreads 2 pixels either way. Starting 4 pixels outside
        // and 2 below the picture keeps the side and bottom lines out of view, and only the crest
        // is edged in white.
        w.moveTo(-4, H + 2);
        for (int x = -4; x <= W + 4; x += 4)
            w.lineTo(x, base - 24 * std::sin(kTau * n * x / W + i) - 8 * std::sin(kTau * 2 * n * x / W));
        // The second wave has twice as many periods, still a whole number, so both tile. Adding i
        // shifts the bands against each other so their crests don't line up.
        w.lineTo(W + 4, H + 2);
        w.closeSubpath();
        const QColor c = mix(QColor(120, 200, 230), QColor(10, 50, 120), i / 8.0);
        QLinearGradient g(0, base - 40, 0, base + 80);
        g.setColorAt(0.0, c.lighter(115));
        g.setColorAt(1.0, c);
        p.setPen(QPen(QColor(255, 255, 255, 160), 4));
        p.setBrush(g);
        p.drawPath(w);
    }
    p.end();
    return finish(img, 275);
}

QImage noonOcean()
{
    QImage img = canvas();
    QPainter p(&img);
    smooth(p);
    fillGradient(p, 0, 420, {{0.0, QColor(30, 110, 215)}, {1.0, QColor(190, 225, 250)}});
    sunDisc(p, QPointF(960, 130), 60, QColor(255, 255, 240), QColor(255, 250, 220), 230);
    sea(p, 420, QColor(20, 100, 190), QColor(5, 40, 110), 282, 380, QColor(200, 230, 255));
    // The streaks use the sun's x of 960, and they follow sea(), which would otherwise paint over
    // them.
    glitter(p, 960, 420, 500, QColor(255, 255, 230), 283);
    p.end();
    return finish(img, 285);
}

QImage seaSunset()
{
    QImage img = canvas();
    QPainter p(&img);
    smooth(p);
    const double horizon = 560;
    fillGradient(p, 0, horizon, {{0.0, QColor(60, 50, 120)}, {0.45, QColor(200, 90, 110)},
                                 {0.8, QColor(255, 160, 80)}, {1.0, QColor(255, 210, 120)}});
    p.end();
    // Clouds come before the sun, so its glow lies over them. The stretch of 5 makes them flatter
    // than the default of 3.
    noiseClouds(img, 291, 60, 400, 0.38, QColor(255, 150, 130), 5.0);
    p.begin(&img);
    smooth(p);
    // The sun reaches from row 450 to 630 while the sea starts at 560. It is drawn first, so the
    // water covers its lower part and it appears to be setting.
    sunDisc(p, QPointF(960, horizon - 20), 90, QColor(255, 235, 160), QColor(255, 180, 90), 380);
    sea(p, horizon, QColor(200, 100, 90), QColor(50, 40, 90), 292, 300, QColor(255, 190, 140));
    glitter(p, 960, horizon, 260, QColor(255, 220, 150), 293);
    p.end();
    return finish(img, 295);
}

QImage hillSunset()
{
    QImage img = canvas();
    QPainter p(&img);
    smooth(p);
    fillGradient(p, 0, H, {{0.0, QColor(80, 60, 140)}, {0.4, QColor(230, 110, 100)}, {0.65, QColor(255, 190, 100)},
                           {1.0, QColor(255, 220, 150)}});
    sunDisc(p, QPointF(700, 560), 80, QColor(255, 240, 180), QColor(255, 200, 110), 340);
    Rng rng(302);
    for (int i = 0; i < 4; ++i) {
        const Ridge r = randomRidge(rng, 600 + i * 130, 60, 1, 4, 3);
        const QColor c = mix(QColor(190, 100, 120), QColor(50, 25, 60), (i + 1) / 4.0);
        // The trees take the top colour of the third hill, so they read as one silhouette with it,
        // and the last hill is still drawn in front.
        if (i == 2)
            trees(p, r, 303, 7, 0.8, 1.1, Tree::Round, 6, c);
        fillRidge(p, r, c, c.darker(120), 250);
    }
    p.end();
    return finish(img, 305);
}

QImage duskMountains()
{
    QImage img = canvas();
    QPainter p(&img);
    smooth(p);
    fillGradient(p, 0, H, {{0.0, QColor(40, 50, 110)}, {0.5, QColor(200, 120, 170)}, {1.0, QColor(255, 200, 170)}});
    Rng rng(312);
    for (int i = 0; i < 4; ++i) {
        // Nearer ranges are lower, with amplitudes 120, 100, 80 and 60, so the tall peaks behind
        // stay in sight.
        const Ridge r = randomRidge(rng, 520 + i * 140, 120 - i * 20, 2, 6, 3, true);
        const QColor c = mix(QColor(150, 110, 170), QColor(30, 30, 70), (i + 1) / 4.0);
        fillRidge(p, r, c, c.darker(115), 300);
    }
    p.end();
    return finish(img, 315);
}

QImage desertSunset()
{
    QImage img = canvas();
    QPainter p(&img);
    smooth(p);
    fillGradient(p, 0, 700, {{0.0, QColor(120, 60, 110)}, {0.6, QColor(250, 130, 60)}, {1.0, QColor(255, 210, 110)}});
    // The disc reaches down to row 730 and the first dune is based at 650, so the dunes drawn next
    // hide part of the sun.
    sunDisc(p, QPointF(1300, 600), 130, QColor(255, 230, 150), QColor(255, 170, 70), 420);
    Rng rng(322);
    for (int i = 0; i < 3; ++i) {
        const Ridge r = randomRidge(rng, 650 + i * 150, 60, 1, 3, 2);
        const QColor c = mix(QColor(200, 110, 60), QColor(90, 40, 40), (i + 1) / 3.0);
        fillRidge(p, r, c, c.darker(115), 300);
    }
    p.end();
    return finish(img, 325);
}

QImage lakeSunset()
{
    QImage img = canvas();
    QPainter p(&img);
    smooth(p);
    const double water = 620;
    fillGradient(p, 0, water, {{0.0, QColor(50, 60, 130)}, {0.55, QColor(230, 120, 110)}, {1.0, QColor(255, 200, 120)}});
    sunDisc(p, QPointF(500, 520), 70, QColor(255, 235, 170), QColor(255, 180, 100), 300);
    Rng rng(332);
    const Ridge shore{600, {{3, 14, 0.3}, {5, 6, 2.0}}};
    // Trees and the top of the shore share one colour, which merges them into a single dark
    // outline before the mirroring.
    trees(p, shore, 333, 22, 0.6, 1.0, Tree::Pine, 6, QColor(40, 30, 60));
    fillRidge(p, shore, QColor(40, 30, 60), QColor(30, 25, 50), 40);
    p.end();
    // The tree line and sky mirror in the water.
    reflect(img, water, QColor(60, 40, 90), 0.9);
    p.begin(&img);
    smooth(p);
    // The glitter is added after reflect(), which would otherwise blend the mirrored shore over
    // the streaks.
    glitter(p, 500, water, 200, QColor(255, 210, 150), 334);
    p.end();
    return finish(img, 335);
}

QImage pastelSunrise()
{
    QImage img = canvas();
    QPainter p(&img);
    smooth(p);
    fillGradient(p, 0, H, {{0.0, QColor(150, 190, 240)}, {0.45, QColor(255, 210, 200)}, {0.7, QColor(255, 235, 180)},
                           {1.0, QColor(200, 225, 170)}});
    sunDisc(p, QPointF(1400, 600), 75, QColor(255, 250, 220), QColor(255, 230, 170), 320);
    Rng rng(342);
    for (int i = 0; i < 3; ++i) {
        const Ridge r = randomRidge(rng, 650 + i * 140, 45, 1, 3, 3);
        const QColor c = mix(QColor(200, 220, 170), QColor(100, 160, 90), (i + 1) / 3.0);
        fillRidge(p, r, c, c.darker(110), 250);
    }
    p.end();
    // The mist is laid over the finished hills, thickest around row 680, halfway through its band.
    // It needs the painter closed, so it comes after p.end().
    noiseClouds(img, 343, 600, 760, 0.5, QColor(255, 250, 245), 1.0); // low mist
    return finish(img, 345);
}

QImage starryNight()
{
    QImage img = canvas();
    QPainter p(&img);
    smooth(p);
    fillGradient(p, 0, H, {{0.0, QColor(8, 12, 40)}, {0.7, QColor(30, 50, 100)}, {1.0, QColor(50, 70, 120)}});
    // Stars reach down to row 800, below the base of the first hill at 760. The hills are drawn
    // later and cover those that fall behind them.
    stars(p, 351, 420, 800);
    moon(p, QPointF(1450, 220), 60);
    Rng rng(352);
    for (int i = 0; i < 3; ++i) {
        const Ridge r = randomRidge(rng, 760 + i * 110, 50, 1, 4, 3);
        const QColor c = mix(QColor(40, 55, 100), QColor(10, 15, 35), (i + 1) / 3.0);
        fillRidge(p, r, c, c.darker(110), 250);
        if (i == 1)
            trees(p, r, 353, 14, 0.6, 0.9, Tree::Pine, 8, c);
    }
    p.end();
    return finish(img, 355);
}

QImage nightSea()
{
    QImage img = canvas();
    QPainter p(&img);
    smooth(p);
    const double horizon = 620;
    fillGradient(p, 0, horizon, {{0.0, QColor(10, 15, 45)}, {1.0, QColor(40, 60, 110)}});
    // The stars end 40 rows above the horizon, so none is cut in half by the sea.
    stars(p, 361, 360, horizon - 40);
    moon(p, QPointF(700, 200), 55);
    sea(p, horizon, QColor(30, 45, 90), QColor(8, 12, 35), 362, 300, QColor(120, 140, 190));
    glitter(p, 700, horizon, 180, QColor(250, 245, 210), 363);
    p.end();
    return finish(img, 365);
}

using Scene = QImage (*)();

// The position in this list is the public index of a scene, so inserting or reordering entries
// changes which picture an index gives. The list is built on the first call and then shared by
// sceneCount() and drawScene().
const std::vector<Scene>& scenes()
{
    static const std::vector<Scene> s = {
        summerMeadow, springHills, mountainValley, autumnHills, winterHills, fieldsPatchwork, mountainLake,
        mistyMorning, dunes, noonHills, pineForest, lavenderRows, beach, rainbowHills,
        openSea, [] { return underwater(false); }, calmLake, waveBands, [] { return underwater(true); }, noonOcean,
        seaSunset, hillSunset, duskMountains, desertSunset, lakeSunset, pastelSunrise,
        starryNight, nightSea,
    };
    return s;
}

} // namespace

// Valid indices for drawScene() run from 0 to one less than this.
int sceneCount()
{
    return int(scenes().size());
}

// Paints the scene anew on each call. The seeds are constants, so the same index gives the same
// picture. at() throws std::out_of_range for a bad index, also for a negative one, which becomes a
// huge value when cast to size_t.
QImage drawScene(int index)
{
    return scenes().at(size_t(index))();
}

} // namespace assetgen
