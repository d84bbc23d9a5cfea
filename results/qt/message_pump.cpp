/*
 * Runs Qt's pending events from inside long loops; the overloads that lack a throttle or a time
 * fill it in and end in the last one.
 */
#include "results/qt/message_pump.h"

#include <QCoreApplication>

namespace zendrik::results {

void ApplicationProcessMessages(PumpThrottle& throttle)
{
    ApplicationProcessMessages(throttle, MonotonicMs());
}

void ApplicationProcessMessages()
{
    static PumpThrottle shared;
    ApplicationProcessMessages(shared);
}

void ApplicationProcessMessages(PumpThrottle& throttle, int64_t nowMs)
{
    if (throttle.DueAt(nowMs))
        QCoreApplication::processEvents();
}

}  // namespace zendrik::results
