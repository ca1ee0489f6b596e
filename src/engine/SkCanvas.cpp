#include "engine/SkCanvas.h"

#include "engine/FrameCompositor.h"
#include "engine/SkFont.h"
#include "engine/SkPaint.h"

#include <QGlyphRun>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QTextLayout>

#include <cmath>

namespace {

// Rectangle edges widened to double, so Qt's left + width lands exactly on
// the float right edge and neighbouring rectangles share their edge.
QRectF toQRectF(const TRectF& r)
{
    const double left = r.Left;
    const double top = r.Top;
    return {left, top, double(r.Right) - left, double(r.Bottom) - top};
}

// The glyphs of the text last drawn and the pen last drawn with, kept across
// canvases (one may be made for every frame) so that drawing the same text
// again sets no font and makes no pen: both would allocate in the painter.
// Glyph runs carry their own font. Main thread only, like all painting;
// never destroyed, so it outlives the application's fonts.
struct TextInk {
    QString text;
    QFont font;
    bool valid = false;
    QList<QGlyphRun> runs;
    double ascent = 0;  // top of the laid-out line to its baseline, pixels
    QPen pen{QColor(Qt::black)};
};

TextInk& textInk()
{
    static TextInk* const ink = new TextInk;
    return *ink;
}

// The compositor of the canvas in use, kept across canvases so that its
// list of operations is allocated once. Main thread only; never destroyed.
FrameCompositor& compositor()
{
    static FrameCompositor* const c = new FrameCompositor;
    return *c;
}

// Coordinates this far out are left to the painter.
constexpr double kDirectLimit = 1 << 28;

// The pixels the painter draws into, when they are an image in memory that
// the canvas may write itself: the raster engine, no clipping, no scaling,
// whole-pixel placement, plain blending. `clip` becomes the part of the
// image the painter may touch, `origin` the image pixel of canvas (0, 0).
QImage* directTarget(QPainter& painter, QRect& clip, QPoint& origin)
{
    QPaintEngine* engine = painter.paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster || painter.hasClipping() ||
        painter.opacity() != 1.0 || painter.compositionMode() != QPainter::CompositionMode_SourceOver)
        return nullptr;
    QPaintDevice* pixels = engine->paintDevice();
    const QPaintDevice* device = painter.device();
    if (!pixels || !device || pixels->devType() != QInternal::Image)
        return nullptr;
    auto* image = static_cast<QImage*>(pixels);
    if (image->format() != QImage::Format_ARGB32_Premultiplied && image->format() != QImage::Format_RGB32)
        return nullptr;
    // A widget is painted into its window's pixels at an offset, inside the
    // region being repainted.
    const QTransform t = painter.deviceTransform();
    if (t.type() > QTransform::TxTranslate || t.dx() != std::floor(t.dx()) || t.dy() != std::floor(t.dy()) ||
        std::abs(t.dx()) > kDirectLimit || std::abs(t.dy()) > kDirectLimit)
        return nullptr;
    origin = QPoint(int(t.dx()), int(t.dy()));
    clip = image->rect() & QRect(origin, QSize(device->width(), device->height()));
    const QRegion system = engine->systemClip();
    if (!system.isEmpty()) {
        if (system.rectCount() != 1)
            return nullptr;
        clip &= system.boundingRect();
    }
    return image;
}

}  // namespace

SkCanvas::SkCanvas(QPainter& painter) : m_painter(painter)
{
    m_painter.setRenderHint(QPainter::SmoothPixmapTransform, m_smooth);
    m_painter.setRenderHint(QPainter::Antialiasing, false);
    m_painter.setRenderHint(QPainter::TextAntialiasing, true);
    QRect clip;
    QPoint origin;
    if (QImage* target = directTarget(m_painter, clip, origin)) {
        compositor().Begin(*target, clip, origin);
        m_direct = true;
        m_opaqueOnly = target->format() == QImage::Format_RGB32;
    }
}

SkCanvas::~SkCanvas()
{
    flush();
}

void SkCanvas::flush()
{
    if (m_direct)
        compositor().Flush();
}

