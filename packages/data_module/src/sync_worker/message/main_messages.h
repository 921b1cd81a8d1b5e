/*
 * Declares requests as data-only structs on BaseMessage and lists them in PAVU_MAIN_SYNC_REQUESTS,
 * a macro that applies another macro to each row. main_messages.cpp expands the rows into codecs,
 * sync_message_types.h into a type list and sync_message_catalogue.cpp into text. A struct and its
 * row therefore change together: a struct without a row gets none of the three. The order of the
 * rows is also the order of the type list and the catalogue.
 */
#pragma once

// Start-up, session, control, HTTP client, log backup and offline package (mainMessages).
// Fields in order; the rows at the end give each request's family map, handler and answer.

#include "data_module/generated/json/json_field.h"
#include "data_module/src/entity/company_entity.h"
#include "data_module/src/sync_worker/message/base_message.h"

namespace data_module {

struct SetFlavorMessage : BaseMessage {
    PAVU_ENTITY(SetFlavorMessage);
    PAVU_FIELD(std::string, flavor);
};

// Unlike InitStoreDbMessage, this carries no path, so its handler has to get the location from
// somewhere other than the request.
struct InitDbMessage : BaseMessage {
    PAVU_ENTITY(InitDbMessage);
    PAVU_NO_FIELDS;
};

struct InitDioMessage : BaseMessage {
    PAVU_ENTITY(InitDioMessage);
    PAVU_FIELD(JsonMap, headers);
};

// Has the same shape as InitDioMessage but is a type of its own, because the row picks the handler
// by type. Nothing in the message says whether the headers replace or extend those already set;
// that is up to the handler.
struct ModifyDIoHeaderMessage : BaseMessage {
    PAVU_ENTITY(ModifyDIoHeaderMessage);
    PAVU_FIELD(JsonMap, headers);
};

struct ModifyDIoProxyMessage : BaseMessage {
    PAVU_ENTITY(ModifyDIoProxyMessage);
    // Optional, so that "no proxy" can be sent as an absent value, distinct from an empty string.
    PAVU_FIELD(Opt<std::string>, proxy);
};

struct SetUserIdMessage : BaseMessage {
    PAVU_ENTITY(SetUserIdMessage);
    // Absent means no user id, which is not the same as sending 0.
    PAVU_FIELD(Opt<int64_t>, userId);
};

struct SetSymbolConfigMessage : BaseMessage {
    PAVU_ENTITY(SetSymbolConfigMessage);
    // An untyped map: the compiler checks neither its keys nor the kinds of its values, so sender
    // and handler must agree on them.
    PAVU_FIELD(JsonMap, symbolConfig);
};

// Carries the whole entity by value. The field is not optional, so unlike SetUserIdMessage and
// SetStoreIdMessage this request cannot say "none"; a message left unfilled holds a default
// CompanyEntity.
struct SetCompanyMessage : BaseMessage {
    PAVU_ENTITY(SetCompanyMessage);
    PAVU_FIELD(CompanyEntity, company);
};

struct SetStoreIdMessage : BaseMessage {
    PAVU_ENTITY(SetStoreIdMessage);
    PAVU_FIELD(Opt<int64_t>, storeId);
};

// Its handler is ClearIsolateDataMessageHandler, while SetStoreIdMessage is served by
// SetStoreIdHandler. Handler names follow no single pattern, which is why each row spells its
// handler out; copy the exact name when editing a row.
struct ClearIsolateDataMessage : BaseMessage {
    PAVU_ENTITY(ClearIsolateDataMessage);
    PAVU_NO_FIELDS;
};

// Both paths are plain strings and the enterprise path comes first. LoggerCompressionMessage has
// the same two names in the opposite order, so fill them by name, not by position.
struct InitStoreDbMessage : BaseMessage {
    PAVU_ENTITY(InitStoreDbMessage);
    PAVU_FIELD(std::string, enterpriseDbPath);
    PAVU_FIELD(std::string, storeDbPath);
};

struct CloseStoreDbMessage : BaseMessage {
    PAVU_ENTITY(CloseStoreDbMessage);
    PAVU_NO_FIELDS;
};

// The answer is a bool, so the connection state comes back as a value. InitStoreDbMessage and
// CloseStoreDbMessage answer void and return no such state.
struct CheckStoreDbConnectedMessage : BaseMessage {
    PAVU_ENTITY(CheckStoreDbConnectedMessage);
    PAVU_NO_FIELDS;
};

struct CloseDbMessage : BaseMessage {
    PAVU_ENTITY(CloseDbMessage);
    PAVU_NO_FIELDS;
};

// The largest offline package taken, downloaded or unpacked: well above a real one.
inline constexpr int64_t kOfflinePackageMaxBytes = int64_t(2) * 1024 * 1024 * 1024;

// The default for maxBytes is 2 * 1024 * 1024 * 1024 = 2147483648, one more than a 32-bit signed
// integer can hold. That is why the field is int64_t and why the constant starts with int64_t(2):
// the whole product is then computed in 64 bits, where plain int factors would overflow.
struct UnZipOfflinePackageMessage : BaseMessage {
    PAVU_ENTITY(UnZipOfflinePackageMessage);
    PAVU_FIELD(std::string, zipPath);
    PAVU_FIELD(std::string, unzipDir);
    PAVU_FIELD(std::string, targetDir);
    PAVU_FIELD(std::string, md5);
    // The most the package's files may add up to (the package download's own limit).
    PAVU_FIELD(int64_t, maxBytes) = kOfflinePackageMaxBytes;
};

// Frees what offline package installs killed during their copy left in the enterprise folders
// under the flavor's databases folder; answers how many of them kept the data from before.
struct OfflinePackageCutRefreshQueryMessage : BaseMessage {
    PAVU_ENTITY(OfflinePackageCutRefreshQueryMessage);
    // The folder that holds the enterprise folders, not one of the enterprise folders themselves.
    PAVU_FIELD(std::string, databasesDir);
};

// Start, Stop, Parse and Resume are four separate requests, each with its own handler and a void
// answer. This is the only one of them with a field, and a default-built message sends start =
// true; false has to be set explicitly.
struct StartSchedulingSyncDataMessage : BaseMessage {
    PAVU_ENTITY(StartSchedulingSyncDataMessage);
    PAVU_FIELD(bool, start) = true;
};

struct StopSchedulingSyncDataMessage : BaseMessage {
    PAVU_ENTITY(StopSchedulingSyncDataMessage);
    PAVU_NO_FIELDS;
};

struct ParseSchedulingSyncDataMessage : BaseMessage {
    PAVU_ENTITY(ParseSchedulingSyncDataMessage);
    PAVU_NO_FIELDS;
};

struct ResumeSchedulingSyncDataMessage : BaseMessage {
    PAVU_ENTITY(ResumeSchedulingSyncDataMessage);
    PAVU_NO_FIELDS;
};

struct SyncDataMessageNowMessage : BaseMessage {
    PAVU_ENTITY(SyncDataMessageNowMessage);
    // Off unless the sender sets it, so a default-built request is an unforced one.
    PAVU_FIELD(bool, force) = false;
};

struct SyncDataMessageByTypeMessage : BaseMessage {
    PAVU_ENTITY(SyncDataMessageByTypeMessage);
    // Text rather than an enum: a misspelt worker type still compiles and is not caught by this
    // struct.
    PAVU_FIELD(std::string, workerType);
    PAVU_FIELD(bool, force) = false;
};

// The name has no "Message" ending, and the row must repeat it exactly: the catalogue takes its
// text from the row, so renaming the struct means changing the row and the catalogue entry with
// it.
struct GetWorkManagerWorking : BaseMessage {
    PAVU_ENTITY(GetWorkManagerWorking);
    PAVU_NO_FIELDS;
};

struct SyncEnterpriseCompanyApplicationUserinfoMessage : BaseMessage {
    PAVU_ENTITY(SyncEnterpriseCompanyApplicationUserinfoMessage);
    PAVU_NO_FIELDS;
};

// The answer is optional: having no entry to return is a normal result, written as null, and not a
// failure.
struct QueryUnUploadLoggerMessage : BaseMessage {
    PAVU_ENTITY(QueryUnUploadLoggerMessage);
    PAVU_NO_FIELDS;
};

struct CheckLoggerUploadedMessage : BaseMessage {
    PAVU_ENTITY(CheckLoggerUploadedMessage);
    PAVU_FIELD(std::string, uploadId);
};

struct LoggerDataMessage : BaseMessage {
    PAVU_ENTITY(LoggerDataMessage);
    PAVU_FIELD(std::string, uploadId);
    // An id left unset goes out as 0, so the receiver cannot tell it from a 0 that was sent on
    // purpose. SetStoreIdMessage uses an optional where that difference matters.
    PAVU_FIELD(int64_t, storeId) = 0;
    PAVU_FIELD(int64_t, enterpriseId) = 0;
};

// Five strings in a row: swapped values still compile, so assign each field by name.
struct LoggerCompressionMessage : BaseMessage {
    PAVU_ENTITY(LoggerCompressionMessage);
    PAVU_FIELD(std::string, logPath);
    PAVU_FIELD(std::string, storeDbPath);
    PAVU_FIELD(std::string, enterpriseDbPath);
    PAVU_FIELD(std::string, dst);
    PAVU_FIELD(std::string, zipPath);
};

struct UpdateLoggerStateMessage : BaseMessage {
    PAVU_ENTITY(UpdateLoggerStateMessage);
    PAVU_FIELD(std::string, uploadId);
    // A raw number with no enum behind it, so the type limits neither its range nor its meaning. A
    // message that does not set it sends 0.
    PAVU_FIELD(int64_t, state) = 0;
};

}  // namespace data_module

