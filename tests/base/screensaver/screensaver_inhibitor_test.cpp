// The screensaver inhibition against a private session bus with a stand-in screensaver.

#include "tests/support/private_session_bus.h"
#include "base/screensaver/screensaver_inhibitor.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QSet>
#include <QTest>

#include <memory>

using zendrik::screensaver::ScreensaverInhibitor;
namespace test = zendrik::test;

// Answers Inhibit with a fresh cookie and keeps the cookies not yet released.
class FakeScreenSaver : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")
public:
    // Cookies handed out and not yet given back; its size is the number of inhibitions in force.
    QSet<uint> held;
    QString lastApplication;

public slots:
    Q_SCRIPTABLE uint Inhibit(const QString& application, const QString&)
    {
        lastApplication = application;
        // Counting up before use makes the first cookie 1, and a new number for each call keeps
        // two inhibitions from collapsing into one entry of the set.
        held.insert(++next_);
        return next_;
    }
    Q_SCRIPTABLE void UnInhibit(uint cookie) { held.remove(cookie); }

private:
    uint next_ = 0;
};

// Qt Test calls initTestCase once, then init before each test slot, and cleanupTestCase at the
// end. All tests share one bus and one fake, so a test has to wait until its cookie is back before
// it returns. The fake lives in the test's own thread and answers only while the event loop runs,
// which is why the checks on it wait with QTRY_VERIFY_WITH_TIMEOUT.
class ScreensaverInhibitorTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        bus_ = std::make_unique<test::PrivateSessionBus>();

        auto service = QDBusConnection::connectToBus(bus_->address(), QStringLiteral("screensaver"));
        QVERIFY(service.isConnected());
        // The object is registered before the service name, so a client that sees the name also
        // finds the object. ExportScriptableSlots publishes just the slots marked Q_SCRIPTABLE.
        QVERIFY(service.registerObject(QStringLiteral("/org/freedesktop/ScreenSaver"), &fake_,
                                       QDBusConnection::ExportScriptableSlots));
        QVERIFY(service.registerService(QStringLiteral("org.freedesktop.ScreenSaver")));
    }

    void cleanupTestCase()
    {
        // Named connections stay open until they are closed by name, so both are dropped before
        // the bus they use goes away.
        QDBusConnection::disconnectFromBus(QStringLiteral("screensaver"));
        QDBusConnection::disconnectFromBus(QStringLiteral("client"));
        bus_.reset();
    }

    void init()
    {
        // Fails here when the test before left a cookie behind, before its leftovers can disturb
        // this one.
        QVERIFY(fake_.held.isEmpty());
        fake_.lastApplication.clear();
    }

    void nothingIsHeldWithoutASearch()
    {
        ScreensaverInhibitor inhibitor(client());
        inhibitor.setOptionEnabled(true);
        QVERIFY(!inhibitor.wanted());
        QTest::qWait(200);  // a stray call would have arrived by now
        QVERIFY(fake_.lastApplication.isEmpty());
        QVERIFY(!inhibitor.inhibiting());
    }

    void aHoldInhibitsUntilItIsLetGo()
    {
        ScreensaverInhibitor inhibitor(client());
        auto search = inhibitor.hold();
        QTRY_VERIFY_WITH_TIMEOUT(inhibitor.inhibiting(), 20000);
        QCOMPARE(fake_.held.size(), 1);
        QCOMPARE(fake_.lastApplication, QStringLiteral("Zendrik"));
        auto moved = std::move(search);  // the session may pass it on
        QVERIFY(!search.holding());
        QVERIFY(inhibitor.wanted());
        moved.reset();  // the search ends or is stopped
        // The inhibitor's own state changes at once, while the fake learns of the release only
        // when the event loop runs; hence a plain check here and a waiting one next.
        QVERIFY(!inhibitor.inhibiting());
        QTRY_VERIFY_WITH_TIMEOUT(fake_.held.isEmpty(), 20000);

        auto next = inhibitor.hold();  // and the next search holds it again
        QTRY_VERIFY_WITH_TIMEOUT(inhibitor.inhibiting(), 20000);
        QCOMPARE(fake_.held.size(), 1);
        next.reset();
        QTRY_VERIFY_WITH_TIMEOUT(fake_.held.isEmpty(), 20000);
    }

    void theOptionGatesTheInhibition()
    {
        ScreensaverInhibitor inhibitor(client());
        inhibitor.setOptionEnabled(false);
        // The hold stays in place through the whole test, so the option alone makes the inhibition
        // come and go.
        const auto search = inhibitor.hold();
        QVERIFY(!inhibitor.wanted());
        inhibitor.setOptionEnabled(true);
        QTRY_VERIFY_WITH_TIMEOUT(inhibitor.inhibiting(), 20000);
        inhibitor.setOptionEnabled(false);
        QTRY_VERIFY_WITH_TIMEOUT(fake_.held.isEmpty(), 20000);
    }

    void aSearchEndingBeforeTheReplyReleasesIt()
    {
        ScreensaverInhibitor inhibitor(client());
        inhibitor.hold().reset();  // the Inhibit reply is still on its way
        // The application name shows that Inhibit did arrive. Without that part the condition
        // would be true at the start, when no call has been delivered and the set is still empty.
        QTRY_VERIFY_WITH_TIMEOUT(!fake_.lastApplication.isEmpty() && fake_.held.isEmpty() && !inhibitor.inhibiting(),
                                 20000);
    }

    void exitReleasesAndAHoldMayOutliveTheInhibitor()
    {
        ScreensaverInhibitor::Hold search;
        {
            // The inner block destroys the inhibitor while the hold outside it is still alive.
            ScreensaverInhibitor inhibitor(client());
            search = inhibitor.hold();
            QTRY_VERIFY_WITH_TIMEOUT(inhibitor.inhibiting(), 20000);
        }
        QTRY_VERIFY_WITH_TIMEOUT(fake_.held.isEmpty(), 20000);
        QVERIFY(!search.holding());
        search.reset();
    }

    void withoutABusNothingHappens()
    {
        const auto none = QDBusConnection::connectToBus(QStringLiteral("unix:path=/nonexistent/bus"),
                                                        QStringLiteral("none"));
        QVERIFY(!none.isConnected());
        ScreensaverInhibitor inhibitor(none);
        auto search = inhibitor.hold();
        // A hold makes the inhibition wanted even when there is no bus to ask; inhibiting stays
        // false because nobody granted it.
        QVERIFY(inhibitor.wanted());
        QVERIFY(!inhibitor.inhibiting());
        search.reset();
        QVERIFY(!inhibitor.wanted());
        QDBusConnection::disconnectFromBus(QStringLiteral("none"));
    }

private:
    // Asking again for a name that is already connected gives the existing connection, so the
    // tests share one client.
    QDBusConnection client() { return QDBusConnection::connectToBus(bus_->address(), QStringLiteral("client")); }

    std::unique_ptr<test::PrivateSessionBus> bus_;
    FakeScreenSaver fake_;
};

QTEST_GUILESS_MAIN(ScreensaverInhibitorTest)
#include "screensaver_inhibitor_test.moc"
