#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPointF>

#include <cstdint>
#include <vector>

// Small drawing helpers shared by every picture family of the generator.
namespace assetgen {

inline constexpr double kTau = 6.283185307179586;
inline constexpr double kPi = 3.141592653589793;

// Size of the screen the pictures are made for, pixels.
inline constexpr int kScreenW = 1920;
inline constexpr int kScreenH = 1080;

// A fully transparent premultiplied ARGB picture of w x h pixels.
QImage blankFrame(int w, int h);

// Turns on antialiasing and smooth picture transforms.
void smooth(QPainter& p);

// Fills `path` with `fill`, then strokes it with a round-joined outline of
// `width` pixels (centred on the path).
void fillOutlined(QPainter& p, const QPainterPath& path, const QBrush& fill,
                  const QColor& line, double width);

// Linear blend of two colours, t = 0 gives a, t = 1 gives b (alpha blended too).
QColor mix(const QColor& a, const QColor& b, double t);

// `c` with alpha a (0..255).
QColor withAlpha(QColor c, int a);

// Colour from hue in degrees (any value, wrapped), saturation and value 0..1.
QColor hsv(double hueDeg, double s, double v, double a = 1.0);

// A closed path through `pts` whose corners are rounded with `radius` pixels
// (each corner is cut back by at most half of its shorter neighbouring edge).
QPainterPath roundedPolygon(const std::vector<QPointF>& pts, double radius);

// A path through the points of a regular star: `points` tips at outer radius
// `ro`, inner corners at `ri`, first tip at `startDeg` (0 = right, clockwise).
QPainterPath starPath(QPointF c, double ro, double ri, int points, double startDeg);

// A glossy highlight: a soft white ellipse centred at c with radii rx, ry.
void gloss(QPainter& p, QPointF c, double rx, double ry, int alpha);

// Deterministic random numbers for one picture (the generator always gives
// the same set).
class Rng {
public:
    explicit Rng(uint32_t seed) : state_(seed * 2654435761u + 0x9E3779B9u) {}
    uint32_t next();
    // Uniform in [lo, hi).
    double uniform(double lo, double hi);
    // Uniform whole number in [0, n).
    int below(int n);
private:
    uint64_t state_;
};

// Smooth value noise in [0, 1] that repeats in x every `periodX` lattice
// cells, so a picture built from it tiles horizontally without a seam.
class PeriodicNoise {
public:
    explicit PeriodicNoise(uint32_t seed) : seed_(seed) {}
    // One octave at lattice coordinates (x, y).
    double at(double x, double y, int periodX) const;
    // `octaves` octaves, each at twice the frequency and half the weight of
    // the one before; the pixel x of a picture of width w maps to
    // x / w * periodX lattice cells.
    double fractal(double x, double y, int periodX, int octaves) const;
private:
    double lattice(int ix, int iy, int periodX) const;
    uint32_t seed_;
};

// Calls draw(dx) for dx = -w, 0, +w so that a shape crossing the left or
// right edge of a picture w pixels wide reappears at the other edge.
template <class F>
void drawWrapped(double w, F&& draw)
{
    draw(-w);
    draw(0.0);
    draw(w);
}

} // namespace assetgen
