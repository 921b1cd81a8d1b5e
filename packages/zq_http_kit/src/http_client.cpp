#include "zq_http_kit/src/http_client.h"

#include "zq_http_kit/src/api_dispose_bag.h"
#include "zq_http_kit/src/byte_stream.h"
#include "zq_http_kit/src/interceptor.h"
#include "zq_http_kit/src/reply_watcher.h"
#include "zq_http_kit/src/secret_mask.h"
#include "zq_json_kit/src/json_depth.h"

#include <QCoro/QCoroFuture>
#include <QCoro/QCoroNetworkReply>
#include <QCoro/QCoroSignal>
#include <QFile>
#include <QHttpMultiPart>
#include <QIODevice>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPromise>
#include <QThreadPool>
#include <QUrl>

#include <algorithm>
#include <cstring>

namespace zq_http_kit {

namespace {

struct ReplyDeleter {
    void operator()(QNetworkReply* reply) const {
        if (reply) reply->deleteLater();
    }
};

bool isJsonMime(const std::string& contentType) {
    std::string type = contentType.substr(0, contentType.find(';'));
    for (auto& c : type) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return type == "application/json" || type == "text/json" || (type.size() > 5 && type.ends_with("+json"));
}

const std::string kTooDeepMessage = "FormatException: the response body nests lists and maps deeper than " +
                                    std::to_string(zq_json_kit::kMaxJsonDepth) + " levels";
const std::string kTooManyRowsMessage = "FormatException: the response body has a list of more than " +
                                        std::to_string(zq_json_kit::kMaxJsonListRows) + " rows";
const std::string kTooManyValuesMessage = "FormatException: the response body holds more than " +
                                          std::to_string(zq_json_kit::kMaxJsonValues) + " values";
const std::string kTooBigMessage = "HttpException: the response body is larger than " +
                                   std::to_string(kMaxAnswerBytes / (1024 * 1024)) + " MiB";
const std::string kNotJsonMessage = "FormatException: the response body is not valid JSON";

// Answers up to this size are parsed at once; a larger one is parsed on the pool, where the window
// does not wait for it (100,000 rows take seconds).
constexpr qsizetype kParsedInPlaceBytes = 64 * 1024;

// A JSON body read as far as its shape allows; any thread.
struct ReadBody {
    Json value = Json(Json::value_t::discarded);
    AnswerFault fault = AnswerFault::none;
    std::string message = kNotJsonMessage;  // of a refused body
};

ReadBody readJsonBody(const QByteArray& bytes) {
    const std::string_view text(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    // Refused before it is parsed: the converters and the request log walk a value once per level,
    // and every row is read on the window's thread.
    switch (zq_json_kit::jsonTextFault(text)) {
        case zq_json_kit::JsonTextFault::tooDeep:
            return {.fault = AnswerFault::tooDeep, .message = kTooDeepMessage};
        case zq_json_kit::JsonTextFault::tooManyRows:
            return {.fault = AnswerFault::tooManyRows, .message = kTooManyRowsMessage};
        case zq_json_kit::JsonTextFault::tooManyValues:
            // millions of numbers or short texts take a gigabyte once read: too big for the user
            return {.fault = AnswerFault::tooBig, .message = kTooManyValuesMessage};
        case zq_json_kit::JsonTextFault::none:
            break;
    }
    return {.value = Json::parse(text, nullptr, false)};
}

QCoro::Task<ReadBody> readJsonBodyOffThread(QByteArray bytes) {
    if (bytes.size() <= kParsedInPlaceBytes) co_return readJsonBody(bytes);
    // the value travels behind a pointer: a future hands out copies of its results
    using Shared = std::shared_ptr<ReadBody>;
    auto promise = std::make_shared<QPromise<Shared>>();
    auto future = promise->future();
    promise->start();
    QThreadPool::globalInstance()->start([promise, bytes = std::move(bytes)] {
        try {
            promise->addResult(std::make_shared<ReadBody>(readJsonBody(bytes)));
        } catch (...) {
            promise->setException(std::current_exception());
        }
        promise->finish();
    });
    const Shared read = co_await future;
    co_return std::move(*read);
}

std::string trace(const RequestOptions& options) {
    return maskedAddressSecrets("#0 HttpClient.fetch " + options.method + " " + options.uri());
}

HttpError makeError(HttpErrorType type, std::string message, const RequestOptions& options,
                    std::optional<HttpResponse> response = std::nullopt) {
    HttpError error;
    error.type = type;
    // Qt's texts name the whole address: its query secrets go before the text goes anywhere.
    error.message = maskedAddressSecrets(std::move(message));
    error.response = std::move(response);
    error.requestOptions = options;
    error.stackTrace = trace(options);
    return error;
}

std::string badResponseMessage(int status) {
    return "This exception was thrown because the response has a status code of " + std::to_string(status) +
           " and RequestOptions.validateStatus was configured to throw for this status code.";
}

// Failures of the transfer itself (no usable HTTP answer), by Qt's error code.
HttpError transferError(QNetworkReply* reply, const detail::ReplyWatcher& watcher,
                        const RequestOptions& options) {
    if (auto reason = watcher.abortReason()) {
        auto error = makeError(*reason, watcher.abortMessage(), options);
        if (watcher.bodyTooBig()) error.answerFault = AnswerFault::tooBig;
        return error;
    }
    const std::string text = reply->errorString().toStdString();
    switch (reply->error()) {
        case QNetworkReply::ConnectionRefusedError:
        case QNetworkReply::HostNotFoundError:
        case QNetworkReply::TemporaryNetworkFailureError:
        case QNetworkReply::NetworkSessionFailedError:
        case QNetworkReply::UnknownNetworkError:
        case QNetworkReply::ProxyConnectionRefusedError:
        case QNetworkReply::ProxyConnectionClosedError:
        case QNetworkReply::ProxyNotFoundError:
        case QNetworkReply::ProxyTimeoutError:
        case QNetworkReply::UnknownProxyError: {
            auto error = makeError(HttpErrorType::connectionError, "SocketException: " + text, options);
            error.socketError = true;
            return error;
        }
        case QNetworkReply::TimeoutError:
            return makeError(HttpErrorType::connectionTimeout, text, options);
        case QNetworkReply::SslHandshakeFailedError:
            return makeError(HttpErrorType::badCertificate, text, options);
        default:
            // The connection closed in the middle of an answer, a protocol failure...
            return makeError(HttpErrorType::unknown, "HttpException: " + text, options);
    }
}

HttpResponse responseHead(QNetworkReply* reply, const RequestOptions& options) {
    HttpResponse response;
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (status.isValid()) response.statusCode = status.toInt();
    const QVariant reason = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute);
    if (reason.isValid() && !reason.toString().isEmpty())
        response.statusMessage = reason.toString().toStdString();
    for (const auto& [name, value] : reply->rawHeaderPairs())
        response.headers.set(name.toStdString(), value.toStdString());
    response.requestOptions = options;
    return response;
}

QNetworkRequest makeRequest(const RequestOptions& options) {
    QNetworkRequest request(QUrl(QString::fromStdString(options.uri()), QUrl::TolerantMode));
    request.setTransferTimeout(0);  // our own timers do this, by phase
    const bool multipart = std::holds_alternative<FormData>(options.data);
    for (const auto& [name, value] : options.headers) {
        // A form carries its own type with its boundary; a second one would break it.
        if (multipart && equalsIgnoringCase(name, "Content-Type")) continue;
        request.setRawHeader(QByteArray::fromStdString(name), QByteArray::fromStdString(value));
    }
    if (!multipart) {
        auto type = options.contentType ? options.contentType : options.headers.get("Content-Type");
        if (!type && std::holds_alternative<Json>(options.data)) type = "application/json; charset=utf-8";
        if (type) request.setRawHeader("Content-Type", QByteArray::fromStdString(*type));
    }
    return request;
}

// A request body the network layer can start from its beginning but never rewind once read: a
// connection kept alive and closed by the server after it read the request (it may have booked it)
// is then a failure told to the caller, not a second request sent below the client on its own.
class SentOnceBody : public QIODevice {
public:
    explicit SentOnceBody(QByteArray data) : bytes_(std::move(data)) { open(QIODevice::ReadOnly); }
    qint64 size() const override { return bytes_.size(); }
    bool reset() override { return pos() == 0 && QIODevice::reset(); }
    bool seek(qint64 position) override { return position == pos() && QIODevice::seek(position); }
    bool atEnd() const override { return pos() >= bytes_.size(); }

protected:
    qint64 readData(char* data, qint64 maxSize) override {
        const qint64 count = std::min(maxSize, qint64(bytes_.size()) - pos());
        if (count <= 0) return 0;
        std::memcpy(data, bytes_.constData() + pos(), static_cast<std::size_t>(count));
        return count;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray bytes_;  // not a QBuffer: the network layer would take its bytes and rewind them itself
};

// Null when a file part's source can no longer be opened.
QHttpMultiPart* makeMultipart(const FormData& form) {
    auto* multipart = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    auto quoted = [](const std::string& text) {
        std::string out;
        for (char c : text) out += (c == '"' || c == '\r' || c == '\n') ? '_' : c;
        return "\"" + out + "\"";
    };
    for (const auto& [name, value] : form.fields) {
        QHttpPart part;
        part.setRawHeader("Content-Disposition",
                          QByteArray::fromStdString("form-data; name=" + quoted(name)));
        part.setBody(QByteArray::fromStdString(value));
        multipart->append(part);
    }
    for (const auto& file : form.files) {
        QHttpPart part;
        part.setRawHeader("Content-Disposition",
                          QByteArray::fromStdString("form-data; name=" + quoted(file.field) +
                                                    "; filename=" + quoted(file.filename)));
        if (file.contentType) part.setRawHeader("Content-Type", QByteArray::fromStdString(*file.contentType));
        if (file.sourcePath.empty()) {
            part.setBody(QByteArray::fromStdString(file.bytes));
        } else {
            auto* source = new QFile(QString::fromStdString(file.sourcePath), multipart);
            if (!source->open(QIODevice::ReadOnly)) {
                delete multipart;
                return nullptr;
            }
            part.setBodyDevice(source);
        }
        multipart->append(part);
    }
    return multipart;
}

RequestOptions withDefaults(const HttpClient& client, RequestOptions options) {
    const BaseOptions& base = client.options();
    if (options.baseUrl.empty()) options.baseUrl = base.baseUrl;
    if (options.connectTimeout.count() <= 0) options.connectTimeout = base.connectTimeout;
    if (options.sendTimeout.count() <= 0) options.sendTimeout = base.sendTimeout;
    if (options.receiveTimeout.count() <= 0) options.receiveTimeout = base.receiveTimeout;
    HeaderMap headers = base.headers;
    for (const auto& [name, value] : options.headers) {
        headers.removeIgnoringCase(name);
        headers.set(name, value);
    }
    options.headers = std::move(headers);
    return options;
}

QCoro::Task<HttpError> runErrorHooks(std::shared_ptr<HttpClient> client, HttpError error) {
    for (const auto& interceptor : client->interceptors()) {
        try {
            error = co_await interceptor->onError(std::move(error));
        } catch (const std::exception& e) {
            co_return makeError(HttpErrorType::unknown, e.what(), error.requestOptions, error.response);
        }
    }
    co_return error;
}

}  // namespace

HttpClient::HttpClient(BaseOptions options, std::optional<std::string> proxy)
    : options_(std::move(options)),
      proxy_(std::move(proxy)),
      manager_(std::make_unique<QNetworkAccessManager>()) {
    manager_->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
    // "host:port" typed on the debug page; an address that does not parse means no proxy
    // rather than a failure of the whole client.
    std::optional<QNetworkProxy> route;
    if (proxy_) {
        const QString address = QString::fromStdString(*proxy_).trimmed();
        const auto colon = address.lastIndexOf(':');
        bool ok = false;
        const quint16 port = colon > 0 ? address.mid(colon + 1).toUShort(&ok) : 0;
        if (ok && port != 0) route = QNetworkProxy(QNetworkProxy::HttpProxy, address.left(colon), port);
    }
    if (route) {
        manager_->setProxy(*route);
    } else {
        proxy_.reset();
        manager_->setProxy(QNetworkProxy(QNetworkProxy::NoProxy));
    }
}

HttpClient::~HttpClient() = default;

QCoro::Task<ResponseOutcome> HttpClient::transport(std::shared_ptr<HttpClient> client,
                                                   RequestOptions options) {
    QNetworkRequest request = makeRequest(options);
    const QByteArray verb = QByteArray::fromStdString(options.method);
    QNetworkReply* raw = nullptr;
    bool hasBody = false;
    if (const auto* form = std::get_if<FormData>(&options.data)) {
        QHttpMultiPart* multipart = makeMultipart(*form);
        if (!multipart)
            co_return makeError(HttpErrorType::unknown, "Cannot open a file of the form", options);
        raw = client->manager_->sendCustomRequest(request, verb, multipart);
        multipart->setParent(raw);
        hasBody = true;
    } else if (const auto* json = std::get_if<Json>(&options.data)) {
        const std::string body = json->is_string() ? json->get<std::string>() : json->dump();
        auto* once = new SentOnceBody(QByteArray::fromStdString(body));
        raw = client->manager_->sendCustomRequest(request, verb, once);
        once->setParent(raw);
        hasBody = !body.empty();
    } else if (verb == "POST" || verb == "PUT" || verb == "PATCH") {
        // An empty body still goes with "Content-Length: 0": servers refuse a POST without a length.
        raw = client->manager_->sendCustomRequest(request, verb, QByteArray(""));
    } else {
        raw = client->manager_->sendCustomRequest(request, verb);
    }
    std::unique_ptr<QNetworkReply, ReplyDeleter> reply(raw);
    auto watcher = std::make_unique<detail::ReplyWatcher>(
        raw, detail::Timeouts{options.connectTimeout, options.sendTimeout, options.receiveTimeout}, hasBody,
        options.cancelToken);

    if (options.responseType == ResponseType::stream) {
        while (!raw->isFinished() && !watcher->headersReceived()) co_await watcher->nextProgress();
        if (raw->isFinished() && (watcher->abortReason() || !watcher->headersReceived()))
            co_return transferError(raw, *watcher, options);
        HttpResponse response = responseHead(raw, options);
        reply.release();  // the stream owns it now
        response.stream = std::make_shared<ByteStream>(std::move(watcher));
        co_return response;
    }

    watcher->limitBody(kMaxAnswerBytes, kTooBigMessage);
    co_await qCoro(raw).waitForFinished();
    const bool transferFailed = raw->error() != QNetworkReply::NoError;
    const bool httpAnswered = raw->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid();
    // Qt reports 4xx/5xx as errors too; those are answers, handled by the status check. It files
    // 400 among the protocol failures.
    const bool httpStatusError = (raw->error() >= QNetworkReply::ContentAccessDenied &&
                                  raw->error() <= QNetworkReply::UnknownServerError &&
                                  !(raw->error() >= QNetworkReply::ProtocolUnknownError &&
                                    raw->error() <= QNetworkReply::ProtocolFailure)) ||
                                 raw->error() == QNetworkReply::ProtocolInvalidOperationError;
    if (watcher->abortReason() || (transferFailed && !(httpAnswered && httpStatusError)))
        co_return transferError(raw, *watcher, options);

    HttpResponse response = responseHead(raw, options);
    QByteArray bytes = raw->readAll();
    response.bodyBytes = static_cast<std::size_t>(bytes.size());
    if (bytes.isEmpty()) {
        response.data = nullptr;
    } else if (options.responseType == ResponseType::json &&
               isJsonMime(response.headers.get("Content-Type").value_or(""))) {
        // called outside the co_await: GCC 12 destroys temporaries of an awaited expression twice
        auto reading = readJsonBodyOffThread(bytes);
        ReadBody body = co_await std::move(reading);
        if (body.value.is_discarded()) {
            // Only a successful answer promised JSON to its reader; an error page keeps its text.
            if (!response.isSuccessful()) {
                response.data = bytes.toStdString();
                co_return response;
            }
            auto error = makeError(HttpErrorType::unknown, body.message, options);
            error.answerFault = body.fault;
            co_return error;
        }
        response.data = std::move(body.value);
    } else {
        response.data = bytes.toStdString();
    }
    co_return response;
}

QCoro::Task<ResponseOutcome> HttpClient::fetch(std::shared_ptr<HttpClient> client, RequestOptions options) {
    options = withDefaults(*client, std::move(options));

    for (const auto& interceptor : client->interceptors()) {
        RequestOutcome outcome = makeError(HttpErrorType::unknown, "", options);
        try {
            outcome = co_await interceptor->onRequest(options);
        } catch (const std::exception& e) {
            co_return makeError(HttpErrorType::unknown, e.what(), options);
        }
        if (auto* rejected = std::get_if<HttpError>(&outcome)) co_return std::move(*rejected);
        options = std::get<RequestOptions>(std::move(outcome));
    }

    if (options.cancelToken && options.cancelToken->isCancelled())
        co_return co_await runErrorHooks(
            client, makeError(HttpErrorType::cancel, options.cancelToken->reason(), options));

    ResponseOutcome outcome = co_await transport(client, options);
    if (auto* error = std::get_if<HttpError>(&outcome))
        co_return co_await runErrorHooks(client, std::move(*error));

    HttpResponse response = std::get<HttpResponse>(std::move(outcome));
    if (!response.isSuccessful()) {
        const int status = response.statusCode.value_or(0);
        co_return co_await runErrorHooks(
            client,
            makeError(HttpErrorType::badResponse, badResponseMessage(status), options, std::move(response)));
    }

    for (const auto& interceptor : client->interceptors()) {
        ResponseOutcome next = makeError(HttpErrorType::unknown, "", options);
        try {
            next = co_await interceptor->onResponse(std::move(response));
        } catch (const std::exception& e) {
            co_return makeError(HttpErrorType::unknown, e.what(), options);
        }
        if (auto* rejected = std::get_if<HttpError>(&next)) co_return std::move(*rejected);
        response = std::get<HttpResponse>(std::move(next));
    }
    co_return response;
}

}  // namespace zq_http_kit
