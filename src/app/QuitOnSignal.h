#pragma once

#include <QObject>

#include <functional>

class QSocketNotifier;

// Turns SIGTERM, SIGINT and SIGHUP into a call on the event loop's thread:
// the signal handler only writes a byte into a pipe, the event loop reads it
// and runs `onSignal` there, between events, so whatever the program was
// doing (a frame, a save) finishes first. One object per process; it
// installs the handlers at construction and puts the defaults back when it
// goes away. Elsewhere than on a POSIX system it does nothing.
//
// From the first signal on, the process ends within kDeadlineMs whatever
// it does: should the orderly end not have come by then, a watchdog thread
// ends it with status 0 (the record's writer gives up its last save before).
class QuitOnSignal : public QObject {
public:
    static constexpr int kDeadlineMs = 950;

    explicit QuitOnSignal(std::function<void(int signal)> onSignal, QObject* parent = nullptr);
    ~QuitOnSignal() override;

    QuitOnSignal(const QuitOnSignal&) = delete;
    QuitOnSignal& operator=(const QuitOnSignal&) = delete;

private:
    void Read();

    std::function<void(int)> m_onSignal;
    QSocketNotifier* m_notifier = nullptr;
};
