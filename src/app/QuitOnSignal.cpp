#include "app/QuitOnSignal.h"

#include <QSocketNotifier>

#include <cstdio>

#ifdef Q_OS_UNIX
#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <semaphore.h>
#include <thread>
#include <unistd.h>
#endif

namespace {

#ifdef Q_OS_UNIX
int g_pipe[2] = {-1, -1};
const int kSignals[] = {SIGTERM, SIGINT, SIGHUP};

// The watchdog: woken by the first signal, it ends the process with status
// 0 once QuitOnSignal::kDeadlineMs have passed, should the orderly end not
// have come by then (the main thread stuck, or busy for longer).
sem_t g_watchdog;
bool g_watchdogReady = false;

void Watch()
{
    while (sem_wait(&g_watchdog) != 0) {
    }
    timespec wait{QuitOnSignal::kDeadlineMs / 1000, (QuitOnSignal::kDeadlineMs % 1000) * 1000000L};
    while (nanosleep(&wait, &wait) != 0) {
    }
    std::fprintf(stderr, "Siravel 4: ended %d ms after the signal without finishing\n", QuitOnSignal::kDeadlineMs);
    ::_exit(0);
}

// Async-signal-safe: one write and one sem_post, errno kept.
void OnSignal(int signal)
{
    const int saved = errno;
    const unsigned char byte = static_cast<unsigned char>(signal);
    [[maybe_unused]] const ssize_t written = ::write(g_pipe[1], &byte, 1);
    if (g_watchdogReady)
        sem_post(&g_watchdog);
    errno = saved;
}
#endif

}  // namespace

QuitOnSignal::QuitOnSignal(std::function<void(int)> onSignal, QObject* parent)
    : QObject(parent), m_onSignal(std::move(onSignal))
{
#ifdef Q_OS_UNIX
    if (::pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        g_pipe[0] = g_pipe[1] = -1;
        return;
    }
    if (!g_watchdogReady && sem_init(&g_watchdog, 0, 0) == 0) {
        g_watchdogReady = true;
        std::thread(Watch).detach();  // sleeps until a signal; lives as long as the process
    }
    m_notifier = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, [this] { Read(); });
    struct sigaction action = {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int s : kSignals)
        ::sigaction(s, &action, nullptr);
#endif
}

QuitOnSignal::~QuitOnSignal()
{
#ifdef Q_OS_UNIX
    if (g_pipe[0] < 0)
        return;
    delete m_notifier;
    m_notifier = nullptr;
    for (int s : kSignals)
        ::signal(s, SIG_DFL);
    ::close(g_pipe[0]);
    ::close(g_pipe[1]);
    g_pipe[0] = g_pipe[1] = -1;
#endif
}

void QuitOnSignal::Read()
{
#ifdef Q_OS_UNIX
    unsigned char byte = 0;
    while (::read(g_pipe[0], &byte, 1) == 1)
        if (m_onSignal)
            m_onSignal(byte);
#endif
}
