// The console: the operator's live view of the run under way, with buttons and keys that steer it.
#pragma once

#include <QString>

#include <cstdint>
#include <optional>

// The run as the console shows it, taken by the window between frames.
// Times in milliseconds.
struct ConsoleRunState {
    bool Running = false;
    int64_t ElapsedMs = 0;                 // since the start
    std::optional<int64_t> LeftMs;         // of the presentation time; empty: unlimited
    // The sequence entry shown; EntryCount 0: no sequence plays.
    QString EntryName;
    int EntryNumber = 0;                   // from 1
    int EntryCount = 0;
    int64_t EntryLeftMs = 0;
    QString Background;
    QString StimulusKind;
    QString Direction;
    int Speed = 0;
    int Count = 0;
    bool Pursuit = false;                  // the pursuit target (Verfolger)
    bool TimeOverlay = false;
    // The alertness task; mode 0: off.
    int AlertnessMode = 0;
    QString AlertnessModeName;
    int Position = 0;                      // staircase position from 1
    int MaxSteps = 0;
    int Presentations = 0;                 // figures shown so far
    int Hits = 0;
    int Misses = 0;
    int FalseAlarms = 0;
    std::optional<int> LastReactionMs;     // of the last hit; empty: none yet
    std::optional<double> MedianReactionMs;
};

// What the console asks of the run's window. Key codes are the key table's
// virtual-key codes (keys/KeyTable.h); a key sent here does exactly what the
// same key does in the presentation window.
class IConsoleRun {
public:
    virtual ~IConsoleRun() = default;
    virtual ConsoleRunState RunState() const = 0;
    // A key, at the time of the key event stamped `timestamp` (Qt's event
    // time stamp, milliseconds); empty: now (a button).
    virtual void ConsoleKey(uint16_t key, std::optional<uint64_t> timestamp) = 0;
    // The note of the run under way, as typed so far.
    virtual void ConsoleNote(const QString& note) = 0;
};
