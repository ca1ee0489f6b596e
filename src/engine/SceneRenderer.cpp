#include "engine/SceneRenderer.h"

#include "engine/ICanvasSize.h"
#include "engine/ISkCanvas.h"
#include "engine/IStopwatch.h"
#include "engine/SpriteTypeTable.h"
#include "engine/StimulusEngine.h"

#include <cmath>

namespace {

// Largest scaled background kept, in pixels per side and in total; larger
// tiles are drawn straight from the picture.
constexpr int kMaxCachedSide = 16384;
constexpr int64_t kMaxCachedPixels = int64_t(32) * 1024 * 1024;

constexpr double kAlertnessScale = 1.5;
constexpr double kSubstituteSize = 100;

// The entry `index` of `list`, or nullptr when it is out of range or empty.
const SkImage* frameAt(const ImageList& list, int32_t index)
{
    if (index < 0 || static_cast<size_t>(index) >= list.size())
        return nullptr;
    return list[static_cast<size_t>(index)].get();
}

// `image` with its top-left corner at (x, y), its size times `scale`.
void drawScaled(ISkCanvas& canvas, const SkImage& image, double x, double y, double scale)
{
    canvas.DrawImageRect(image, TRectF::Create(x, y, x + image.width() * scale, y + image.height() * scale));
}

const ImageList* alertnessList(const FrameLists& frames, int32_t mode)
{
    switch (mode) {
    case 1: return &frames.AlertnessSternFrames;
    case 2: return &frames.AlertnessDracheFrames;
    case 3: return &frames.AlertnessSmileyFrames;
    default: return nullptr;
    }
}

}  // namespace

SceneRenderer::SceneRenderer() : FTimeFont(QStringLiteral("DejaVu Sans"), 24)
{
    FTimePaint.SetColor(TAlphaColors::Black);
}

void SceneRenderer::SkPaintBox1Draw(ISkCanvas& ACanvas, const StimulusEngine& engine, bool checkboxZeit)
{
    ACanvas.Clear(TAlphaColors::White);
    if (!engine.IsRunning)
        return;

    const ICanvasSize& size = *engine.Seams().Canvas;
    const int clientWidth = size.ClientWidth();
    const int clientHeight = size.ClientHeight();
    const FrameLists& frames = engine.Frames;

    // Background.
    const int32_t bgIndex = engine.CurrentBackgroundIndex;
    if (bgIndex >= 0 && static_cast<size_t>(bgIndex) < frames.BackgroundImages.size()) {
        if (const ISkImage& bg = frames.BackgroundImages[static_cast<size_t>(bgIndex)])
            DrawBackground(ACanvas, bg, engine.BackOffset, clientWidth, clientHeight);
    } else {
        ACanvas.Clear(TAlphaColors::White);
    }

    // Stimuli, in list order.
    for (const auto& sprite : engine.ActiveSprites) {
        const ImageList* list = SpriteTypeTable::DrawList(frames, engine.CurrentSpriteType, engine.MoveDirection,
                                                          sprite->ColorVariant);
        if (!list)
            break;  // a kind outside the table draws no stimuli
        if (const SkImage* frame = frameAt(*list, sprite->FrameIndex))
            drawScaled(ACanvas, *frame, sprite->X, sprite->Y, sprite->Scale);
    }

    // Pursuit target, over the stimuli; not while it waits to re-enter.
    if (const TSpriteObj* target = engine.VerfolgerObj.get(); target && engine.FVerfolgerRespawnTimer <= 0) {
        if (const SkImage* frame = frameAt(frames.VerfolgerFrames, target->FrameIndex))
            drawScaled(ACanvas, *frame, target->X, target->Y, target->Scale);
    }

    // Alertness figure, or a red square where its picture is missing.
    const TAlertnessState& alert = engine.AlertnessVars;
    if (alert.ActiveMode > 0 && alert.IsVisible) {
        const ImageList* list = alertnessList(frames, alert.ActiveMode);
        if (const SkImage* frame = list ? frameAt(*list, alert.FrameIndex) : nullptr) {
            drawScaled(ACanvas, *frame, alert.X, alert.Y, kAlertnessScale);
        } else {
            FTimePaint.SetColor(TAlphaColors::Red);
            FTimePaint.SetStyle(TSkPaintStyle::Fill);
            ACanvas.DrawRect(TRectF::Create(alert.X, alert.Y, alert.X + kSubstituteSize, alert.Y + kSubstituteSize),
                             FTimePaint);
        }
    }

    if (checkboxZeit)
        DrawTimeOverlay(ACanvas, engine, clientWidth);
}

