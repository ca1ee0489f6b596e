#pragma once

#include "console/ConsoleRun.h"

#include <QString>

#include <cstdint>
#include <vector>

// The console's texts, in the language chosen (German as on the panel).
namespace ConsoleTexts {

// "m:ss", or "h:mm:ss" from an hour on; negative as 0.
QString Clock(int64_t ms);

// The captions and fixed words of the state, looked up in the translation
// once (Words::Now) instead of at every update of the state.
struct Words {
    QString Elapsed, Left, Unlimited, Sequence, Entry, NoSequence, Background, StimulusKind, Direction, Speed,
        Count, Pursuit, TimeOverlay, On, Off, Alertness, Position, Presentations, Hits, Misses, FalseAlarms,
        LastReaction, MedianReaction, Milliseconds, CaptionFormat;
    static Words Now();
};

// One line of the state: its caption and its value.
struct Line {
    QString Caption;
    QString Value;
};
// The run's lines, in the order shown.
std::vector<Line> RunLines(const ConsoleRunState& s, const Words& w);
// The alertness task's lines; with the task off the first says so alone.
std::vector<Line> AlertnessLines(const ConsoleRunState& s, const Words& w);

}  // namespace ConsoleTexts
