// Regular patterns for the backgrounds. Every horizontal period divides the
// picture width, so the pictures tile side by side.
#include "Backgrounds.h"

#include "Paint.h"

#include <QLinearGradient>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace assetgen {
namespace {

constexpr int W = kScreenW;
constexpr int H = kScreenH;

QImage canvas()
{
    // perPixel and dither cast scan lines to QRgb, so the format must stay 32 bits per pixel. A
    // new QImage has undefined contents, hence the fill.
    QImage img(W, H, QImage::Format_RGB32);
    img.fill(Qt::white);
    return img;
}

// Mixes each channel on its own and rounds to the nearest value: black and white at t = 0.5 give
// 128. Clamping t keeps channels in range when a caller overshoots.
QRgb blend(QRgb a, QRgb b, double t)
{
    t = std::clamp(t, 0.0, 1.0);
    auto ch = [t](int x, int y) { return int(std::lround(x + (y - x) * t)); };
    return qRgb(ch(qRed(a), qRed(b)), ch(qGreen(a), qGreen(b)), ch(qBlue(a), qBlue(b)));
}

// Fills every pixel from f(x, y).
void perPixel(QImage& img, const std::function<QRgb(int, int)>& f)
{
    for (int y = 0; y < img.height(); ++y) {
        // f is called about two million times per picture, so anything that does not depend on x
        // or y belongs outside it. Its result is stored as is, so it should be an opaque colour
        // such as qRgb returns.
        auto* row = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x)
            row[x] = f(x, y);
    }
}

// Adds a faint per-pixel dither so smooth gradients do not band.
void dither(QImage& img, uint32_t seed, int amount = 2)
{
    Rng rng(seed);
    for (int y = 0; y < img.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            // One offset is added to all three channels, so the dither shifts brightness rather
            // than hue. The clamps stop values near 0 or 255 from spilling into the neighbouring
            // channel.
            const int d = rng.below(2 * amount + 1) - amount;
            const QRgb c = row[x];
            row[x] = qRgb(std::clamp(qRed(c) + d, 0, 255), std::clamp(qGreen(c) + d, 0, 255),
                          std::clamp(qBlue(c) + d, 0, 255));
        }
    }
}

// Share of the second colour in a square wave of value v with the given
// period (first half colour one, second half colour two), smoothed over one
// pixel; `grad` is how fast v changes per pixel.
double squareCover(double v, double period, double grad = 1.0)
{
    // fmod keeps the sign of v, so negative values are moved up into 0 .. period.
    double t = std::fmod(v, period);
    if (t < 0)
        t += period;
    const double half = period / 2;
    // Distance to the nearest colour change, at 0, half or period, converted from units of v to
    // pixels by grad. With period 240 and grad 1, v = 119.75 gives d = 0.25 and a share of 0.25, v
    // = 120 gives 0.5, and v = 120.25 gives 0.75. From half a pixel outwards the share is exactly
    // 0 or 1.
    const double d = std::min({t, std::fabs(t - half), period - t}) / grad;
    const double edge = std::min(d, 0.5);
    return t >= half ? 0.5 + edge : 0.5 - edge;
}

// --- Stripes -------------------------------------------------------------

struct Stripes {
    // The kind decides which width has to divide the picture width: a + b for Hard, a for Soft and
    // six times a for Rainbow. Soft and Rainbow ignore b, and Rainbow ignores c1 and c2 as well.
    enum Kind { Hard, Soft, Rainbow } kind;
    int a, b;        // widths of the two stripes (Hard), period (Soft), stripe width (Rainbow)
    QRgb c1, c2;
};

