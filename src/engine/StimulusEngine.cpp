#include "engine/StimulusEngine.h"

#include "engine/IBackgrounds.h"
#include "engine/ICanvasSize.h"
#include "engine/ICursor.h"
#include "engine/IEngineHooks.h"
#include "engine/ILiveSettings.h"
#include "engine/IRandom.h"
#include "engine/IStopwatch.h"
#include "engine/SpriteTypeTable.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kSpritePxPerSpeedStep = 40.0;      // px/s per speed setting
constexpr double kBackgroundPxPerSpeedStep = 20.0;  // px/s per speed setting
constexpr double kMaxDeltaTime = 0.1;               // s; longer pauses advance the scene by this much
constexpr double kCursorIdleLimit = 3.0;            // s of update time before the cursor hides
constexpr int32_t kCreationSpread = 100;            // speed spread 0..99 px/s at creation and re-entry
constexpr int32_t kRecalcSpread = 50;               // speed spread 0..49 px/s after a change of setting
constexpr int32_t kTopMargin = 50;                  // smallest start height, px
constexpr int32_t kSpriteHeightReserve = 100;       // start heights 50 .. height-51
constexpr int32_t kVerfolgerHeightReserve = 150;    // pursuit target: 50 .. height-101
constexpr double kVerfolgerScale = 1.5;
constexpr double kVerfolgerStartOutside = 200.0;    // px outside the edge it moves in from
constexpr double kVerfolgerExitMargin = 150.0;      // px
constexpr double kVerfolgerAnimDelay = 0.08;        // s per frame
constexpr double kVerfolgerRespawnPause = 4.0;      // s of update time

// A whole number 0..n-1; 0 without drawing when the range is empty (a canvas
// lower than the margins), so start heights fall back to the top margin.
int32_t drawBelow(IRandom& rng, int32_t n)
{
    return n > 0 ? rng.Random(n) : 0;
}

// Colour variant of kinds 1 and 3: half base colours, a quarter each variant.
int32_t drawColor(IRandom& rng)
{
    switch (rng.Random(4)) {
    case 2:
        return 1;
    case 3:
        return 2;
    default:
        return 0;
    }
}

// The background list as it is: every picture decoded, drawn from its own size.
class ListBackgrounds : public IBackgrounds {
public:
    explicit ListBackgrounds(const ImageList& list) : m_list(list) {}
    int Count() const override { return static_cast<int>(m_list.size()); }
    QSize PictureSize(int index) const override
    {
        const ISkImage* image = at(index);
        return image ? QSize((*image)->width(), (*image)->height()) : QSize();
    }
    ISkImage Drawn(int index, QSize) override
    {
        const ISkImage* image = at(index);
        return image ? *image : nullptr;
    }

private:
    const ISkImage* at(int index) const
    {
        if (index < 0 || index >= Count() || !m_list[static_cast<size_t>(index)])
            return nullptr;
        return &m_list[static_cast<size_t>(index)];
    }
    const ImageList& m_list;
};

}  // namespace

StimulusEngine::StimulusEngine(const EngineSeams& seams)
    : m_seams(seams), m_listBackgrounds(std::make_unique<ListBackgrounds>(Frames.BackgroundImages))
{
}

IBackgrounds& StimulusEngine::Backgrounds() const
{
    return BackgroundSource ? *BackgroundSource : *m_listBackgrounds;
}

StimulusEngine::~StimulusEngine() = default;

int32_t StimulusEngine::GetMaxFramesForCurrentSprite() const
{
    return SpriteTypeTable::FrameCount(Frames, CurrentSpriteType);
}

std::unique_ptr<TSpriteObj> StimulusEngine::CreateOneSprite()
{
    IRandom& rng = *m_seams.Rng;
    const double scale = SpriteTypeTable::Row(CurrentSpriteType).Scale;
    const double basePxSpeed = BaseSpeedFactor * kSpritePxPerSpeedStep;

    double speed = basePxSpeed;
    if (m_seams.Settings->SameSpeedIndex() != 0)
        speed = rng.Random(kCreationSpread) + basePxSpeed;

    int32_t color = 0;
    if (SpriteTypeTable::HasColorVariants(CurrentSpriteType))
        color = drawColor(rng);

    const int32_t x = drawBelow(rng, m_seams.Canvas->ClientWidth());
    const int32_t y = drawBelow(rng, m_seams.Canvas->ClientHeight() - kSpriteHeightReserve) + kTopMargin;

    auto sprite = std::make_unique<TSpriteObj>(x, y, speed, scale, color);
    sprite->FrameIndex = rng.Random(GetMaxFramesForCurrentSprite());
    return sprite;
}

