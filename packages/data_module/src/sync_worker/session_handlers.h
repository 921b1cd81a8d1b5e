#pragma once

#include "data_module/src/sync_worker/message/main_messages.h"
#include "data_module/src/sync_worker/message_handler.h"

namespace data_module {

// The session record of the sync context (IsolateData) and its flavor, mirrored from the UI
// context one message at a time: flavor, user, symbol configuration and company, store, clear.

class SetFlavorHandler : public AbsMessageHandler<SetFlavorMessage> {
public:
    QCoro::Task<> handle(SetFlavorMessage message) override;
};

class SetUserIdHandler : public AbsMessageHandler<SetUserIdMessage> {
public:
    QCoro::Task<> handle(SetUserIdMessage message) override;
};

// Keeps the company's text `id`, not its numeric `companyId`.
class SetCompanyHandler : public AbsMessageHandler<SetCompanyMessage> {
public:
    QCoro::Task<> handle(SetCompanyMessage message) override;
};

class SetStoreIdHandler : public AbsMessageHandler<SetStoreIdMessage> {
public:
    QCoro::Task<> handle(SetStoreIdMessage message) override;
};

// The sync context formats no money: the configuration is not kept.
class SetSymbolConfigHandler : public AbsMessageHandler<SetSymbolConfigMessage> {
public:
    QCoro::Task<> handle(SetSymbolConfigMessage message) override;
};

class ClearIsolateDataMessageHandler : public AbsMessageHandler<ClearIsolateDataMessage> {
public:
    QCoro::Task<> handle(ClearIsolateDataMessage message) override;
};

}  // namespace data_module
