// The window's run as the console sees it: its state read from the engine and the panel, and the console's keys and note passed on.
#pragma once

#include "console/ConsoleRun.h"

#include <cstdint>
#include <functional>
#include <optional>

class IStopwatch;
class RunRecorder;
class SequencePlayer;
class StimulusEngine;
struct PanelControls;

// The console's view of the run under way in the window. The state is read
// afresh at each call, between frames; times in milliseconds of the
// stopwatch.
class ConsoleRunView : public IConsoleRun {
public:
    // What the view reads, borrowed; all outlive it.
    struct Parts {
        const StimulusEngine& Engine;
        const PanelControls& Panel;
        const IStopwatch& Stopwatch;
        const SequencePlayer& Playlist;  // the sequence that plays
        RunRecorder& Recorder;
    };
    // `key` does what the same key does in the window (a virtual-key code).
    ConsoleRunView(const Parts& parts, std::function<void(uint16_t key)> key);

    ConsoleRunState RunState() const override;
    void ConsoleKey(uint16_t key, std::optional<uint64_t> timestamp) override;
    void ConsoleNote(const QString& note) override;

private:
    Parts m_parts;
    std::function<void(uint16_t)> m_key;
};
