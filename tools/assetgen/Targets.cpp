/*
 * Draws one animation frame each of a flower wheel, a pulsing target, a star and a kite. Every
 * drawing starts from a transparent picture, turns frame / count into a position within one cycle
 * and paints from back to front. Motion comes from full turns or sines of that position, so frame
 * `count` would match frame 0; the target's ripple instead restarts once it has faded out. Moving
 * parts are mostly drawn in a translated and rotated painter frame, while parts outside it need
 * picture coordinates. `count` must not be zero.
 */
#include "Targets.h"

#include "Paint.h"

#include <QLinearGradient>
#include <QRadialGradient>

#include <cmath>
#include <vector>

namespace assetgen {

QImage drawFlowerWheel(int frame, int count)
{
    QImage img = blankFrame(130, 130);
    QPainter p(&img);
    smooth(p);
    const QPointF c(65, 65);
    // Turning anticlockwise, as a wheel rolling to the left does.
    const double turn = -360.0 * frame / count;
    const int petals = 12;

    p.translate(c);
    // Everything below is drawn in the wheel's turning frame around the centre, including the
    // disc's off-centre highlight. With 24 frames each step is 15 degrees.
    p.rotate(turn);
    for (int i = 0; i < petals; ++i) {
        p.save();
        p.rotate(i * 360.0 / petals);
        QPainterPath petal;
        // The petal points up from radius 14 to 61. Its root disappears under the centre disc of
        // radius 19, and its tip stays inside the 65 px half-width of the picture.
        petal.moveTo(0, -14);
        petal.cubicTo(14, -24, 16, -50, 0, -61);
        petal.cubicTo(-16, -50, -14, -24, 0, -14);
        petal.closeSubpath();
        // Hues are 30 degrees apart, so the twelve petals go once round the colour circle.
        const QColor base = hsv(i * 360.0 / petals, 0.8, 1.0);
        QLinearGradient g(0, -14, 0, -61);
        g.setColorAt(0.0, base.darker(140));
        g.setColorAt(0.6, base);
        g.setColorAt(1.0, base.lighter(140));
        fillOutlined(p, petal, g, base.darker(230), 2.0);
        p.setPen(QPen(withAlpha(base.darker(170), 150), 1.2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(0, -20), QPointF(0, -52));
        p.restore();
    }
    // Centre with seeds in a sunflower spiral.
    QRadialGradient cg(QPointF(-5, -6), 26);
    cg.setColorAt(0.0, QColor(255, 230, 90));
    cg.setColorAt(0.7, QColor(230, 150, 20));
    cg.setColorAt(1.0, QColor(150, 80, 10));
    QPainterPath disc;
    disc.addEllipse(QPointF(0, 0), 19, 19);
    fillOutlined(p, disc, cg, QColor(100, 50, 10), 2.0);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(110, 55, 10, 200));
    for (int k = 1; k < 40; ++k) {
        // Successive seeds are turned by the golden angle, about 137.5 degrees, and the square
        // root keeps their density even. The last seed, k = 39, lies at radius 16.2, still within
        // the disc.
        const double a = k * 2.39996323;
        const double rr = 2.6 * std::sqrt(double(k));
        p.drawEllipse(QPointF(rr * std::cos(a), rr * std::sin(a)), 1.1, 1.1);
    }
    return img;
}

QImage drawPursuitTarget(int frame, int count)
{
    QImage img = blankFrame(64, 64);
    QPainter p(&img);
    smooth(p);
    const QPointF c(32, 32);
    const double t = double(frame) / count;
    const double pulse = 1.0 + 0.06 * std::sin(kTau * t);

    // Ripple spreading outwards and fading.
    const double rr = 18 + 13 * t;
    p.setPen(QPen(QColor(255, 60, 60, int(220 * (1 - t))), 3.0));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, rr, rr);

