/*
 * Gives a failed display start a short error line. MissingDisplay judges by the option and the
 * environment alone; PlatformStartGuard covers the start itself by installing a message handler
 * that stores what it receives. A fatal message makes the handler print the prepared line and end
 * the process; otherwise the destructor replays the store. They share file-level state because a
 * Qt message handler is a plain function with no user pointer.
 */
#include "app/DisplayCheck.h"

#include <QCoreApplication>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <vector>

namespace {

QString NoDisplay(const QString& reason)
{
    return QCoreApplication::translate("DisplayCheck", "Siravel 4: kein Bildschirm gefunden (%1)").arg(reason);
}

// Owns copies of the strings, as a QMessageLogContext holds mere pointers.
struct HeldMessage {
    QtMsgType type;
    QString category;
    QString file;
    int line;
    QString function;
    QString text;
};

// The guard's state; one guard at a time, made on the main thread. Messages
// may come from other threads meanwhile (the single-instance lock is taken
// on one), so what is held is held under a lock.
QtMessageHandler g_previous = nullptr;
QString g_platform;
// The line's text, translated when the guard is made: while the
// application object is being made, it has no translations yet.
QString g_line;
std::mutex g_heldLock;
std::vector<HeldMessage> g_held;

void HoldPlatformMessages(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    const QString category = QString::fromLatin1(context.category ? context.category : "");
    const std::lock_guard<std::mutex> hold(g_heldLock);
    if (type == QtFatalMsg) {
        QString reason;
        for (const HeldMessage& m : g_held)
            if (m.category.startsWith(QLatin1String("qt.qpa")) && !m.text.trimmed().isEmpty()) {
                reason = m.text.trimmed();
                break;
            }
        // Without a usable platform message, the fatal text's first line has to serve.
        if (reason.isEmpty())
            reason = text.section(QLatin1Char('\n'), 0, 0).trimmed();
        std::fprintf(stderr, "%s\n", qPrintable(g_line.arg(reason)));
        std::fflush(stderr);
        // Returning would let Qt abort; _Exit also skips static destructors.
        std::_Exit(1);
    }
    g_held.push_back({type, category, QString::fromLatin1(context.file), context.line,
                      QString::fromLatin1(context.function), text});
}

bool Set(const char* name)
{
    return !qEnvironmentVariableIsEmpty(name);
}

}  // namespace

QString MissingDisplay(const QString& platform)
{
    if (!platform.isEmpty() || Set("QT_QPA_PLATFORM") || Set("DISPLAY") || Set("WAYLAND_DISPLAY"))
        return QString();
    return NoDisplay(QCoreApplication::translate("DisplayCheck", "DISPLAY/WAYLAND_DISPLAY nicht gesetzt"));
}

PlatformStartGuard::PlatformStartGuard(const QString& platform)
{
    g_platform = !platform.isEmpty() ? platform : qEnvironmentVariable("QT_QPA_PLATFORM");
    // Filling a placeholder with "%1" keeps one open for the handler: platform "xcb" gives
    // "(Plattform „xcb“: %1)" at the end of the line.
    const QString reason = QStringLiteral("%1");
    g_line = g_platform.isEmpty() ? NoDisplay(reason)
                                  : NoDisplay(QCoreApplication::translate("DisplayCheck", "Plattform „%1“: %2")
                                                  .arg(g_platform, reason));
    {
        const std::lock_guard<std::mutex> hold(g_heldLock);
        g_held.clear();
    }
    g_previous = qInstallMessageHandler(HoldPlatformMessages);
}

PlatformStartGuard::~PlatformStartGuard()
{
    // Must come before the replay, or the messages would be stored again.
    qInstallMessageHandler(g_previous);
    std::vector<HeldMessage> held;
    {
        const std::lock_guard<std::mutex> hold(g_heldLock);
        // Swapped out so that the lock is free while messages are passed on.
        held.swap(g_held);
    }
    for (const HeldMessage& m : held) {
        // The context only points into these arrays, so they must outlive the output call.
        const QByteArray category = m.category.toLatin1(), file = m.file.toLatin1(), function = m.function.toLatin1();
        const QMessageLogContext context(file.isEmpty() ? nullptr : file.constData(), m.line,
                                         function.isEmpty() ? nullptr : function.constData(),
                                         category.isEmpty() ? "default" : category.constData());
        qt_message_output(m.type, context, m.text);
    }
}
