/*
 * Carries preview requests to one worker thread at a time and brings the results back.
 * RequestPreview parks the request in waiting_, startWaiting launches it if no builder runs, and
 * builderFinished frees the ended builder before launching the next.
 */
#include "results/qt/preview_builder.h"

#include "results/qt/preview_decoder_process.h"

namespace zendrik::results {

int PreviewHandOver::raise()
{
    // Raised before locking: a deliver that passed its check with the old number stores its result
    // under the lock, and the reset below then drops it.
    const int id = ++id_;
    const std::lock_guard lock(guard_);
    pending_.reset();
    return id;
}

void PreviewHandOver::deliver(int id, PreviewResult result)
{
    const std::lock_guard lock(guard_);
    if (current(id))
        pending_ = std::move(result);
}

std::optional<PreviewResult> PreviewHandOver::take()
{
    const std::lock_guard lock(guard_);
    return std::exchange(pending_, std::nullopt);
}

PreviewBuilder::PreviewBuilder(PreviewHandOver& handOver, PreviewRequest request)
    : handOver_(handOver),
      request_(std::move(request))
{
}

void PreviewBuilder::run()
{
    if (!validate())
        return;
    PreviewResult result{request_.Filename,
                         BuildPreviewInDecoderProcess(request_.Filename, request_.area, [this] { return validate(); })};
    // Every current request ends in a bitmap or a failure, so the loading animation never stays.
    handOver_.deliver(request_.id, std::move(result));
}

PreviewBuilders::PreviewBuilders(QObject* parent) : QObject(parent) {}

PreviewBuilders::~PreviewBuilders()
{
    handOver_.raise();
    if (running_)
        running_->wait();
}

void PreviewBuilders::RequestPreview(const QByteArray& path, QSize area)
{
    // The number first: a builder still running is stale from this moment.
    waiting_ = PreviewRequest{path, area, handOver_.raise()};
    startWaiting();
}

void PreviewBuilders::cancel()
{
    handOver_.raise();
    waiting_.reset();
}

void PreviewBuilders::startWaiting()
{
    if (running_ || !waiting_)
        return;
    running_ = std::make_unique<PreviewBuilder>(handOver_, *std::exchange(waiting_, std::nullopt));
    // finished() is emitted in the ending thread; queuing moves the call to this object's thread,
    // where the builder can be freed.
    connect(running_.get(), &QThread::finished, this, &PreviewBuilders::builderFinished, Qt::QueuedConnection);
    ++started_;
    running_->start();
}

void PreviewBuilders::builderFinished()
{
    running_.reset();
    // If requests 2 and 3 came while 1 was built, 3 has replaced 2 in waiting_ and alone starts
    // here.
    startWaiting();
    emit builderEnded();
}

}  // namespace zendrik::results
