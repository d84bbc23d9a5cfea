#pragma once
// Keeps the screensaver away while a search runs: while a Hold lives and the option is on,
// an inhibition is held through org.freedesktop.ScreenSaver on the session bus, and released
// when either ends. The inhibition covers the whole desktop session (the idle lock too), so
// it is never held between searches. Without a session bus or a screensaver service nothing
// happens. Calls never block the window: replies arrive later.

#include <QDBusConnection>
#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>
#include <utility>

namespace zendrik::screensaver {

class ScreensaverInhibitor : public QObject {
    Q_OBJECT
public:
    // The search session keeps one from the start of a search until it ends or is stopped;
    // letting it go (or destroying the session at exit) releases the inhibition.
    class Hold {
    public:
        Hold() = default;
        Hold(Hold&& other) noexcept : owner_(std::exchange(other.owner_, nullptr)) {}
        Hold& operator=(Hold&& other) noexcept;
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;
        ~Hold() { reset(); }

        void reset();
        bool holding() const { return !owner_.isNull(); }

    private:
        friend class ScreensaverInhibitor;
        explicit Hold(ScreensaverInhibitor* owner) : owner_(owner) {}
        QPointer<ScreensaverInhibitor> owner_;
    };

    explicit ScreensaverInhibitor(QDBusConnection bus = QDBusConnection::sessionBus(), QObject* parent = nullptr);
    ~ScreensaverInhibitor() override;  // releases a held inhibition

    [[nodiscard]] Hold hold();
    // "Disable screensaver during search."
    void setOptionEnabled(bool enabled);

    bool wanted() const { return holds_ > 0 && enabled_; }
    bool inhibiting() const { return cookie_.has_value(); }

signals:
    void inhibitionChanged(bool inhibiting);

private:
    void letGo();
    void update();
    void inhibit();
    void release();

    QDBusConnection bus_;
    int holds_ = 0;
    bool enabled_ = true;
    bool pending_ = false;            // an Inhibit call awaits its reply
    std::optional<unsigned> cookie_;  // the held inhibition
};

}  // namespace zendrik::screensaver