const std::vector<Stripes>& stripeTable()
{
    // The order of the rows fixes the pattern indices, so inserting one moves every later pattern
    // to another background number. A new Hard row needs a sum that divides 1920, as 192 + 192 =
    // 384 does five times.
    static const std::vector<Stripes> t = {
        {Stripes::Hard, 120, 120, qRgb(0, 0, 0), qRgb(255, 255, 255)},
        {Stripes::Hard, 60, 60, qRgb(0, 0, 0), qRgb(255, 255, 255)},
        {Stripes::Hard, 240, 240, qRgb(0, 0, 0), qRgb(255, 255, 255)},
        {Stripes::Hard, 96, 96, qRgb(210, 20, 30), qRgb(255, 255, 255)},
        {Stripes::Hard, 160, 160, qRgb(20, 60, 190), qRgb(255, 255, 255)},
        {Stripes::Hard, 80, 80, qRgb(20, 140, 50), qRgb(250, 250, 240)},
        {Stripes::Hard, 120, 120, qRgb(255, 215, 0), qRgb(20, 50, 170)},
        {Stripes::Hard, 96, 96, qRgb(20, 20, 20), qRgb(255, 220, 0)},
        {Stripes::Hard, 160, 160, qRgb(255, 130, 0), qRgb(15, 30, 90)},
        {Stripes::Hard, 60, 60, qRgb(120, 40, 160), qRgb(255, 245, 190)},
        {Stripes::Hard, 192, 192, qRgb(150, 20, 30), qRgb(250, 240, 215)},
        {Stripes::Hard, 120, 120, qRgb(250, 190, 210), qRgb(180, 215, 250)},
        {Stripes::Hard, 40, 40, qRgb(110, 110, 115), qRgb(245, 245, 245)},
        {Stripes::Hard, 240, 240, qRgb(15, 40, 120), qRgb(130, 190, 245)},
        {Stripes::Soft, 240, 0, qRgb(0, 0, 0), qRgb(255, 255, 255)},
        {Stripes::Soft, 160, 0, qRgb(20, 70, 200), qRgb(235, 245, 255)},
        {Stripes::Rainbow, 80, 0, 0, 0},
        {Stripes::Hard, 160, 80, qRgb(0, 0, 0), qRgb(255, 255, 255)},
    };
    return t;
}

QImage drawStripes(const Stripes& s)
{
    QImage img = canvas();
    switch (s.kind) {
    case Stripes::Hard: {
        const int period = s.a + s.b;
        perPixel(img, [&](int x, int) {
            // Pixel x covers [x, x + 1); the widths are whole pixels, so
            // edges fall on pixel borders and stay crisp.
            return (x % period) < s.a ? s.c1 : s.c2;
        });
        break;
    }
    case Stripes::Soft:
        perPixel(img, [&](int x, int) {
            // A raised cosine sampled at pixel centres: close to c1 at the start of a period,
            // close to c2 in its middle and back again. With a = 240 the peak lies around x = 120.
            const double t = 0.5 - 0.5 * std::cos(kTau * (x + 0.5) / s.a);
            return blend(s.c1, s.c2, t);
        });
        break;
    case Stripes::Rainbow: {
        static const QRgb colours[] = {qRgb(230, 30, 40), qRgb(255, 140, 0), qRgb(255, 220, 0),
                                       qRgb(40, 170, 60), qRgb(30, 100, 220), qRgb(130, 50, 180)};
        // Six stripes of 80 pixels make a period of 480, which fits four times into the width. A
        // different number of colours must also be changed in the modulo.
        perPixel(img, [&](int x, int) { return colours[(x / s.a) % 6]; });
        break;
    }
    }
    return img;
}

// --- Checkerboards -------------------------------------------------------

struct Checker { int cell; QRgb c1, c2; };

const std::vector<Checker>& checkerTable()
{
    // Colours repeat after two cells, so twice the cell size must divide the width. The cell of
    // 192 gives 384, five periods; an odd number of cells across would put equal colours side by
    // side at the seam.
    static const std::vector<Checker> t = {
        {120, qRgb(0, 0, 0), qRgb(255, 255, 255)},
        {60, qRgb(0, 0, 0), qRgb(255, 255, 255)},
        {96, qRgb(210, 25, 35), qRgb(255, 255, 255)},
        {160, qRgb(30, 70, 200), qRgb(255, 215, 30)},
        {80, qRgb(40, 140, 60), qRgb(190, 235, 160)},
        {240, qRgb(150, 150, 155), qRgb(245, 245, 245)},
        {192, qRgb(130, 50, 170), qRgb(250, 200, 225)},
        {120, qRgb(110, 60, 25), qRgb(255, 165, 60)},
    };
    return t;
}

QImage drawChecker(const Checker& c)
{
    QImage img = canvas();
    // Centre the rows vertically so the top and bottom rows match.
    const int yOff = (c.cell - (H % c.cell)) / 2;
    // For a cell of 160, H % 160 is 120 and yOff is 20, so the top and bottom rows are both 140
    // pixels high. When the cell divides the height, as 120 does, yOff is half a cell and both
    // outer rows are half height.
    perPixel(img, [&](int x, int y) { return ((x / c.cell + (y + yOff) / c.cell) % 2) ? c.c2 : c.c1; });
    return img;
}

// --- Dots ----------------------------------------------------------------

struct Dots {
    QColor background;
    std::vector<QColor> colours; // taken in turn along a row
    int spacing;                 // divides the width
    double radius;
    bool offsetRows;
    bool growDown;               // radius grows from top to bottom
};

