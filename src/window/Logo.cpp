/*
 * Paints the logo in layers: gradient sky, hills, dots with their trails, the name if wanted, and
 * the outline last so that it covers the edges of the fills. MakeLogoPicture only supplies an
 * image and a painter to PaintLogo, which does all the drawing. Positions are fractions of the box
 * inside the margin, so the picture keeps its arrangement at other sizes.
 */
#include "window/Logo.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

QImage MakeLogoPicture(int width, int height)
{
    QImage img(width, height, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels; the fill also leaves the corners outside the rounded
    // frame transparent.
    img.fill(Qt::transparent);
    QPainter p(&img);
    PaintLogo(p, width, height, true);
    return img;
}

void PaintLogo(QPainter& p, double width, double height, bool withName)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // 1 at the panel's logo size.
    const double scale = std::min(width, height) / 161.0;

    // The outline's pen is 2 * scale wide and centred on the box's edge, so half of it lies
    // outside; the margin keeps that half in the picture.
    const double margin = 2 * scale;
    const QRectF box(margin, margin, width - 2 * margin, height - 2 * margin);
    QPainterPath frame;
    frame.addRoundedRect(box, height * 0.12, height * 0.12);
    QLinearGradient sky(box.topLeft(), box.bottomLeft());
    sky.setColorAt(0.0, QColor(40, 70, 150));
    sky.setColorAt(0.65, QColor(120, 170, 225));
    sky.setColorAt(1.0, QColor(200, 225, 245));
    p.fillPath(frame, sky);

    // Rolling hills along the bottom.
    QPainterPath hills;
    hills.moveTo(box.left(), box.bottom());
    hills.cubicTo(box.left() + width * 0.25, box.bottom() - height * 0.35, box.left() + width * 0.55,
                  box.bottom() - height * 0.05, box.right(), box.bottom() - height * 0.3);
    hills.lineTo(box.right(), box.bottom());
    hills.closeSubpath();
    p.fillPath(hills.intersected(frame), QColor(80, 150, 90));

    // Three stimuli drifting to the left, each with a short motion trail.
    struct Dot {
        double x, y, r;
        QColor c;
    };
    const Dot dots[] = {{0.30, 0.30, 0.08, QColor(250, 200, 40)},
                        {0.62, 0.50, 0.065, QColor(235, 90, 80)},
                        {0.82, 0.26, 0.05, QColor(250, 250, 250)}};
    QPainterPathStroker stroker;
    stroker.setCapStyle(Qt::RoundCap);
    for (const Dot& d : dots) {
        const QPointF c(box.left() + d.x * box.width(), box.top() + d.y * box.height());
        const double r = d.r * box.width();
        for (int i = 1; i <= 3; ++i) {
            QColor trail = d.c;
            // Alpha falls with the distance from the dot: 100, 60, 20.
            trail.setAlpha(140 - 40 * i);
            QPainterPath line;
            // For i = 1 the dash runs from 1.6 r to 2.1 r right of the centre and 0.3 r above it;
            // the second is level, the third 0.3 r below.
            line.moveTo(c.x() + r * (0.9 + 0.7 * i), c.y() - r * 0.3 * (2 - i));
            line.lineTo(c.x() + r * (1.4 + 0.7 * i), c.y() - r * 0.3 * (2 - i));
            stroker.setWidth(r * 0.35);
            p.fillPath(stroker.createStroke(line).intersected(frame), trail);
        }
        p.setPen(QPen(QColor(30, 40, 80), 1.5 * scale));
        p.setBrush(d.c);
        p.drawEllipse(c, r, r);
    }

    if (withName) {
        QFont f(QStringLiteral("DejaVu Serif"));
        f.setBold(true);
        // A height of 161 gives 40 pixels; a height of 20 would give 5 and is raised to 8.
        f.setPixelSize(qMax(8, int(height) / 4));
        p.setFont(f);
        p.setPen(QColor(255, 255, 255));
        p.drawText(QRectF(box.left(), box.top() + box.height() * 0.58, box.width() * 0.95, box.height() * 0.4),
                   Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("Siravel 4"));
    }

    p.setPen(QPen(QColor(20, 30, 90), 2 * scale));
    p.setBrush(Qt::NoBrush);
    p.drawPath(frame);
    p.restore();
}
