/*
 * Runs a native download's progress stream over one message channel, with a holder for the
 * process-wide implementation. A download installs the channel handler, sends "listen", and hands
 * each decoded event to the caller's progress function. The stream ends on an error, on the final
 * offset, on an empty message or on a new download. Ending it clears the handler, the flag and the
 * progress function together, so later events find no receiver.
 */
#include "zq_download_kit/src/zq_download_kit_platform.h"

#include "engine/app_binding.h"
#include "engine/binary_messenger.h"
#include "engine/method_result.h"
#include "engine/standard_method_codec.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

#include <coroutine>

namespace zq_download_kit {

namespace {

// Function-local, so the holder exists from its first use. Storing null here makes the next
// instance() call build the default implementation again. A reference from instance() does not
// keep its object alive once the holder is replaced.
std::shared_ptr<ZqDownloadKitPlatform>& platformInstance() {
    static std::shared_ptr<ZqDownloadKitPlatform> platform;
    return platform;
}

// An explicit null value counts as a missing key, so callers have one absent case to handle.
const engine::EncodableValue* lookup(const engine::EncodableMap& map, const char* key) {
    const auto found = map.find(engine::EncodableValue(key));
    return found == map.end() || found->second.IsNull() ? nullptr : &found->second;
}

std::optional<QString> textOf(const engine::EncodableValue* value) {
    if (const auto* s = value ? std::get_if<std::string>(value) : nullptr) return QString::fromStdString(*s);
    return std::nullopt;
}

std::optional<int64_t> integerOf(const engine::EncodableValue* value) {
    if (value && value->IsInteger()) return value->LongValue();
    return std::nullopt;
}

// Built outside any coroutine: GCC 12 rejects literals in braced initialisers inside coroutines.
std::vector<uint8_t> listenCall(const QString& url, const QString& fileName) {
    engine::EncodableMap args{
        {engine::EncodableValue("downloadUrl"), engine::EncodableValue(url.toStdString())},
        {engine::EncodableValue("downloadFileName"), engine::EncodableValue(fileName.toStdString())}};
    return engine::StandardMethodCodec::GetInstance().EncodeMethodCall(
        engine::MethodCall("listen", std::move(args)));
}

// Awaits one reply of the messenger (any reply: the caller only waits for the other side).
struct ReplyWaiter {
    bool done = false;
    std::coroutine_handle<> waiter;
};
// Suspends the coroutine until the reply callback marks the shared state done. The callback holds
// its own share of the state, so a late reply still has something valid to write to. A reply that
// came before the co_await makes await_ready true and no suspension happens.
struct ReplyAwaiter {
    std::shared_ptr<ReplyWaiter> state;
    bool await_ready() const { return state->done; }
    void await_suspend(std::coroutine_handle<> h) { state->waiter = h; }
    void await_resume() const {}
};

}  // namespace

ZqDownloadKitPlatform& ZqDownloadKitPlatform::instance() {
    auto& platform = platformInstance();
    if (!platform) platform = std::make_shared<MethodChannelZqDownloadKit>(engine::AppBinding::messenger());
    return *platform;
}

void ZqDownloadKitPlatform::setInstance(std::shared_ptr<ZqDownloadKitPlatform> platform) {
    platformInstance() = std::move(platform);
}

MethodChannelZqDownloadKit::MethodChannelZqDownloadKit(engine::BinaryMessenger* messenger)
    : messenger_(messenger) {}

MethodChannelZqDownloadKit::~MethodChannelZqDownloadKit() {
    // The handler captures a bare this, so it must not outlive the object. When listening_ is
    // false, stopListening() has already removed it.
    if (listening_ && messenger_) messenger_->SetMessageHandler(kProgressChannel, nullptr);
}

QCoro::Task<void> MethodChannelZqDownloadKit::download(QString url, QString fileName,
                                                       DownloadKitProgress progress) {
    if (listening_) {
        // Waiting for the reply to "cancel" keeps the order on the channel: the old stream is
        // closed before the new "listen" goes out.
        auto cancelled = cancel();
        co_await cancelled;
    }
    if (!messenger_) co_return;
    progress_ = std::move(progress);
    listening_ = true;
    // Installed before "listen" is sent, so an event that follows at once already has a receiver.
    messenger_->SetMessageHandler(kProgressChannel,
                                  [this](const uint8_t* data, size_t size, engine::BinaryReply reply) {
                                      onEvent(data, size);
                                      if (reply) reply(nullptr, 0);
                                  });
    const auto call = listenCall(url, fileName);
    messenger_->Send(kProgressChannel, call.data(), call.size(), [this](const uint8_t* data, size_t size) {
        // A refused listen ends the events before they start.
        auto failed = std::make_shared<std::optional<QString>>();
        engine::MethodResultFunctions result(
            nullptr,
            [failed](const std::string& code, const std::string&, const engine::EncodableValue&) {
                *failed = QString::fromStdString(code);
            },
            [failed] { *failed = QStringLiteral("not implemented"); });
        engine::StandardMethodCodec::GetInstance().DecodeAndProcessResponseEnvelope(data, size, &result);
        if (*failed && listening_) {
            // stopListening() empties progress_, so the function is copied first. It then runs
            // with listening already over and gets the error code alone, without offsets or speed.
            auto progress = progress_;
            stopListening();
            if (progress) progress(*failed, std::nullopt, std::nullopt, std::nullopt);
        }
    });
}

void MethodChannelZqDownloadKit::onEvent(const uint8_t* data, size_t size) {
    if (!listening_) return;
    // No "cancel" is sent here and the progress function is not called.
    if (size == 0) {  // the native side ended the stream
        stopListening();
        return;
    }
    std::optional<engine::EncodableValue> event;
    std::optional<QString> error;
    engine::MethodResultFunctions result(
        [&event](const engine::EncodableValue& value) { event = value; },
        [&error](const std::string& code, const std::string& message, const engine::EncodableValue&) {
            error = QString::fromStdString(message.empty() ? code : message);
        },
        nullptr);
    engine::StandardMethodCodec::GetInstance().DecodeAndProcessResponseEnvelope(data, size, &result);

    std::optional<int64_t> offset, total;
    std::optional<QString> speed;
    if (event) {
        if (const auto* map = std::get_if<engine::EncodableMap>(&*event)) {
            error = textOf(lookup(*map, "error"));
            offset = integerOf(lookup(*map, "currentOffset"));
            total = integerOf(lookup(*map, "totalLength"));
            speed = textOf(lookup(*map, "speed"));
        }
    }
    auto progress = progress_;
    // The last event (finished, or failed) ends the listening once the progress has seen it.
    const bool last = error.has_value() || offset == total;
    if (progress) progress(error, offset, total, speed);
    // cancel() runs as far as its co_await straight away, so the handler is gone when this call
    // returns. Nothing here waits for the reply. The flag is tested again because the progress
    // function may have changed it.
    if (last && listening_) cancel();
}

QCoro::Task<void> MethodChannelZqDownloadKit::cancel() {
    stopListening();
    if (!messenger_) co_return;
    const auto call =
        engine::StandardMethodCodec::GetInstance().EncodeMethodCall(engine::MethodCall("cancel"));
    auto state = std::make_shared<ReplyWaiter>();
    messenger_->Send(kProgressChannel, call.data(), call.size(), [state](const uint8_t*, size_t) {
        state->done = true;
        // Taking the handle out allows one resume at most, and it is empty when the reply came
        // before the wait began. The resume is queued so that the coroutine continues from the
        // event loop, not inside the messenger's callback.
        if (auto h = std::exchange(state->waiter, {})) {
            QMetaObject::invokeMethod(
                QCoreApplication::instance(), [h] { h.resume(); }, Qt::QueuedConnection);
        }
    });
    ReplyAwaiter awaiter{state};
    co_await awaiter;
}

void MethodChannelZqDownloadKit::stopListening() {
    listening_ = false;
    progress_ = nullptr;
    if (messenger_) messenger_->SetMessageHandler(kProgressChannel, nullptr);
}

}  // namespace zq_download_kit
