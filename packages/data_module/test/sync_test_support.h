#pragma once

#include "data_module/generated/json/json_entity_codec.h"
#include "data_module/src/sync_worker/message/main_messages.h"
#include "data_module/src/sync_worker/message/sync_codec_impl.h"
#include "data_module/src/sync_worker/message/sync_message_types.h"
#include "data_module/src/sync_worker/sync_worker.h"
#include "tests/support/await_task.h"
#include "tests/support/event_wait.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <functional>

// Every request's and event's codec is compiled once, beside its message; without these a test
// that sees the definitions (sync_codec_impl.h, above) compiles each codec it uses again.
#define PAVU_TEST_EXTERN_SYNC_CODEC(Message)                           \
    extern template JsonValue writeSyncValue<Message>(const Message&); \
    extern template Message readSyncValue<Message>(const JsonValue&);
#define PAVU_TEST_EXTERN_SYNC_REQUEST(family, Message, ...) PAVU_TEST_EXTERN_SYNC_CODEC(Message)
namespace data_module {
PAVU_SYNC_REQUESTS(PAVU_TEST_EXTERN_SYNC_REQUEST)
PAVU_SYNC_EVENTS(PAVU_TEST_EXTERN_SYNC_CODEC)
}  // namespace data_module
#undef PAVU_TEST_EXTERN_SYNC_REQUEST
#undef PAVU_TEST_EXTERN_SYNC_CODEC

namespace data_module::testing {

// Runs the UI event loop until the condition holds; a guard against a hang, not a speed check.
inline bool waitUntil(const std::function<bool()>& condition, int guardMs = 10000) {
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > guardMs) return false;
        pavu_test::awaitEvents();
    }
    return true;
}

// Everything the sync context sent here before the call has arrived and been passed on: its answer
// to a request sent now comes after it, and the drain delivers what those arrivals queued. The
// request is one that changes nothing (a test's own handler map may need another).
template <class M = GetWorkManagerWorking>
void syncRoundTrip(AbsSyncWorker& worker, M harmless = {}) {
    (void)pavu_test::await(worker.sendMessage<JsonValue>(std::move(harmless)));
    pavu_test::drainPostedEvents();
}

// A handler given by a function, for tests.
template <class M, class R>
class FunctionHandler : public AbsMessageHandler<M, R> {
public:
    using Fn = std::function<QCoro::Task<R>(M)>;
    explicit FunctionHandler(Fn fn) : fn_(std::move(fn)) {}
    QCoro::Task<R> handle(M message) override { return fn_(std::move(message)); }

private:
    Fn fn_;
};

template <class M>
class EchoHandler : public AbsMessageHandler<M, M> {
public:
    QCoro::Task<M> handle(M message) override { co_return message; }
};

// Sample values of every field: whole numbers above 2^53, texts, nested entities one level
// deep; `full` false leaves every optional field absent.
inline constexpr int64_t kBigId = (int64_t{1} << 53) + 7;

template <class V>
void fillSample(V& value, bool full, int depth);

template <class E>
void fillEntity(E& entity, bool full, int depth) {
    json::codec::forEachField<E>([&](const auto& field) { fillSample(entity.*field.member, full, depth); });
}

template <class T>
struct IsStdOptional : std::false_type {};
template <class T>
struct IsStdOptional<std::optional<T>> : std::true_type {};

template <class V>
void fillSample(V& value, bool full, int depth) {
    if constexpr (IsStdOptional<V>::value) {
        if (!full || depth > 1) return;
        typename V::value_type inner{};
        fillSample(inner, full, depth);
        value = std::move(inner);
    } else if constexpr (json::codec::IsRequired<V>::value) {
        // a required field must hold a value to be written at all
        std::remove_cvref_t<decltype(value.get())> inner{};
        if constexpr (json::EntityType<decltype(inner)>)
            fillEntity(inner, full, depth + 1);
        else
            fillSample(inner, full, depth + 1);
        value = std::move(inner);
    } else if constexpr (std::is_same_v<V, int64_t>) {
        value = kBigId + depth;
    } else if constexpr (std::is_same_v<V, std::string>) {
        value = "样本 text " + std::to_string(depth);
    } else if constexpr (std::is_same_v<V, bool>) {
        value = true;
    } else if constexpr (std::is_same_v<V, double>) {
        value = 0.625;
    } else if constexpr (std::is_same_v<V, Number>) {
        value = Number(kBigId);
    } else if constexpr (std::is_same_v<V, JsonMap>) {
        value = JsonMap(json::Json::parse(R"({"id": 9223372036854775807, "name": "表", "list": [1, 2]})"));
    } else if constexpr (std::is_same_v<V, JsonValue>) {
        if (full) value = JsonValue(json::Json{{"any", kBigId}});
    } else if constexpr (json::IsList<V>::value) {
        if (depth > 1) return;
        typename json::IsList<V>::Element element{};
        fillSample(element, full, depth + 1);
        value.push_back(std::move(element));
    } else if constexpr (json::EntityType<V>) {
        if (depth <= 1) fillEntity(value, full, depth + 1);
    }
    // dates and quantities of nested entities keep their defaults
}

template <class T>
T sample(bool full) {
    T value{};
    fillSample(value, full, 0);
    return value;
}

}  // namespace data_module::testing
