#pragma once
// Runs a request's events on the thread of a Qt object while the request waits.

#include "webupdate/async_url.h"

#include <QMetaObject>
#include <QObject>

namespace zendrik::update {

inline AsyncUrl::Synchronizer mainThreadCall(QObject* context)
{
    return [context](const std::function<void()>& call) {
        QMetaObject::invokeMethod(
            context, [&call] { call(); }, Qt::BlockingQueuedConnection);
    };
}

}  // namespace zendrik::update
