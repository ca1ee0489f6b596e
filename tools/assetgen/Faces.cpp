/*
 * Paints round smiling faces for two looping animations. Each public function turns the frame
 * number into a phase of the cycle, derives tilt, smile, gaze and eye openness from it, and hands
 * them to face as a FaceLook. face draws in coordinates centred on the head and calls eye twice.
 * The motion comes from sines, cosines and a wrapping blink, so the frame after the last one
 * equals frame 0.
 */
#include "Faces.h"

#include "Paint.h"

#include <QLinearGradient>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>

namespace assetgen {
namespace {

// The numeric members have no initial values, so a caller must set every one before calling face.
struct FaceLook {
    QColor light, base, rim, line;
    double radius;        // face radius, px
    double tilt;          // degrees
    double smile;         // 0 = content, 1 = broad open laugh
    double leftOpen;      // eye openness 0..1
    double rightOpen;
    double gaze;          // pupil shift to the side, fraction of the eye width
    double lineWidth;
};

// An eye: white ellipse with a pupil, squashed to a lid line when closed.
void eye(QPainter& p, QPointF c, double rx, double ry, double open, double gaze,
         const QColor& line, double lw)
{
    // Below this openness the ellipse would be too flat to hold a pupil, so a curved line stands
    // in for it.
    if (open < 0.18) {
        // Closed: a smiling lid.
        p.setPen(QPen(line, lw * 1.1, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        QPainterPath lid;
        lid.moveTo(c.x() - rx, c.y());
        lid.quadTo(c.x(), c.y() + ry * 0.7, c.x() + rx, c.y());
        p.drawPath(lid);
        return;
    }
    // Only the white is squashed by the openness. The pupil keeps its height and is clipped, so
    // the lids seem to slide over it.
    const double h = ry * open;
    p.setPen(QPen(line, lw * 0.7));
    p.setBrush(Qt::white);
    p.drawEllipse(c, rx, h);
    p.save();
    QPainterPath clip;
    clip.addEllipse(c, rx, h);
    p.setClipPath(clip);
    p.setPen(Qt::NoPen);
    const QPointF pc(c.x() + gaze * rx, c.y() + ry * 0.12);
    p.setBrush(QColor(60, 35, 20));
    p.drawEllipse(pc, rx * 0.66, ry * 0.62);
    p.setBrush(QColor(10, 10, 15));
    p.drawEllipse(pc, rx * 0.4, ry * 0.38);
    p.setBrush(Qt::white);
    p.drawEllipse(pc + QPointF(-rx * 0.22, -ry * 0.22), rx * 0.17, rx * 0.17);
    p.restore();
}

void face(QPainter& p, QPointF c, const FaceLook& f)
{
    const double r = f.radius;
    p.save();
    // From here the origin is the face centre and lengths are fractions of r, so features, shadow
    // and gloss tilt and scale together.
    p.translate(c);
    p.rotate(f.tilt);

    // Soft shadow below the face.
    QRadialGradient sh(QPointF(r * 0.06, r * 0.1), r * 1.08);
    // Colour before the first stop stays constant, so the shadow is even up to 0.85 and fades only
    // in the outer ring that shows past the head.
    sh.setColorAt(0.85, QColor(0, 0, 0, 60));
    sh.setColorAt(1.0, QColor(0, 0, 0, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(sh);
    p.drawEllipse(QPointF(r * 0.06, r * 0.1), r * 1.08, r * 1.08);

    QPainterPath head;
    head.addEllipse(QPointF(0, 0), r, r);
    QRadialGradient g(QPointF(-r * 0.35, -r * 0.4), r * 1.5);
    g.setColorAt(0.0, f.light);
    g.setColorAt(0.5, f.base);
    g.setColorAt(1.0, f.rim);
    fillOutlined(p, head, g, f.line, f.lineWidth);

    // Cheeks.
    for (int s : {-1, 1}) {
        QRadialGradient cg(QPointF(s * r * 0.58, r * 0.2), r * 0.22);
        cg.setColorAt(0.0, QColor(255, 90, 90, 110));
        cg.setColorAt(1.0, QColor(255, 90, 90, 0));
        p.setBrush(cg);
        p.setPen(Qt::NoPen);
        p.drawEllipse(QPointF(s * r * 0.58, r * 0.2), r * 0.22, r * 0.22);
    }

    eye(p, QPointF(-r * 0.34, -r * 0.22), r * 0.16, r * 0.24, f.leftOpen, f.gaze, f.line, f.lineWidth);
    eye(p, QPointF(r * 0.34, -r * 0.22), r * 0.16, r * 0.24, f.rightOpen, f.gaze, f.line, f.lineWidth);

    // Mouth: a crescent that opens as the smile grows.
    const double w = r * (0.48 + 0.1 * f.smile);
    const double top = r * 0.22;
    // A quadratic curve reaches half of its control point's offset, hence the doubling below: the
    // lower lip ends exactly `open` under the corners. With r = 52 and a full smile that is about
    // 22.9 px, while the upper lip dips 4.2 px. At smile 0 the lower lip still lies 0.02 r deeper,
    // so the crescent never turns inside out.
    const double open = r * (0.1 + 0.34 * f.smile);
    QPainterPath mouth;
    mouth.moveTo(-w, top);
    mouth.quadTo(0, top + r * 0.16, w, top);
    mouth.quadTo(0, top + open * 2.0, -w, top);
    mouth.closeSubpath();
    fillOutlined(p, mouth, QColor(150, 30, 40), f.line, f.lineWidth * 0.8);
    p.save();
    p.setClipPath(mouth);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 120, 130));
    p.drawEllipse(QPointF(0, top + open * 1.05), w * 0.5, open * 0.5);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(-w, top - 2, 2 * w, r * 0.09 + 2));
    p.restore();
    // Tongue and teeth have covered the inner half of the outline, so it is stroked again.
    p.setPen(QPen(f.line, f.lineWidth * 0.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(mouth);

    gloss(p, QPointF(-r * 0.38, -r * 0.62), r * 0.36, r * 0.18, 170);
    p.restore();
}

// Openness of an eye in a blink centred on `at` (fraction of the cycle).
double blink(double t, double at, double width)
{
    double d = std::fabs(t - at);
    // Measures distance around the cycle, so a blink can span its end: t = 0.98 and at = 0.02 are
    // 0.04 apart, not 0.96. Openness then rises in a straight line from 0 at the centre to 1 at
    // `width`.
    d = std::min(d, 1.0 - d);
    if (d >= width)
        return 1.0;
    return d / width;
}

} // namespace

QImage drawSmiley(int frame, int count)
{
    QImage img = blankFrame(120, 120);
    QPainter p(&img);
    smooth(p);
    // count must not be zero. Frame count would give t = 1, the same pose as frame 0, so the loop
    // has no doubled frame.
    const double t = double(frame) / count;
    const double ph = kTau * t;
    FaceLook f;
    f.light = QColor(255, 250, 170);
    f.base = QColor(255, 215, 30);
    f.rim = QColor(235, 150, 0);
    f.line = QColor(90, 50, 10);
    f.radius = 52;
    f.tilt = 7 * std::sin(ph);
    // Shifted by a quarter turn so the smile is smallest at t = 0 and broadest at t = 0.5; at the
    // blink, t = 0.75, it is halfway.
    f.smile = 0.5 + 0.5 * std::sin(ph - kPi / 2);
    const double b = blink(t, 0.75, 0.07);
    f.leftOpen = b;
    f.rightOpen = b;
    f.gaze = -0.25 * std::cos(ph);
    f.lineWidth = 3.2;
    face(p, QPointF(60, 60), f);
    return img;
}

QImage drawAlertSmiley(int frame, int count)
{
    QImage img = blankFrame(72, 72);
    QPainter p(&img);
    smooth(p);
    const double t = double(frame) / count;
    const double ph = kTau * t;
    FaceLook f;
    f.light = QColor(255, 235, 160);
    f.base = QColor(255, 150, 20);
    f.rim = QColor(220, 80, 0);
    f.line = QColor(90, 30, 5);
    // A bounce: the face grows a little and rises at each beat.
    const double bounce = std::fabs(std::sin(ph));
    f.radius = 29 + 3 * bounce;
    f.tilt = 10 * std::sin(ph);
    f.smile = 0.4 + 0.6 * bounce;
    f.leftOpen = 1.0;
    // The wink is centred on t = 0.5, between the beats, when the face is at its smallest and
    // lowest.
    f.rightOpen = blink(t, 0.5, 0.16); // a wink
    f.gaze = 0.0;
    f.lineWidth = 2.4;
    // At a beat the radius is 32 and the centre y is 35, so the head spans 3 to 67 and its outline
    // stays inside the 72 px frame.
    face(p, QPointF(36, 37 - 2 * bounce), f);
    return img;
}

} // namespace assetgen
