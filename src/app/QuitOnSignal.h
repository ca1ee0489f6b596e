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
class QuitOnSignal : public QObject {
public:
    explicit QuitOnSignal(std::function<void(int signal)> onSignal, QObject* parent = nullptr);
    ~QuitOnSignal() override;

    QuitOnSignal(const QuitOnSignal&) = delete;
    QuitOnSignal& operator=(const QuitOnSignal&) = delete;

private:
    void Read();

    std::function<void(int)> m_onSignal;
    QSocketNotifier* m_notifier = nullptr;
};
