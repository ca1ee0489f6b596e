#pragma once

#include "console/ConsoleRun.h"

#include <QString>

#include <cstdint>
#include <vector>

// The console's texts, German as on the panel.
namespace ConsoleTexts {

// "m:ss", or "h:mm:ss" from an hour on; negative as 0.
QString Clock(int64_t ms);

// One line of the state: its caption and its value.
struct Line {
    QString Caption;
    QString Value;
};
// The run's lines, in the order shown.
std::vector<Line> RunLines(const ConsoleRunState& s);
// The alertness task's lines; with the task off the first says so alone.
std::vector<Line> AlertnessLines(const ConsoleRunState& s);

}  // namespace ConsoleTexts
