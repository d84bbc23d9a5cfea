#pragma once
// How long the main thread went at most without handling its events, seen by a
// timer that should fire every few milliseconds: a window that freezes shows here.

#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>

namespace zendrik::test {

class LongestStall {
public:
    LongestStall()
    {
        clock_.start();
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            const qint64 now = clock_.elapsed();
            longest_ = std::max(longest_, now - last_);
            last_ = now;
        });
        timer_.start();
    }
    qint64 ms() const { return std::max(longest_, clock_.elapsed() - last_); }

private:
    QElapsedTimer clock_;
    QTimer timer_;
    qint64 last_ = 0;
    qint64 longest_ = 0;
};

}  // namespace zendrik::test
