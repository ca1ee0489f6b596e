#include "engine/SceneRenderer.h"

#include "engine/IBackgrounds.h"
#include "engine/ICanvasSize.h"
#include "engine/ISkCanvas.h"
#include "engine/IStopwatch.h"
#include "engine/SpriteTypeTable.h"
#include "engine/StimulusEngine.h"

#include <cmath>

namespace {

constexpr double kAlertnessScale = 1.5;
constexpr double kSubstituteSize = 100;

// The entry `index` of `list`, or nullptr when it is out of range or holds
// no picture.
const ISkImage* frameAt(const ImageList& list, int32_t index)
{
    if (index < 0 || static_cast<size_t>(index) >= list.size() || !list[static_cast<size_t>(index)])
        return nullptr;
    return &list[static_cast<size_t>(index)];
}

// A coordinate as the canvas receives it (single precision), on the nearest
// whole pixel, halves up.
double wholePixel(double v)
{
    return std::floor(double(static_cast<float>(v)) + 0.5);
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
    m_frames.Sweep();
    if (!engine.IsRunning) {
        ACanvas.Clear(TAlphaColors::White);
        return;
    }

    const ICanvasSize& size = *engine.Seams().Canvas;
    const int clientWidth = size.ClientWidth();
    const int clientHeight = size.ClientHeight();
    const FrameLists& frames = engine.Frames;

    // Background, over white unless opaque tiles cover every pixel.
    const BackgroundRow row =
        PlanBackground(engine.Backgrounds(), engine.CurrentBackgroundIndex, clientWidth, clientHeight);
    const bool covered = row.blit && row.tile->isOpaque() && clientHeight > 0 &&
                         ForEachTile(row, engine.BackOffset, clientWidth, [](float, float) {});
    if (!covered)
        ACanvas.Clear(TAlphaColors::White);
    if (row.tile)
        DrawBackground(ACanvas, row, engine.BackOffset, clientWidth, clientHeight);

    // Stimuli, in list order.
    for (const auto& sprite : engine.ActiveSprites) {
        const ImageList* list = SpriteTypeTable::DrawList(frames, engine.CurrentSpriteType, engine.MoveDirection,
                                                          sprite->ColorVariant);
        if (!list)
            break;  // a kind outside the table draws no stimuli
        if (const ISkImage* frame = frameAt(*list, sprite->FrameIndex))
            DrawFrame(ACanvas, *frame, sprite->X, sprite->Y, sprite->Scale);
    }

    // Pursuit target, over the stimuli; not while it waits to re-enter.
    if (const TSpriteObj* target = engine.VerfolgerObj.get(); target && engine.FVerfolgerRespawnTimer <= 0) {
        if (const ISkImage* frame = frameAt(frames.VerfolgerFrames, target->FrameIndex))
            DrawFrame(ACanvas, *frame, target->X, target->Y, target->Scale);
    }

    // Alertness figure, or a red square where its picture is missing.
    const TAlertnessState& alert = engine.AlertnessVars;
    if (alert.ActiveMode > 0 && alert.IsVisible) {
        const ImageList* list = alertnessList(frames, alert.ActiveMode);
        if (const ISkImage* frame = list ? frameAt(*list, alert.FrameIndex) : nullptr) {
            DrawFrame(ACanvas, *frame, alert.X, alert.Y, kAlertnessScale);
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

bool SceneRenderer::PrepareKind(const FrameLists& frames, int kind, int moveDirection, int count)
{
    const double scale = SpriteTypeTable::Row(kind).Scale;
    const int colours = SpriteTypeTable::HasColorVariants(kind) ? 3 : 1;
    int made = 0;
    for (int colour = 0; colour < colours; ++colour) {
        const ImageList* list = SpriteTypeTable::DrawList(frames, kind, moveDirection, colour);
        if (!list)
            return made == 0;
        for (const ISkImage& frame : *list) {
            if (!frame)
                continue;
            const double drawnW = frame->width() * scale;
            const double drawnH = frame->height() * scale;
            if (m_frames.Find(*frame, drawnW, drawnH))
                continue;
            if (made == count)
                return false;
            m_frames.Get(frame, drawnW, drawnH);  // none when no copy can be made: drawn stretched then
            ++made;
        }
    }
    return made == 0;
}

void SceneRenderer::DrawFrame(ISkCanvas& canvas, const ISkImage& frame, double x, double y, double scale)
{
    const double drawnW = frame->width() * scale;
    const double drawnH = frame->height() * scale;
    if (const SkImage* prepared = m_frames.Get(frame, drawnW, drawnH)) {
        // Drawn at its own size (or a level's): the canvas copies it unfiltered.
        const double left = wholePixel(x);
        const double top = wholePixel(y);
        canvas.DrawImageRect(*prepared,
                             TRectF::Create(left, top, left + double(PreparedFrames::RoundedSide(drawnW)),
                                            top + double(PreparedFrames::RoundedSide(drawnH))));
        return;
    }
    // No copy (a size under a pixel, or too large to keep): stretched.
    canvas.DrawImageRect(*frame, TRectF::Create(x, y, x + drawnW, y + drawnH));
}

SceneRenderer::BackgroundRow SceneRenderer::PlanBackground(IBackgrounds& backgrounds, int index, int clientWidth,
                                                           int clientHeight)
{
    // The picture scaled to the full canvas height, aspect kept; its size
    // comes from the slot, the pixels only once the tile size is known. A
    // picture found broken while it is made turns into the substitute, whose
    // size then gives the row.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const QSize size = backgrounds.PictureSize(index);
        if (!size.isValid())
            return {};
        BackgroundRow row;
        row.tileWidth = IBackgrounds::TileWidth(size, clientWidth, clientHeight);
        if (!(row.tileWidth > 0) || !std::isfinite(row.tileWidth))
            return {};
        const QSize tile = IBackgrounds::TileSize(row.tileWidth, clientHeight);
        row.picture = backgrounds.Drawn(index, tile.isValid() ? tile : size);
        if (backgrounds.PictureSize(index) != size)
            continue;
        if (!row.picture)
            return {};
        if (!tile.isValid()) {
            row.tile = row.picture.get();  // drawn straight from the picture, stretched
            return row;
        }
        row.tile = &ScaledBackground(row.picture, tile.width(), tile.height());
        row.blit = row.tile->width() == tile.width() && row.tile->height() == tile.height();
        return row;
    }
    return {};
}

template <typename DrawTile>
bool SceneRenderer::ForEachTile(const BackgroundRow& row, double backOffset, int clientWidth, DrawTile&& drawTile)
{
    float xPos = static_cast<float>(-backOffset);
    // Whole-pixel tiles start at the rounded left edge.
    const bool startsAtEdge = row.blit ? std::floor(double(xPos) + 0.5) <= 0 : xPos <= 0;
    while (xPos < clientWidth) {
        const float next = xPos + row.tileWidth;
        // Each tile's left edge is the previous tile's right edge. A left edge
        // so far out that adding the width no longer moves it ends the row.
        if (!(next > xPos))
            return false;
        if (next > 0)
            drawTile(xPos, next);
        xPos = next;
    }
    return startsAtEdge;
}

void SceneRenderer::DrawBackground(ISkCanvas& canvas, const BackgroundRow& row, double backOffset,
                                   int clientWidth, int clientHeight)
{
    const float bottom = static_cast<float>(clientHeight);
    if (!row.blit) {
        ForEachTile(row, backOffset, clientWidth,
                    [&](float xPos, float next) { canvas.DrawImageRect(*row.tile, TRectF{xPos, 0, next, bottom}); });
        return;
    }
    // On whole pixels at the tile's own size; the tile is at least as wide as
    // the distance between two rounded left edges, and the next tile covers
    // its last column where it is wider.
    const double width = row.tile->width();
    ForEachTile(row, backOffset, clientWidth, [&](float xPos, float) {
        const double left = std::floor(double(xPos) + 0.5);
        canvas.DrawImageRect(*row.tile, TRectF::Create(left, 0, left + width, bottom));
    });
}

const SkImage& SceneRenderer::ScaledBackground(const ISkImage& bgImage, int width, int clientHeight)
{
    if (width == bgImage->width() && clientHeight == bgImage->height())
        return *bgImage;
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
