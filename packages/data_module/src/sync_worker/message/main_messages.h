#pragma once

// Start-up, session, control, HTTP client, log backup and offline package (mainMessages).
// Fields in order; the answer of each is given beside it.

#include "data_module/generated/json/json_field.h"
#include "data_module/src/entity/company_entity.h"
#include "data_module/src/sync_worker/base_message.h"

namespace data_module {

// mainMessages -> nothing (SetFlavorHandler)
struct SetFlavorMessage : BaseMessage {
    PAVU_ENTITY(SetFlavorMessage);
    PAVU_FIELD(std::string, flavor);
};

// mainMessages -> nothing (InitDbHandler)
struct InitDbMessage : BaseMessage {
    PAVU_ENTITY(InitDbMessage);
    PAVU_NO_FIELDS;
};

// mainMessages -> nothing (InitDioHandler)
struct InitDioMessage : BaseMessage {
    PAVU_ENTITY(InitDioMessage);
    PAVU_FIELD(JsonMap, headers);
};

// mainMessages -> nothing (ModifyDIoHeaderHandler)
struct ModifyDIoHeaderMessage : BaseMessage {
    PAVU_ENTITY(ModifyDIoHeaderMessage);
    PAVU_FIELD(JsonMap, headers);
};

// mainMessages -> nothing (ModifyDIoProxyHandler)
struct ModifyDIoProxyMessage : BaseMessage {
    PAVU_ENTITY(ModifyDIoProxyMessage);
    PAVU_FIELD(Opt<std::string>, proxy);
};

// mainMessages -> nothing (SetUserIdHandler)
struct SetUserIdMessage : BaseMessage {
    PAVU_ENTITY(SetUserIdMessage);
    PAVU_FIELD(Opt<int64_t>, userId);
};

// mainMessages -> nothing (SetSymbolConfigHandler)
struct SetSymbolConfigMessage : BaseMessage {
    PAVU_ENTITY(SetSymbolConfigMessage);
    PAVU_FIELD(JsonMap, symbolConfig);
};

// mainMessages -> nothing (SetCompanyHandler)
struct SetCompanyMessage : BaseMessage {
    PAVU_ENTITY(SetCompanyMessage);
    PAVU_FIELD(CompanyEntity, company);
};

// mainMessages -> nothing (SetStoreIdHandler)
struct SetStoreIdMessage : BaseMessage {
    PAVU_ENTITY(SetStoreIdMessage);
    PAVU_FIELD(Opt<int64_t>, storeId);
};

// mainMessages -> nothing (ClearIsolateDataMessageHandler)
struct ClearIsolateDataMessage : BaseMessage {
    PAVU_ENTITY(ClearIsolateDataMessage);
    PAVU_NO_FIELDS;
};

// mainMessages -> nothing (InitStoreDbHandler)
struct InitStoreDbMessage : BaseMessage {
    PAVU_ENTITY(InitStoreDbMessage);
    PAVU_FIELD(std::string, enterpriseDbPath);
    PAVU_FIELD(std::string, storeDbPath);
};

// mainMessages -> nothing (CloseStoreDbHandler)
struct CloseStoreDbMessage : BaseMessage {
    PAVU_ENTITY(CloseStoreDbMessage);
    PAVU_NO_FIELDS;
};

// mainMessages -> bool (CheckStoreDbConnectedHandler)
struct CheckStoreDbConnectedMessage : BaseMessage {
    PAVU_ENTITY(CheckStoreDbConnectedMessage);
    PAVU_NO_FIELDS;
};

// mainMessages -> nothing (CloseDbHandler)
struct CloseDbMessage : BaseMessage {
    PAVU_ENTITY(CloseDbMessage);
    PAVU_NO_FIELDS;
};

// mainMessages -> UnZipOfflinePackageResult (UnZipOfflinePackageMessageHandler)
struct UnZipOfflinePackageMessage : BaseMessage {
    PAVU_ENTITY(UnZipOfflinePackageMessage);
    PAVU_FIELD(std::string, zipPath);
    PAVU_FIELD(std::string, unzipDir);
    PAVU_FIELD(std::string, targetDir);
    PAVU_FIELD(std::string, md5);
};

// mainMessages -> nothing (StartSchedulingSyncDataHandler)
struct StartSchedulingSyncDataMessage : BaseMessage {
    PAVU_ENTITY(StartSchedulingSyncDataMessage);
    PAVU_FIELD(bool, start) = true;
};

// mainMessages -> nothing (StopSchedulingSyncDataHandler)
struct StopSchedulingSyncDataMessage : BaseMessage {
    PAVU_ENTITY(StopSchedulingSyncDataMessage);
    PAVU_NO_FIELDS;
};

// mainMessages -> nothing (ParseSchedulingSyncDataHandler)
struct ParseSchedulingSyncDataMessage : BaseMessage {
    PAVU_ENTITY(ParseSchedulingSyncDataMessage);
    PAVU_NO_FIELDS;
};

// mainMessages -> nothing (ResumeSchedulingSyncDataHandler)
struct ResumeSchedulingSyncDataMessage : BaseMessage {
    PAVU_ENTITY(ResumeSchedulingSyncDataMessage);
    PAVU_NO_FIELDS;
};

// mainMessages -> nothing (SyncDataMessageNowHandler)
struct SyncDataMessageNowMessage : BaseMessage {
    PAVU_ENTITY(SyncDataMessageNowMessage);
    PAVU_FIELD(bool, force) = false;
};

// mainMessages -> nothing (SyncDataMessageByTypeHandler)
struct SyncDataMessageByTypeMessage : BaseMessage {
    PAVU_ENTITY(SyncDataMessageByTypeMessage);
    PAVU_FIELD(std::string, workerType);
    PAVU_FIELD(bool, force) = false;
};

// mainMessages -> bool (GetWorkManagerWorkingHandler)
struct GetWorkManagerWorking : BaseMessage {
    PAVU_ENTITY(GetWorkManagerWorking);
    PAVU_NO_FIELDS;
};

// mainMessages -> bool (SyncEnterpriseCompanyApplicationUserinfoHandler)
struct SyncEnterpriseCompanyApplicationUserinfoMessage : BaseMessage {
    PAVU_ENTITY(SyncEnterpriseCompanyApplicationUserinfoMessage);
    PAVU_NO_FIELDS;
};

// mainMessages -> std::optional<BackupLoggerEntity> (QueryUnUploadLoggerMessageHandler)
struct QueryUnUploadLoggerMessage : BaseMessage {
    PAVU_ENTITY(QueryUnUploadLoggerMessage);
    PAVU_NO_FIELDS;
};

// mainMessages -> bool (CheckLoggerUploadedMessageHandler)
struct CheckLoggerUploadedMessage : BaseMessage {
    PAVU_ENTITY(CheckLoggerUploadedMessage);
    PAVU_FIELD(std::string, uploadId);
};

// mainMessages -> bool (LoggerDataMessageHandler)
struct LoggerDataMessage : BaseMessage {
    PAVU_ENTITY(LoggerDataMessage);
    PAVU_FIELD(std::string, uploadId);
    PAVU_FIELD(int64_t, storeId) = 0;
    PAVU_FIELD(int64_t, enterpriseId) = 0;
};

// mainMessages -> bool (LoggerCompressionMessageHandler)
struct LoggerCompressionMessage : BaseMessage {
    PAVU_ENTITY(LoggerCompressionMessage);
    PAVU_FIELD(std::string, logPath);
    PAVU_FIELD(std::string, storeDbPath);
    PAVU_FIELD(std::string, enterpriseDbPath);
    PAVU_FIELD(std::string, dst);
    PAVU_FIELD(std::string, zipPath);
};

// mainMessages -> bool (UpdateLoggerStateMessageHandler)
struct UpdateLoggerStateMessage : BaseMessage {
    PAVU_ENTITY(UpdateLoggerStateMessage);
    PAVU_FIELD(std::string, uploadId);
    PAVU_FIELD(int64_t, state) = 0;
};

}  // namespace data_module