// The requests above, one row each: X(family map, request, handler, answer); see sync_message_types.h.
#define PAVU_MAIN_SYNC_REQUESTS(X)                                                                       \
    X(mainMessages, SetFlavorMessage, SetFlavorHandler, void)                                            \
    X(mainMessages, InitDbMessage, InitDbHandler, void)                                                  \
    X(mainMessages, InitDioMessage, InitDioHandler, void)                                                \
    X(mainMessages, ModifyDIoHeaderMessage, ModifyDIoHeaderHandler, void)                                \
    X(mainMessages, ModifyDIoProxyMessage, ModifyDIoProxyHandler, void)                                  \
    X(mainMessages, SetUserIdMessage, SetUserIdHandler, void)                                            \
    X(mainMessages, SetSymbolConfigMessage, SetSymbolConfigHandler, void)                                \
    X(mainMessages, SetCompanyMessage, SetCompanyHandler, void)                                          \
    X(mainMessages, SetStoreIdMessage, SetStoreIdHandler, void)                                          \
    X(mainMessages, ClearIsolateDataMessage, ClearIsolateDataMessageHandler, void)                       \
    X(mainMessages, InitStoreDbMessage, InitStoreDbHandler, void)                                        \
    X(mainMessages, CloseStoreDbMessage, CloseStoreDbHandler, void)                                      \
    X(mainMessages, CheckStoreDbConnectedMessage, CheckStoreDbConnectedHandler, bool)                    \
    X(mainMessages, CloseDbMessage, CloseDbHandler, void)                                                \
    X(mainMessages, UnZipOfflinePackageMessage, UnZipOfflinePackageMessageHandler,                       \
      UnZipOfflinePackageResult)                                                                         \
    X(mainMessages, OfflinePackageCutRefreshQueryMessage, OfflinePackageCutRefreshQueryHandler, int64_t) \
    X(mainMessages, StartSchedulingSyncDataMessage, StartSchedulingSyncDataHandler, void)                \
    X(mainMessages, StopSchedulingSyncDataMessage, StopSchedulingSyncDataHandler, void)                  \
    X(mainMessages, ParseSchedulingSyncDataMessage, ParseSchedulingSyncDataHandler, void)                \
    X(mainMessages, ResumeSchedulingSyncDataMessage, ResumeSchedulingSyncDataHandler, void)              \
    X(mainMessages, SyncDataMessageNowMessage, SyncDataMessageNowHandler, void)                          \
    X(mainMessages, SyncDataMessageByTypeMessage, SyncDataMessageByTypeHandler, void)                    \
    X(mainMessages, GetWorkManagerWorking, GetWorkManagerWorkingHandler, bool)                           \
    X(mainMessages, SyncEnterpriseCompanyApplicationUserinfoMessage,                                     \
      SyncEnterpriseCompanyApplicationUserinfoHandler, bool)                                             \
    X(mainMessages, QueryUnUploadLoggerMessage, QueryUnUploadLoggerMessageHandler,                       \
      std::optional<BackupLoggerEntity>)                                                                 \
    X(mainMessages, CheckLoggerUploadedMessage, CheckLoggerUploadedMessageHandler, bool)                 \
    X(mainMessages, LoggerDataMessage, LoggerDataMessageHandler, bool)                                   \
    X(mainMessages, LoggerCompressionMessage, LoggerCompressionMessageHandler, bool)                     \
    X(mainMessages, UpdateLoggerStateMessage, UpdateLoggerStateMessageHandler, bool)
