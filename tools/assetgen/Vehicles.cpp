/*
 * Paints side views of cars, aeroplanes and rockets, one still picture per call. A draw function
 * picks a row of shape and colour data by its index, then layers the vehicle from far to near,
 * because later strokes cover earlier ones. Shared helpers supply the vertical paint gradient,
 * glazing, wheels and propeller, in the coordinates of the picture being drawn. Decoration that
 * must follow a curved hull is drawn oversized under a clip, between a save and a restore of the
 * painter. The frame count is ignored, as nothing here moves.
 */
#include "Vehicles.h"

#include "Paint.h"

#include <QLinearGradient>
#include <QRadialGradient>

#include <cmath>
#include <vector>

namespace assetgen {
namespace {

using Poly = std::vector<QPointF>;

// Runs from a light top edge through the plain colour halfway to a dark underside, so a flat shape
// looks rounded. The two heights are picture coordinates, not offsets: a car passes 14 and 82, so
// its pure colour lies at y = 48. Beyond either height the end colour simply continues, which is
// Qt's default spread.
QLinearGradient paintwork(const QColor& c, double top, double bottom)
{
    QLinearGradient g(0, top, 0, bottom);
    g.setColorAt(0.0, c.lighter(150));
    g.setColorAt(0.35, c.lighter(112));
    g.setColorAt(0.5, c);
    g.setColorAt(1.0, c.darker(160));
    return g;
}

// Fills a pane with a gradient running from corner to corner of its bounding box, then lays a
// slanting white reflection over it. The streak's position and thickness are fractions of the box,
// so small and large panes look alike: a pane 20 high gets a streak 4.4 thick.
void glass(QPainter& p, const QPainterPath& w, const QColor& line, double lw)
{
    const QRectF b = w.boundingRect();
    QLinearGradient g(b.topLeft(), b.bottomRight());
    g.setColorAt(0.0, QColor(225, 245, 255));
    g.setColorAt(0.5, QColor(130, 190, 235));
    g.setColorAt(1.0, QColor(70, 120, 180));
    fillOutlined(p, w, g, line, lw);
    p.save();
    // The thick streak runs from the bottom to the top edge of the box, so without the clip its
    // ends would spill past the pane. The surrounding save and restore drop the clip again for the
    // next shape.
    p.setClipPath(w);
    p.setPen(QPen(QColor(255, 255, 255, 150), b.height() * 0.22));
    p.drawLine(QPointF(b.left() + b.width() * 0.2, b.bottom()), QPointF(b.left() + b.width() * 0.45, b.top()));
    p.restore();
}

// Builds a wheel outwards in layers: dark tyre, bright rim, a ring of small bolts and a hub cap.
// Sizes are multiples of the radius, apart from the rim's outline width. Pen and brush are left
// changed, so callers must set their own afterwards.
void wheel(QPainter& p, QPointF c, double r)
{
    p.setPen(Qt::NoPen);
    QRadialGradient tg(c, r);
    tg.setColorAt(0.0, QColor(70, 70, 75));
    tg.setColorAt(0.8, QColor(35, 35, 40));
    tg.setColorAt(1.0, QColor(15, 15, 18));
    p.setBrush(tg);
    p.drawEllipse(c, r, r);
    // Moving the gradient's centre up and to the left makes the light seem to come from there; for
    // a radius of 15 the shift is 3 left and 3.75 up.
    QRadialGradient rg(c - QPointF(r * 0.2, r * 0.25), r * 0.7);
    rg.setColorAt(0.0, QColor(250, 250, 250));
    rg.setColorAt(1.0, QColor(140, 145, 155));
    p.setBrush(rg);
    p.setPen(QPen(QColor(60, 60, 65), 1.2));
    p.drawEllipse(c, r * 0.58, r * 0.58);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(90, 90, 100));
    for (int i = 0; i < 5; ++i) {
        // Subtracting a quarter turn puts the first bolt straight above the hub, since y grows
        // downwards. The others follow clockwise at a fifth of a turn.
        const double a = i * kTau / 5 - kPi / 2;
        p.drawEllipse(c + QPointF(std::cos(a), std::sin(a)) * r * 0.32, r * 0.07, r * 0.07);
    }
    p.drawEllipse(c, r * 0.14, r * 0.14);
}

// One car's outline in the 200 x 100 picture, with the front at small x. Every window must list
// its lower left corner last, because the door seams are placed from that point.
struct CarSpec {
    Poly body;
    std::vector<Poly> windows;
    // Horizontal centres of the front and rear wheel, then the tyre radius. The centres' height is
    // not stored: drawing puts both at y = 80, the lower edge of the bodies.
    double wheelA, wheelB, wheelR;
    double radius;          // corner rounding of the body
    QColor colour;
    int extra;              // 0 none, 1 taxi sign and checks, 2 stripe, 3 spoiler, 4 roof rack, 5 bed
};

// The order of the rows is the car's index, so inserting or moving a row changes which picture an
// index gives. The table is built afresh on each call and handed over by value.
std::vector<CarSpec> carSpecs()
{
    return {
        // Saloon.
        {{{8, 64}, {12, 50}, {44, 46}, {66, 24}, {132, 22}, {158, 44}, {190, 48}, {194, 66}, {192, 80}, {10, 80}},
         {{{70, 29}, {98, 28}, {98, 44}, {56, 45}}, {{104, 28}, {128, 27}, {148, 44}, {104, 44}}},
         46, 154, 15, 9, QColor(215, 30, 35), 0},
        // Hatchback.
        {{{8, 64}, {12, 50}, {42, 46}, {66, 22}, {150, 20}, {178, 30}, {192, 50}, {192, 80}, {10, 80}},
         {{{70, 27}, {104, 26}, {104, 44}, {56, 45}}, {{110, 26}, {146, 25}, {168, 36}, {174, 44}, {110, 44}}},
         46, 156, 15, 9, QColor(30, 90, 220), 0},
        // Round little car.
        {{{8, 72}, {14, 54}, {40, 46}, {70, 18}, {120, 16}, {160, 34}, {190, 58}, {192, 80}, {8, 80}},
         {{{76, 25}, {104, 23}, {104, 45}, {58, 46}}, {{110, 23}, {122, 23}, {148, 40}, {150, 45}, {110, 45}}},
         46, 152, 15, 18, QColor(20, 190, 190), 0},
        // Van.
        {{{8, 66}, {10, 40}, {32, 14}, {186, 12}, {192, 18}, {192, 80}, {10, 80}},
         {{{36, 20}, {60, 18}, {60, 42}, {20, 44}}, {{68, 18}, {100, 18}, {100, 42}, {68, 42}},
          {{108, 18}, {142, 18}, {142, 42}, {108, 42}}, {{150, 18}, {182, 18}, {182, 42}, {150, 42}}},
         44, 158, 15, 8, QColor(245, 245, 240), 2},
        // Sports car.
        {{{6, 70}, {10, 60}, {50, 52}, {80, 34}, {128, 32}, {160, 48}, {194, 54}, {194, 72}, {188, 80}, {10, 80}},
         {{{84, 39}, {110, 38}, {110, 51}, {66, 53}}, {{116, 38}, {128, 38}, {148, 51}, {116, 51}}},
         42, 160, 15, 10, QColor(255, 120, 0), 3},
        // Off-roader.
        {{{8, 72}, {8, 50}, {40, 44}, {56, 16}, {180, 16}, {190, 24}, {192, 80}, {8, 80}},
         {{{60, 22}, {98, 22}, {98, 44}, {48, 44}}, {{104, 22}, {140, 22}, {140, 44}, {104, 44}},
          {{146, 22}, {180, 22}, {182, 44}, {146, 44}}},
         46, 156, 17, 6, QColor(40, 150, 60), 4},
        // Taxi.
        {{{8, 64}, {12, 50}, {44, 46}, {66, 26}, {132, 24}, {158, 44}, {190, 48}, {194, 66}, {192, 80}, {10, 80}},
         {{{70, 31}, {98, 30}, {98, 44}, {56, 45}}, {{104, 30}, {128, 29}, {148, 44}, {104, 44}}},
         46, 154, 15, 9, QColor(255, 205, 0), 1},
        // Pick-up.
        {{{8, 64}, {10, 48}, {40, 44}, {58, 20}, {108, 20}, {116, 44}, {192, 44}, {194, 80}, {8, 80}},
         {{{62, 26}, {102, 26}, {104, 44}, {48, 44}}},
         44, 158, 16, 7, QColor(140, 50, 170), 5},
    };
}

} // namespace

