#include "zq_json_kit/src/json_depth.h"

#include <cstring>

#include <nlohmann/json.hpp>

#include <vector>

namespace zq_json_kit {

namespace {

std::string jsonDepthDump(const Json& value) {
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Whether the value holds lists or maps deeper than `limit`, walked with a stack of its own.
bool jsonValueDeeperThan(const Json& value, int limit) {
    struct Level {
        const Json* container;
        Json::const_iterator next;
    };
    if (!value.is_structured()) return false;
    std::vector<Level> open{{&value, value.cbegin()}};
    while (!open.empty()) {
        if (static_cast<int>(open.size()) > limit) return true;
        auto& level = open.back();
        if (level.next == level.container->cend()) {
            open.pop_back();
            continue;
        }
        const Json& item = *level.next++;
        if (item.is_structured()) open.push_back({&item, item.cbegin()});
    }
    return false;
}

// The compact text written level by level; scalars and keys go through dump() one by one.
std::string iterativeCompactText(const Json& value) {
    struct Level {
        const Json* container;
        Json::const_iterator next;
        bool first;
    };
    std::string out;
    std::vector<Level> open;
    auto start = [&](const Json& item) {
        if (!item.is_structured() || item.empty()) {
            out += jsonDepthDump(item);
            return;
        }
        out += item.is_array() ? '[' : '{';
        open.push_back({&item, item.cbegin(), true});
    };
    start(value);
    while (!open.empty()) {
        auto& level = open.back();
        if (level.next == level.container->cend()) {
            out += level.container->is_array() ? ']' : '}';
            open.pop_back();
            continue;
        }
        if (!level.first) out += ',';
        level.first = false;
        const auto item = level.next++;
        if (level.container->is_object()) {
            out += jsonDepthDump(Json(item.key()));
            out += ':';
        }
        start(*item);  // may grow `open`: `level` is not used after this
    }
    return out;
}

}  // namespace

namespace {

// Past the quote that ends the string whose letters start at `at`, or `end` where none does. Most
// of an answer's bytes are inside strings: they are skipped by memchr, not looked at one by one. A
// quote after an odd run of backslashes is one of the string's letters.
const char* jsonStringEnd(const char* at, const char* end) {
    for (;;) {
        const auto* quote =
            static_cast<const char*>(std::memchr(at, '"', static_cast<std::size_t>(end - at)));
        if (!quote) return end;
        const char* run = quote;
        while (run > at && run[-1] == '\\') --run;
        if ((quote - run) % 2 == 0) return quote + 1;
        at = quote + 1;
    }
}

}  // namespace

bool jsonTextDeeperThan(std::string_view text, int limit) {
    int depth = 0;
    const char* at = text.data();
    const char* const end = at + text.size();
    while (at < end) {
        const char c = *at++;
        if (c == '"') {
            at = jsonStringEnd(at, end);
        } else if (c == '[' || c == '{') {
            if (++depth > limit) return true;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return false;
}

JsonTextFault jsonTextFault(std::string_view text, int depthLimit, std::size_t rowLimit,
                            std::size_t valueLimit) {
    struct Open {
        bool list;
        bool empty;  // no value begun in it yet
        std::size_t rows;
    };
    std::vector<Open> open;
    std::size_t values = 0;
    // A value (or a member) begins in the innermost open list or map: one more row, one more value.
    auto counted = [&](Open& in) {
        ++values;
        return !(in.list && ++in.rows > rowLimit);
    };
    const char* at = text.data();
    const char* const end = at + text.size();
    while (at < end) {
        const char c = *at++;
        if (c == ' ' || c == '\n' || c == '\r' || c == '\t') continue;
        if (c == ']' || c == '}') {
            if (!open.empty()) open.pop_back();
            continue;
        }
        if (!open.empty()) {
            Open& in = open.back();
            if (c == ',') {
                if (!counted(in)) return JsonTextFault::tooManyRows;
            } else if (in.empty && c != ':') {
                in.empty = false;
                if (!counted(in)) return JsonTextFault::tooManyRows;
            }
            if (values > valueLimit) return JsonTextFault::tooManyValues;
        }
        if (c == '"') {
            at = jsonStringEnd(at, end);
        } else if (c == '[' || c == '{') {
            if (static_cast<int>(open.size()) >= depthLimit) return JsonTextFault::tooDeep;
            open.push_back({c == '[', true, 0});
        }
    }
    return JsonTextFault::none;
}

Json parseJsonText(std::string_view text) {
    if (jsonTextDeeperThan(text)) return Json(Json::value_t::discarded);
    return Json::parse(text, nullptr, /*allow_exceptions=*/false);
}

nlohmann::json parsePlainJsonText(std::string_view text) {
    if (jsonTextDeeperThan(text)) return nlohmann::json(nlohmann::json::value_t::discarded);
    return nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
}

std::string compactJsonText(const Json& value) {
    // dump() recurses once per level: only values of a depth every stack holds go to it
    if (!jsonValueDeeperThan(value, kMaxJsonDepth)) return jsonDepthDump(value);
    return iterativeCompactText(value);
}

}  // namespace zq_json_kit