const std::vector<Dots>& dotTable()
{
    static const std::vector<Dots> t = {
        {QColor(255, 255, 255), {QColor(220, 30, 40)}, 120, 30, true, false},
        {QColor(15, 30, 90), {QColor(255, 215, 30)}, 96, 20, true, false},
        {QColor(150, 210, 120), {QColor(255, 255, 255)}, 160, 50, false, false},
        {QColor(20, 20, 25),
         {QColor(230, 40, 40), QColor(255, 150, 0), QColor(255, 225, 0), QColor(60, 190, 70),
          QColor(40, 150, 240), QColor(150, 70, 210), QColor(255, 110, 180), QColor(240, 240, 240)},
         120, 36, true, false},
        {QColor(250, 190, 210), {QColor(255, 255, 255)}, 80, 14, true, false},
        {QColor(205, 230, 250), {QColor(25, 80, 190)}, 60, 24, false, true},
    };
    return t;
}

QImage drawDots(const Dots& d)
{
    QImage img = canvas();
    QPainter p(&img);
    smooth(p);
    QLinearGradient bg(0, 0, 0, H);
    bg.setColorAt(0.0, d.background.lighter(106));
    bg.setColorAt(1.0, d.background.darker(106));
    p.fillRect(img.rect(), bg);
    p.setPen(Qt::NoPen);
    const int cols = W / d.spacing;
    // Offset rows are shifted sideways by half a spacing, and this factor keeps diagonal
    // neighbours as far apart as those in a row. For a spacing of 120 the step is about 103.9, and
    // with the shift of 60 the distance is again 120.
    const double rowStep = d.offsetRows ? d.spacing * 0.8660254 : d.spacing;
    int row = 0;
    // Starts one row above the first full one and runs past the bottom, so dots that reach in from
    // outside the picture are drawn too.
    for (double y = d.spacing * 0.5 - rowStep; y < H + rowStep; y += rowStep, ++row) {
        const double shift = (d.offsetRows && (row % 2)) ? d.spacing * 0.5 : 0.0;
        // The extra columns close the seam. In a shifted row, column -1 is centred on x = 0 and
        // column cols - 1 on x = W, so each edge shows half of the same dot.
        for (int col = -1; col <= cols; ++col) {
            const double x = col * d.spacing + d.spacing * 0.5 + shift;
            double r = d.radius;
            // The radius runs from a fifth at the top to the full value at the bottom, here 4.8 to
            // 24. The clamp covers rows whose centre lies outside the picture.
            if (d.growDown)
                r = d.radius * (0.2 + 0.8 * std::clamp(y / H, 0.0, 1.0));
            // Colours repeat with a period dividing the number of columns.
            const int ci = ((col % cols) + cols + row * 3) % int(d.colours.size());
            // Adding cols keeps the index from going negative at column -1. With 16 columns and 8
            // colours, column -1 gets the same colour as column 15, so the halves at the seam
            // match. This needs the number of colours to divide cols. Each row moves the sequence
            // on by three.
            const QColor c = d.colours[size_t(ci)];
            QRadialGradient g(QPointF(x - r * 0.3, y - r * 0.35), r * 1.3);
            g.setColorAt(0.0, c.lighter(125));
            g.setColorAt(0.8, c);
            g.setColorAt(1.0, c.darker(115));
            p.setBrush(g);
            p.drawEllipse(QPointF(x, y), r, r);
        }
    }
    return img;
}

// --- Other regular patterns -----------------------------------------------

QImage drawDiagonal(QRgb c1, QRgb c2, int period, bool rising)
{
    QImage img = canvas();
    perPixel(img, [&](int x, int y) {
        // Both forms measure at pixel centres: the two halves add up to 1 when rising and cancel
        // when falling. Adding H keeps the falling value positive. Since v grows by one per pixel
        // in x, the period is the horizontal width and must divide W; across the stripe v changes
        // by the square root of two per pixel, which is the last argument below.
        const double v = rising ? (x + y + 1.0) : (x - y + H);
        return blend(c1, c2, squareCover(v, period, 1.41421356));
    });
    return img;
}

