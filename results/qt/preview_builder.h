#pragma once
// Building previews off the main thread. Every request gets a number; a builder whose number
// is no longer the newest is stale: within a few milliseconds it kills its decoder process and
// its result is dropped. At most one builder runs; of the requests made meanwhile only the
// newest waits, so moving quickly through many pictures never queues a decode for each. The
// main thread waits for a builder only when the panel goes, and then only until the builder has
// killed its decoder: when a builder's thread has ended it is freed (in that one place), and the
// newest result, if any, is taken from the guarded hand-over.

#include <QByteArray>
#include <QImage>
#include <QObject>
#include <QSize>
#include <QThread>

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>

namespace zendrik::results {

struct PreviewRequest {
    QByteArray Filename;  // path bytes
    QSize area;           // the preview area at the time of the request
    int id = 0;
};

// A builder's outcome: the bitmap to show, or a null bitmap when the file could not be shown as
// a picture (its file type's icon stands in).
struct PreviewResult {
    QByteArray Filename;
    QImage bitmap;
};

// The current request number and the result waiting for the main thread, under one guard.
class PreviewHandOver {
public:
    // A new request's number; from here on every older builder is stale and its result, even one
    // already waiting, is dropped.
    int raise();
    bool current(int id) const { return id == id_.load(); }
    // Kept only while `id` is still the newest request.
    void deliver(int id, PreviewResult result);
    std::optional<PreviewResult> take();

private:
    std::atomic<int> id_{0};
    std::mutex guard_;
    std::optional<PreviewResult> pending_;
};

// One request, built on its own thread.
class PreviewBuilder : public QThread {
    Q_OBJECT
public:
    PreviewBuilder(PreviewHandOver& handOver, PreviewRequest request);
    bool validate() const { return handOver_.current(request_.id); }

protected:
    void run() override;

private:
    PreviewHandOver& handOver_;
    const PreviewRequest request_;
};

class PreviewBuilders : public QObject {
    Q_OBJECT
public:
    explicit PreviewBuilders(QObject* parent = nullptr);
    // Raises the request number and waits for a running builder, which kills its decoder at once.
    ~PreviewBuilders() override;

    void RequestPreview(const QByteArray& path, QSize area);
    // No preview is wanted any more: whatever is being built is dropped.
    void cancel();
    std::optional<PreviewResult> takeResult() { return handOver_.take(); }
    // Builders started so far, for the benchmark's count of decodes.
    int buildersStarted() const { return started_; }

signals:
    // A builder has ended; a result may be waiting.
    void builderEnded();

private:
    void startWaiting();
    void builderFinished();

    PreviewHandOver handOver_;
    std::unique_ptr<PreviewBuilder> running_;
    std::optional<PreviewRequest> waiting_;
    int started_ = 0;
};

}  // namespace zendrik::results
