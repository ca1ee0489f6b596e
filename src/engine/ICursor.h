#pragma once

// The mouse cursor. Every hide is paired with exactly one show by the caller.
class ICursor {
public:
    virtual ~ICursor() = default;
    virtual void ShowCursor(bool show) = 0;
};
