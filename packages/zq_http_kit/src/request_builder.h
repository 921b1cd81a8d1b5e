#pragma once

#include "core_base/src/base/either.h"
#include "zq_http_kit/src/api_client.h"
#include "zq_http_kit/src/api_error.h"
#include "zq_http_kit/src/http_method.h"
#include "zq_http_kit/src/http_types.h"
#include "zq_json_kit/src/date_time_text.h"

#include <QCoro/QCoroTask>
#include <QDateTime>

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <typeinfo>

namespace zq_http_kit {

// The result of a request: the failure, or the typed value, which may be absent.
template <class T>
using ApiResult = core_module::Either<APIError, std::optional<T>>;

namespace detail {
// Prints an asT failure to the debug console (never to the application log).
void reportConvertFailure(const char* typeName, const std::string& failure);
// The text form of a JSON value: a string's own text, otherwise its JSON.
std::string textOf(const Json& value);
// Frees a payload once its records are read: a big one on the pool, where the window does not
// wait for its thousands of values to go.
void discard(Json value);
// Whether a payload holds enough values (a level down) to be read on the pool.
bool worthReadingOffThread(const Json& value);
// Runs `read` on Qt's pool and resumes the caller on its own thread with what it gave or threw.
QCoro::Task<std::shared_ptr<void>> onThePool(std::function<std::shared_ptr<void>()> read);
}  // namespace detail

// The default conversion of a payload when no converter is set. Absent stays absent;
// a value that does not convert is absent too (with a line on the debug console).
template <class T>
std::optional<T> asT(const Json& value) {
    if (value.is_null()) return std::nullopt;
    try {
        if constexpr (std::is_same_v<T, Json>) {
            return value;
        } else if constexpr (std::is_same_v<T, std::string>) {
            return detail::textOf(value);
        } else if constexpr (std::is_same_v<T, bool>) {
            if (value.is_boolean()) return value.get<bool>();
            const std::string text = detail::textOf(value);
            if (text == "0" || text == "1") return text == "1";
            return text == "true";
        } else if constexpr (std::is_integral_v<T>) {
            if (value.is_number_integer()) return value.get<T>();
            const std::string text = detail::textOf(value);
            std::size_t used = 0;
            try {
                const long long whole = std::stoll(text, &used);
                if (used == text.size()) return static_cast<T>(whole);
            } catch (const std::exception&) {
            }
            try {
                const double real = std::stod(text, &used);
                if (used == text.size() && std::isfinite(real)) return static_cast<T>(std::trunc(real));
            } catch (const std::exception&) {
            }
            return std::nullopt;
        } else if constexpr (std::is_floating_point_v<T>) {
            if (value.is_number()) return value.get<T>();
            const std::string text = detail::textOf(value);
            std::size_t used = 0;
            const double real = std::stod(text, &used);
            if (used != text.size()) throw std::invalid_argument("FormatException: " + text);
            return static_cast<T>(real);
        } else if constexpr (std::is_same_v<T, QDateTime>) {
            const std::string text = detail::textOf(value);
            auto parsed = zq_json_kit::parseDateTimeText(text);
            if (!parsed) throw std::invalid_argument("FormatException: Invalid date format " + text);
            return *parsed;
        } else {
            throw std::invalid_argument("Json convert error");
        }
    } catch (const std::exception& e) {
        detail::reportConvertFailure(typeid(T).name(), e.what());
        return std::nullopt;
    }
}

// Everything of a request except its result type; the executions run here.
class RequestBuilderBase {
public:
    std::shared_ptr<HttpClient> client;
    std::string path;
    HttpMethod method = HttpMethod::get;
    std::function<void(APIError&)> onError;
    HeaderMap requestHeaders;
    Json queryParameters = Json::object();
    RequestBody data;
    std::shared_ptr<APIDisposeBag> cancelBag;
    std::optional<Duration> sendTimeout;
    std::optional<Duration> receiveTimeout;
    std::optional<ResponseType> responseType;
    std::optional<std::string> contentType;
    // Set when a body could not be prepared (an unreadable file); the execution fails with it.
    std::optional<std::string> bodyError;
    // Body keys whose values the request log masks (passwords, tokens, authorization codes).
    std::vector<std::string> secretBodyKeys;

    // The failure routine of all executions: defaults filled in, the hook called once. Every
    // failure is a transport failure except the server's own refusal (`serverRefusal`).
    core_module::Left<APIError> left(std::optional<std::string> message, std::optional<std::string> code,
                                     bool serverRefusal = false) const;
    // The failure of an answer refused unread: the default code, the fault's own text.
    core_module::Left<APIError> refusedAnswer(AnswerFault fault) const;

