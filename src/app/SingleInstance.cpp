/*
 * Lets one process per folder hold a lock and answer later starts over a local socket. Take
 * settles who is first; the holder then calls Listen, and each connection it accepts becomes a
 * Caller that reads one line, runs the show function and replies. A process that found the lock
 * held calls AskToShow instead, which blocks its thread while it connects, asks and waits. Both
 * sides build the same address with SocketAddress.
 */
#include "app/SingleInstance.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// The newline is part of each message: it tells the reader that the line is complete, and the
// comparisons include it.
const QByteArray kAsk = "show\n";
const QByteArray kAnswer = "shown\n";

// A relative path counts as unset and gives an empty string, as a missing variable does.
QString AbsoluteFromEnvironment(const char* name)
{
    const QString value = qEnvironmentVariable(name);
    return !value.isEmpty() && QDir::isAbsolutePath(value) ? QDir::cleanPath(value) : QString();
}

// The socket's address in `folder`, or the reason there is none: a path
// longer than a local socket's address can hold.
bool SocketAddress(const QString& folder, sockaddr_un& address, QString& problem)
{
    const QByteArray path = QFile::encodeName(folder + QStringLiteral("/siravel4.socket"));
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    // An equal size is refused too, because the terminating zero needs a byte: with Linux's 108
    // bytes, a path of 107 fits and one of 108 does not.
    if (path.size() >= qsizetype(sizeof address.sun_path)) {
        problem = QStringLiteral("the path of its socket is too long (%1 bytes, at most %2): %3")
                      .arg(path.size())
                      .arg(sizeof address.sun_path - 1)
                      .arg(QFile::decodeName(path));
        return false;
    }
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    return true;
}

QString ErrnoText(const char* what)
{
    return QStringLiteral("%1: %2").arg(QLatin1String(what), QString::fromLocal8Bit(std::strerror(errno)));
}

// Waits until `fd` is ready for `events` or the deadline passes.
bool WaitFor(int fd, short events, const QDeadlineTimer& deadline)
{
    for (;;) {
        pollfd p{fd, events, 0};
        // The time left is worked out anew each round, so a signal that interrupts poll does not
        // lengthen the wait. A deadline already past gives 0, which still checks once.
        const int n = ::poll(&p, 1, int(qMax<qint64>(deadline.remainingTime(), 0)));
        // An error or a hang-up counts as ready as well; the read or send that follows finds out
        // which it is.
        if (n > 0)
            return true;
        if (n == 0 || errno != EINTR)
            return false;
    }
}

// One later start, connected: what it says is read as it comes, without
// ever blocking, and it is let go when it says nothing in time.
class Caller : public QObject {
public:
    // Takes over `fd` and closes it at destruction. `show` is copied, so a later OnShowAsked does
    // not reach a connection already accepted.
    Caller(int fd, const std::function<void()>& show, QObject* parent)
        : QObject(parent), m_fd(fd), m_show(show), m_notifier(fd, QSocketNotifier::Read, this)
    {
        connect(&m_notifier, &QSocketNotifier::activated, this, &Caller::Read);
        QTimer::singleShot(SingleInstance::kAskWithinMs, this, &Caller::End);
    }
    ~Caller() override
    {
        // The members are destroyed only after this body, so the notifier is switched off first;
        // otherwise it would still watch a descriptor already closed.
        m_notifier.setEnabled(false);
        ::close(m_fd);
    }

private:
    void Read()
    {
        char buffer[64];
        const ssize_t n = ::read(m_fd, buffer, sizeof buffer);
        if (n < 0 && (errno == EAGAIN || errno == EINTR))
            return;
        if (n <= 0)
            return End();
        m_said.append(buffer, qsizetype(n));
        // The line may come in pieces, such as "sh" and then "ow\n", so the bytes are collected
        // over several calls until a newline is among them.
        const qsizetype newline = m_said.indexOf('\n');
        if (newline < 0) {
            if (m_said.size() > 64)
                End();
            return;
        }
        // The window is shown before the reply goes out, so a caller that gets its answer knows
        // the request has been handled.
        if (m_said.left(newline + 1) == kAsk && m_show)
            m_show();
        // A few bytes on a fresh connection: they fit, or the caller is gone.
        [[maybe_unused]] const ssize_t written = ::send(m_fd, kAnswer.constData(), size_t(kAnswer.size()), MSG_NOSIGNAL);
        End();
    }

    void End()
    {
        // Read runs inside the notifier's own signal, so the object cannot be deleted here
        // directly. With the notifier off, no further Read comes before the event loop deletes it.
        m_notifier.setEnabled(false);
        deleteLater();
    }

    int m_fd;
    std::function<void()> m_show;
    QSocketNotifier m_notifier;
    QByteArray m_said;
};

}  // namespace

