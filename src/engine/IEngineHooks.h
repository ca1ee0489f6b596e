#pragma once

// The calls the engine makes into the rest of the program during a frame.
class IEngineHooks {
public:
    virtual ~IEngineHooks() = default;
    // Sequence playback: apply the next profile of the playlist.
    virtual void PlayNextPlaylistItem() = 0;
    // Alertness task: advance by the same time step as the motion update.
    virtual void UpdateAlertness(double DeltaTime) = 0;
    // Repaint the canvas at once (synchronously) with the current state.
    virtual void Redraw() = 0;
};
