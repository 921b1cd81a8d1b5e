#pragma once

#include "zq_http_kit/src/api_error.h"

#include <chrono>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace zq_http_kit {

class APIDisposeBag;
class ByteStream;

using Json = nlohmann::ordered_json;
using Duration = std::chrono::milliseconds;

// Header names keep their insertion order (the request log writes them in that order).
class HeaderMap {
public:
    HeaderMap() = default;
    HeaderMap(std::initializer_list<std::pair<std::string, std::string>> entries);

    // Overwrites an entry of the same name in place; otherwise appends.
    void set(const std::string& name, std::string value);
    void remove(const std::string& name);
    // Exact name first, then without regard to letter case (HTTP names are case-free).
    std::optional<std::string> get(const std::string& name) const;
    bool contains(const std::string& name) const { return get(name).has_value(); }
    // Removes every entry whose name matches without regard to letter case.
    void removeIgnoringCase(const std::string& name);

    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }
    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    bool operator==(const HeaderMap&) const = default;

private:
    std::vector<std::pair<std::string, std::string>> entries_;
};

bool equalsIgnoringCase(std::string_view a, std::string_view b);

// One file part of a multipart form.
struct FormFile {
    std::string field;
    std::string filename;
    std::string bytes;
    std::optional<std::string> contentType;  // none: the part carries no type of its own
    // Not empty: the part's bytes are streamed from this file when the request is sent (a photo
    // of tens of megabytes is never held in memory); `bytes` stays empty.
    std::string sourcePath;
};

// A multipart form; the HTTP client sends it with its own boundary.
struct FormData {
    std::vector<std::pair<std::string, std::string>> fields;
    std::vector<FormFile> files;
};

// Absent, a JSON value (map or list as a rule), or a multipart form.
using RequestBody = std::variant<std::monostate, Json, FormData>;

enum class ResponseType { json, stream, plain };

struct RequestOptions {
    std::string method = "GET";
    std::string baseUrl;
    std::string path;  // may carry its own query string
    HeaderMap headers;
    Json queryParameters = Json::object();
    RequestBody data;
    // Zero: the client's own time-out.
    Duration connectTimeout{0};
    Duration sendTimeout{0};
    Duration receiveTimeout{0};
    std::optional<std::string> contentType;
    ResponseType responseType = ResponseType::json;
    std::shared_ptr<APIDisposeBag> cancelToken;
    // Body keys that hold a credential: the request log writes a mask in place of their values.
    std::vector<std::string> secretBodyKeys;

    // baseUrl + path + the encoded query parameters.
    std::string uri() const;
    // Text form of the body for logs: "null" when absent.
    std::string bodyText() const;
};

struct HttpResponse {
    std::optional<int> statusCode;
    std::optional<std::string> statusMessage;
    Json data;  // decoded body: JSON when the server says so, else the text; null when empty
    std::shared_ptr<ByteStream> stream;  // the body as it arrives, for ResponseType::stream
    HeaderMap headers;
    RequestOptions requestOptions;
    std::size_t bodyBytes = 0;  // the body's size as it came

    bool isSuccessful() const { return statusCode && *statusCode >= 200 && *statusCode <= 299; }
};

enum class HttpErrorType {
    connectionTimeout,
    sendTimeout,
    receiveTimeout,
    badCertificate,
    badResponse,
    cancel,
    connectionError,
    unknown,
};

struct HttpError {
    HttpErrorType type = HttpErrorType::unknown;
    std::string message;
    std::optional<HttpResponse> response;
    RequestOptions requestOptions;
    std::string stackTrace;  // where the failure was raised: method and address
    // The failure came from the operating system's socket layer (host unreachable, no
    // route, refused), not from the HTTP exchange.
    bool socketError = false;
    // The answer came but was refused unread.
    AnswerFault answerFault = AnswerFault::none;

    std::string toString() const;
};

std::string_view name(HttpErrorType type);

// What a hook hands on: the (possibly changed) object, or a rejection that ends the request.
using RequestOutcome = std::variant<RequestOptions, HttpError>;
using ResponseOutcome = std::variant<HttpResponse, HttpError>;

}  // namespace zq_http_kit
