#pragma once

#include "core_base/src/base/either.h"
#include "zq_http_kit/src/api_client.h"
#include "zq_http_kit/src/api_error.h"
#include "zq_http_kit/src/pos_device_log_chunk_status.h"

#include <QCoro/QCoroTask>

namespace zq_http_kit {

// The client of the back-end API (one in the UI context, one in the sync worker).
// Failures show the localised server-busy or no-network text.
class ApiService : public ApiClient {
public:
    using ApiClient::ApiClient;

    void doOnError(APIError& error) override;

    // Sends an error report to the server without waiting; a report that fails is lost.
    // The source names this installation by its default headers, credentials left out.
    void uploadErrorLog(const std::string& content);
    void reportResourceRebuildError(const std::string& error, const std::string& stackTrace);

    // The "source" text of an error report: the default headers as key=value joined
    // with "&", without the authorization and session headers.
    std::string errorLogSource() const;

    // Which chunks of a device-log archive the server holds; an answer without "info" means none.
    QCoro::Task<core_module::Either<APIError, PosDeviceLogChunkStatus>> checkPosDeviceLogChunks(
        std::string uploadId, std::string fileName, int chunkCount);
    // One chunk of a device-log upload; the answer's "info" as it came.
    QCoro::Task<core_module::Either<APIError, std::optional<Json>>> uploadPosDeviceLogChunk(
        std::string bytes, std::string fileName, int chunkIndex, int chunkCount, std::string uploadId);
    // Asks the server to request this device's logs for the store; the answer's "info" as it came.
    QCoro::Task<core_module::Either<APIError, std::optional<Json>>> createPosDeviceLog(std::string udid,
                                                                                       int64_t storeId);
    // The photo of a sales visit; the answer's "info" map.
    QCoro::Task<core_module::Either<APIError, std::optional<Json>>> updateVisitImage(std::string filePath,
                                                                                     std::string subTaskId,
                                                                                     std::string localPath);
};

// The client of the maker group's gateway: only no-network failures get a text of
// their own; everything else shows what the request layer produced.
class ApiServiceCustom : public ApiClient {
public:
    using ApiClient::ApiClient;

    void doOnError(APIError& error) override;
};

// The localised texts the hooks put in; English until a message set is loaded.
std::string serverBusyText();
std::string noNetworkText();
// The localised text of an answer refused unread.
std::string answerFaultText(AnswerFault fault);

}  // namespace zq_http_kit