void SkCanvas::setSmooth(bool smooth)
{
    if (smooth == m_smooth)
        return;
    m_smooth = smooth;
    m_painter.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
}

template <typename Draw>
void SkCanvas::drawOpaqueAware(const SkImage& image, Draw&& draw)
{
    // Over an opaque picture there is nothing to blend: its pixels replace
    // the canvas's, which the painter does as a plain copy.
    if (!image.isOpaque()) {
        draw();
        return;
    }
    const QPainter::CompositionMode mode = m_painter.compositionMode();
    m_painter.setCompositionMode(QPainter::CompositionMode_Source);
    draw();
    m_painter.setCompositionMode(mode);
}

void SkCanvas::Clear(TAlphaColor color)
{
    const QPaintDevice* device = m_painter.device();
    if (!device)
        return;
    if (m_direct && (!m_opaqueOnly || qAlpha(color) == 255)) {
        compositor().Fill(QRect(0, 0, device->width(), device->height()), qPremultiply(color));
        return;
    }
    flush();
    const QPainter::CompositionMode mode = m_painter.compositionMode();
    m_painter.setCompositionMode(QPainter::CompositionMode_Source);
    m_painter.fillRect(QRect(0, 0, device->width(), device->height()), QColor::fromRgba(color));
    m_painter.setCompositionMode(mode);
}

void SkCanvas::DrawImageRect(const SkImage& image, const TRectF& dest)
{
    // Written so that NaN edges also draw nothing.
    if (!(dest.Right > dest.Left) || !(dest.Bottom > dest.Top))
        return;
    const QRectF target = toQRectF(dest);
    const QImage& level = image.levelFor(target.width(), target.height());
    // Edges on whole pixels, halves rounded up everywhere (QPainter itself
    // rounds them away from zero), so two pictures sharing an edge share it
    // on the pixel grid too, also left of x = 0.
    const double left = std::floor(target.left() + 0.5);
    const double top = std::floor(target.top() + 0.5);
    if (std::floor(target.right() + 0.5) - left == level.width() &&
        std::floor(target.bottom() + 0.5) - top == level.height()) {
        // Drawn at its own size: nothing to filter, so the painter blends the
        // picture straight. Float rounding of the edges does not count as a
        // stretch.
        if (m_direct && level.format() == QImage::Format_ARGB32_Premultiplied && std::abs(left) < kDirectLimit &&
            std::abs(top) < kDirectLimit) {
            if (image.isOpaque())
                compositor().Copy(level, int(left), int(top));
            else
                compositor().Blend(level, int(left), int(top));
            return;
        }
        flush();
        setSmooth(false);
        drawOpaqueAware(image, [&] { m_painter.drawImage(QPointF(left, top), level); });
        return;
    }
    flush();
    setSmooth(true);
    drawOpaqueAware(image, [&] { m_painter.drawImage(target, level); });
}

void SkCanvas::DrawRect(const TRectF& rect, const SkPaint& paint)
{
    if (!(rect.Right > rect.Left) || !(rect.Bottom > rect.Top))
        return;
    flush();
    m_painter.fillRect(toQRectF(rect), QColor::fromRgba(paint.GetColor()));
}

void SkCanvas::DrawSimpleText(const QString& text, float x, float y, const SkFont& font,
                              const SkPaint& paint)
{
    if (text.isEmpty())
        return;
    flush();
    TextInk& ink = textInk();
    if (!ink.valid || ink.text != text || ink.font != font.Font()) {
        QTextLayout layout(text, font.Font());
        layout.beginLayout();
        const QTextLine line = layout.createLine();
        layout.endLayout();
        ink.runs = layout.glyphRuns();
        ink.ascent = line.ascent();
        ink.text = text;
        ink.font = font.Font();
        ink.valid = true;
    }
    const QColor color = QColor::fromRgba(paint.GetColor());
    if (ink.pen.color() != color)
        ink.pen = QPen(color);
    m_painter.setPen(ink.pen);
    // A laid-out line is placed by its top.
    for (const QGlyphRun& run : ink.runs)
        m_painter.drawGlyphRun(QPointF(x, double(y) - ink.ascent), run);
}
