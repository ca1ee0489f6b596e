#include "app/SingleInstance.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QThread>

namespace {

const QByteArray kAsk = "show\n";
const QByteArray kAnswer = "shown\n";

QString AbsoluteFromEnvironment(const char* name)
{
    const QString value = qEnvironmentVariable(name);
    return !value.isEmpty() && QDir::isAbsolutePath(value) ? QDir::cleanPath(value) : QString();
}

// The socket's name: a path in `folder`, or, where that path is too long for
// a local socket, a name in the temporary folder made from it.
QString SocketName(const QString& folder)
{
    const QString path = folder + QStringLiteral("/siravel4.socket");
    if (QFile::encodeName(path).size() < 100)
        return path;
    return QStringLiteral("siravel4-") +
           QString::fromLatin1(QCryptographicHash::hash(QFile::encodeName(folder), QCryptographicHash::Sha1)
                                   .toHex()
                                   .left(20));
}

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

SingleInstance::~SingleInstance() = default;

SingleInstance::Claim SingleInstance::Take()
{
    if (!QDir().mkpath(m_folder))
        return Claim::Unavailable;
    m_lock = std::make_unique<QLockFile>(m_folder + QStringLiteral("/siravel4.lock"));
    // Stale only when its program is gone, never by age: a run lasts long.
    m_lock->setStaleLockTime(0);
    if (!m_lock->tryLock(0))
        return m_lock->error() == QLockFile::LockFailedError ? Claim::Other : Claim::Unavailable;
    return Claim::First;
}

void SingleInstance::Listen()
{
    if (!m_lock || !m_lock->isLocked() || m_server)
        return;
    // Holding the lock, any socket left there is a killed program's.
    const QString name = SocketName(m_folder);
    QLocalServer::removeServer(name);
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::Answer);
    if (!m_server->listen(name))
        qWarning("Siravel 4: a later start cannot reach this program: %s", qPrintable(m_server->errorString()));
}

void SingleInstance::Answer()
{
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, socket, [this, socket] {
            if (!socket->canReadLine())
                return;
            if (socket->readLine() == kAsk && m_show)
                m_show();
            socket->write(kAnswer);
            socket->flush();
            socket->disconnectFromServer();
        });
    }
}

bool SingleInstance::AskToShow(int ms)
{
    const QDeadlineTimer deadline(ms);
    const QString name = SocketName(m_folder);
    while (!deadline.hasExpired()) {
        QLocalSocket socket;
        socket.connectToServer(name);
        if (socket.waitForConnected(int(qMin<qint64>(deadline.remainingTime(), 1000)))) {
            socket.write(kAsk);
            QByteArray answer;
            while (!answer.contains('\n') && socket.waitForReadyRead(int(qMax<qint64>(deadline.remainingTime(), 1))))
                answer += socket.readAll();
            return answer == kAnswer;
        }
        QThread::msleep(50);
    }
    return false;
}
