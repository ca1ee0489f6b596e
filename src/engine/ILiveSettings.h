#pragma once

// The settings the engine reads from the (hidden) settings panel each time it
// needs them during a run.
class ILiveSettings {
public:
    virtual ~ILiveSettings() = default;
    virtual int SameSpeedIndex() const = 0;    // RadioGroupSameSpeed.ItemIndex: 0 equal, 1 varied
    virtual int NumberOfSprites() const = 0;   // TrackBarNumberOfSprites.Position, 0 to 100
    virtual bool VerfolgerChecked() const = 0; // checkboxVerfolger.Checked
};