    // The envelope executions up to the payload (null when absent); conversion is left
    // to the typed builder. Failures have passed the hook already.
    static QCoro::Task<core_module::Either<APIError, Json>> envelopePayload(RequestBuilderBase self);
    static QCoro::Task<core_module::Either<APIError, Json>> rawBody(RequestBuilderBase self);
    static QCoro::Task<core_module::Either<APIError, Json>> dataEnvelopePayload(RequestBuilderBase self);
    static QCoro::Task<core_module::Either<APIError, std::shared_ptr<ByteStream>>> stream(
        RequestBuilderBase self);

private:
    static QCoro::Task<core_module::Either<APIError, HttpResponse>> successfulResponse(
        const RequestBuilderBase* self, bool rawPayload);

protected:
    void setMultipart(FormData form);
    // The file as the one part of a multipart body; an unreadable file fails the execution.
    void setFileBody(const std::string& filePath, bool asImage);
};

// One request, typed by its result. Setters chain; run exactly one execution.
//   auto result = co_await api.get<UpgradeEntity>(path).converter(readUpgrade).execute();
template <class T>
class RequestBuilder : public RequestBuilderBase {
public:
    using Converter = std::function<std::optional<T>(const Json&)>;

    RequestBuilder() = default;
    explicit RequestBuilder(RequestBuilderBase base) : RequestBuilderBase(std::move(base)) {}

    Converter payloadConverter;
    // Set by readOffThread: the converter runs on the pool for a payload of many records.
    bool convertOffThread = false;
    std::function<void(const std::string&)> convertFailed;

    RequestBuilder& headers(const HeaderMap& entries) {
        for (const auto& [name, value] : entries) requestHeaders.set(name, value);
        return *this;
    }
    RequestBuilder& query(const Json& entries) {
        if (entries.is_object())
            for (const auto& [key, value] : entries.items()) queryParameters[key] = value;
        return *this;
    }
    // Accepts a function of JSON giving T or std::optional<T>; it sees an absent payload as null.
    template <class F>
    RequestBuilder& converter(F&& function) {
        payloadConverter = [f = std::forward<F>(function)](const Json& value) -> std::optional<T> {
            return f(value);
        };
        return *this;
    }
    // The converter reads a payload of many records on Qt's pool, so the window keeps turning while
    // tens of thousands of rows are read. It must be thread-free: no DI, no log, nothing of the
    // calling thread. What it throws, on the pool or in place, comes back to the calling thread:
    // `failed` sees its text there (to log it) and the request fails as a converter failure does.
    RequestBuilder& readOffThread(std::function<void(const std::string&)> failed = {}) {
        convertOffThread = true;
        convertFailed = std::move(failed);
        return *this;
    }
    RequestBuilder& body(Json value) {
        data = std::move(value);
        return *this;
    }
    // Names the body keys that hold a credential; the request log masks them.
    RequestBuilder& secretKeys(std::vector<std::string> keys) {
        secretBodyKeys = std::move(keys);
        return *this;
    }
    RequestBuilder& cancelWith(std::shared_ptr<APIDisposeBag> bag) {
        cancelBag = std::move(bag);
        return *this;
    }
    // Per-request time-outs; endpoints always give send and receive the same value.
    RequestBuilder& timeouts(Duration send, Duration receive) {
        sendTimeout = send;
        receiveTimeout = receive;
        return *this;
    }
    RequestBuilder& uploadFile(std::string bytes, std::string fileName,
                               std::vector<std::pair<std::string, std::string>> fields = {},
                               std::optional<std::string> partType = std::nullopt) {
        FormData form;
        form.fields = std::move(fields);
        form.files.push_back({"file", std::move(fileName), std::move(bytes), std::move(partType)});
        setMultipart(std::move(form));
        return *this;
    }
    RequestBuilder& asMultipart() {
        contentType = "multipart/form-data";
        return *this;
    }
    RequestBuilder& asStream() {
        responseType = ResponseType::stream;
        return *this;
    }
    // The file goes up as "img.png" of type image/png whatever it is called.
    RequestBuilder& imageBody(const std::string& filePath);
    // The file goes up under its own base name, without a type of its own.
    RequestBuilder& fileBody(const std::string& filePath);

