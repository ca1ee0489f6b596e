#include "Animals.h"

#include "Paint.h"

#include <QLinearGradient>
#include <QRadialGradient>

#include <cmath>

namespace assetgen {

QImage drawFish(int frame, int count)
{
    QImage img = blankFrame(300, 200);
    QPainter p(&img);
    smooth(p);
    const double phase = kTau * frame / count;
    const double swish = 16 * std::sin(phase);       // tail angle, degrees
    const double finBeat = 10 * std::sin(phase + 1.4); // pectoral fin angle
    const QColor line(40, 20, 10);
    const double lw = 5;

    // Green is the strongest channel, so the red/green swap gives a red fish
    // and the blue/green swap a blue one.
    const QColor scales(40, 200, 20);
    const QColor finColour(70, 215, 30);

    auto finBrush = [&](QPointF a, QPointF b) {
        QLinearGradient g(a, b);
        g.setColorAt(0.0, finColour);
        g.setColorAt(0.75, finColour.lighter(115));
        g.setColorAt(1.0, QColor(30, 20, 15));
        return g;
    };

    // Tail, turning about the end of the body.
    const QPointF tailRoot(226, 100);
    p.save();
    p.translate(tailRoot);
    p.rotate(swish);
    p.scale(0.85, 0.85);
    QPainterPath tail;
    tail.moveTo(-6, -10);
    tail.cubicTo(20, -30, 44, -62, 64, -64);
    tail.cubicTo(72, -40, 58, -14, 52, 0);
    tail.cubicTo(58, 14, 72, 40, 64, 64);
    tail.cubicTo(44, 62, 20, 30, -6, 10);
    tail.closeSubpath();
    fillOutlined(p, tail, finBrush(QPointF(0, 0), QPointF(66, 0)), line, lw);
    p.restore();

    // Dorsal and belly fins behind the body.
    QPainterPath dorsal;
    dorsal.moveTo(82, 52);
    dorsal.cubicTo(100, 12, 150, 6, 178, 30);
    dorsal.cubicTo(196, 44, 206, 62, 210, 74);
    dorsal.closeSubpath();
    fillOutlined(p, dorsal, finBrush(QPointF(140, 60), QPointF(140, 12)), line, lw);
    QPainterPath belly;
    belly.moveTo(120, 148);
    belly.cubicTo(130, 186, 168, 184, 186, 160);
    belly.lineTo(200, 130);
    belly.closeSubpath();
    fillOutlined(p, belly, finBrush(QPointF(160, 140), QPointF(160, 182)), line, lw);

    // Body: blunt head on the left, narrowing towards the tail.
    QPainterPath body;
    body.moveTo(24, 104);
    body.cubicTo(26, 56, 92, 34, 150, 40);
    body.cubicTo(200, 46, 232, 80, 236, 100);
    body.cubicTo(232, 122, 200, 154, 150, 160);
    body.cubicTo(90, 166, 24, 150, 24, 104);
    body.closeSubpath();
    QLinearGradient bg(0, 40, 0, 160);
    bg.setColorAt(0.0, scales.darker(125));
    bg.setColorAt(0.35, scales);
    bg.setColorAt(1.0, QColor(150, 240, 70));
    p.setPen(Qt::NoPen);
    p.setBrush(bg);
    p.drawPath(body);

    // White bands with dark edges, clipped to the body.
    p.save();
    p.setClipPath(body);
    auto band = [&](double x, double w, double bend) {
        QPainterPath b;
        b.moveTo(x - w, 20);
        b.quadTo(x - w - bend, 100, x - w, 180);
        b.lineTo(x + w, 180);
        b.quadTo(x + w - bend, 100, x + w, 20);
        b.closeSubpath();
        QPen edge(QColor(25, 20, 20), 6);
        p.setPen(edge);
        p.setBrush(QColor(255, 255, 255));
        p.drawPath(b);
    };
    band(78, 13, -16);
    band(150, 12, -10);
    band(214, 7, -4);
    gloss(p, QPointF(110, 62), 70, 16, 120);
    p.restore();
    p.setPen(QPen(line, lw, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(body);

    // Eye, mouth and gill line.
    p.setPen(QPen(line, 3));
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(54, 88), 15, 15);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(15, 15, 25));
    p.drawEllipse(QPointF(50, 89), 9, 9);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(47, 85), 3.5, 3.5);
    p.setPen(QPen(line, 3.5, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    QPainterPath mouth;
    mouth.moveTo(27, 114);
    mouth.quadTo(36, 120, 44, 116);
    p.drawPath(mouth);

    // Pectoral fin in front of the body.
    p.save();
    p.translate(108, 112);
    p.rotate(finBeat);
    QPainterPath pec;
    pec.moveTo(0, 0);
    pec.cubicTo(10, -12, 40, -8, 46, 8);
    pec.cubicTo(40, 22, 14, 20, 0, 0);
    pec.closeSubpath();
    fillOutlined(p, pec, finBrush(QPointF(0, 0), QPointF(48, 8)), line, 3.5);
    p.restore();
    return img;
}

QImage drawBird(int frame, int count)
{
    QImage img = blankFrame(160, 120);
    QPainter p(&img);
    smooth(p);
    const double phase = kTau * frame / count;
    // Wing angle in degrees from the body line, up positive; the down
    // stroke is a little quicker than the up stroke.
    const double beat = std::sin(phase) + 0.25 * std::sin(2 * phase);
    const double up = 46 * beat;
    const double bob = -3 * std::sin(phase + 0.6); // body rises on the down stroke
    const QColor line(25, 30, 50);
    const QColor back(40, 105, 205);
    const QColor backDark(25, 60, 140);

    p.translate(0, 6 + bob);

    // One wing, from its root on the back to its tip `len` away at `upDeg`
    // above the line pointing backwards. In the wing's own frame u runs from
    // root to tip and v towards the trailing edge, which ends in feathers.
    auto wing = [&](QPointF root, double upDeg, double len, const QColor& c, const QColor& tipC) {
        const double a = (180 - 15 - upDeg) * kPi / 180.0;
        const QPointF dir(-std::cos(a), -std::sin(a));
        const QPointF nrm(-dir.y(), dir.x());
        auto at = [&](double u, double v) { return root + dir * (u * len) + nrm * v; };
        QPainterPath w;
        w.moveTo(at(0, -7));
        w.cubicTo(at(0.35, -12), at(0.75, -9), at(1.0, 0));
        w.lineTo(at(0.86, 9));
        w.lineTo(at(0.80, 5));
        w.lineTo(at(0.70, 13));
        w.lineTo(at(0.64, 8));
        w.lineTo(at(0.52, 15));
        w.cubicTo(at(0.35, 17), at(0.15, 16), at(0, 12));
        w.closeSubpath();
        QLinearGradient g(root, at(1.0, 0));
        g.setColorAt(0.0, c);
        g.setColorAt(0.6, c.darker(110));
        g.setColorAt(1.0, tipC);
        fillOutlined(p, w, g, line, 2.0);
        // Covert feathers: a lighter band along the leading edge.
        p.setPen(QPen(withAlpha(c.lighter(150), 170), 1.6, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        QPainterPath band;
        band.moveTo(at(0.08, 0));
        band.cubicTo(at(0.3, -4), at(0.55, -3), at(0.7, 1));
        p.drawPath(band);
    };

    const QPointF shoulder(84, 60);
    wing(shoulder + QPointF(8, -3), up * 0.85 + 10, 46, backDark, QColor(20, 30, 70));

    // Tail.
    QPainterPath tail;
    tail.moveTo(112, 60);
    tail.lineTo(152, 50);
    tail.lineTo(146, 62);
    tail.lineTo(154, 74);
    tail.lineTo(112, 72);
    tail.closeSubpath();
    QLinearGradient tg(112, 0, 152, 0);
    tg.setColorAt(0, back);
    tg.setColorAt(1, backDark);
    fillOutlined(p, tail, tg, line, 2.2);

    // Body.
    QPainterPath body;
    body.moveTo(40, 60);
    body.cubicTo(44, 40, 84, 40, 108, 52);
    body.cubicTo(122, 58, 124, 70, 110, 76);
    body.cubicTo(86, 88, 48, 86, 40, 60);
    body.closeSubpath();
    QLinearGradient bg(0, 44, 0, 86);
    bg.setColorAt(0.0, back.lighter(115));
    bg.setColorAt(0.45, back);
    bg.setColorAt(0.55, QColor(250, 140, 60));
    bg.setColorAt(1.0, QColor(255, 235, 205));
    fillOutlined(p, body, bg, line, 2.2);

    // Head with beak and eye.
    QPainterPath beak;
    beak.moveTo(26, 48);
    beak.lineTo(8, 53);
    beak.lineTo(27, 57);
    beak.closeSubpath();
    fillOutlined(p, beak, QColor(255, 185, 40), line, 1.8);
    QPainterPath head;
    head.addEllipse(QPointF(38, 50), 15, 14);
    QRadialGradient hg(QPointF(34, 44), 18);
    hg.setColorAt(0.0, back.lighter(135));
    hg.setColorAt(1.0, back);
    fillOutlined(p, head, hg, line, 2.2);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(32, 47), 5, 5);
    p.setBrush(QColor(15, 15, 25));
    p.drawEllipse(QPointF(31, 47), 3, 3.2);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(30, 46), 1.1, 1.1);

    // Near wing in front.
    wing(shoulder, up, 50, back, QColor(20, 40, 100));
    return img;
}

} // namespace assetgen
