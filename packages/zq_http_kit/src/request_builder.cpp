#include "zq_http_kit/src/request_builder.h"

#include "zq_http_kit/src/byte_stream.h"
#include "zq_http_kit/src/envelope_head.h"
#include "zq_http_kit/src/http_client.h"
#include "zq_json_kit/src/json_depth.h"

#include <QCoro/QCoroFuture>
#include <QDebug>
#include <QPromise>
#include <QThreadPool>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace zq_http_kit {

using core_module::Either;
using core_module::Left;
using core_module::Right;

namespace detail {

void reportConvertFailure(const char* typeName, const std::string& failure) {
    qDebug().noquote() << QString::fromStdString("asT<" + std::string(typeName) + "> " + failure);
}

std::string textOf(const Json& value) {
    return value.is_string() ? value.get<std::string>() : zq_json_kit::compactJsonText(value);
}

bool worthReadingOffThread(const Json& value) {
    std::size_t values = 0;
    if (value.is_structured())
        for (const auto& item : value) values += item.is_structured() ? item.size() + 1 : 1;
    return values >= 1024;
}

QCoro::Task<std::shared_ptr<void>> onThePool(std::function<std::shared_ptr<void>()> read) {
    auto promise = std::make_shared<QPromise<std::shared_ptr<void>>>();
    auto future = promise->future();
    promise->start();
    // what `read` holds is dropped on the pool after the result is handed back
    QThreadPool::globalInstance()->start([promise, read = std::move(read)] {
        try {
            promise->addResult(read());
        } catch (...) {
            promise->setException(std::current_exception());
        }
        promise->finish();
    });
    co_return co_await future;
}

void discard(Json value) {
    // values a level down: a page's records, a list's rows
    std::size_t values = 0;
    if (value.is_structured())
        for (const auto& item : value) values += item.is_structured() ? item.size() + 1 : 1;
    if (values < 1024) return;
    QThreadPool::globalInstance()->start(
        [dropped = std::make_shared<Json>(std::move(value))]() mutable { dropped.reset(); });
}

std::optional<FormFile> readFilePart(const std::string& filePath, bool asImage, std::string& failure) {
    // only opened here: the bytes are streamed from the file when the request is sent
    std::ifstream in(filePath, std::ios::binary);
    if (!in) {
        failure = "Cannot open file: " + filePath;
        return std::nullopt;
    }
    FormFile part;
    part.field = "file";
    part.sourcePath = filePath;
    if (asImage) {
        part.filename = "img.png";
        part.contentType = "image/png";
    } else {
        part.filename = std::filesystem::path(filePath).filename().string();
    }
    return part;
}

}  // namespace detail

namespace {

RequestOptions optionsOf(const RequestBuilderBase& b, bool withContentType, bool withResponseType) {
    RequestOptions options;
    options.method = std::string(name(b.method));
    options.path = b.path;
    options.headers = b.requestHeaders;
    options.queryParameters = b.queryParameters;
    options.data = b.data;
    options.cancelToken = b.cancelBag;
    options.secretBodyKeys = b.secretBodyKeys;
    if (b.sendTimeout) options.sendTimeout = *b.sendTimeout;
    if (b.receiveTimeout) options.receiveTimeout = *b.receiveTimeout;
    if (withContentType) options.contentType = b.contentType;
    if (withResponseType && b.responseType) options.responseType = *b.responseType;
    return options;
}

bool isNoNetwork(const HttpError& error) {
    switch (error.type) {
        case HttpErrorType::connectionTimeout:
        case HttpErrorType::sendTimeout:
        case HttpErrorType::receiveTimeout:
        case HttpErrorType::connectionError:
            return true;
        default:
            return error.socketError;
    }
}

std::optional<std::string> statusCodeOf(const HttpError& error) {
    if (error.response && error.response->statusCode) return std::to_string(*error.response->statusCode);
    return std::nullopt;
}

// The standard execution's mapping: the code carries the kind, the message is always
// the default one.
std::string standardCode(const HttpError& error) {
    qDebug().noquote() << QString::fromStdString(error.toString() + "\n" + error.stackTrace);
    if (isNoNetwork(error)) return kNoNetworkCode;
    if (error.type == HttpErrorType::cancel) return kCancelledCode;
    return statusCodeOf(error).value_or(kDefaultErrorCode);
}

// The mapping of the raw, data-envelope and stream executions: no cancel code, and the
// HTTP client's own message.
std::pair<std::optional<std::string>, std::optional<std::string>> plainFailure(const HttpError& error) {
    std::optional<std::string> message;
    if (!error.message.empty()) message = error.message;
    if (isNoNetwork(error)) return {message, std::string(kNoNetworkCode)};
    return {message, statusCodeOf(error)};
}

// Moved out: bodies can be large, and the response is not read again.
Json takePayload(Json& body, const char* key) {
    auto it = body.find(key);
    return it == body.end() ? Json() : std::move(*it);
}

std::optional<std::string> statusTextOf(const HttpResponse& response) {
    return response.statusMessage;
}

// Whatever goes wrong on the way comes back as a value: executions never throw.
QCoro::Task<ResponseOutcome> safeFetch(std::shared_ptr<HttpClient> client, RequestOptions options) {
    try {
        co_return co_await HttpClient::fetch(std::move(client), options);
    } catch (const std::exception& e) {
        HttpError error;
        error.message = e.what();
        error.requestOptions = std::move(options);
        co_return error;
    }
}

}  // namespace