void SceneRenderer::DrawBackground(ISkCanvas& canvas, const ISkImage& bgImage, double backOffset,
                                   int clientWidth, int clientHeight)
{
    // The picture scaled to the full canvas height, aspect kept.
    const float tileWidth = bgImage->height() > 0
                                ? static_cast<float>(double(bgImage->width()) / bgImage->height() * clientHeight)
                                : static_cast<float>(clientWidth);
    if (!(tileWidth > 0) || !std::isfinite(tileWidth))
        return;

    const SkImage& tile = ScaledBackground(bgImage, tileWidth, clientHeight);
    float xPos = static_cast<float>(-backOffset);
    while (xPos < clientWidth) {
        const float next = xPos + tileWidth;
        // Each tile's left edge is the previous tile's right edge. A left edge
        // so far out that adding the width no longer moves it ends the row.
        if (!(next > xPos))
            break;
        if (next > 0)
            canvas.DrawImageRect(tile, TRectF{xPos, 0, next, static_cast<float>(clientHeight)});
        xPos = next;
    }
}

const SkImage& SceneRenderer::ScaledBackground(const ISkImage& bgImage, float tileWidth, int clientHeight)
{
    const double roundedWidth = std::round(double(tileWidth));
    if (clientHeight <= 0 || clientHeight > kMaxCachedSide || roundedWidth < 1 || roundedWidth > kMaxCachedSide ||
        static_cast<int64_t>(roundedWidth) * clientHeight > kMaxCachedPixels)
        return *bgImage;
    const int width = static_cast<int>(roundedWidth);

    ScaledBackgroundCache& c = m_background;
    if (!c.scaled || c.width != width || c.height != clientHeight || c.source.lock() != bgImage) {
        c.scaled = SkImage::Make(
            bgImage->image().scaled(width, clientHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        c.source = bgImage;
        c.width = width;
        c.height = clientHeight;
    }
    return c.scaled ? *c.scaled : *bgImage;
}

void SceneRenderer::DrawTimeOverlay(ISkCanvas& canvas, const StimulusEngine& engine, int clientWidth)
{
    int64_t elapsedMS = engine.Seams().Stopwatch->ElapsedMilliseconds() - engine.FSessionStartTick;
    if (elapsedMS < 0)
        elapsedMS = 0;
    const int64_t elapsedSec = (elapsedMS / 1000) % 60;
    const int64_t elapsedMin = elapsedMS / 60000;  // not reduced: 100 minutes show as 100:00

    // Built at most once a second. The minutes are part of the key as well, so
    // a text left from another minute (an earlier run, or the overlay switched
    // off for a while) is never shown again at the same second.
    if (elapsedSec != FLastElapsedSec || elapsedMin != FLastElapsedMin || FLastTimeStr.isEmpty()) {
        FLastTimeStr = QString::asprintf("%.2lld:%.2lld", static_cast<long long>(elapsedMin),
                                         static_cast<long long>(elapsedSec));
        FLastElapsedSec = elapsedSec;
        FLastElapsedMin = elapsedMin;
    }

    const double textW = FTimeFont.MeasureText(FLastTimeStr);
    const double tx = engine.MoveDirection == -1 ? 20.0 : clientWidth - textW - 20.0;

    FTimePaint.SetStyle(TSkPaintStyle::Fill);
    FTimePaint.SetColor(TAlphaColors::White);
    canvas.DrawRect(TRectF::Create(tx - 5, 15, tx + textW + 5, 49), FTimePaint);

    FTimePaint.SetColor(TAlphaColors::Black);
    canvas.DrawSimpleText(FLastTimeStr, static_cast<float>(tx), 40.0f, FTimeFont, FTimePaint);
}
