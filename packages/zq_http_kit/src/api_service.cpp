#include "zq_http_kit/src/api_service.h"

#include "core_base/generated/l10n/l10n.h"
#include "zq_http_kit/src/request_builder.h"

#include <QByteArray>

namespace zq_http_kit {

namespace {

const char* kNoNetworkEnglish = "No network, please try again later";

// Credentials of the signed-in session must not travel inside a report text.
bool isCredentialHeader(const std::string& name) {
    std::string lower = name;
    for (auto& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower == "authorization" || lower == "proxy-authorization" || lower == "cookie" ||
           lower == "x-internal-call" || lower.find("token") != std::string::npos ||
           lower.find("session") != std::string::npos;
}

std::string encoded(const std::string& text) {
    return QByteArray::fromStdString(text).toPercentEncoding().toStdString();
}

}  // namespace

std::string serverBusyText() {
    // Before the first message set is loaded the English text stands in; the hook must
    // not stop the program over a failed request.
    if (auto s = core_module::S::maybeOf(nullptr)) return s->http_def_err_tip().toStdString();
    return kDefaultErrorMessage;
}

std::string noNetworkText() {
    if (auto s = core_module::S::maybeOf(nullptr))
        return s->no_network_please_try_again_later().toStdString();
    return kNoNetworkEnglish;
}

std::string answerFaultText(AnswerFault fault) {
    auto s = core_module::S::maybeOf(nullptr);
    if (!s) return answerFaultMessage(fault);
    switch (fault) {
        case AnswerFault::tooDeep:
            return s->http_answer_too_deep().toStdString();
        case AnswerFault::tooBig:
            return s->http_answer_too_big().toStdString();
        case AnswerFault::tooManyRows:
            return s->http_list_too_long().toStdString();
        case AnswerFault::none:
            break;
    }
    return serverBusyText();
}

void ApiService::doOnError(APIError& error) {
    if (error.answerFault != AnswerFault::none)
        error.message = answerFaultText(error.answerFault);
    else if (error.code == kDefaultErrorCode)
        error.message = serverBusyText();
    else if (error.code == kNoNetworkCode || error.code == "503")
        error.message = noNetworkText();
}

void ApiServiceCustom::doOnError(APIError& error) {
    if (error.answerFault != AnswerFault::none)
        error.message = answerFaultText(error.answerFault);
    else if (error.code == kNoNetworkCode || error.code == "503")
        error.message = noNetworkText();
}

std::string ApiService::errorLogSource() const {
    std::string source;
    for (const auto& [name, value] : headers()) {
        if (isCredentialHeader(name)) continue;
        if (!source.empty()) source += '&';
        source += name + "=" + value;
    }
    return source;
}

void ApiService::uploadErrorLog(const std::string& content) {
    Json body = Json::object();
    body["source"] = errorLogSource();
    body["content"] = content;
    // Not awaited: the task runs on by itself and owns a copy of the request.
    auto pending = post<std::string>("/pos/posPush/errorLog").body(std::move(body)).execute();
    (void)pending;
}

void ApiService::reportResourceRebuildError(const std::string& error, const std::string& stackTrace) {
    uploadErrorLog("error: " + error + "\nstackTrace: " + stackTrace +
                   "\nmessage: " + "重新生成资源文件报错");
}

QCoro::Task<core_module::Either<APIError, PosDeviceLogChunkStatus>> ApiService::checkPosDeviceLogChunks(
    std::string uploadId, std::string fileName, int chunkCount) {
    Json query = Json::object();
    query["id"] = uploadId;
    query["uploadId"] = uploadId;
    query["totalChunks"] = chunkCount;
    query["fileName"] = fileName;
    auto asking = post<Json>("/user/heartbeat/checkPosDeviceLogChunks").query(query).execute();
    auto answer = co_await std::move(asking);
    if (answer.isLeft()) co_return core_module::Left<APIError>{answer.left()};
    const Json info = answer.right().value_or(Json());
    co_return core_module::Right<PosDeviceLogChunkStatus>{PosDeviceLogChunkStatus::fromJson(info)};
}

QCoro::Task<core_module::Either<APIError, std::optional<Json>>> ApiService::uploadPosDeviceLogChunk(
    std::string bytes, std::string fileName, int chunkIndex, int chunkCount, std::string uploadId) {
    return post<Json>("/user/heartbeat/uploadPosDeviceLogChunk?id=" + encoded(uploadId))
        .uploadFile(std::move(bytes), fileName,
                    {{"chunkIndex", std::to_string(chunkIndex)},
                     {"totalChunks", std::to_string(chunkCount)},
                     {"uploadId", uploadId},
                     {"fileName", fileName}})
        .asMultipart()
        .timeouts(std::chrono::seconds(120), std::chrono::seconds(120))
        .execute();
}

QCoro::Task<core_module::Either<APIError, std::optional<Json>>> ApiService::createPosDeviceLog(
    std::string udid, int64_t storeId) {
    Json body = Json::object();
    body["udid"] = std::move(udid);
    body["storeId"] = storeId;
    return post<Json>("/user/heartbeat/createPosDeviceLog").body(std::move(body)).execute();
}

QCoro::Task<core_module::Either<APIError, std::optional<Json>>> ApiService::updateVisitImage(
    std::string filePath, std::string subTaskId, std::string localPath) {
    // The values are encoded so that a path holding "&" or "#" stays one parameter.
    return post<Json>("/salesman/jdeTask/updateVisitImgNew?subTaskId=" + encoded(subTaskId) +
                      "&localPath=" + encoded(localPath))
        .imageBody(filePath)
        .execute();
}

}  // namespace zq_http_kit
