#pragma once

#include <QString>

// Plays the short sound cues of the alertness task. A request returns at
// once; the caller never waits for the sound. The newest cue cuts off the
// one still playing. `FileName` is a bare file name in the sound folder,
// e.g. "welldone.mp3"; a missing file plays nothing and leaves a playing
// cue alone.
class ISoundCues {
public:
    virtual ~ISoundCues() = default;
    virtual void PlaySoundEffect(const QString& FileName) = 0;
    // Cues may be asked for soon (the alertness task was switched on): the
    // player may get its output ready now, so that the first cue starts
    // without delay. Returns at once; plays nothing.
    virtual void Prepare() {}
};