QString SingleInstance::Folder()
{
    const QString runtime = AbsoluteFromEnvironment("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty())
        return runtime;
    QString config = AbsoluteFromEnvironment("XDG_CONFIG_HOME");
    if (config.isEmpty())
        config = QDir::homePath() + QStringLiteral("/.config");
    return config + QStringLiteral("/siravel4");
}

SingleInstance::SingleInstance(const QString& folder) : m_folder(folder) {}

SingleInstance::~SingleInstance()
{
    Release();
}

// The notifier goes before the descriptor it watches, and the lock goes last, when this process no
// longer listens. Calling it again does no harm, since each member is left empty. The socket's
// file stays; the next Listen unlinks it.
void SingleInstance::Release()
{
    delete m_notifier;
    m_notifier = nullptr;
    if (m_listening >= 0)
        ::close(m_listening);
    m_listening = -1;
    m_lock.reset();
}

SingleInstance::Claim SingleInstance::Take()
{
    if (!QDir().mkpath(m_folder))
        return Claim::Unavailable;
    m_lock = std::make_unique<QLockFile>(m_folder + QStringLiteral("/siravel4.lock"));
    // Stale only when its program is gone, never by age: a run lasts long.
    m_lock->setStaleLockTime(0);
    // Does not wait. Only LockFailedError means that somebody else holds the lock; other errors
    // mean that none could be made.
    if (!m_lock->tryLock(0))
        return m_lock->error() == QLockFile::LockFailedError ? Claim::Other : Claim::Unavailable;
    return Claim::First;
}

void SingleInstance::Listen()
{
    // Take leaves m_lock set even when locking failed, hence the check of isLocked as well.
    if (!m_lock || !m_lock->isLocked() || m_listening >= 0)
        return;
    // An empty m_problem is what marks success below: each step that fails writes its reason
    // there, and the chain stops.
    m_problem.clear();
    sockaddr_un address;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        m_problem = ErrnoText("socket");
    else if (SocketAddress(m_folder, address, m_problem)) {
        // Holding the lock, any socket left there is a killed program's.
        ::unlink(address.sun_path);
        if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
            m_problem = ErrnoText("bind");
        // For this user alone; nobody can connect before it listens.
        else if (::chmod(address.sun_path, S_IRUSR | S_IWUSR) != 0)
            m_problem = ErrnoText("chmod");
        else if (::listen(fd, 8) != 0)
            m_problem = ErrnoText("listen");
    }
    if (!m_problem.isEmpty()) {
        if (fd >= 0)
            ::close(fd);
        qWarning("Siravel 4: a later start cannot reach this program: %s", qPrintable(m_problem));
        return;
    }
    m_listening = fd;
    m_notifier = new QSocketNotifier(fd, QSocketNotifier::Read);
    connect(m_notifier, &QSocketNotifier::activated, this, &SingleInstance::Accept);
}

void SingleInstance::Accept()
{
    // One activation can stand for several waiting connections, so all are taken. The listening
    // socket is non-blocking, so the last accept4 returns instead of waiting.
    for (;;) {
        const int fd = ::accept4(m_listening, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0) {
            if (errno == EINTR || errno == ECONNABORTED)
                continue;
            return;  // none left (EAGAIN), or out of descriptors until one is closed
        }
        // Deletes itself when done; the parent only cleans up those still open when this object
        // goes.
        new Caller(fd, m_show, this);
    }
}

bool SingleInstance::AskToShow(int ms, int answerMs)
{
    m_problem.clear();
    sockaddr_un address;
    if (!SocketAddress(m_folder, address, m_problem))
        return false;
    const QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired()) {
        // Each try uses a new socket, since the state of one whose connect failed is not reliable.
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        if (fd < 0) {
            m_problem = ErrnoText("socket");
            return false;
        }
        if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
            // Not listening yet (no socket, or a killed program's), or busy.
            m_problem = ErrnoText("connect");
            ::close(fd);
            QThread::msleep(50);
            continue;
        }
        // The wait for the answer has its own clock, started once connected. With the defaults the
        // call can take about 13 seconds: 10 to connect and 3 for the answer. Once connected,
        // there is no second try.
        const QDeadlineTimer answerDeadline(answerMs);
        bool asked = false;
        if (WaitFor(fd, POLLOUT, answerDeadline))
            asked = ::send(fd, kAsk.constData(), size_t(kAsk.size()), MSG_NOSIGNAL) == kAsk.size();
        QByteArray answer;
        while (asked && !answer.contains('\n') && answer.size() < 64 && WaitFor(fd, POLLIN, answerDeadline)) {
            char buffer[64];
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n < 0 && (errno == EAGAIN || errno == EINTR))
                continue;
            if (n <= 0)
                break;
            answer.append(buffer, qsizetype(n));
        }
        ::close(fd);
        if (answer == kAnswer)
            return true;
        m_problem = asked ? QStringLiteral("no answer") : ErrnoText("send");
        return false;
    }
    // Time ran out without a connection; m_problem keeps the text of the last failed connect.
    return false;
}
