#include "tests/support/accessibility_desktop.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QThread>

#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace zendrik::test {

namespace {

constexpr int kStartWithinMs = 20000;
constexpr const char* kBusLauncher = "/usr/libexec/at-spi-bus-launcher";

// A service of the desktop in a process group of its own, so that what it starts in turn (the
// accessibility bus starts a bus daemon and the registry) ends with it.
std::unique_ptr<QProcess> startService(const QString& program, const QStringList& arguments,
                                       const QProcessEnvironment& environment)
{
    auto process = std::make_unique<QProcess>();
    process->setProcessEnvironment(environment);
    // And it ends with the test even where the test itself is killed.
    process->setChildProcessModifier([] {
        ::setsid();
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    });
    process->setProgram(program);
    process->setArguments(arguments);
    process->start();
    if (!process->waitForStarted(kStartWithinMs))
        throw DesktopRefused(
            (program + QStringLiteral(" could not be started: ") + process->errorString()).toStdString());
    return process;
}

// The first line the service prints on its standard output once it is ready.
QString firstLine(QProcess& process, const char* what)
{
    const QDeadlineTimer deadline(kStartWithinMs);
    while (!process.canReadLine() && process.state() == QProcess::Running && !deadline.hasExpired())
        process.waitForReadyRead(int(deadline.remainingTime()));
    if (!process.canReadLine())
        throw DesktopRefused(std::string(what) + " did not start: " +
                             QString::fromLocal8Bit(process.readAllStandardError()).trimmed().toStdString());
    return QString::fromLocal8Bit(process.readLine()).trimmed();
}

void stop(std::unique_ptr<QProcess>& process)
{
    if (!process || process->state() == QProcess::NotRunning)
        return;
    ::kill(-pid_t(process->processId()), SIGTERM);
    if (!process->waitForFinished(5000)) {
        ::kill(-pid_t(process->processId()), SIGKILL);
        process->waitForFinished(5000);
    }
}

}  // namespace

AccessibilityDesktop::AccessibilityDesktop(const std::filesystem::path& folder) : folder_(folder)
{
    for (const char* own : {"runtime", "home"})
        std::filesystem::create_directories(folder_ / own);
    std::filesystem::permissions(folder_ / "runtime", std::filesystem::perms::owner_all);
    try {
        startDisplay();
        startSessionBus();
        startAccessibilityBus();
    } catch (...) {
        stop(accessibilityBus_);
        stop(sessionBus_);
        stop(displayServer_);
        throw;
    }
}

AccessibilityDesktop::~AccessibilityDesktop()
{
    stop(accessibilityBus_);
    stop(sessionBus_);
    stop(displayServer_);
}

QProcessEnvironment AccessibilityDesktop::environment() const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* other : {"WAYLAND_DISPLAY", "AT_SPI_BUS_ADDRESS", "DBUS_SYSTEM_BUS_ADDRESS", "XAUTHORITY",
                              "QT_QPA_PLATFORM", "QT_ACCESSIBILITY", "QT_LINUX_ACCESSIBILITY_ALWAYS_ON"})
        env.remove(QLatin1String(other));
    const QString root = QString::fromStdString(folder_.string());
    env.insert(QStringLiteral("DISPLAY"), display_);
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), root + QStringLiteral("/runtime"));
    env.insert(QStringLiteral("HOME"), root + QStringLiteral("/home"));
    if (!busAddress_.isEmpty())
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), busAddress_);
    return env;
}

void AccessibilityDesktop::enterInThisProcess() const
{
    const QProcessEnvironment env = environment();
    for (const char* name : {"DISPLAY", "XDG_RUNTIME_DIR", "HOME", "DBUS_SESSION_BUS_ADDRESS"})
        qputenv(name, env.value(QLatin1String(name)).toLocal8Bit());
    qunsetenv("AT_SPI_BUS_ADDRESS");
}

void AccessibilityDesktop::startDisplay()
{
    // Xvfb picks a display number no other server has and prints it once it listens.
    displayServer_ = startService(QStringLiteral("Xvfb"),
                                  {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                                   QStringLiteral("0"), QStringLiteral("1280x1024x24"), QStringLiteral("-nolisten"),
                                   QStringLiteral("tcp"),
                                   // No reset as its last client leaves: one connecting meanwhile can be refused.
                                   QStringLiteral("-noreset")},
                                  environment());
    display_ = QLatin1Char(':') + firstLine(*displayServer_, "Xvfb");
}

void AccessibilityDesktop::startSessionBus()
{
    const QString socket = QString::fromStdString((folder_ / "runtime" / "bus").string());
    sessionBus_ = startService(QStringLiteral("dbus-daemon"),
                               {QStringLiteral("--session"), QStringLiteral("--nofork"),
                                QStringLiteral("--address=unix:path=") + socket, QStringLiteral("--print-address=1")},
                               environment());
    busAddress_ = firstLine(*sessionBus_, "dbus-daemon");
}

void AccessibilityDesktop::startAccessibilityBus()
{
    // Started as a screen reader finds it: accessibility and the screen reader switched on.
    accessibilityBus_ = startService(
        QLatin1String(kBusLauncher),
        {QStringLiteral("--launch-immediately"), QStringLiteral("--a11y=1"), QStringLiteral("--screen-reader=1")},
        environment());
    // Ready once it owns its name on the session bus; asked without starting it a second time.
    const QDeadlineTimer deadline(kStartWithinMs);
    while (!deadline.hasExpired() && accessibilityBus_->state() == QProcess::Running) {
        QProcess ask;
        ask.setProcessEnvironment(environment());
        ask.start(QStringLiteral("dbus-send"),
                  {QStringLiteral("--session"), QStringLiteral("--print-reply"),
                   QStringLiteral("--dest=org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                   QStringLiteral("org.freedesktop.DBus.NameHasOwner"), QStringLiteral("string:org.a11y.Bus")});
        if (!ask.waitForFinished(kStartWithinMs))
            break;
        if (ask.readAllStandardOutput().contains("boolean true"))
            return;
        QThread::msleep(50);
    }
    throw DesktopRefused("at-spi-bus-launcher did not start: " +
                         QString::fromLocal8Bit(accessibilityBus_->readAllStandardError()).trimmed().toStdString());
}

}  // namespace zendrik::test
