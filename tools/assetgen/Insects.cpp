/*
 * Draws single frames of a bee and two butterflies from back to front, so that nearer parts cover
 * the roots of farther ones. Frame and count become a phase of kTau * frame / count that reaches
 * the wings only through cosines, so the step from the last frame back to frame 0 is like any
 * other. The bee has fixed coordinates and moves only its wings. Both butterflies go through one
 * routine, which takes outlines and colours from a style record and mirrors and squeezes the same
 * wings for the two sides. `count` must not be zero.
 */
#include "Insects.h"

#include "Paint.h"

#include <QLinearGradient>
#include <QRadialGradient>
#include <QTransform>

#include <algorithm>
#include <cmath>

namespace assetgen {
namespace {

// One bee wing: an ellipse whose root end sits at the origin, pointing
// along +x, `len` long and `wid` wide.
QPainterPath beeWing(double len, double wid)
{
    // The outline leaves the origin, bulges towards -y and returns to the origin, so the wing can
    // be hinged by translating to its root and rotating.
    QPainterPath w;
    w.moveTo(0, 0);
    w.cubicTo(len * 0.15, -wid * 0.62, len * 0.8, -wid * 0.62, len, -wid * 0.08);
    w.cubicTo(len * 1.04, wid * 0.25, len * 0.6, wid * 0.48, 0, 0);
    w.closeSubpath();
    return w;
}

void paintBeeWing(QPainter& p, QPointF root, double angleDeg, double len, double wid, int alpha)
{
    p.save();
    p.translate(root);
    p.rotate(angleDeg);
    const QPainterPath w = beeWing(len, wid);
    QLinearGradient g(0, -wid / 2, len, wid / 2);
    g.setColorAt(0.0, QColor(255, 255, 255, alpha));
    g.setColorAt(1.0, QColor(170, 215, 255, alpha * 2 / 3));
    // The rim is 60 steps more opaque than the fill, which keeps even a faint wing readable; the
    // cap holds it within QColor's 0..255. Alpha 170 gives a rim of 230, a tip of 113 and veins of
    // 85.
    fillOutlined(p, w, g, QColor(40, 50, 80, std::min(255, alpha + 60)), 6);
    QPen vein(QColor(60, 80, 120, alpha / 2), 3, Qt::SolidLine, Qt::RoundCap);
    p.setPen(vein);
    p.setBrush(Qt::NoBrush);
    QPainterPath v;
    v.moveTo(8, 0);
    v.quadTo(len * 0.45, -wid * 0.18, len * 0.85, -wid * 0.12);
    v.moveTo(len * 0.4, -wid * 0.12);
    v.quadTo(len * 0.55, wid * 0.1, len * 0.7, wid * 0.2);
    p.drawPath(v);
    p.restore();
}

} // namespace

QImage drawBumbleBee(int frame, int count)
{
    QImage img = blankFrame(400, 320);
    QPainter p(&img);
    smooth(p);
    // kTau is a double, so nothing is cut to whole numbers: frame 2 of 8 is a quarter of the
    // cycle. At phase 0 the near wing stands at -22 degrees, half a cycle later at -78; negative
    // angles point upwards because y runs down.
    const double phase = kTau * frame / count;
    const QColor line(35, 25, 20);
    const double lw = 8; // outlines stay visible at a quarter of the size

    // Wings swing between nearly upright and swept back.
    const double nearAngle = -50 + 28 * std::cos(phase);
    // This is the near wing's angle one frame earlier. With 8 frames, frame 0 gets about -30
    // degrees, the position of frame 7, so the trace also fits where the cycle wraps.
    const double ghostAngle = -50 + 28 * std::cos(phase - kTau / count);

    // Far wings, behind the body.
    paintBeeWing(p, QPointF(215, 130), nearAngle - 16, 104, 52, 120);

    // Legs.
    {
        QPen leg(line, 9, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        p.setPen(leg);
        p.setBrush(Qt::NoBrush);
        QPainterPath l;
        // The legs start inside the thorax or abdomen outlines, which are painted later and hide
        // the upper ends.
        l.moveTo(140, 222); l.quadTo(132, 262, 112, 282);
        l.moveTo(182, 232); l.quadTo(186, 270, 172, 292);
        l.moveTo(228, 246); l.quadTo(240, 280, 230, 300);
        p.drawPath(l);
    }

    // Abdomen with its bands, in its own slightly tilted frame.
    p.save();
    // From here to the matching restore the origin is the abdomen's centre, and the positive angle
    // lowers the tail end on the right.
    p.translate(262, 192);
    p.rotate(9);
    QPainterPath abdomen;
    abdomen.addEllipse(QPointF(0, 0), 104, 80);
    {
        // Stinger first so the body covers its root.
        QPainterPath sting;
        sting.moveTo(92, -12);
        sting.lineTo(130, 4);
        sting.lineTo(92, 16);
        sting.closeSubpath();
        fillOutlined(p, sting, QColor(50, 40, 35), line, 5);
    }
    p.save();
    // The clip lets the bands be drawn larger than the body. It belongs to the inner save, so it
    // is gone before the outline is stroked; otherwise the outer half of that line would be cut
    // off.
    p.setClipPath(abdomen);
    struct Band { double x0, x1; QColor c; };
    const Band bands[] = {
        {-130, -52, QColor(255, 200, 40)}, {-52, -12, QColor(40, 32, 30)},
        {-12, 30, QColor(255, 205, 45)},   {30, 66, QColor(40, 32, 30)},
        {66, 130, QColor(250, 245, 230)},
    };
    // Neighbouring bands share an x value and the same curve, so their edges coincide. A control
    // point 18 px to the right bows the edge by 9 px at mid-height. The outermost edges lie beyond
    // the ellipse's radii of 104 and 80, so no part of it stays unpainted.
    for (const Band& b : bands) {
        QPainterPath bp;
        bp.moveTo(b.x0, -90);
        bp.quadTo(b.x0 + 18, 0, b.x0, 90);
        bp.lineTo(b.x1, 90);
        bp.quadTo(b.x1 + 18, 0, b.x1, -90);
        bp.closeSubpath();
        QLinearGradient g(0, -80, 0, 80);
        g.setColorAt(0.0, b.c.lighter(125));
        g.setColorAt(0.55, b.c);
        g.setColorAt(1.0, b.c.darker(150));
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawPath(bp);
    }
    gloss(p, QPointF(-25, -42), 62, 26, 110);
    p.restore();
    p.setPen(QPen(line, lw));
    p.setBrush(Qt::NoBrush);
    p.drawPath(abdomen);
    p.restore();

    // Thorax.
    {
        QPainterPath thorax;
        thorax.addEllipse(QPointF(166, 176), 64, 60);
        QRadialGradient g(QPointF(150, 150), 85);
        g.setColorAt(0.0, QColor(255, 230, 110));
        g.setColorAt(0.6, QColor(245, 180, 30));
        g.setColorAt(1.0, QColor(190, 120, 10));
        fillOutlined(p, thorax, g, line, lw);
        // A dark patch across the back.
        p.save();
        p.setClipPath(thorax);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(45, 35, 30));
        p.drawEllipse(QPointF(176, 226), 60, 26);
        p.restore();
        // The patch has covered the inner half of the outline near the bottom, so the outline is
        // stroked again.
        p.setPen(QPen(line, lw));
        p.setBrush(Qt::NoBrush);
        p.drawPath(thorax);
    }

    // Antennae, behind the head.
    {
        QPen ant(line, 7, Qt::SolidLine, Qt::RoundCap);
        p.setPen(ant);
        p.setBrush(Qt::NoBrush);
        QPainterPath a;
        // Both antennae start inside the head ellipse, which is painted next and covers their
        // roots.
        a.moveTo(88, 156); a.quadTo(70, 110, 42, 96);
        a.moveTo(108, 154); a.quadTo(100, 104, 82, 84);
        p.drawPath(a);
        p.setPen(Qt::NoPen);
        p.setBrush(line);
        p.drawEllipse(QPointF(42, 96), 10, 10);
        p.drawEllipse(QPointF(82, 84), 10, 10);
    }

    // Head with a big friendly eye looking ahead.
    {
        QPainterPath head;
        head.addEllipse(QPointF(94, 192), 50, 48);
        QRadialGradient g(QPointF(80, 170), 62);
        g.setColorAt(0.0, QColor(95, 80, 70));
        g.setColorAt(1.0, QColor(35, 28, 25));
        fillOutlined(p, head, g, line, lw);
        QPainterPath eye;
        eye.addEllipse(QPointF(76, 182), 20, 24);
        fillOutlined(p, eye, QColor(255, 255, 255), line, 4);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(20, 20, 30));
        // The pupil sits 8 px left of the eye's centre, so the bee looks in its flying direction.
        p.drawEllipse(QPointF(68, 185), 12, 14);
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(64, 179), 5, 5);
        // Smile.
        p.setPen(QPen(QColor(230, 120, 120), 5, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        QPainterPath m;
        m.moveTo(58, 214);
        m.quadTo(72, 226, 90, 218);
        p.drawPath(m);
    }

    // Near wings: a faint trace of the last position suggests the fast beat.
    paintBeeWing(p, QPointF(195, 128), ghostAngle, 116, 60, 45);
    // The stronger wing goes over its own trace, so the trace shows only where the two positions
    // differ.
    paintBeeWing(p, QPointF(195, 128), nearAngle, 116, 60, 170);
    return img;
}

namespace {

// Wing outlines of one butterfly, for the upper side, in pixels relative to
// the thorax, y pointing away from the body; the lower side is the mirror.
struct ButterflyStyle {
    // Both outlines must start and end at the body, because paintWing places veins and spots by
    // the fraction of path length from the start. The styles are filled by position, so the order
    // of these fields matters.
    QPainterPath fore;
    QPainterPath hind;
    QColor root, mid, tip;   // wing gradient
    QColor border;           // dark rim
    QColor spot;             // spots on the rim
    // Visible width of the rim inside the wing, in pixels before the wing is squeezed.
    double borderWidth;
    bool eyeSpot;            // a ringed spot on the hind wing
    QColor body;
};

QPainterPath orangeFore()
{
    QPainterPath w;
    w.moveTo(-7, -2);
    w.cubicTo(-20, -16, -32, -38, -27, -53);
    w.cubicTo(-12, -58, 4, -55, 12, -46);
    w.cubicTo(12, -30, 8, -12, 3, -2);
    w.closeSubpath();
    return w;
}

QPainterPath orangeHind()
{
    QPainterPath w;
    w.moveTo(0, -2);
    w.cubicTo(6, -24, 16, -38, 32, -38);
    w.cubicTo(46, -36, 48, -20, 40, -10);
    w.cubicTo(30, -2, 14, 0, 0, -2);
    w.closeSubpath();
    return w;
}

QPainterPath blueFore()
{
    QPainterPath w;
    w.moveTo(-7, -2);
    w.cubicTo(-24, -14, -36, -40, -24, -54);
    w.cubicTo(-8, -62, 14, -56, 16, -42);
    w.cubicTo(16, -26, 8, -10, 3, -2);
    w.closeSubpath();
    return w;
}

QPainterPath blueHind()
{
    QPainterPath w;
    w.moveTo(0, -2);
    w.cubicTo(4, -28, 22, -42, 38, -36);
    w.cubicTo(52, -28, 48, -12, 36, -6);
    w.cubicTo(24, 0, 12, 0, 0, -2);
    w.closeSubpath();
    return w;
}

// Paints one wing in thorax coordinates. `shade` is 0 for an open wing and grows as it folds; the
// painter's current scale also flattens the strokes and spots drawn here.
void paintWing(QPainter& p, const QPainterPath& wing, const ButterflyStyle& st, double shade)
{
    const QRectF b = wing.boundingRect();
    QRadialGradient g(QPointF(0, 0), std::max(b.width(), b.height()) * 1.05);
    // A factor of 100 leaves a colour unchanged. At the largest shade, 0.76, the root gets 130,
    // the middle 122 and the tip 115, so folding darkens the wing most near the body.
    g.setColorAt(0.0, st.root.darker(int(100 + 40 * shade)));
    g.setColorAt(0.45, st.mid.darker(int(100 + 30 * shade)));
    g.setColorAt(1.0, st.tip.darker(int(100 + 20 * shade)));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawPath(wing);

    // Veins and rim are drawn under a clip to the wing. The rim stroke is centred on the outline
    // and loses its outer half, hence the doubled pen width: a border of 4.5 is stroked with 9.
    p.save();
    p.setClipPath(wing);
    // Veins from the root to the rim.
    QPen vein(withAlpha(st.border, 170), 1.4, Qt::SolidLine, Qt::RoundCap);
    p.setPen(vein);
    // The range leaves out the stretches of outline next to the body, where veins would be mere
    // stubs. It yields five veins, at 0.12, 0.26, 0.40, 0.54 and 0.68 of the path length.
    for (double t = 0.12; t < 0.75; t += 0.14) {
        const QPointF q = wing.pointAtPercent(t);
        QPainterPath v;
        v.moveTo(0, 0);
        v.quadTo(q * 0.5 + QPointF(2, 0), q);
        p.drawPath(v);
    }
    // Dark rim.
    p.setPen(QPen(st.border, st.borderWidth * 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(wing);
    p.restore();

    // Spots along the outer part of the rim, pulled a little inwards.
    const QPointF centre = b.center();
    p.setPen(Qt::NoPen);
    p.setBrush(st.spot);
    for (double t = 0.28; t < 0.72; t += 0.055) {
        const QPointF q = wing.pointAtPercent(t);
        QPointF d = centre - q;
        const double len = std::hypot(d.x(), d.y());
        // The vector to the centre is scaled to 0.55 of the border width, about 2.5 px for a
        // border of 4.5, which puts the dot near the middle of the rim. A zero vector stays zero
        // instead of being divided by its length.
        if (len > 0)
            d *= (st.borderWidth * 0.55) / len;
        p.drawEllipse(q + d, 1.5, 1.5);
    }
    p.setPen(QPen(QColor(25, 15, 10, 220), 1.6));
    p.setBrush(Qt::NoBrush);
    p.drawPath(wing);
}

// Shared by both butterflies. The wings are painted in a mirrored, squeezed frame, the body
// afterwards in plain image coordinates, so it keeps its width and hides the wing roots.
QImage drawButterfly(const ButterflyStyle& st, int frame, int count)
{
    QImage img = blankFrame(120, 120);
    QPainter p(&img);
    smooth(p);
    const double phase = kTau * frame / count;
    // Seen from above: the wings fold up and open again, so their span
    // perpendicular to the body shrinks and grows.
    const double span = 0.62 + 0.38 * std::cos(phase);
    // The span runs from 1.0 at phase 0 down to 0.24 at half a cycle, so shade runs from 0 to
    // 0.76. The span never reaches zero, which would collapse the wing to a line.
    const double shade = 1.0 - span;
    const QPointF thorax(56, 60);

    for (int side : {-1, 1}) {
        p.save();
        p.translate(thorax);
        // The wing outlines lie at negative y, so side 1 gives the upper wing on the picture and
        // side -1 its mirror image below.
        p.scale(1.0, side * span);
        paintWing(p, st.hind, st, shade);
        paintWing(p, st.fore, st, shade);
        if (st.eyeSpot) {
            // Drawn in the wing's frame, the rings are mirrored and squeezed together with the
            // hind wing.
            const QPointF c(30, -24);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(20, 20, 30));
            p.drawEllipse(c, 6, 6);
            p.setBrush(QColor(255, 220, 80));
            p.drawEllipse(c, 4, 4);
            p.setBrush(QColor(20, 20, 30));
            p.drawEllipse(c, 2, 2);
        }
        p.restore();
    }

    // Body: head, thorax, abdomen.
    const QColor line(25, 15, 10);
    QPen ant(line, 1.6, Qt::SolidLine, Qt::RoundCap);
    p.setPen(ant);
    p.setBrush(Qt::NoBrush);
    QPainterPath a;
    // The two antennae mirror each other about y = 60, the body's axis; the tips below use the
    // same end points.
    a.moveTo(38, 57); a.quadTo(26, 50, 16, 38);
    a.moveTo(38, 63); a.quadTo(26, 70, 16, 82);
    p.drawPath(a);
    p.setPen(Qt::NoPen);
    p.setBrush(line);
    p.drawEllipse(QPointF(16, 38), 2.6, 2.6);
    p.drawEllipse(QPointF(16, 82), 2.6, 2.6);

    QPainterPath abdomen;
    abdomen.addEllipse(QRectF(58, 55.5, 44, 9));
    // The gradient is fixed in picture coordinates and shared by abdomen, thorax and head, so all
    // three are lit alike from above.
    QLinearGradient bg(0, 55, 0, 65);
    bg.setColorAt(0, st.body.lighter(160));
    bg.setColorAt(1, st.body);
    fillOutlined(p, abdomen, bg, line, 1.4);
    QPainterPath th;
    th.addEllipse(QPointF(52, 60), 9, 6.5);
    fillOutlined(p, th, bg, line, 1.4);
    QPainterPath head;
    head.addEllipse(QPointF(40, 60), 5.5, 5.5);
    fillOutlined(p, head, bg, line, 1.4);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(38, 58), 1.5, 1.5);
    return img;
}

} // namespace

QImage drawButterflyOrange(int frame, int count)
{
    const ButterflyStyle st{orangeFore(), orangeHind(),
                            QColor(200, 70, 0), QColor(250, 130, 10), QColor(255, 185, 50),
                            QColor(25, 15, 10), QColor(255, 255, 255), 4.5, false,
                            QColor(50, 35, 25)};
    return drawButterfly(st, frame, count);
}

QImage drawButterflyBlue(int frame, int count)
{
    const ButterflyStyle st{blueFore(), blueHind(),
                            QColor(20, 25, 130), QColor(40, 70, 235), QColor(120, 160, 255),
                            QColor(15, 15, 40), QColor(240, 250, 255), 4.0, true,
                            QColor(30, 30, 60)};
    return drawButterfly(st, frame, count);
}

} // namespace assetgen
