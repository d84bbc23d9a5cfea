/*
 * Starts dbus-daemon in the background and ends it by process number, since --fork makes the
 * started process exit as soon as the daemon runs by itself.
 */
#include "tests/support/private_session_bus.h"

#include <QProcess>
#include <QStringList>

#include <signal.h>

#include <stdexcept>

namespace zendrik::test {

PrivateSessionBus::PrivateSessionBus()
{
    QProcess daemon;
    daemon.start(QStringLiteral("dbus-daemon"), {QStringLiteral("--session"), QStringLiteral("--fork"),
                                                 QStringLiteral("--print-address=1"), QStringLiteral("--print-pid=1")});
    if (!daemon.waitForFinished(30000))
        throw std::runtime_error("dbus-daemon did not start");
    const QStringList lines = QString::fromLocal8Bit(daemon.readAllStandardOutput()).split(QLatin1Char('\n'));
    if (lines.size() < 2)
        throw std::runtime_error("dbus-daemon printed no address");
    address_ = lines[0].trimmed();
    daemonPid_ = lines[1].trimmed().toInt();
    // toInt gives 0 for anything but a number, and kill with 0 would signal the test's own process
    // group.
    if (daemonPid_ <= 0)
        throw std::runtime_error("dbus-daemon printed no process number");
}

PrivateSessionBus::~PrivateSessionBus()
{
    ::kill(daemonPid_, SIGTERM);
}

}  // namespace zendrik::test
