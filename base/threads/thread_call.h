#pragma once
// A call run on the thread of a Qt object through that thread's event queue, queued or blocking
// until it has run: what the calling thread did before comes before the call, and the call of a
// blocking one before what the calling thread does after it.

#include "base/threads/checker_order.h"

#include <QMetaObject>
#include <QObject>

#include <utility>

namespace zendrik {

template <class Call>
void CallOnThreadOf(QObject* context, Call call, Qt::ConnectionType type)
{
    // Qt keeps that order through futexes of its own, which the thread checker does not see. It
    // is told by a mark that Qt copies into its queue after the call, and by the call itself.
    static char order;
    struct Mark {
        Mark() = default;
        Mark(const Mark&) { thread_checker::HandOver(&order); }
        Mark& operator=(const Mark&) = delete;
    };
    QMetaObject::invokeMethod(
        context,
        [call = std::move(call), mark = Mark()]() mutable {
            thread_checker::TakeOver(&order);
            call();
            thread_checker::HandOver(&order);
        },
        type);
    if (type == Qt::BlockingQueuedConnection)
        thread_checker::TakeOver(&order);
}

}  // namespace zendrik
