#pragma once

#include "engine/FrameLists.h"
#include "engine/PreparedFrames.h"
#include "engine/SkFont.h"
#include "engine/SkImage.h"
#include "engine/SkPaint.h"

#include <QString>

#include <cstdint>
#include <memory>

class IBackgrounds;
class ISkCanvas;
class StimulusEngine;
class TSpriteObj;

// Draws the scene: white outside a run; during a run the tiled background,
// the stimuli, the pursuit target, the alertness figure and the elapsed-time
// overlay, each over the one before. Reads the engine's state only; what it
// keeps between calls is its own: the time-text cache, a copy of the current
// background scaled to the canvas height, and every frame picture resampled
// once to the size it is drawn at. Pictures are drawn with their top-left
// corner on the nearest whole pixel (halves up), so no frame is filtered
// while drawing. Canvas pixels, stopwatch milliseconds. Made once at
// start-up (needs a QGuiApplication for its font).
class SceneRenderer {
public:
    SceneRenderer();

    // One complete picture of the scene into `ACanvas`, whose size is the
    // engine's canvas size. `checkboxZeit`: the time overlay is switched on.
    void SkPaintBox1Draw(ISkCanvas& ACanvas, const StimulusEngine& engine, bool checkboxZeit);

    // The time text last built ("00:00" at first) and the seconds within the
    // minute it was built from (-1 at first); kept across runs.
    const QString& LastTimeStr() const { return FLastTimeStr; }
    int64_t LastElapsedSec() const { return FLastElapsedSec; }

    const SkFont& TimeFont() const { return FTimeFont; }

    // The frame pictures as prepared for drawing.
    const PreparedFrames& Prepared() const { return m_frames; }

    // Makes ahead of time at most `count` of the copies that stimuli of
    // `kind` moving in `moveDirection` are drawn from, in every colour, so
    // that a switch to the kind finds them; between frames. True when none
    // was missing (nothing made).
    bool PrepareKind(const FrameLists& frames, int kind, int moveDirection, int count);

private:
    // The background row of one call: the tile drawn, its width on the
    // canvas, and whether it is drawn at its own size on whole pixels.
    struct BackgroundRow {
        ISkImage picture;  // keeps the slot's picture alive while it is drawn
        const SkImage* tile = nullptr;
        float tileWidth = 0;
        bool blit = false;
    };
    // The row of slot `index`; no tile when it is out of range or holds no picture.
    BackgroundRow PlanBackground(IBackgrounds& backgrounds, int index, int clientWidth, int clientHeight);
    // Calls `drawTile(xPos, next)` for every tile of the row that reaches
    // into the canvas; true when the tiles cover every column.
    template <typename DrawTile>
    static bool ForEachTile(const BackgroundRow& row, double backOffset, int clientWidth, DrawTile&& drawTile);
    void DrawBackground(ISkCanvas& canvas, const BackgroundRow& row, double backOffset, int clientWidth,
                        int clientHeight);
    const SkImage& ScaledBackground(const ISkImage& bgImage, int width, int clientHeight);
    // `frame` with its top-left corner at (x, y), its size times `scale`.
    void DrawFrame(ISkCanvas& canvas, const ISkImage& frame, double x, double y, double scale);
    void DrawTimeOverlay(ISkCanvas& canvas, const StimulusEngine& engine, int clientWidth);

    SkFont FTimeFont;
    SkPaint FTimePaint;
    QString FLastTimeStr = QStringLiteral("00:00");
    int64_t FLastElapsedSec = -1;
    int64_t FLastElapsedMin = 0;  // minutes of FLastTimeStr

    // The background picture scaled once to the tile size (rounded up, so
    // tiles placed on whole pixels never leave a gap); rebuilt when the
    // picture or the tile size changes. A picture that comes at the tile
    // size already is drawn as it is.
    struct ScaledBackgroundCache {
        std::weak_ptr<const SkImage> source;
        int width = 0;
        int height = 0;
        ISkImage scaled;
    };
    ScaledBackgroundCache m_background;
    PreparedFrames m_frames;
};
