#pragma once

// The display scale this run was started with (QT_SCALE_FACTOR), set by
// main before the application exists.
extern double g_displayScale;
