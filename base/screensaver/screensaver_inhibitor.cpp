/*
 * Counts the live holds and combines the count with the option flag to decide whether an
 * inhibition is wanted. Changes to either go through update(), which has at most one Inhibit call
 * under way; the cookie in its reply is what a later UnInhibit must hand back.
 */
#include "base/screensaver/screensaver_inhibitor.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

namespace zendrik::screensaver {
namespace {

const QString kService = QStringLiteral("org.freedesktop.ScreenSaver");
const QString kPath = QStringLiteral("/org/freedesktop/ScreenSaver");
const QString kInterface = QStringLiteral("org.freedesktop.ScreenSaver");

QDBusMessage call(const QString& method, const QVariantList& arguments)
{
    auto message = QDBusMessage::createMethodCall(kService, kPath, kInterface, method);
    message.setArguments(arguments);
    return message;
}

}  // namespace

ScreensaverInhibitor::ScreensaverInhibitor(QDBusConnection bus, QObject* parent) : QObject(parent), bus_(std::move(bus))
{
}

ScreensaverInhibitor::~ScreensaverInhibitor()
{
    // NoBlock sends the message without waiting for an answer, so destruction does not stall on
    // the bus.
    if (cookie_)
        bus_.call(call(QStringLiteral("UnInhibit"), {*cookie_}), QDBus::NoBlock);
}

ScreensaverInhibitor::Hold& ScreensaverInhibitor::Hold::operator=(Hold&& other) noexcept
{
    if (this != &other) {
        // The old hold is let go before the new owner is taken over; otherwise its count would
        // never drop.
        reset();
        owner_ = std::exchange(other.owner_, nullptr);
    }
    return *this;
}

void ScreensaverInhibitor::Hold::reset()
{
    // Emptying owner_ first makes a second reset() do nothing, and the QPointer yields null when
    // the inhibitor was destroyed before the hold.
    if (auto* owner = std::exchange(owner_, nullptr).data())
        owner->letGo();
}

ScreensaverInhibitor::Hold ScreensaverInhibitor::hold()
{
    ++holds_;
    update();
    return Hold(this);
}

void ScreensaverInhibitor::letGo()
{
    --holds_;
    update();
}

void ScreensaverInhibitor::setOptionEnabled(bool enabled)
{
    enabled_ = enabled;
    update();
}

void ScreensaverInhibitor::update()
{
    if (wanted() && !cookie_ && !pending_)
        inhibit();
    else if (!wanted() && cookie_)
        release();
    // An Inhibit still under way is settled by its reply.
}

void ScreensaverInhibitor::inhibit()
{
    if (!bus_.isConnected())
        return;
    pending_ = true;
    const auto reply = bus_.asyncCall(
        call(QStringLiteral("Inhibit"), {QStringLiteral("Zendrik"), QStringLiteral("Searching for duplicate files")}));
    auto* watcher = new QDBusPendingCallWatcher(reply, this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* w) {
        w->deleteLater();
        // Cleared before the error check, so that after a failed call the next hold or option
        // change can try again.
        pending_ = false;
        const QDBusPendingReply<unsigned> answer = *w;
        if (answer.isError())
            return;  // no screensaver service: nothing to hold
        cookie_ = answer.value();
        emit inhibitionChanged(true);
        update();  // the search may have ended meanwhile
    });
}

void ScreensaverInhibitor::release()
{
    bus_.asyncCall(call(QStringLiteral("UnInhibit"), {*cookie_}));
    // Forgotten without waiting for a reply, so a new search can ask for a fresh inhibition at
    // once.
    cookie_.reset();
    emit inhibitionChanged(false);
}

}  // namespace zendrik::screensaver