QImage drawChevrons()
{
    QImage img = canvas();
    const QRgb c1 = qRgb(30, 150, 150), c2 = qRgb(240, 250, 245);
    const double period = 160, amp = 40, band = 120;
    perPixel(img, [&](int x, int y) {
        double t = std::fmod(x + 0.5, period) / period; // 0..1
        const double tri = t < 0.5 ? t * 2 : 2 - t * 2;  // 0..1..0
        // tri changes by 1 over 80 pixels, so v changes by 0.5 per pixel in x and 1 in y. That
        // makes a slope of about 1.12, matched by the 1.1 below; change it along with amp or
        // period, or the edges turn jagged or blurred.
        const double v = y + amp * tri;
        return blend(c1, c2, squareCover(v, band, 1.1));
    });
    return img;
}

QImage drawWavyBands()
{
    QImage img = canvas();
    static const QRgb colours[] = {qRgb(20, 60, 140), qRgb(40, 110, 190), qRgb(100, 170, 225), qRgb(190, 225, 245)};
    const double band = 90;
    perPixel(img, [&](int x, int y) {
        // The waves repeat every 480 and 192 pixels, 4 and 10 times across the width, so the sum
        // also closes at the seam.
        const double v = y + 36 * std::sin(kTau * (x + 0.5) / 480.0) + 10 * std::sin(kTau * (x + 0.5) / 192.0);
        const double k = std::floor(v / band);
        const double f = v - k * band;
        // v can fall to -46 near the top, where floor gives k = -1 and C++ leaves a remainder of
        // -1. Adding 4 and reducing again turns that into colour 3 instead of an index before the
        // array.
        const int i = ((int(k) % 4) + 4) % 4;
        const QRgb a = colours[i], b = colours[(i + 1) % 4];
        // Smooth the step from one band into the next over a pixel.
        return f > band - 1 ? blend(a, b, f - (band - 1)) : a;
    });
    return img;
}

QImage drawGraphPaper()
{
    QImage img = canvas();
    QPainter p(&img);
    p.fillRect(img.rect(), QColor(252, 248, 232));
    for (int x = 0; x < W; x += 40) {
        // Each line is drawn rightwards from x, and both 40 and 240 divide the width. The next
        // copy therefore begins with its own major line at x = 0, and none is needed at the right
        // edge.
        const bool major = x % 240 == 0;
        p.fillRect(QRect(x, 0, major ? 3 : 1, H), major ? QColor(90, 140, 200) : QColor(170, 200, 230));
    }
    for (int y = 0; y < H; y += 40) {
        const bool major = y % 240 == 0;
        p.fillRect(QRect(0, y, W, major ? 3 : 1), major ? QColor(90, 140, 200) : QColor(170, 200, 230));
    }
    return img;
}

QImage drawRings()
{
    QImage img = canvas();
    const double cell = 240, ring = 24;
    const QRgb c1 = qRgb(255, 150, 40), c2 = qRgb(255, 240, 210);
    perPixel(img, [&](int x, int y) {
        const double cx = std::fmod(x + 0.5, cell) - cell / 2;
        // The shift of 60 puts ring centres at heights 60, 300, 540, 780 and 1020, so the outer
        // rows are equally far from the top and the bottom edge. Distance grows by one per pixel,
        // so the default grad of squareCover fits.
        const double cy = std::fmod(y + 0.5 + 60, cell) - cell / 2;
        return blend(c1, c2, squareCover(std::hypot(cx, cy), ring));
    });
    return img;
}

// --- Gentle gradients --------------------------------------------------------

QImage verticalGradient(std::initializer_list<std::pair<double, QColor>> stops, uint32_t seed)
{
    QImage img = canvas();
    {
        // The inner block ends the painter before dither writes to the pixels directly and before
        // the image is returned.
        QPainter p(&img);
        QLinearGradient g(0, 0, 0, H);
        for (const auto& s : stops)
            g.setColorAt(s.first, s.second);
        p.fillRect(img.rect(), g);
    }
    dither(img, seed);
    return img;
}

QImage drawHueWave()
{
    QImage img = canvas();
    const QColor a(120, 200, 200), b(190, 160, 230);
    perPixel(img, [&](int x, int y) {
        // One full cosine across the width gives t close to 0 at both edges, so colour a meets
        // itself at the seam. The white share depends on y alone, falling from a quarter at the
        // top to almost nothing at the bottom.
        const double t = 0.5 - 0.5 * std::cos(kTau * (x + 0.5) / W);
        const QColor c = mix(a, b, t);
        const double light = 0.25 * (1.0 - double(y) / H);
        return mix(c, QColor(255, 255, 255), light).rgb();
    });
    dither(img, 61);
    return img;
}

