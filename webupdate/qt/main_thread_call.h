#pragma once
// Runs a request's events on the thread of a Qt object while the request waits.

#include "base/threads/thread_call.h"
#include "webupdate/async_url.h"

#include <QObject>

namespace zendrik::update {

inline AsyncUrl::Synchronizer mainThreadCall(QObject* context)
{
    return [context](const std::function<void()>& call) {
        CallOnThreadOf(
            context, [&call] { call(); }, Qt::BlockingQueuedConnection);
    };
}

}  // namespace zendrik::update
