#pragma once

#include "engine/TAlertnessState.h"

#include <QString>

// The result of the alertness task shown when a run ends: seven lines joined
// by CR LF, no line break at the end. The reached position is the staircase
// position at the stop, counted from 1.
QString AlertnessResultMessage(const TAlertnessState& state);
