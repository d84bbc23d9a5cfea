#pragma once
// A desktop of the test's own for a program a screen reader reads: an X server (Xvfb, on a
// display number it picks itself), a session bus and the accessibility bus of at-spi2-core,
// each started with the object and stopped with it. Everything they keep lies in the folder
// given: the runtime folder, the buses' sockets, the home.

#include <QProcessEnvironment>
#include <QString>

#include <filesystem>
#include <memory>
#include <stdexcept>

class QProcess;

namespace zendrik::test {

// What the machine refused: no X server, no bus, no accessibility bus. A test skips with it.
class DesktopRefused : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class AccessibilityDesktop {
public:
    // Throws DesktopRefused when a service cannot be started here.
    explicit AccessibilityDesktop(const std::filesystem::path& folder);
    ~AccessibilityDesktop();
    AccessibilityDesktop(const AccessibilityDesktop&) = delete;
    AccessibilityDesktop& operator=(const AccessibilityDesktop&) = delete;

    // DISPLAY, DBUS_SESSION_BUS_ADDRESS, XDG_RUNTIME_DIR and HOME of this desktop, over the
    // test's own environment less whatever names another display or bus.
    QProcessEnvironment environment() const;
    // Makes this desktop the test process's own, so that an AT-SPI client in it meets it.
    void enterInThisProcess() const;

private:
    void startDisplay();
    void startSessionBus();
    void startAccessibilityBus();

    std::filesystem::path folder_;
    QString display_;
    QString busAddress_;
    std::unique_ptr<QProcess> displayServer_;
    std::unique_ptr<QProcess> sessionBus_;
    std::unique_ptr<QProcess> accessibilityBus_;
};

}  // namespace zendrik::test
