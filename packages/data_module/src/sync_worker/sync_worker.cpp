/*
 * Runs the sync context on a QThread and links it to the UI context by exchanging ports. start()
 * hands the new thread the UI mailbox's port; the first port envelope that comes back either gives
 * the endpoint its peer or carries the start error, and resumes the waiting coroutine. After that,
 * onMessage passes events to the event map and other envelopes to the endpoint, which also sends
 * the outgoing requests. stop() closes the endpoint and then joins the thread; shutdown() first
 * asks the sync context to close its databases.
 */
#include "data_module/src/sync_worker/sync_worker.h"

#include "core_base/generated/l10n/l10n.h"
#include "core_base/src/base/app_log.h"
#include "core_base/src/di/di.h"
#include "data_module/generated/json/json_convert.h"
#include "data_module/src/sync_worker/isolate_data.h"
#include "data_module/src/sync_worker/message/app_db_messages.h"
#include "data_module/src/sync_worker/message/main_messages.h"
#include "data_module/src/sync_worker/sync_event_map.h"
#include "data_module/src/sync_worker/sync_handler_maps.h"
#include "data_module/src/sync_worker/sync_isolate.h"
#include "data_module/src/sync_worker/sync_log.h"
#include "data_module/src/sync_worker/sync_mailbox.h"
#include "zq_database_kit/src/database/db_error_reporter.h"

#include <QThread>

#include <coroutine>

namespace data_module {

namespace {

// What the sync context is started with. The token stands for the root context's channel
// token; nothing in the sync context calls a native channel, so it stays unused.
struct SyncStartMap {
    SendPort port;
    const void* token = nullptr;
};

// Database failures of the kit leave the sync context as log events.
class SyncDbErrorReporter : public zq_database_kit::DbErrorReporter {
public:
    void logError(const std::string& message, const std::string& error, const std::string& stackTrace,
                  bool upload) override {
        // Qualified because the plain name would find this member, which hides the free function.
        data_module::logError(message, {.error = error, .stackTree = stackTrace, .upload = upload});
    }
    void logInfoToMain(const std::string& text) override { logInfo(text); }
};

void bringUpSyncContext(const SyncStartMap& startMap, const SyncWorkerOptions& options) {
    using core_module::DI;
    initDataJsonConvert();
    auto texts = core_module::S::load(core_module::intl::Locale("en"));  // completes before it returns
    DI::registerSingleton<IsolateData>(std::make_shared<IsolateData>());
    DI::registerSingleton<zq_database_kit::DbErrorReporter>(std::make_shared<SyncDbErrorReporter>());
    auto isolate =
        std::make_shared<SyncIsolate>(options.syncHandlers ? options.syncHandlers() : syncMessageHandlers());
    isolate->init(startMap.port);
    // From here on logInfo and logError find the isolate; what they are given earlier in the
    // bring-up is dropped.
    DI::registerSingleton<SyncIsolate>(isolate);
}

class SyncThread : public QThread {
public:
    SyncThread(SyncStartMap startMap, SyncWorkerOptions options)
        : startMap_(startMap), options_(std::move(options)) {
        setObjectName(QStringLiteral("sync_worker"));
    }

protected:
    void run() override {
        // Splits failures in two: before it is true the start has failed and the thread ends,
        // afterwards an exception from afterSyncStart is only logged and the event loop still
        // runs.
        bool up = false;
        try {
            bringUpSyncContext(startMap_, options_);
            up = true;
            if (options_.afterSyncStart) options_.afterSyncStart();
        } catch (...) {
            const SyncError error = syncErrorFromCurrentException("SyncWorker._realStart");
            if (up) {
                reportChildIsolateError(error.type + ": " + error.message, error.stackTrace);
            } else {
                // without a port the UI side would wait for ever: tell it the start failed
                Envelope failed;
                failed.kind = EnvelopeKind::port;
                failed.error = error;
                startMap_.port.post(std::move(failed));
                // This return bypasses the reset after exec(), so what was registered before the
                // failure is released here, still on its own thread.
                core_module::DI::reset();
                return;
            }
        }
        exec();
        // the context's objects (isolate, databases, clients) go on their own thread
        core_module::DI::reset();
    }

private:
    SyncStartMap startMap_;
    SyncWorkerOptions options_;
};

struct StartWait {
    bool done = false;
    std::optional<SyncError> error;
    std::coroutine_handle<> waiter;
};

// Suspends start() until onPort has set done, or not at all if it is set already. The waiter is a
// single slot, so one coroutine can wait at a time.
struct StartAwaiter {
    StartWait* wait;
    bool await_ready() const noexcept { return wait->done; }
    void await_suspend(std::coroutine_handle<> h) noexcept { wait->waiter = h; }
    void await_resume() const noexcept {}
};

void reportUiError(const std::string& text) {
    core_module::app_log::error(QString::fromStdString(text));
}

}  // namespace

struct SyncWorker::Impl {
    // Declared before endpoint, whose initialiser reads childHandlers from it: members are built
    // in declaration order.
    SyncWorkerOptions options;
    SyncMailbox mainReceivePort;
    SyncEndpoint endpoint;
    SyncEventMap events = syncEvents();
    std::unique_ptr<SyncThread> thread;
    StartWait startWait;