// Paints shadow, parts that stick out behind the roof or boot, body, clipped decoration, windows,
// fittings and finally the wheels. An index outside the table, negative ones included, makes the
// lookup throw std::out_of_range.
QImage drawCar(int index, int /*count*/)
{
    // The copy is needed: the table is a temporary that is gone after this statement, so a
    // reference into it would dangle.
    const CarSpec s = carSpecs().at(size_t(index));
    QImage img = blankFrame(200, 100);
    QPainter p(&img);
    smooth(p);
    // Coloured cars are outlined in a much darker shade of their own paint. The near-white van,
    // with a lightness of 242, passes the limit and takes a fixed dark grey instead.
    const QColor line = s.colour.lightness() > 200 ? QColor(70, 70, 80) : s.colour.darker(260);
    const double lw = 2.2;

    // Shadow on the road.
    QRadialGradient sh(QPointF(100, 94), 96);
    sh.setColorAt(0.0, QColor(0, 0, 0, 90));
    sh.setColorAt(1.0, QColor(0, 0, 0, 0));
    p.save();
    // Moving to the shadow's centre, squashing and moving back flattens circle and gradient
    // together without shifting them. The radius of 96 becomes about 5.8 in height, so the shadow
    // covers roughly y = 88 to 100 and stays in the picture.
    p.translate(100, 94);
    p.scale(1.0, 0.06);
    p.translate(-100, -94);
    p.setPen(Qt::NoPen);
    p.setBrush(sh);
    p.drawEllipse(QPointF(100, 94), 96, 96);
    p.restore();

    const QPainterPath body = roundedPolygon(s.body, s.radius);
    if (s.extra == 3) { // rear spoiler behind the body
        fillOutlined(p, roundedPolygon({{170, 50}, {184, 40}, {196, 40}, {194, 50}}, 2), s.colour.darker(130), line, lw);
    }
    // Drawn before the body, so that the roof line, at about y = 25 here, covers the sign's lower
    // edge and the sign seems to stand on it.
    if (s.extra == 1) { // roof sign
        QPainterPath sign = roundedPolygon({{88, 14}, {112, 14}, {114, 25}, {86, 25}}, 3);
        fillOutlined(p, sign, QColor(255, 240, 160), line, 1.6);
        p.setPen(QPen(QColor(40, 40, 40), 1.6));
        for (double x = 92; x <= 108; x += 4)
            p.drawLine(QPointF(x, 17), QPointF(x, 22));
    }
    fillOutlined(p, body, paintwork(s.colour, 14, 82), line, lw);

    p.save();
    // The arches are full circles around y = 80, and the clip keeps just the part inside the body.
    // A tyre radius of 15 gives an arch of 19, leaving a dark gap of 4 around the tyre. The stripe
    // and the checks also rely on this clip to end at the body's edge.
    p.setClipPath(body);
    // Wheel arches.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 30, 35));
    p.drawEllipse(QPointF(s.wheelA, 80), s.wheelR + 4, s.wheelR + 4);
    p.drawEllipse(QPointF(s.wheelB, 80), s.wheelR + 4, s.wheelR + 4);
    // Shoulder highlight.
    p.setPen(QPen(QColor(255, 255, 255, 110), 2.2));
    p.drawLine(QPointF(14, 52), QPointF(190, 54));
    if (s.extra == 2) { // stripe
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(30, 160, 80));
        p.drawRect(QRectF(0, 52, 200, 8));
    }
    if (s.extra == 1) { // chequered band
        p.setPen(Qt::NoPen);
        // Forty cells of 4.3 run from x = 20 to 192. Adding the row to the column swaps the
        // colours in the second row, so cell 0 is white above and dark below.
        for (int i = 0; i < 40; ++i) {
            for (int row = 0; row < 2; ++row) {
                p.setBrush(((i + row) % 2) ? QColor(20, 20, 20) : QColor(250, 250, 250));
                p.drawRect(QRectF(20 + i * 4.3, 56 + row * 4, 4.3, 4));
            }
        }
    }
    p.restore();

    // The body clip must be gone by now, as the helper sets its own clip for each pane.
    for (const Poly& w : s.windows)
        glass(p, roundedPolygon(w, 4), line, 1.6);

    // Door seams and handles below the side windows.
    p.setPen(QPen(withAlpha(line, 200), 1.4));
    for (size_t i = 0; i < s.windows.size(); ++i) {
        // Two pixels left of a pane's lower left corner falls in the gap between panes: the
        // saloon's second window starts at 104, so its seam is at 102, right of the first pane's
        // edge at 98.
        const double x = s.windows[i].back().x() - 2;
        // Leaves out seams too near either end. The van's first pane would put one at x = 18, in
        // the nose, so it is skipped, while those at 66, 106 and 148 are drawn.
        if (x < 30 || x > 170)
            continue;
        p.drawLine(QPointF(x, 47), QPointF(x, 74));
        p.setBrush(QColor(220, 220, 225));
        p.drawRoundedRect(QRectF(x + 8, 50, 9, 3), 1.5, 1.5);
    }

    // Rail and posts stand above the off-roader's roof, whose top is at y = 16, so they are drawn
    // without the body clip.
    if (s.extra == 4) { // roof rack
        p.setPen(QPen(QColor(50, 50, 55), 2.4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(64, 11), QPointF(176, 11));
        for (double x : {70.0, 120.0, 170.0})
            p.drawLine(QPointF(x, 11), QPointF(x, 16));
    }
    if (s.extra == 5) { // load bed
        p.setPen(QPen(withAlpha(line, 220), 1.6));
        p.drawLine(QPointF(122, 48), QPointF(188, 48));
        p.drawLine(QPointF(122, 48), QPointF(122, 66));
    }

    // Lights and bumpers.
    p.setPen(QPen(line, 1.2));
    QRadialGradient hl(QPointF(12, 56), 7);
    hl.setColorAt(0.0, QColor(255, 255, 240));
    hl.setColorAt(1.0, QColor(255, 220, 100));
    p.setBrush(hl);
    p.drawEllipse(QPointF(13, 56), 5, 4);
    p.setBrush(QColor(230, 30, 30));
    p.drawRoundedRect(QRectF(186, 50, 6, 9), 2, 2);
    p.setBrush(QColor(70, 70, 78));
    p.drawRoundedRect(QRectF(4, 70, 26, 9), 4, 4);
    p.drawRoundedRect(QRectF(172, 70, 24, 9), 4, 4);

    // The wheels go on last to cover the arches and, on the sports car, the inner ends of the
    // bumpers. A radius of 15 takes the tyre down to y = 95, into the shadow.
    wheel(p, QPointF(s.wheelA, 80), s.wheelR);
    wheel(p, QPointF(s.wheelB, 80), s.wheelR);
    return img;
}

