#pragma once

#include "data_module/src/sync_worker/message/main_messages.h"
#include "data_module/src/sync_worker/message_handler.h"

namespace data_module {

// Builds the sync context's ApiService for its current flavor with the UI context's default
// headers and registers it in the context's DI.
class InitDioHandler : public AbsMessageHandler<InitDioMessage> {
public:
    QCoro::Task<> handle(InitDioMessage message) override;
};

// Applies every entry in order: null removes the header, a text sets it. Fails without a client.
class ModifyDIoHeaderHandler : public AbsMessageHandler<ModifyDIoHeaderMessage> {
public:
    QCoro::Task<> handle(ModifyDIoHeaderMessage message) override;
};

// Routes the client through the proxy "host:port", or direct for null. Fails without a client.
class ModifyDIoProxyHandler : public AbsMessageHandler<ModifyDIoProxyMessage> {
public:
    QCoro::Task<> handle(ModifyDIoProxyMessage message) override;
};

}  // namespace data_module
