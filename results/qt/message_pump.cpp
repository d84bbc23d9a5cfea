#include "results/qt/message_pump.h"

#include "results/core/pump_throttle.h"

#include <QCoreApplication>

namespace zendrik::results {

void ApplicationProcessMessages(OperationState& state)
{
    ApplicationProcessMessages(state, MonotonicMs());
}

void ApplicationProcessMessages(OperationState& state, int64_t nowMs)
{
    if (PumpDue(nowMs, state.NextAPM))
        QCoreApplication::processEvents();
}

}  // namespace zendrik::results
