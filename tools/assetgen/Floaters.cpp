/*
 * Paints three kinds of floating object, each on its own blank frame and built up from back to
 * front. The index picks a size, colour or design from a small table by remainder, so larger
 * indices repeat the table, but a negative one would read outside it. Only the bubble uses count,
 * to spread its hues over the set. Shapes are given in frame pixels, so moving one part means
 * moving those that overlap it.
 */
#include "Floaters.h"

#include "Paint.h"

#include <QConicalGradient>
#include <QLinearGradient>
#include <QRadialGradient>

#include <cmath>

namespace assetgen {

QImage drawBubble(int index, int count)
{
    QImage img = blankFrame(120, 120);
    QPainter p(&img);
    smooth(p);
    // Sizes from small to nearly filling the frame, in a mixed order.
    static const double radii[] = {54, 40, 48, 30, 56, 36, 44, 52, 34, 46};
    const double r = radii[index % 10];
    const QPointF c(60, 60);
    // Spreads hues evenly over the set: index 3 of 10 gives 108 degrees. count must not be zero.
    // The offsets added below can pass 360, so this relies on hsv accepting such hues.
    const double hue = 360.0 * index / count;

    // Body: almost clear in the middle, a little tinted towards the rim.
    QRadialGradient body(c, r);
    body.setColorAt(0.0, hsv(hue, 0.25, 1.0, 0.06));
    body.setColorAt(0.7, hsv(hue, 0.35, 1.0, 0.14));
    body.setColorAt(0.93, hsv(hue + 40, 0.45, 1.0, 0.38));
    body.setColorAt(1.0, hsv(hue + 80, 0.5, 1.0, 0.55));
    p.setPen(Qt::NoPen);
    p.setBrush(body);
    p.drawEllipse(c, r, r);

    // Shimmering rim.
    QConicalGradient rim(c, 30 + index * 23);
    // The first and last stops are 360 degrees apart, which is the same hue, so the gradient
    // closes around the rim without a seam.
    for (int i = 0; i <= 6; ++i)
        rim.setColorAt(i / 6.0, hsv(hue + i * 60, 0.6, 1.0, 0.75));
    p.setPen(QPen(QBrush(rim), std::max(1.6, r * 0.055)));
    p.setBrush(Qt::NoBrush);
    // Drawn 3 % inside the edge because the pen is about 5.5 % of r wide; its outer side then ends
    // just within r.
    p.drawEllipse(c, r - r * 0.03, r - r * 0.03);

    // A thin darker edge so the bubble reads on a light background.
    p.setPen(QPen(QColor(60, 90, 140, 110), 1.0));
    p.drawEllipse(c, r, r);

    // Highlights: a bright window reflection up left, a soft one down right.
    p.save();
    p.translate(c + QPointF(-r * 0.38, -r * 0.4));
    p.rotate(-40);
    QRadialGradient h(QPointF(0, 0), r * 0.3);
    h.setColorAt(0.0, QColor(255, 255, 255, 240));
    h.setColorAt(0.5, QColor(255, 255, 255, 150));
    h.setColorAt(1.0, QColor(255, 255, 255, 0));
    // Squashes circle and gradient together into an ellipse. It comes after the rotation, so the
    // flattening follows the tilted axis.
    p.scale(1.0, 0.55);
    p.setPen(Qt::NoPen);
    p.setBrush(h);
    p.drawEllipse(QPointF(0, 0), r * 0.3, r * 0.3);
    p.restore();
    p.setBrush(QColor(255, 255, 255, 230));
    p.drawEllipse(c + QPointF(-r * 0.12, -r * 0.62), r * 0.06, r * 0.06);
    QPainterPath arc;
    // Moves to the start of the arc first, since arcTo would otherwise join it to the path's
    // origin with a line. Qt counts angles counter-clockwise from the right, so -20 sweeping by
    // -50 lies at the lower right.
    arc.arcMoveTo(QRectF(c.x() - r * 0.78, c.y() - r * 0.78, r * 1.56, r * 1.56), -20);
    arc.arcTo(QRectF(c.x() - r * 0.78, c.y() - r * 0.78, r * 1.56, r * 1.56), -20, -50);
    p.setPen(QPen(QColor(255, 255, 255, 120), r * 0.07, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(arc);
    return img;
}

QImage drawBalloon(int index, int /*count*/)
{
    static const QColor colours[] = {
        QColor(230, 30, 40), QColor(30, 110, 230), QColor(255, 205, 20),
        QColor(40, 175, 70), QColor(200, 60, 200),
    };
    const QColor c = colours[index % 5];
    QImage img = blankFrame(200, 320);
    QPainter p(&img);
    smooth(p);
    const QColor line = c.darker(230);
    const double lw = 5;
    const double halfW = 72 + 6 * ((index * 3) % 3 - 1); // slightly different widths

    // String: a gentle S from the knot to the bottom.
    {
        QPainterPath s;
        s.moveTo(100, 232);
        // The two control points lie on opposite sides of the centre, which makes the S. Even and
        // odd indices mirror it: index 0 bends through 84 and 116 and ends at 93.6.
        const double sway = (index % 2 ? 1 : -1) * 16;
        s.cubicTo(100 + sway, 262, 100 - sway, 288, 100 + sway * 0.4, 316);
        p.setPen(QPen(QColor(90, 90, 100), 4, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawPath(s);
    }

    // Balloon: wider above, narrowing to the knot.
    QPainterPath b;
    // The outline starts at the bottom and runs up the left side, over the top and down the right.
    // Control points sit straight above and below each side point and level with the top point, so
    // the curves join without a kink there. Left and right values mirror around x = 100 and must
    // change in pairs.
    b.moveTo(100, 222);
    b.cubicTo(60, 210, 100 - halfW, 160, 100 - halfW, 100);
    b.cubicTo(100 - halfW, 40, 62, 8, 100, 8);
    b.cubicTo(138, 8, 100 + halfW, 40, 100 + halfW, 100);
    b.cubicTo(100 + halfW, 160, 140, 210, 100, 222);
    b.closeSubpath();
    QRadialGradient g(QPointF(76, 70), 170);
    g.setColorAt(0.0, c.lighter(170));
    g.setColorAt(0.35, c);
    g.setColorAt(1.0, c.darker(190));
    fillOutlined(p, b, g, line, lw);
    gloss(p, QPointF(70, 64), 26, 38, 200);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 160));
    p.drawEllipse(QPointF(140, 170), 6, 10);

    // Knot.
    QPainterPath k;
    // The tip at 219 reaches above the balloon's lowest point at 222, and the base covers the
    // start of the string at 232, so no gap shows at either joint.
    k.moveTo(92, 234);
    k.lineTo(100, 219);
    k.lineTo(108, 234);
    k.closeSubpath();
    fillOutlined(p, k, c.darker(120), line, 4);
    return img;
}

QImage drawHotAirBalloon(int index, int /*count*/)
{
    struct Design { QColor a, b, band; int gores; bool zigzag; };
    static const Design designs[] = {
        {QColor(230, 40, 40), QColor(255, 210, 30), QColor(30, 90, 200), 8, false},
        {QColor(40, 120, 220), QColor(245, 245, 245), QColor(240, 120, 20), 10, true},
        {QColor(60, 180, 80), QColor(255, 235, 60), QColor(200, 40, 120), 8, true},
        {QColor(150, 60, 190), QColor(255, 140, 30), QColor(250, 250, 250), 12, false},
    };
    const Design& d = designs[index % 4];
    QImage img = blankFrame(220, 280);
    QPainter p(&img);
    smooth(p);
    const QColor line(50, 35, 40);
    const double lw = 4;
    // Shared measurements: the envelope is 192 px wide, from x = 14 to 206, and its mouth spans 84
    // to 136. Some curve points and the basket heights are plain numbers that do not follow if
    // these change.
    const double cx = 110, r = 96, top = 6, mouthY = 206, mouthW = 26;

    // Ropes and basket first; the envelope's mouth overlaps the rope ends.
    p.setPen(QPen(QColor(90, 70, 50), 2.5));
    p.drawLine(QPointF(cx - mouthW, mouthY), QPointF(cx - 18, 240));
    p.drawLine(QPointF(cx + mouthW, mouthY), QPointF(cx + 18, 240));
    p.drawLine(QPointF(cx - 8, mouthY + 2), QPointF(cx - 6, 240));
    p.drawLine(QPointF(cx + 8, mouthY + 2), QPointF(cx + 6, 240));
    QPainterPath basket = roundedPolygon({{cx - 22, 238}, {cx + 22, 238}, {cx + 18, 272}, {cx - 18, 272}}, 4);
    QLinearGradient bg(0, 238, 0, 272);
    bg.setColorAt(0.0, QColor(190, 130, 70));
    bg.setColorAt(1.0, QColor(120, 75, 35));
    fillOutlined(p, basket, bg, line, 3);
    p.save();
    // The weave lines run straight past the slanted basket sides; the clip trims them to its
    // shape.
    p.setClipPath(basket);
    p.setPen(QPen(QColor(90, 55, 25, 180), 1.5));
    for (double y = 244; y < 272; y += 6)
        p.drawLine(QPointF(cx - 24, y), QPointF(cx + 24, y));
    for (double x = cx - 20; x < cx + 22; x += 7)
        p.drawLine(QPointF(x, 238), QPointF(x, 272));
    p.restore();
    // The basket's top edge is drawn last so that it hides the rope ends at y = 240.
    fillOutlined(p, roundedPolygon({{cx - 24, 235}, {cx + 24, 235}, {cx + 24, 242}, {cx - 24, 242}}, 3),
                 QColor(140, 90, 45), line, 2.5);

    // Envelope: round crown tapering to the mouth.
    QPainterPath env;
    env.moveTo(cx - mouthW, mouthY);
    env.cubicTo(cx - 60, 186, cx - r, 150, cx - r, top + r);
    env.cubicTo(cx - r, top + 30, cx - 54, top, cx, top);
    env.cubicTo(cx + 54, top, cx + r, top + 30, cx + r, top + r);
    env.cubicTo(cx + r, 150, cx + 60, 186, cx + mouthW, mouthY);
    env.closeSubpath();
    p.setPen(Qt::NoPen);
    // This fill is the colour of the odd panels; the loop below paints only the even ones over it.
    p.setBrush(d.a);
    p.drawPath(env);

    p.save();
    p.setClipPath(env);
    // Gores: alternating panels between meridians that bulge like a sphere's.
    for (int i = 0; i < d.gores; ++i) {
        if (i % 2)
            continue;
        // Adds one panel edge to the path, down from the crown or, with `forward` false, back up
        // from the mouth. One edge of each kind makes a closed strip; two in the same direction
        // would cross over.
        auto meridian = [&](double u, QPainterPath& path, bool forward) {
            // The sine crowds the edges towards the sides, as on a sphere seen from the front.
            // With 8 gores the outermost panel covers 0.08 of the half width and those beside the
            // middle 0.38.
            const double s = std::sin(kPi * (u - 0.5));
            // The widest point uses 1.12 r, beyond the envelope, so the outer panel leaves no
            // sliver of the base colour there; the clip removes the excess.
            const QPointF a(cx, top), m(cx + r * 1.12 * s, top + r * 0.95), e(cx + mouthW * s, mouthY);
            if (forward) {
                path.lineTo(a);
                path.quadTo(QPointF(cx + r * 1.25 * s, top + r * 0.1), m);
                path.quadTo(QPointF(cx + r * 1.0 * s, 175), e);
            } else {
                path.lineTo(e);
                path.quadTo(QPointF(cx + r * 1.0 * s, 175), m);
                path.quadTo(QPointF(cx + r * 1.25 * s, top + r * 0.1), a);
            }
        };
        QPainterPath gore;
        gore.moveTo(cx, top);
        meridian(double(i) / d.gores, gore, true);
        meridian(double(i + 1) / d.gores, gore, false);
        gore.closeSubpath();
        p.setBrush(d.b);
        p.drawPath(gore);
    }
    // A band around the envelope.
    if (d.zigzag) {
        QPainterPath z;
        z.moveTo(0, 118);
        for (int i = 0; i <= 22; ++i)
            z.lineTo(i * 10, (i % 2) ? 104 : 118);
        z.lineTo(220, 132);
        // Returns along the same zigzag 14 px lower, in reverse order, so the band is equally
        // thick everywhere. Both edges span the full 220 px and are clipped to the envelope.
        for (int i = 22; i >= 0; --i)
            z.lineTo(i * 10, (i % 2) ? 118 : 132);
        z.closeSubpath();
        p.setBrush(d.band);
        p.drawPath(z);
    } else {
        p.setBrush(d.band);
        p.drawRect(QRectF(0, 112, 220, 16));
    }
    // Roundness: light up left, shade at the sides and below.
    QRadialGradient shade(QPointF(cx - 34, 60), 170);
    shade.setColorAt(0.0, QColor(255, 255, 255, 110));
    shade.setColorAt(0.4, QColor(255, 255, 255, 0));
    shade.setColorAt(0.75, QColor(0, 0, 0, 30));
    shade.setColorAt(1.0, QColor(0, 0, 0, 120));
    p.setBrush(shade);
    p.drawRect(QRectF(0, 0, 220, 220));
    p.restore();
    // Stroked after the clip is lifted; inside it the outer half of the line would be cut off, and
    // earlier the panels would have covered the inner half.
    p.setPen(QPen(line, lw, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(env);
    // Mouth skirt.
    fillOutlined(p, roundedPolygon({{cx - mouthW - 2, mouthY - 6}, {cx + mouthW + 2, mouthY - 6},
                                    {cx + mouthW - 2, mouthY + 6}, {cx - mouthW + 2, mouthY + 6}}, 3),
                 d.band.darker(120), line, 3);
    return img;
}

} // namespace assetgen