    explicit Impl(SyncWorkerOptions o)
        : options(std::move(o)),
          endpoint(options.childHandlers ? options.childHandlers() : childMessages(), &reportUiError) {}

    void onMessage(Envelope envelope) {
        // Runs inside a queued Qt call, so exceptions are reported here and do not pass into the
        // event loop.
        try {
            switch (envelope.kind) {
                case EnvelopeKind::port:
                    return onPort(std::move(envelope));
                case EnvelopeKind::event:
                    return onEvent(envelope);
                default:
                    endpoint.receive(envelope);
            }
        } catch (...) {
            reportUiError(syncErrorFromCurrentException("SyncWorker.onMessage").message);
        }
    }

    void onPort(Envelope envelope) {
        if (startWait.done) return;  // only the first port counts
        // A port envelope without a valid port is the failure report sent by SyncThread::run().
        if (envelope.port.isValid())
            endpoint.setPeer(envelope.port);
        else
            startWait.error = envelope.error;
        startWait.done = true;
        // resume() runs the rest of start() inside this call, including its stop() and throw after
        // a failure, so the peer or error and done must be set before it.
        if (auto h = std::exchange(startWait.waiter, nullptr)) h.resume();
    }

    void onEvent(const Envelope& envelope) {
        // Caught here and not left to onMessage, so that the report can name the event type.
        try {
            if (!events.fire(envelope.type, envelope.fields, envelope.id)) {
                reportUiError("unknown event! [" + envelope.type + "]");
            }
        } catch (...) {
            reportUiError("bad message! [" + envelope.type + "] " +
                          syncErrorFromCurrentException("SyncWorker.onMessage").message);
        }
    }
};

SyncWorker::SyncWorker(SyncWorkerOptions options) : impl_(std::make_unique<Impl>(std::move(options))) {}

SyncWorker::~SyncWorker() {
    // Joins the thread while impl_ still exists, because the thread posts to the mailbox inside
    // it.
    stop();
}

SyncWorker& SyncWorker::instance() {
    // never destroyed: the exit sequence ends its thread with shutdown() while Qt is still up
    static auto* worker = new SyncWorker();
    return *worker;
}

QCoro::Task<> SyncWorker::start() {
    // The thread stays set until stop(), so a second call is refused even while the first still
    // waits for the port.
    if (impl_->thread) throw std::logic_error("SyncWorker already started");
    // a worker stopped by the exit sequence starts again (a second run in the same process)
    impl_->startWait = StartWait{};
    impl_->endpoint.reopen();
    // The options are copied into the thread, so a later start() can use them again.
    impl_->thread =
        std::make_unique<SyncThread>(SyncStartMap{impl_->mainReceivePort.port(), nullptr}, impl_->options);
    impl_->thread->start();
    // Listening after the thread has started loses nothing: receive() keeps envelopes until there
    // is a listener.
    impl_->mainReceivePort.listen(
        [impl = impl_.get()](Envelope envelope) { impl->onMessage(std::move(envelope)); });
    StartAwaiter awaiter{&impl_->startWait};  // named: GCC 12 destroys awaited temporaries twice
    co_await awaiter;
    if (impl_->startWait.error) {
        const SyncError error = *impl_->startWait.error;
        // Joins the thread that gave up and clears it, so that another start() is not refused.
        stop();
        throw std::runtime_error("sync context failed to start: " + error.type + ": " + error.message);
    }
}

QCoro::Task<> SyncWorker::shutdown() {
    // Without a peer the two requests would be held back for a port and never answered here, so
    // only stop() runs.
    if (impl_->thread && impl_->endpoint.hasPeer()) {
        CloseStoreDbMessage closeStore;
        auto storeClosed = sendMessage(std::move(closeStore));
        auto storeAnswer = co_await std::move(storeClosed);
        CloseDbMessage closeApp;
        auto appClosed = sendMessage(std::move(closeApp));
        auto appAnswer = co_await std::move(appClosed);
        // Errors are reported after both answers are in: a failed store close neither skips the
        // second request nor keeps stop() from running.
        if (storeAnswer.isLeft()) reportUiError("CloseStoreDbMessage: " + storeAnswer.left().message);
        if (appAnswer.isLeft()) reportUiError("CloseDbMessage: " + appAnswer.left().message);
    }
    stop();
}

void SyncWorker::stop() {
    // Comes before the thread check, so requests made without any start() fail too instead of
    // waiting on.
    impl_->endpoint.close(SyncError{std::string(kSyncWorkerClosedError), "sync worker closed", ""});
    if (!impl_->thread) return;
    impl_->thread->quit();
    // Blocks until run() has returned, its DI reset included; destroying a QThread that is still
    // running would abort the program.
    impl_->thread->wait();
    impl_->thread.reset();
}

bool SyncWorker::isStarted() const {
    // False between start() and the arrival of the port, when the thread exists but has no peer
    // yet.
    return impl_->thread && impl_->endpoint.hasPeer();
}

QCoro::Task<SyncAnswer> SyncWorker::sendRequest(std::string type, std::string id, JsonValue fields) {
    return impl_->endpoint.request(std::move(type), std::move(id), std::move(fields));
}

}  // namespace data_module
