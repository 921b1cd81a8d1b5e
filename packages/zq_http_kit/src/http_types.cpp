#include "zq_http_kit/src/http_types.h"

#include <QByteArray>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <system_error>

namespace zq_http_kit {

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(),
                      [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

HeaderMap::HeaderMap(std::initializer_list<std::pair<std::string, std::string>> entries) {
    for (const auto& [name, value] : entries) set(name, value);
}

void HeaderMap::set(const std::string& name, std::string value) {
    for (auto& entry : entries_) {
        if (entry.first == name) {
            entry.second = std::move(value);
            return;
        }
    }
    entries_.emplace_back(name, std::move(value));
}

void HeaderMap::remove(const std::string& name) {
    std::erase_if(entries_, [&](const auto& entry) { return entry.first == name; });
}

void HeaderMap::removeIgnoringCase(const std::string& name) {
    std::erase_if(entries_, [&](const auto& entry) { return equalsIgnoringCase(entry.first, name); });
}

std::optional<std::string> HeaderMap::get(const std::string& name) const {
    for (const auto& entry : entries_)
        if (entry.first == name) return entry.second;
    for (const auto& entry : entries_)
        if (equalsIgnoringCase(entry.first, name)) return entry.second;
    return std::nullopt;
}

namespace {

std::string encode(const std::string& text) {
    return QByteArray::fromStdString(text).toPercentEncoding().toStdString();
}

std::uintmax_t formFileSize(const FormFile& file) {
    if (file.sourcePath.empty()) return file.bytes.size();
    std::error_code ec;
    const auto size = std::filesystem::file_size(std::filesystem::u8path(file.sourcePath), ec);
    return ec ? 0 : size;
}

std::string queryValue(const Json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_null()) return {};
    return value.dump();
}

}  // namespace

std::string RequestOptions::uri() const {
    std::string url;
    if (path.rfind("http://", 0) == 0 || path.rfind("https://", 0) == 0) {
        url = path;
    } else {
        url = baseUrl;
        const bool baseSlash = !url.empty() && url.back() == '/';
        const bool pathSlash = !path.empty() && path.front() == '/';
        if (baseSlash && pathSlash)
            url.pop_back();
        else if (!baseSlash && !pathSlash && !path.empty())
            url += '/';
        url += path;
    }
    std::string query;
    auto add = [&](const std::string& key, const Json& value) {
        if (!query.empty()) query += '&';
        query += encode(key) + '=' + encode(queryValue(value));
    };
    if (queryParameters.is_object()) {
        for (const auto& [key, value] : queryParameters.items()) {
            if (value.is_array()) {
                for (const auto& item : value) add(key, item);
            } else {
                add(key, value);
            }
        }
    }
    if (!query.empty()) url += (url.find('?') == std::string::npos ? "?" : "&") + query;
    return url;
}

// For the log: a body built in code may hold bytes that are not UTF-8, shown as U+FFFD.
std::string RequestOptions::bodyText() const {
    constexpr auto kReplace = Json::error_handler_t::replace;
    if (const auto* json = std::get_if<Json>(&data))
        return json->is_string() ? json->get<std::string>() : json->dump(-1, ' ', false, kReplace);
    if (const auto* form = std::get_if<FormData>(&data)) {
        Json text = Json::object();
        for (const auto& [key, value] : form->fields) text[key] = value;
        for (const auto& file : form->files)
            text[file.field] =
                "<file " + file.filename + ", " + std::to_string(formFileSize(file)) + " bytes>";
        return "FormData" + text.dump(-1, ' ', false, kReplace);
    }
    return "null";
}

std::string_view name(HttpErrorType type) {
    switch (type) {
        case HttpErrorType::connectionTimeout:
            return "connectionTimeout";
        case HttpErrorType::sendTimeout:
            return "sendTimeout";
        case HttpErrorType::receiveTimeout:
            return "receiveTimeout";
        case HttpErrorType::badCertificate:
            return "badCertificate";
        case HttpErrorType::badResponse:
            return "badResponse";
        case HttpErrorType::cancel:
            return "cancel";
        case HttpErrorType::connectionError:
            return "connectionError";
        case HttpErrorType::unknown:
            return "unknown";
    }
    return "unknown";
}

std::string answerFaultMessage(AnswerFault fault) {
    switch (fault) {
        case AnswerFault::tooDeep:
            return "The server's answer nests too deep to be read";
        case AnswerFault::tooBig:
            return "The server's answer is too big to be read";
        case AnswerFault::tooManyRows:
            return "The server's list is too long to be shown; narrow the search and try again";
        case AnswerFault::none:
            break;
    }
    return kDefaultErrorMessage;
}

std::string HttpError::toString() const {
    return "HttpError [" + std::string(name(type)) + "]: " + message;
}

}  // namespace zq_http_kit