namespace {

// Shows a propeller seen almost edge-on: a faint narrow disc, one slightly tilted line for both
// blades, and a spinner whose rounded tip points left. The spinner reaches from 4 left of the hub
// to 12 right, so it must be drawn after the fuselage to cover the nose.
void propeller(QPainter& p, QPointF hub, double span)
{
    // A blurred disc with two blades caught mid-turn.
    QRadialGradient g(hub, span);
    g.setColorAt(0.0, QColor(200, 200, 210, 140));
    g.setColorAt(1.0, QColor(200, 200, 210, 30));
    p.save();
    p.translate(hub);
    // Squashes the disc sideways only: a span of 30 stays 30 above and below the hub but becomes
    // 4.8 to either side.
    p.scale(0.16, 1.0);
    p.setPen(QPen(QColor(90, 90, 100, 120), 3));
    p.setBrush(QColor(210, 215, 225, 90));
    p.drawEllipse(QPointF(0, 0), span, span);
    p.restore();
    p.setPen(QPen(QColor(50, 50, 55), 4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(hub + QPointF(-2, -span * 0.85), hub + QPointF(2, span * 0.85));
    QPainterPath spinner;
    spinner.moveTo(hub + QPointF(12, -7));
    spinner.cubicTo(hub + QPointF(2, -7), hub + QPointF(-4, -2), hub + QPointF(-4, 0));
    spinner.cubicTo(hub + QPointF(-4, 2), hub + QPointF(2, 7), hub + QPointF(12, 7));
    spinner.closeSubpath();
    fillOutlined(p, spinner, QColor(230, 230, 235), QColor(60, 60, 70), 1.6);
}

// Switches that choose among fixed shapes rather than an outline per plane. Airliner and jet share
// one fuselage and engine; where their windows differ, the airliner flag is tested first.
struct PlaneSpec {
    QColor main, trim;
    bool prop;
    int wings;       // 1 low wing, 2 biplane, 3 high wing
    bool floats;
    bool airliner;
    bool jet;
};

} // namespace

// Works from the far wing and tail to the near wing, with the propeller in front of everything.
// The index must be 0 to 5, as it goes straight into a plain array.
QImage drawPlane(int index, int /*count*/)
{
    // Built once, on the first call, and kept; C++11 guarantees this even when several threads
    // arrive together. That lifetime is why a reference to a row is enough here.
    static const PlaneSpec specs[] = {
        {QColor(220, 35, 40), QColor(250, 250, 250), true, 1, false, false, false},
        {QColor(245, 248, 252), QColor(30, 80, 200), false, 1, false, true, false},
        {QColor(255, 200, 20), QColor(200, 40, 30), true, 2, false, false, false},
        {QColor(40, 160, 80), QColor(250, 250, 250), true, 3, true, false, false},
        {QColor(180, 190, 205), QColor(255, 120, 0), false, 1, false, false, true},
        {QColor(130, 60, 190), QColor(255, 220, 40), true, 3, false, false, false},
    };
    const PlaneSpec& s = specs[index];
    QImage img = blankFrame(220, 110);
    QPainter p(&img);
    smooth(p);
    // The limit of 200 separates the airliner, with lightness 248, from the silver jet at 192,
    // which still gets a darkened version of its own colour.
    const QColor line = s.main.lightness() > 200 ? QColor(60, 70, 90) : s.main.darker(260);
    const double lw = 2.0;
    const double cy = 58; // fuselage centre line

    // Far wing half, behind the fuselage.
    if (s.wings == 1 || s.wings == 2)
        fillOutlined(p, roundedPolygon({{90, 50}, {122, 50}, {132, 38}, {112, 38}}, 3), s.main.darker(125), line, lw);

    // Tail fin and far tail plane.
    QPainterPath fin = s.jet ? roundedPolygon({{164, 48}, {196, 10}, {212, 10}, {206, 50}}, 3)
                             : roundedPolygon({{166, 48}, {190, 14}, {208, 14}, {206, 50}}, 4);
    fillOutlined(p, fin, paintwork(s.airliner ? s.trim : s.main, 10, 50), line, lw);

    // Fuselage.
    QPainterPath body;
    // The longer nose of this shape starts at x = 8. The propeller planes' fuselage starts at x =
    // 20 instead, leaving room for the spinner, whose tip is at 10.
    if (s.jet || s.airliner) {
        body.moveTo(8, cy + 4);
        body.cubicTo(12, cy - 10, 30, cy - 16, 56, cy - 16);
        body.lineTo(176, cy - 14);
        body.lineTo(214, cy - 24);
        body.lineTo(214, cy - 8);
        body.cubicTo(196, cy + 6, 166, cy + 14, 140, cy + 14);
        body.lineTo(52, cy + 16);
        body.cubicTo(24, cy + 16, 10, cy + 12, 8, cy + 4);
    } else {
        body.moveTo(20, cy);
        body.cubicTo(20, cy - 14, 40, cy - 16, 62, cy - 16);
        body.lineTo(172, cy - 10);
        body.lineTo(210, cy - 16);
        body.lineTo(210, cy - 4);
        body.cubicTo(184, cy + 6, 124, cy + 16, 62, cy + 16);
        body.cubicTo(36, cy + 16, 20, cy + 12, 20, cy);
    }
    body.closeSubpath();
    fillOutlined(p, body, paintwork(s.main, cy - 16, cy + 16), line, lw);

    p.save();
    // The trim band is drawn across the whole picture and cut to the fuselage, so it follows the
    // nose and tail curves for either shape.
    p.setClipPath(body);
    p.setPen(Qt::NoPen);
    p.setBrush(s.trim);
    if (s.airliner)
        p.drawRect(QRectF(0, cy + 2, 220, 5));
    else
        p.drawRect(QRectF(0, cy + 4, 220, 4));
    p.restore();

    // Windows.
    if (s.airliner) {
        p.setPen(QPen(QColor(40, 60, 100), 0.8));
        p.setBrush(QColor(70, 120, 190));
        // Gives 14 windows, the first at x = 52 and the last at 169, ending at 174.
        for (double x = 52; x < 170; x += 9)
            p.drawRoundedRect(QRectF(x, cy - 8, 5, 6), 2, 2);
        glass(p, roundedPolygon({{18, cy - 4}, {24, cy - 11}, {36, cy - 12}, {36, cy - 4}}, 2), line, 1.2);
    } else if (s.jet) {
        glass(p, roundedPolygon({{30, cy - 12}, {50, cy - 24}, {84, cy - 24}, {96, cy - 14}}, 6), line, 1.6);
    } else {
        // The canopy rises above the fuselage top at cy - 16, so it is drawn after the body and
        // without its clip; its lower edge overlaps the hull and leaves no gap.
        glass(p, roundedPolygon({{62, cy - 15}, {76, cy - 30}, {104, cy - 30}, {112, cy - 14}}, 7), line, 1.6);
    }

    // Near tail plane.
    fillOutlined(p, roundedPolygon({{178, cy - 8}, {210, cy - 10}, {214, cy - 4}, {186, cy}}, 3),
                 paintwork(s.main, cy - 10, cy), line, lw);

    // Wings in front.
    if (s.wings == 1) {
        fillOutlined(p, roundedPolygon({{82, cy + 4}, {136, cy + 2}, {116, cy + 40}, {98, cy + 42}}, 4),
                     paintwork(s.main, cy, cy + 42), line, lw);
        if (s.airliner || s.jet) {
            QPainterPath eng = roundedPolygon({{86, cy + 18}, {118, cy + 18}, {120, cy + 30}, {86, cy + 30}}, 6);
            fillOutlined(p, eng, paintwork(QColor(170, 175, 185), cy + 18, cy + 30), QColor(60, 60, 70), 1.6);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(40, 40, 45));
            p.drawEllipse(QPointF(88, cy + 24), 2.5, 5);
        }
    } else if (s.wings == 2) {
        // The struts come before the wings so that their ends, at 30 above and below the centre
        // line, disappear inside wings that span 26 to 34.
        p.setPen(QPen(QColor(90, 60, 30), 2));
        for (double x : {84.0, 128.0})
            p.drawLine(QPointF(x, cy - 30), QPointF(x + 4, cy + 30));
        fillOutlined(p, roundedPolygon({{50, cy - 34}, {150, cy - 34}, {152, cy - 26}, {54, cy - 26}}, 4),
                     paintwork(s.main, cy - 34, cy - 26), line, lw);
        fillOutlined(p, roundedPolygon({{56, cy + 26}, {152, cy + 26}, {150, cy + 34}, {60, cy + 34}}, 4),
                     paintwork(s.main, cy + 26, cy + 34), line, lw);
    } else {
        fillOutlined(p, roundedPolygon({{66, cy - 20}, {150, cy - 22}, {154, cy - 14}, {70, cy - 12}}, 4),
                     paintwork(s.trim, cy - 22, cy - 12), line, lw);
        p.setPen(QPen(line, 2));
        p.drawLine(QPointF(84, cy + 12), QPointF(104, cy - 14));
    }
    if (s.floats) {
        // The struts go first, and the float then covers their lower ends. Its underside is at y =
        // 106, just inside the picture's height of 110.
        p.setPen(QPen(line, 2));
        p.drawLine(QPointF(76, cy + 14), QPointF(80, cy + 40));
        p.drawLine(QPointF(130, cy + 12), QPointF(126, cy + 40));
        fillOutlined(p, roundedPolygon({{44, cy + 40}, {160, cy + 40}, {150, cy + 48}, {56, cy + 48}}, 5),
                     paintwork(QColor(240, 240, 240), cy + 40, cy + 48), line, lw);
    }
    if (s.jet) {
        p.setPen(Qt::NoPen);
        // The glow fades to full transparency at its radius of 6, the same as the circle drawn, so
        // no hard rim shows over the tail.
        QRadialGradient ex(QPointF(212, cy - 15), 6);
        ex.setColorAt(0.0, QColor(255, 220, 140, 200));
        ex.setColorAt(1.0, QColor(255, 120, 40, 0));
        p.setBrush(ex);
        p.drawEllipse(QPointF(212, cy - 15), 6, 6);
    }
    if (s.prop)
        propeller(p, QPointF(14, cy), 30);
    return img;
}

// Layers flame, fins, nozzle, hull, edge-on fin and portholes along a horizontal axis at half
// height. The index must be 0 to 3; besides choosing the row it also shapes the flame.
QImage drawRocket(int index, int /*count*/)
{
    struct RocketSpec { QColor body, trim, flame; int portholes; bool stripes; };
    static const RocketSpec specs[] = {
        {QColor(245, 245, 245), QColor(225, 30, 40), QColor(255, 150, 20), 1, false},
        {QColor(185, 195, 210), QColor(30, 90, 220), QColor(255, 120, 30), 2, false},
        {QColor(255, 210, 40), QColor(140, 50, 180), QColor(255, 90, 40), 1, true},
        {QColor(150, 220, 120), QColor(255, 120, 0), QColor(255, 180, 40), 3, false},
    };
    const RocketSpec& s = specs[index];
    QImage img = blankFrame(400, 160);
    QPainter p(&img);
    smooth(p);
    const QColor line(35, 35, 50);
    const double lw = 5;
    const double cy = 80;

    // Flame, behind everything.
    {
        QPainterPath outer;
        outer.moveTo(326, cy - 24);
        // The index pushes the curve's second control point outwards, from 14 for the first rocket
        // to 20 for the last, giving a fuller tail. The next curve applies the same amount below
        // the axis, which keeps the flame symmetrical.
        outer.cubicTo(350, cy - 26, 372, cy - 14 - index * 2, 398, cy);
        outer.cubicTo(372, cy + 14 + index * 2, 350, cy + 26, 326, cy + 24);
        outer.closeSubpath();
        // The radius of 70 around x = 330 ends at 400, just past the flame's tip at 398, so the
        // colour has almost vanished there. The row's own flame colour is reached at x = 379.
        QRadialGradient g(QPointF(330, cy), 70);
        g.setColorAt(0.0, QColor(255, 255, 230));
        g.setColorAt(0.35, QColor(255, 230, 90));
        g.setColorAt(0.7, s.flame);
        g.setColorAt(1.0, withAlpha(s.flame.darker(130), 0));
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawPath(outer);
        QPainterPath inner;
        inner.moveTo(326, cy - 12);
        inner.cubicTo(344, cy - 12, 356, cy - 6, 368, cy);
        inner.cubicTo(356, cy + 6, 344, cy + 12, 326, cy + 12);
        inner.closeSubpath();
        p.setBrush(QColor(255, 255, 235, 220));
        p.drawPath(inner);
    }

    // One gradient fixed to the rocket's axis, so that hull, trim and nozzle share a highlight at
    // about y = 63 and read as one round body. The fins reach far beyond its range of 50 to 110
    // and mostly take the flat dark end colours.
    auto cylinder = [&](const QColor& c) {
        QLinearGradient g(0, cy - 30, 0, cy + 30);
        g.setColorAt(0.0, c.darker(150));
        g.setColorAt(0.22, c.lighter(130));
        g.setColorAt(0.5, c);
        g.setColorAt(1.0, c.darker(170));
        return g;
    };

    // Upper and lower fins.
    const QPainterPath finUp = roundedPolygon({{244, cy - 26}, {300, cy - 70}, {332, cy - 70}, {318, cy - 26}}, 8);
    const QPainterPath finDown = roundedPolygon({{244, cy + 26}, {300, cy + 70}, {332, cy + 70}, {318, cy + 26}}, 8);
    // The fins go on before the hull, whose edge 28 from the axis hides their roots at 26.
    fillOutlined(p, finUp, cylinder(s.trim), line, lw);
    fillOutlined(p, finDown, cylinder(s.trim), line, lw);

    // Nozzle.
    fillOutlined(p, roundedPolygon({{306, cy - 18}, {332, cy - 26}, {332, cy + 26}, {306, cy + 18}}, 4),
                 cylinder(QColor(110, 110, 120)), line, lw);

    // Body with its nose cone.
    QPainterPath body;
    body.moveTo(312, cy - 28);
    body.lineTo(96, cy - 28);
    body.cubicTo(50, cy - 28, 18, cy - 12, 6, cy);
    body.cubicTo(18, cy + 12, 50, cy + 28, 96, cy + 28);
    body.lineTo(312, cy + 28);
    body.closeSubpath();
    // The hull is filled without an outline first. Trim painted over a finished outline would
    // cover the inner half of its line, so the outline waits until the clipped trim is done.
    p.setPen(Qt::NoPen);
    p.setBrush(cylinder(s.body));
    p.drawPath(body);
    p.save();
    p.setClipPath(body);
    p.setBrush(cylinder(s.trim));
    p.drawRect(QRectF(0, 0, 70, 160));          // nose
    p.drawRect(QRectF(100, 0, 14, 160));
    p.drawRect(QRectF(284, 0, 30, 160));
    if (s.stripes) {
        // Five slanted bars start at x = 130, 166, 202, 238 and 274, each 16 wide and leaning 14
        // to the right at the bottom. They use the trim brush set above, so the last one merges
        // into the rear band.
        for (double x = 130; x < 280; x += 36) {
            QPainterPath d;
            d.moveTo(x, cy - 30);
            d.lineTo(x + 16, cy - 30);
            d.lineTo(x + 30, cy + 30);
            d.lineTo(x + 14, cy + 30);
            d.closeSubpath();
            p.drawPath(d);
        }
    }
    p.setPen(QPen(QColor(0, 0, 0, 60), 2));
    for (double x : {70.0, 114.0, 284.0})
        p.drawLine(QPointF(x, 0), QPointF(x, 160));
    p.restore();
    p.setPen(QPen(line, lw, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(body);

    // Middle fin seen edge-on.
    fillOutlined(p, roundedPolygon({{262, cy - 5}, {336, cy - 5}, {336, cy + 5}, {262, cy + 5}}, 3),
                 s.trim.darker(120), line, 3);

    // Portholes.
    for (int i = 0; i < s.portholes; ++i) {
        // Centres are at x = 150, 198 and 246. The third reaches past the front of the edge-on fin
        // at 262, so the portholes are drawn after that fin.
        const QPointF c(150 + i * 48, cy);
        QRadialGradient ring(c - QPointF(4, 6), 22);
        ring.setColorAt(0.0, QColor(250, 250, 255));
        ring.setColorAt(1.0, QColor(120, 125, 140));
        p.setPen(QPen(line, 3.5));
        p.setBrush(ring);
        p.drawEllipse(c, 19, 19);
        QRadialGradient gl(c - QPointF(5, 6), 18);
        gl.setColorAt(0.0, QColor(190, 235, 255));
        gl.setColorAt(1.0, QColor(30, 80, 160));
        p.setPen(QPen(line, 2.5));
        p.setBrush(gl);
        p.drawEllipse(c, 12, 12);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 200));
        p.drawEllipse(c - QPointF(4, 5), 4, 3);
    }
    return img;
}

} // namespace assetgen
