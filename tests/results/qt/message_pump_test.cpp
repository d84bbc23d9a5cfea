// The throttled pump lets posted events through at most once every 30 ms of its clock.

#include "results/qt/message_pump.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTest>

#include <cstdint>

using namespace zendrik;

// Only QEvent::User raises the count. Other events go on to QObject, so an event that Qt sends by
// itself cannot pass for a delivered one.
class Counter : public QObject {
public:
    int delivered = 0;

protected:
    bool event(QEvent* event) override
    {
        if (event->type() != QEvent::User)
            return QObject::event(event);
        ++delivered;
        return true;
    }
};

class MessagePumpTest : public QObject {
    Q_OBJECT
private slots:
    void deliversAtMostOncePerInterval_data()
    {
        QTest::addColumn<qint64>("start");
        QTest::newRow("after start") << qint64(1000);
        // The value is 4294967301. Cut to 32 bits it would be 5, so this row fails if the clock or
        // the due time is ever kept in a narrower type.
        QTest::newRow("past a 32-bit tick count") << (qint64(1) << 32) + 5;  // 49.7 days of uptime
        QTest::newRow("far past it") << (qint64(1) << 40);
    }
    void deliversAtMostOncePerInterval()
    {
        QFETCH(qint64, start);
        // Due one millisecond before the first call. The calls below show that the comparison is
        // strict: after a delivery at 1000 the next due time is 1030, a call at 1030 still holds
        // the event back and one at 1031 lets it through.
        results::PumpThrottle throttle{start - 1};
        Counter counter;
        const auto post = [&counter] { QCoreApplication::postEvent(&counter, new QEvent(QEvent::User)); };

        post();
        results::ApplicationProcessMessages(throttle, start);
        QCOMPARE(counter.delivered, 1);
        QCOMPARE(throttle.nextDue, start + 30);

        post();
        results::ApplicationProcessMessages(throttle, start + 10);
        results::ApplicationProcessMessages(throttle, start + 30);
        QCOMPARE(counter.delivered, 1);  // within 30 ms: the event waits

        results::ApplicationProcessMessages(throttle, start + 31);
        QCOMPARE(counter.delivered, 2);
        QCoreApplication::removePostedEvents(&counter);
    }

    void theClockOfTheProgramMovesThePump()
    {
        results::PumpThrottle throttle;  // due at once
        Counter counter;
        QCoreApplication::postEvent(&counter, new QEvent(QEvent::User));
        results::ApplicationProcessMessages(throttle);
        QCOMPARE(counter.delivered, 1);
        // A due time is the clock plus 30, so more than 30 means that the call without a time read
        // a running clock.
        QVERIFY(throttle.nextDue > 30);
    }
};

QTEST_GUILESS_MAIN(MessagePumpTest)
#include "message_pump_test.moc"
