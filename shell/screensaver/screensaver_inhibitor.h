#pragma once
// Keeps the screensaver away while a search runs: while the screensaver block is armed and
// the option is on, an inhibition is held through org.freedesktop.ScreenSaver on the session
// bus, and released when either ends. Without a session bus or a screensaver service
// nothing happens. Calls never block the window: replies arrive later.

#include <QDBusConnection>
#include <QObject>
#include <QString>

#include <optional>

namespace zendrik::screensaver {

class ScreensaverInhibitor : public QObject {
    Q_OBJECT
public:
    explicit ScreensaverInhibitor(QDBusConnection bus = QDBusConnection::sessionBus(), QObject* parent = nullptr);
    ~ScreensaverInhibitor() override;  // releases a held inhibition

    // BlockScreensaver: from the main window's first activation and from the start of each
    // search until its end.
    void setBlockScreensaver(bool block);
    // "Disable screensaver during search."
    void setOptionEnabled(bool enabled);

    bool wanted() const { return block_ && enabled_; }
    bool inhibiting() const { return cookie_.has_value(); }

signals:
    void inhibitionChanged(bool inhibiting);

private:
    void update();
    void inhibit();
    void release();

    QDBusConnection bus_;
    bool block_ = false;
    bool enabled_ = true;
    bool pending_ = false;            // an Inhibit call awaits its reply
    std::optional<unsigned> cookie_;  // the held inhibition
};

}  // namespace zendrik::screensaver