    // Glow.
    QRadialGradient glow(c, 30);
    // Inside 0.55 of the radius the gradient keeps its first colour, but the rings cover that
    // area; only the fading part shows.
    glow.setColorAt(0.55, QColor(255, 230, 80, 150));
    glow.setColorAt(1.0, QColor(255, 230, 80, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(c, 30, 30);

    // Rings: red, white, red, white centre.
    const QColor red(225, 20, 30);
    const double radii[] = {20, 14.5, 9, 3.8};
    // Rings must go from large to small, since each is a full disc covering the middle of the one
    // before. All radii follow the pulse, so the outer one swings between 18.8 and 21.2.
    for (int i = 0; i < 4; ++i) {
        const double r = radii[i] * pulse;
        // The gradient's centre is moved up and left to match the gloss painted on top.
        QRadialGradient g(c - QPointF(r * 0.3, r * 0.35), r * 1.4);
        const QColor base = (i % 2) ? QColor(255, 255, 255) : red;
        g.setColorAt(0.0, base.lighter(i % 2 ? 100 : 130));
        g.setColorAt(1.0, base.darker(i % 2 ? 115 : 150));
        p.setBrush(g);
        p.setPen(i == 0 ? QPen(QColor(110, 0, 0), 2.0) : Qt::NoPen);
        p.drawEllipse(c, r, r);
    }
    gloss(p, c - QPointF(7, 9), 8, 4.5, 170);
    return img;
}

QImage drawStar(int frame, int count)
{
    QImage img = blankFrame(72, 72);
    QPainter p(&img);
    smooth(p);
    const QPointF c(36, 37);
    const double ph = kTau * frame / count;
    // Size, tilt and halo share one sine and peak together: a quarter into the cycle they are
    // 1.07, 8 degrees and alpha 180, at three quarters 0.93, -8 degrees and 60.
    const double size = 1.0 + 0.07 * std::sin(ph);
    const double tilt = 8 * std::sin(ph);

    // Halo.
    QRadialGradient halo(c, 35);
    halo.setColorAt(0.0, QColor(255, 240, 150, int(120 + 60 * std::sin(ph))));
    halo.setColorAt(1.0, QColor(255, 240, 150, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(halo);
    p.drawEllipse(c, 35, 35);

    p.save();
    // Star, facets and face are all drawn around the origin of this frame, so they tilt and grow
    // as one.
    p.translate(c);
    p.rotate(tilt);
    p.scale(size, size);
    const double ro = 30, ri = 13;
    const QPainterPath star = starPath(QPointF(0, 0), ro, ri, 5, -90);
    fillOutlined(p, star, QColor(255, 200, 0), QColor(170, 80, 0), 3.0);
    // Facets: every tip is split into a lit and a shaded half.
    for (int i = 0; i < 5; ++i) {
        // These angles repeat the vertices of starPath: tips every 72 degrees from -90, inner
        // corners 36 degrees to either side. Changing the star's shape means changing both.
        const double at = (-90 + i * 72) * kPi / 180;
        const double al = (-90 + i * 72 - 36) * kPi / 180;
        const double ar = (-90 + i * 72 + 36) * kPi / 180;
        const QPointF tip(ro * std::cos(at), ro * std::sin(at));
        const QPointF l(ri * std::cos(al), ri * std::sin(al));
        const QPointF r(ri * std::cos(ar), ri * std::sin(ar));
        QPainterPath a, b;
        a.moveTo(0, 0); a.lineTo(l); a.lineTo(tip); a.closeSubpath();
        b.moveTo(0, 0); b.lineTo(tip); b.lineTo(r); b.closeSubpath();
        // 2.4 radians is about 137.5 degrees, a direction down and to the left. The tips at 54,
        // 126 and 198 degrees lie within 90 degrees of it and get the bright colour on their first
        // half; those at -90 and -18 get it on the second.
        const bool litLeft = std::cos(at - 2.4) > 0;
        p.setBrush(litLeft ? QColor(255, 245, 150) : QColor(255, 215, 60));
        p.drawPath(a);
        p.setBrush(litLeft ? QColor(245, 170, 0) : QColor(255, 240, 120));
        p.drawPath(b);
    }
    // The facets reach the middle of the outline and cover its inner half, so it is stroked again.
    p.setPen(QPen(QColor(170, 80, 0), 3.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(star);
    // A friendly face.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(90, 40, 0));
    p.drawEllipse(QPointF(-5, -2), 2.2, 3.0);
    p.drawEllipse(QPointF(5, -2), 2.2, 3.0);
    p.setPen(QPen(QColor(90, 40, 0), 1.8, Qt::SolidLine, Qt::RoundCap));
    QPainterPath m;
    m.moveTo(-5, 5);
    m.quadTo(0, 9, 5, 5);
    p.drawPath(m);
    p.restore();

    // Sparkles that come and go around the star.
    const QPointF spots[] = {{60, 12}, {12, 58}, {62, 56}, {10, 16}};
    for (int i = 0; i < 4; ++i) {
        // The sparkles are a quarter cycle apart. At phase 0 only the second one shows, with arms
        // of 6 px and full alpha; skipping small and negative values also keeps the alpha in
        // range.
        const double s = std::sin(ph * 1 + i * kPi / 2);
        if (s <= 0.1)
            continue;
        const double len = 6 * s;
        p.setPen(QPen(QColor(255, 255, 230, int(255 * s)), 1.8, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(spots[i] - QPointF(len, 0), spots[i] + QPointF(len, 0));
        p.drawLine(spots[i] - QPointF(0, len), spots[i] + QPointF(0, len));
    }
    return img;
}

QImage drawKite(int frame, int count)
{
    QImage img = blankFrame(72, 96);
    QPainter p(&img);
    smooth(p);
    const double ph = kTau * frame / count;
    const QPointF pivot(36, 26);
    const QColor line(40, 30, 40);

    // The 0.8 offsets the kite's sway from the tail's wave, so the two do not swing in step.
    const double sway = 7 * std::sin(ph + 0.8); // degrees
    const double swayRad = sway * kPi / 180;

    // Tail: a wave running down the string from the kite's lower tip, with bows.
    {
        QPainterPath tail;
        // The tail is drawn outside the rotated frame, so its start is the kite's lower tip turned
        // about the pivot by hand. The 28 is the distance from the pivot at y = 26 to the tip at y
        // = 54 and must change with them.
        const QPointF start(pivot.x() - 28 * std::sin(swayRad), pivot.y() + 28 * std::cos(swayRad));
        tail.moveTo(start);
        std::vector<QPointF> bows;
        for (int i = 1; i <= 20; ++i) {
            const double y = start.y() + i * 2.0;
            // The swing grows from nothing at the kite to 7 px at the end, so the tail stays
            // attached. Each step lags by 0.33 radians, which makes the wave travel downwards as
            // the phase advances.
            const double x = start.x() + 7 * std::sin(ph - i * 0.33) * (i / 20.0);
            tail.lineTo(x, y);
            if (i == 6 || i == 12 || i == 18)
                bows.emplace_back(x, y);
        }
        p.setPen(QPen(line, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(tail);
        const QColor bowColours[] = {QColor(230, 40, 40), QColor(255, 200, 0), QColor(40, 120, 230)};
        // The colours are picked by bow index, so the three positions chosen in the loop above
        // need three entries here.
        for (size_t i = 0; i < bows.size(); ++i) {
            QPainterPath bow;
            const QPointF b = bows[i];
            bow.moveTo(b);
            bow.lineTo(b + QPointF(-7, -4));
            bow.lineTo(b + QPointF(-7, 4));
            bow.closeSubpath();
            bow.moveTo(b);
            bow.lineTo(b + QPointF(7, -4));
            bow.lineTo(b + QPointF(7, 4));
            bow.closeSubpath();
            fillOutlined(p, bow, bowColours[i], line, 1.2);
        }
    }

    // The kite itself, swaying about its cross.
    p.save();
    // Moving the pivot to the origin, rotating and moving back lets the points below stay in
    // picture coordinates.
    p.translate(pivot);
    p.rotate(sway);
    p.translate(-pivot);
    const QPointF top(36, 3), left(11, 24), right(61, 24), bottom(36, 54);
    const QPointF mid(36, 24);
    const QColor quarter[] = {QColor(230, 40, 40), QColor(255, 205, 0), QColor(40, 170, 80), QColor(40, 110, 230)};
    const QPointF corners[][2] = {{top, left}, {top, right}, {left, bottom}, {right, bottom}};
    // Colours and corner pairs are matched by index; each triangle runs from the centre to two
    // neighbouring corners and is lighter at the first.
    for (int i = 0; i < 4; ++i) {
        QPainterPath q;
        q.moveTo(mid);
        q.lineTo(corners[i][0]);
        q.lineTo(corners[i][1]);
        q.closeSubpath();
        QLinearGradient g(corners[i][0], corners[i][1]);
        g.setColorAt(0.0, quarter[i].lighter(130));
        g.setColorAt(1.0, quarter[i]);
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawPath(q);
    }
    QPainterPath outline;
    outline.moveTo(top);
    outline.lineTo(right);
    outline.lineTo(bottom);
    outline.lineTo(left);
    outline.closeSubpath();
    p.setPen(QPen(line, 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    // The outline and the two spars come last and cover the seams between the coloured quarters.
    p.drawPath(outline);
    p.setPen(QPen(QColor(120, 80, 40), 1.8, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(top, bottom);
    p.drawLine(left, right);
    p.restore();
    return img;
}

} // namespace assetgen