void StimulusEngine::SpawnSprites()
{
    ActiveSprites.clear();
    const int count = m_seams.Settings->NumberOfSprites();
    for (int i = 0; i < count; ++i)
        ActiveSprites.push_back(CreateOneSprite());
    VerfolgerObj.reset();
}

void StimulusEngine::AdjustSpriteCount()
{
    const size_t target = static_cast<size_t>(std::max(0, m_seams.Settings->NumberOfSprites()));
    while (ActiveSprites.size() < target)
        ActiveSprites.push_back(CreateOneSprite());
    while (ActiveSprites.size() > target)
        ActiveSprites.pop_back();  // the most recently made go first
}

void StimulusEngine::RecalculateSpeeds()
{
    const double basePxSpeed = BaseSpeedFactor * kSpritePxPerSpeedStep;
    const bool varied = m_seams.Settings->SameSpeedIndex() != 0;
    for (auto& sprite : ActiveSprites)
        sprite->SpeedPxPerSec = varied ? m_seams.Rng->Random(kRecalcSpread) + basePxSpeed : basePxSpeed;
    if (VerfolgerObj)
        VerfolgerObj->SpeedPxPerSec = basePxSpeed;
}

void StimulusEngine::UpdateLogic(double DeltaTime)
{
    // Cursor auto-hide, counted in update time.
    FCursorIdleTime += DeltaTime;
    if (FCursorIdleTime > kCursorIdleLimit && !FCursorIsHidden) {
        m_seams.Cursor->ShowCursor(false);
        FCursorIsHidden = true;
    }

    // Sequence playback; the next profile may change everything used below.
    if (FPlaylistActive && IsRunning) {
        FPlaylistTimer -= DeltaTime;
        if (FPlaylistTimer <= 0)
            m_seams.Hooks->PlayNextPlaylistItem();
    }

    const double bgSpeed = BaseSpeedFactor * kBackgroundPxPerSpeedStep * DeltaTime;
    const double basePxSpeed = BaseSpeedFactor * kSpritePxPerSpeedStep;
    const int canvasW = m_seams.Canvas->ClientWidth();
    const int canvasH = m_seams.Canvas->ClientHeight();
    IRandom& rng = *m_seams.Rng;

    // Background scroll, one picture width (drawn at full canvas height) per
    // period; the picture's size is enough, its pixels are not needed here.
    const QSize bgSize = Backgrounds().PictureSize(CurrentBackgroundIndex);
    if (bgSize.isValid()) {
        const double bgW = bgSize.height() > 0
                               ? canvasH * (static_cast<double>(bgSize.width()) / bgSize.height())
                               : static_cast<double>(canvasW);
        BackOffset -= MoveDirection * bgSpeed;
        if (BackOffset > bgW)
            BackOffset -= bgW;
        if (BackOffset < 0)
            BackOffset += bgW;
        // One period per update is enough for every picture wider than
        // the scroll step; a very narrow one must not let the offset run away.
        if (bgW > 0 && (BackOffset < 0 || BackOffset > bgW)) {
            BackOffset = std::fmod(BackOffset, bgW);
            if (BackOffset < 0)
                BackOffset += bgW;
        }
    }

    // Once per update, not per sprite.
    const SpriteTypeInfo& row = SpriteTypeTable::Row(CurrentSpriteType);
    const int32_t spriteWidth = SpriteTypeTable::SpriteWidth(Frames, CurrentSpriteType);
    const int32_t maxFrames = GetMaxFramesForCurrentSprite();
    const bool animated = row.AnimDelay.has_value();
    const double animDelay = row.AnimDelay.value_or(0.1);
    const bool hasColors = SpriteTypeTable::HasColorVariants(CurrentSpriteType);
    const bool reentryVaried = m_seams.Settings->SameSpeedIndex() == 1;
    const double leftExit = -2.0 * spriteWidth;

    for (auto& sp : ActiveSprites) {
        TSpriteObj& s = *sp;
        s.X += MoveDirection * s.SpeedPxPerSec * DeltaTime;

        if (animated) {
            s.FrameTimeAccumulator += DeltaTime;
            if (s.FrameTimeAccumulator > animDelay) {
                s.FrameTimeAccumulator = 0;  // the excess is dropped
                if (++s.FrameIndex >= maxFrames)
                    s.FrameIndex = 0;
            }
        }

        const bool left = (MoveDirection == -1 && s.X < leftExit) || (MoveDirection == 1 && s.X > canvasW);
        if (left) {
            s.X = MoveDirection == -1 ? static_cast<double>(canvasW) : leftExit;
            s.Y = drawBelow(rng, canvasH - kSpriteHeightReserve) + kTopMargin;
            s.FrameIndex = rng.Random(maxFrames);
            if (reentryVaried)
                s.SpeedPxPerSec = rng.Random(kCreationSpread) + basePxSpeed;
            if (hasColors)
                s.ColorVariant = drawColor(rng);
        }
    }

    // Pursuit target.
    if (m_seams.Settings->VerfolgerChecked()) {
        if (FVerfolgerRespawnTimer > 0) {
            FVerfolgerRespawnTimer -= DeltaTime;
        } else {
            if (!VerfolgerObj) {
                const int32_t y = drawBelow(rng, canvasH - kVerfolgerHeightReserve) + kTopMargin;
                VerfolgerObj = std::make_unique<TSpriteObj>(-kVerfolgerStartOutside, y, basePxSpeed,
                                                            kVerfolgerScale, 0);
                VerfolgerObj->X = MoveDirection == 1 ? -kVerfolgerStartOutside : canvasW + kVerfolgerStartOutside;
            }
            TSpriteObj& v = *VerfolgerObj;
            v.Scale = kVerfolgerScale;
            v.SpeedPxPerSec = basePxSpeed;
            v.X += MoveDirection * v.SpeedPxPerSec * DeltaTime;

            v.FrameTimeAccumulator += DeltaTime;
            if (v.FrameTimeAccumulator > kVerfolgerAnimDelay) {
                v.FrameTimeAccumulator = 0;
                if (++v.FrameIndex >= static_cast<int32_t>(Frames.VerfolgerFrames.size()))
                    v.FrameIndex = 0;
            }

            if (MoveDirection == -1 && v.X < -kVerfolgerExitMargin) {
                FVerfolgerRespawnTimer = kVerfolgerRespawnPause;
                v.X = canvasW;
                v.Y = drawBelow(rng, canvasH - kVerfolgerHeightReserve) + kTopMargin;
            } else if (MoveDirection == 1 && v.X > canvasW) {
                FVerfolgerRespawnTimer = kVerfolgerRespawnPause;
                v.X = -kVerfolgerExitMargin;
                v.Y = drawBelow(rng, canvasH - kVerfolgerHeightReserve) + kTopMargin;
            }
        }
    } else {
        VerfolgerObj.reset();  // the respawn pause keeps its value
    }

    m_seams.Hooks->UpdateAlertness(DeltaTime);
}

void StimulusEngine::ResetBackgroundOffset()
{
    BackOffset = 0;
}

bool StimulusEngine::GameLoop()
{
    if (!IsRunning)
        return true;
    const int64_t currentTick = m_seams.Stopwatch->ElapsedMilliseconds();
    double deltaTime = static_cast<double>(currentTick - LastTick) / 1000.0;
    LastTick = currentTick;
    if (deltaTime > kMaxDeltaTime)
        deltaTime = kMaxDeltaTime;
    UpdateLogic(deltaTime);
    m_seams.Hooks->Redraw();
    return false;
}

void StimulusEngine::FormMouseMove()
{
    if (!IsRunning)
        return;
    FCursorIdleTime = 0;
    if (FCursorIsHidden) {
        m_seams.Cursor->ShowCursor(true);
        FCursorIsHidden = false;
    }
}

int64_t StimulusEngine::ElapsedMilliseconds() const
{
    return m_seams.Stopwatch->ElapsedMilliseconds();
}