QImage drawBokeh()
{
    QImage img = verticalGradient({{0.0, QColor(20, 70, 90)}, {1.0, QColor(10, 35, 55)}}, 62);
    QPainter p(&img);
    smooth(p);
    Rng rng(6200);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 70; ++i) {
        // Position, radius and colour are drawn from rng before drawWrapped, so every shifted copy
        // is the same circle. Picking them inside the lambda would make the copies differ at the
        // seam.
        const double x = rng.uniform(0, W), y = rng.uniform(0, H), r = rng.uniform(30, 140);
        const QColor c = hsv(rng.uniform(150, 220), 0.45, 1.0);
        drawWrapped(W, [&](double dx) {
            QRadialGradient g(QPointF(x + dx, y), r);
            g.setColorAt(0.0, withAlpha(c, 50));
            g.setColorAt(0.85, withAlpha(c, 38));
            g.setColorAt(1.0, withAlpha(c, 0));
            p.setBrush(g);
            p.drawEllipse(QPointF(x + dx, y), r, r);
        });
    }
    // Painting has to be finished before dither accesses the scan lines. The background was
    // already dithered by verticalGradient; this second pass covers the circles as well.
    p.end();
    dither(img, 6201);
    return img;
}

QImage drawAurora()
{
    QImage img = canvas();
    // In both calls below, the scaled x runs from 0 to the number passed as the period, 4 for the
    // line and 24 for the folds. Change the two together, or the curtain breaks at the seam.
    const PeriodicNoise n(63);
    perPixel(img, [&](int x, int y) {
        const double fy = double(y) / H;
        QColor sky = mix(QColor(8, 15, 45), QColor(20, 45, 90), fy);
        // Curtains: bands that follow a slowly wandering line.
        const double centre = 0.35 + 0.12 * (n.fractal(x / double(W) * 4, 0.5, 4, 3) - 0.5) * 4;
        const double d = (fy - centre) / 0.16;
        // The glow falls off as a bell curve around the line: 0.16 of the height away, about 173
        // pixels, it is down to 37 percent. The second noise term varies its strength along the
        // curtain.
        const double curtain = std::exp(-d * d) * (0.5 + 0.8 * n.fractal(x / double(W) * 24, fy * 3, 24, 3));
        // Pure green down to about a ninth of the height, pure violet from two thirds on, and a
        // mix in between.
        const QColor glow = mix(QColor(60, 230, 150), QColor(150, 90, 220), std::clamp(fy * 1.8 - 0.2, 0.0, 1.0));
        return mix(sky, glow, std::clamp(curtain * 0.7, 0.0, 0.85)).rgb();
    });
    dither(img, 6301);
    return img;
}

} // namespace

int patternCount()
{
    // The tables hold 18, 8 and 6 entries, and the two sixes are the other patterns and the
    // gradients in the switch of drawPattern, 44 in all. A new case there must be counted here,
    // and scenes plus patterns must still match kBackgroundCount.
    return int(stripeTable().size() + checkerTable().size() + dotTable().size()) + 6 + 6;
}

QImage drawPattern(int index)
{
    // Each table takes the indices it covers and the rest is reduced by its size. Index 43 becomes
    // 25, then 17, then 11, which reaches the default branch. Any larger index ends there too,
    // while a negative one would read outside the stripe table.
    int i = index;
    if (i < int(stripeTable().size()))
        return drawStripes(stripeTable()[size_t(i)]);
    i -= int(stripeTable().size());
    if (i < int(checkerTable().size()))
        return drawChecker(checkerTable()[size_t(i)]);
    i -= int(checkerTable().size());
    if (i < int(dotTable().size()))
        return drawDots(dotTable()[size_t(i)]);
    i -= int(dotTable().size());
    switch (i) {
    case 0: return drawDiagonal(qRgb(20, 40, 110), qRgb(250, 250, 255), 160, true);
    case 1: return drawDiagonal(qRgb(220, 40, 40), qRgb(255, 220, 60), 192, false);
    case 2: return drawChevrons();
    case 3: return drawWavyBands();
    case 4: return drawGraphPaper();
    case 5: return drawRings();
    case 6: return verticalGradient({{0.0, QColor(150, 200, 245)}, {1.0, QColor(245, 250, 255)}}, 71);
    case 7: return verticalGradient({{0.0, QColor(255, 205, 170)}, {1.0, QColor(200, 180, 235)}}, 72);
    case 8: return drawHueWave();
    case 9: return drawBokeh();
    case 10: return drawAurora();
    default:
        return verticalGradient({{0.0, QColor(180, 220, 250)}, {0.55, QColor(250, 245, 200)},
                                 {1.0, QColor(170, 220, 160)}}, 73);
    }
}

} // namespace assetgen
