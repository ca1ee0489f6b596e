#pragma once

#include <functional>

// While one exists, an exit() of the process from the main thread (Qt calls
// exit(1) when it loses its X connection, with the window still up) first
// runs `save`, which ends the run under way in the record and writes it.
// A save that takes longer than kDeadlineMs ends the process at once with
// the exit's status. Only one may exist at a time.
class RecordOnExit {
public:
    static constexpr int kDeadlineMs = 3000;

    explicit RecordOnExit(std::function<void()> save);
    ~RecordOnExit();
    RecordOnExit(const RecordOnExit&) = delete;
    RecordOnExit& operator=(const RecordOnExit&) = delete;
};
