#pragma once
// A session bus of the test's own: a dbus-daemon started with the object and stopped with it,
// so stand-in services never meet the desktop's real ones.

#include <QString>

namespace zendrik::test {

class PrivateSessionBus {
public:
    // Throws std::runtime_error when dbus-daemon cannot be started.
    PrivateSessionBus();
    ~PrivateSessionBus();
    PrivateSessionBus(const PrivateSessionBus&) = delete;
    PrivateSessionBus& operator=(const PrivateSessionBus&) = delete;

    // The address to connect to (QDBusConnection::connectToBus).
    const QString& address() const { return address_; }

private:
    QString address_;
    int daemonPid_ = 0;
};

}  // namespace zendrik::test
