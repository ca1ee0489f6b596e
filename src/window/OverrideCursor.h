#pragma once

#include "engine/ICursor.h"

// Hides the mouse cursor by an application-wide blank override cursor; each
// hide is undone by exactly one show.
class OverrideCursor : public ICursor {
public:
    void ShowCursor(bool show) override;
};
