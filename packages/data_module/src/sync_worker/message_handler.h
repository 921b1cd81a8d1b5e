#pragma once

#include "data_module/src/sync_worker/message/sync_codec.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace data_module {

// The handler of one request type M with result type R (void: the answer carries no data;
// std::optional<X>: absent or an X). Created once when its map is built; keeps no state between
// calls. What handle throws becomes the failure answer of the request. A handler that needs
// nothing but its handle() is declared with PAVU_SYNC_HANDLER.
template <class M, class R = void>
class AbsMessageHandler {
public:
    using Message = M;
    using Result = R;
    virtual ~AbsMessageHandler() = default;
    virtual QCoro::Task<R> handle(M message) = 0;
};

// Declares the handler class `Handler` of requests `M` answered with the type that follows
// (void: no data); its handle() is defined in the .cpp:
//   PAVU_SYNC_HANDLER(InitDbHandler, InitDbMessage, void);
//   QCoro::Task<> InitDbHandler::handle(InitDbMessage message) { ... }
#define PAVU_SYNC_HANDLER(Handler, M, ...)                                    \
    class Handler : public ::data_module::AbsMessageHandler<M, __VA_ARGS__> { \
    public:                                                                   \
        QCoro::Task<__VA_ARGS__> handle(M message) override;                  \
    }

namespace detail {
// Reads the request, runs the handler, writes its result. Throws what the handler throws, and
// MessageFormatError when the fields do not read as M.
template <class H>
QCoro::Task<JsonValue> runTypedHandler(std::shared_ptr<H> handler, JsonValue fields, std::string id) {
    using M = typename H::Message;
    using R = typename H::Result;
    M message = readSyncValue<M>(fields);
    message.setId(std::move(id));
    if constexpr (std::is_void_v<R>) {
        auto task = handler->handle(std::move(message));
        co_await std::move(task);
        co_return JsonValue();
    } else {
        auto task = handler->handle(std::move(message));
        R result = co_await std::move(task);
        JsonValue data = writeSyncValue<R>(result);
        co_return data;
    }
}
}  // namespace detail

// Request type name -> handler. One map per message family; a side's registry is their union.
//   map.add<InitDbHandler>();
class MessageHandlerMap {
public:
    using Run = std::function<QCoro::Task<JsonValue>(JsonValue fields, std::string id)>;
    struct Entry {
        std::string handlerName;
        Run run;
    };

    template <class H>
    MessageHandlerMap& add(std::shared_ptr<H> handler = std::make_shared<H>()) {
        put(std::string(H::Message::kName), handlerName<H>(), [handler](JsonValue fields, std::string id) {
            return detail::runTypedHandler<H>(handler, std::move(fields), std::move(id));
        });
        return *this;
    }

    // Entries of a later map replace earlier ones of the same type.
    void merge(const MessageHandlerMap& later);
    const Entry* find(std::string_view type) const;
    std::vector<std::string> typeNames() const;
    bool contains(std::string_view type) const { return find(type) != nullptr; }
    std::size_t size() const { return entries_.size(); }

private:
    template <class H>
    static std::string handlerName() {
        return shortHandlerName(typeid(H));
    }
    static std::string shortHandlerName(const std::type_info& type);
    void put(std::string type, std::string handlerName, Run run);

    std::map<std::string, Entry, std::less<>> entries_;
};

}  // namespace data_module
