#pragma once

#include "engine/TAlertnessState.h"

#include <QString>

// The result of the alertness task when a run ends: seven lines joined by
// CR LF, no line break at the end. The reached position is the staircase
// position at the stop, counted from 1. Language-free, as the record keeps it.
QString AlertnessResultMessage(const TAlertnessState& state);
// The same as shown, in the program's language (context "AlertnessReport").
QString ShownAlertnessResult(const TAlertnessState& state);