    // Standard envelope {"code","message","info"}, success code "1".
    QCoro::Task<ApiResult<T>> execute() const { return executeImpl(*this); }
    // No envelope: the decoded body is the result; the converter is not applied.
    QCoro::Task<ApiResult<T>> executeRaw() const { return executeRawImpl(*this); }
    // The gateway's envelope {"code","message","data"}, success code "200".
    QCoro::Task<ApiResult<T>> executeDataEnvelope() const { return executeDataEnvelopeImpl(*this); }
    // The body as it arrives; a status outside 200..299 fails like executeRaw.
    QCoro::Task<core_module::Either<APIError, std::shared_ptr<ByteStream>>> executeStream() const {
        return RequestBuilderBase::stream(*this);
    }

private:
    // The payload read by the request's own converter, else as T; may throw.
    std::optional<T> payloadValue(const Json& payload) const {
        return payloadConverter ? payloadConverter(payload) : asT<T>(payload);
    }

    // The builder is copied into each execution's frame: a temporary builder may die
    // while its request runs.
    static QCoro::Task<ApiResult<T>> executeImpl(RequestBuilder self) {
        auto payload = co_await RequestBuilderBase::envelopePayload(self);
        if (payload.isLeft()) co_return core_module::Left<APIError>{payload.left()};
        Json info = std::move(payload).right();
        if (self.convertOffThread && self.payloadConverter && detail::worthReadingOffThread(info)) {
            // called outside the co_await: GCC 12 destroys temporaries of an awaited expression twice
            auto reading = readOnThePool(self.payloadConverter, std::move(info));
            auto read = co_await std::move(reading);
            if (read.value) co_return core_module::Right<std::optional<T>>{std::move(*read.value)};
            if (self.convertFailed) self.convertFailed(read.failure);
            detail::reportConvertFailure(typeid(T).name(), read.failure);
            co_return self.left(std::nullopt, std::nullopt);
        }
        try {
            auto value = self.payloadValue(info);
            detail::discard(std::move(info));
            co_return core_module::Right<std::optional<T>>{std::move(value)};
        } catch (const std::exception& e) {
            if (self.convertFailed) self.convertFailed(e.what());
            detail::reportConvertFailure(typeid(T).name(), e.what());
            co_return self.left(std::nullopt, std::nullopt);
        }
    }
    // The value the converter read on the pool, or the text of what it threw. The payload is freed
    // there too, after the reading is handed back: freeing tens of thousands of rows takes as long as
    // reading them, and the caller need not wait for it.
    struct PoolReading {
        std::optional<std::optional<T>> value;
        std::string failure;
    };
    static QCoro::Task<PoolReading> readOnThePool(Converter convert, Json payload) {
        // held by the pool's task alone, which is dropped there once the reading is handed back
        auto read = co_await detail::onThePool(
            [convert = std::move(convert),
             held = std::make_shared<Json>(std::move(payload))]() -> std::shared_ptr<void> {
                auto reading = std::make_shared<PoolReading>();
                try {
                    reading->value = convert(*held);
                } catch (const std::exception& e) {
                    reading->failure = e.what();
                }
                return reading;
            });
        co_return std::move(*std::static_pointer_cast<PoolReading>(read));
    }
    static QCoro::Task<ApiResult<T>> executeRawImpl(RequestBuilder self) {
        auto body = co_await RequestBuilderBase::rawBody(self);
        if (body.isLeft()) co_return core_module::Left<APIError>{body.left()};
        co_return core_module::Right<std::optional<T>>{asT<T>(body.right())};
    }
    static QCoro::Task<ApiResult<T>> executeDataEnvelopeImpl(RequestBuilder self) {
        auto payload = co_await RequestBuilderBase::dataEnvelopePayload(self);
        if (payload.isLeft()) co_return core_module::Left<APIError>{payload.left()};
        Json data = std::move(payload).right();
        try {
            auto value = self.payloadValue(data);
            detail::discard(std::move(data));
            co_return core_module::Right<std::optional<T>>{std::move(value)};
        } catch (const std::exception& e) {
            co_return self.left(std::string(e.what()), std::nullopt);
        }
    }
};

namespace detail {
std::optional<FormFile> readFilePart(const std::string& filePath, bool asImage, std::string& failure);
}

template <class T>
RequestBuilder<T>& RequestBuilder<T>::imageBody(const std::string& filePath) {
    setFileBody(filePath, true);
    return *this;
}

template <class T>
RequestBuilder<T>& RequestBuilder<T>::fileBody(const std::string& filePath) {
    setFileBody(filePath, false);
    return *this;
}

template <class T>
RequestBuilder<T> ApiClient::get(std::string path) {
    return RequestBuilder<T>(newBuilder(std::move(path), HttpMethod::get));
}
template <class T>
RequestBuilder<T> ApiClient::post(std::string path) {
    return RequestBuilder<T>(newBuilder(std::move(path), HttpMethod::post));
}
template <class T>
RequestBuilder<T> ApiClient::del(std::string path) {
    return RequestBuilder<T>(newBuilder(std::move(path), HttpMethod::delete_));
}

}  // namespace zq_http_kit