Left<APIError> RequestBuilderBase::left(std::optional<std::string> message, std::optional<std::string> code,
                                        bool serverRefusal) const {
    APIError error(std::move(code), std::move(message), !serverRefusal);
    if (onError) onError(error);
    return Left<APIError>{std::move(error)};
}

Left<APIError> RequestBuilderBase::refusedAnswer(AnswerFault fault) const {
    APIError error(std::nullopt, answerFaultMessage(fault), true, fault);
    if (onError) onError(error);
    return Left<APIError>{std::move(error)};
}

void RequestBuilderBase::setMultipart(FormData form) {
    data = std::move(form);
}

void RequestBuilderBase::setFileBody(const std::string& filePath, bool asImage) {
    std::string failure;
    if (auto part = detail::readFilePart(filePath, asImage, failure))
        setMultipart(FormData{{}, {std::move(*part)}});
    else
        bodyError = failure;
}

QCoro::Task<Either<APIError, Json>> RequestBuilderBase::envelopePayload(RequestBuilderBase self) {
    if (self.bodyError) co_return self.left(std::nullopt, std::nullopt);
    ResponseOutcome outcome = co_await safeFetch(self.client, optionsOf(self, true, false));
    if (auto* error = std::get_if<HttpError>(&outcome)) {
        const std::string code = standardCode(*error);
        if (error->answerFault != AnswerFault::none) co_return self.refusedAnswer(error->answerFault);
        co_return self.left(std::nullopt, code);
    }
    HttpResponse& response = std::get<HttpResponse>(outcome);
    if (!response.statusCode) co_return self.left(std::nullopt, std::nullopt);
    if (!response.isSuccessful())
        co_return self.left(statusTextOf(response), std::to_string(*response.statusCode));
    const auto head = readEnvelopeHead(response.data);
    if (!head) co_return self.left(std::nullopt, std::nullopt);
    if (head->code != kSuccessCode) co_return self.left(head->message, head->code, true);
    co_return Right<Json>{takePayload(response.data, "info")};
}

// The plain executions' common start: the answer when the request went through with a status of 200
// to 299, otherwise the failure (already passed through the hook). `self` outlives the awaited call.
QCoro::Task<Either<APIError, HttpResponse>> RequestBuilderBase::successfulResponse(
    const RequestBuilderBase* self, bool rawPayload) {
    if (self->bodyError) co_return self->left(*self->bodyError, std::nullopt);
    ResponseOutcome outcome = co_await safeFetch(self->client, optionsOf(*self, false, rawPayload));
    if (auto* error = std::get_if<HttpError>(&outcome)) {
        if (error->answerFault != AnswerFault::none) co_return self->refusedAnswer(error->answerFault);
        auto [message, code] = plainFailure(*error);
        co_return self->left(message, code);
    }
    HttpResponse& response = std::get<HttpResponse>(outcome);
    if (!response.isSuccessful())
        co_return self->left(statusTextOf(response), response.statusCode
                                                         ? std::optional(std::to_string(*response.statusCode))
                                                         : std::nullopt);
    co_return Right<HttpResponse>{std::move(response)};
}

QCoro::Task<Either<APIError, Json>> RequestBuilderBase::rawBody(RequestBuilderBase self) {
    auto answered = co_await successfulResponse(&self, true);
    if (answered.isLeft()) co_return Left<APIError>{std::move(answered).left()};
    HttpResponse response = std::move(answered).right();
    co_return Right<Json>{std::move(response.data)};
}

QCoro::Task<Either<APIError, Json>> RequestBuilderBase::dataEnvelopePayload(RequestBuilderBase self) {
    auto answered = co_await successfulResponse(&self, false);
    if (answered.isLeft()) co_return Left<APIError>{std::move(answered).left()};
    HttpResponse response = std::move(answered).right();
    const auto head = readEnvelopeHead(response.data);
    if (!head) co_return self.left(std::string("The response is not the gateway's envelope"), std::nullopt);
    if (head->code != kDataEnvelopeSuccessCode) co_return self.left(head->message, head->code, true);
    co_return Right<Json>{takePayload(response.data, "data")};
}

QCoro::Task<Either<APIError, std::shared_ptr<ByteStream>>> RequestBuilderBase::stream(
    RequestBuilderBase self) {
    // An error page is no stream of the answer asked for.
    auto answered = co_await successfulResponse(&self, true);
    if (answered.isLeft()) co_return Left<APIError>{std::move(answered).left()};
    const HttpResponse response = std::move(answered).right();
    if (!response.stream) co_return self.left(std::string("The response is not a stream"), std::nullopt);
    co_return Right<std::shared_ptr<ByteStream>>{response.stream};
}

}  // namespace zq_http_kit
