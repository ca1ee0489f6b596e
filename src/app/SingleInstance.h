#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class QLockFile;
class QSocketNotifier;

// One program per user: the first start holds a lock file and listens on a
// local socket beside it; a later start finds the lock held, asks the first
// to bring its window to the front and ends. A lock left by a program that
// was killed is taken over.
class SingleInstance : public QObject {
public:
    enum class Claim {
        First,        // this program holds the lock and listens
        Other,        // another program of this user runs
        Unavailable,  // no lock can be made there (an unwritable folder): go on alone
    };

    // The folder of the lock and the socket: $XDG_RUNTIME_DIR when it is an
    // absolute path, else $XDG_CONFIG_HOME/siravel4 (~/.config/siravel4).
    static QString Folder();

    explicit SingleInstance(const QString& folder);
    ~SingleInstance() override;

    // Takes the lock. Needs no application object, so that it can be taken
    // on another thread while the application is made.
    Claim Take();
    // Once First: listens for later starts, on the thread that calls it (it
    // needs the application object). Until then a later start keeps asking.
    void Listen();
    // Once First: `show` runs on this thread when a later start asks.
    void OnShowAsked(std::function<void()> show) { m_show = std::move(show); }
    // Once Other: asks the program that holds the lock to show its window;
    // true when it answered. Connecting is tried again for `ms` milliseconds
    // (the program may still be starting); once connected, its answer is
    // waited for at most `answerMs`.
    bool AskToShow(int ms = 10000, int answerMs = 3000);
    // Why the last Listen or AskToShow failed, empty when it did not.
    QString Problem() const { return m_problem; }
    // Stops listening and gives up the lock (its file goes), so that the
    // next start is the first; the destructor does the same.
    void Release();

    // How long a later start that connected may take to ask.
    static constexpr int kAskWithinMs = 2000;

private:
    void Accept();

    QString m_folder;
    QString m_problem;
    std::unique_ptr<QLockFile> m_lock;
    int m_listening = -1;
    QSocketNotifier* m_notifier = nullptr;
    std::function<void()> m_show;
};
