#include "zq_json_kit/src/json_text_writer.h"

#include "zq_json_kit/src/json_depth.h"
#include "zq_json_kit/src/utf8_sequence.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cassert>
#include <charconv>
#include <cstring>

namespace zq_json_kit {

namespace {

void appendEscape(std::string& out, unsigned char c) {
    switch (c) {
        case '"':
            out += "\\\"";
            return;
        case '\\':
            out += "\\\\";
            return;
        case '\b':
            out += "\\b";
            return;
        case '\t':
            out += "\\t";
            return;
        case '\n':
            out += "\\n";
            return;
        case '\f':
            out += "\\f";
            return;
        case '\r':
            out += "\\r";
            return;
        default: {
            static constexpr char kHex[] = "0123456789abcdef";
            const char code[] = {'\\', 'u', '0', '0', kHex[c >> 4], kHex[c & 0xF]};
            out.append(code, sizeof code);
        }
    }
}

// Bytes written as they are: printable ASCII but the quote and the backslash.
constexpr auto kPlainBytes = [] {
    std::array<bool, 256> plain{};
    for (int c = 0x20; c < 0x80; ++c) plain[static_cast<std::size_t>(c)] = c != '"' && c != '\\';
    return plain;
}();

// Whether any of the eight bytes needs more than a copy: below 0x20, a quote, a backslash or
// not ASCII.
bool anyNotPlain(uint64_t bytes) {
    constexpr uint64_t kOnes = 0x0101010101010101ULL;
    constexpr uint64_t kHighs = 0x8080808080808080ULL;
    const auto hasZero = [](uint64_t v) { return (v - kOnes) & ~v & kHighs; };
    const uint64_t below20 = (bytes - kOnes * 0x20) & ~bytes & kHighs;
    return (below20 | hasZero(bytes ^ (kOnes * '"')) | hasZero(bytes ^ (kOnes * '\\')) | (bytes & kHighs)) !=
           0;
}

std::size_t plainPrefix(std::string_view value, std::size_t from) {
    std::size_t i = from;
    for (; i + 8 <= value.size(); i += 8) {
        uint64_t bytes;
        std::memcpy(&bytes, value.data() + i, 8);
        if (anyNotPlain(bytes)) break;
    }
    while (i < value.size() && kPlainBytes[static_cast<unsigned char>(value[i])]) ++i;
    return i;
}

// The rest of the text from `from` on, which holds a byte that is not plain.
void appendEscapedRest(std::string& out, std::string_view value, std::size_t from, std::size_t start) {
    std::size_t i = from;
    while (i < value.size()) {
        const std::size_t plainEnd = plainPrefix(value, i);
        out.append(value.data() + i, plainEnd - i);
        i = plainEnd;
        if (i == value.size()) break;
        const auto c = static_cast<unsigned char>(value[i]);
        if (c < 0x80) {
            appendEscape(out, c);
            ++i;
            continue;
        }
        const int length = utf8SequenceLength(value.substr(i));
        if (length <= 0) {
            // bytes that are not UTF-8: dump() decides what replaces them
            out.resize(start);
            out += compactJsonText(Json(std::string(value)));
            return;
        }
        out.append(value.data() + i, static_cast<std::size_t>(length));
        i += static_cast<std::size_t>(length);
    }
    out += '"';
}

}  // namespace

void appendJsonText(std::string& out, std::string_view value) {
    const std::size_t start = out.size();
    const std::size_t plainEnd = plainPrefix(value, 0);
    out += '"';
    out.append(value.data(), plainEnd);
    if (plainEnd == value.size()) {
        out += '"';
        return;
    }
    appendEscapedRest(out, value, plainEnd, start);
}

namespace {

// How far the text is extended ahead of the writes: small enough that the bytes resize() clears
// are still in the cache when they are written over.
constexpr std::size_t kGrowStep = 8 * 1024;

}  // namespace

// Only reserved: clearing the whole guess up front touched every page of it once more, and the
// pages past the end of the text for nothing.
JsonTextWriter::JsonTextWriter(std::size_t expectedSize) {
    out_.reserve(expectedSize);
}

void JsonTextWriter::grow(std::size_t count) {
    const std::size_t needed = size_ + count;
    if (needed > out_.capacity()) out_.reserve(std::max(out_.capacity() * 2, needed));
    out_.resize(std::min(out_.capacity(), std::max(needed, size_ + kGrowStep)));
}

void JsonTextWriter::open(char bracket) {
    char* at = room(2);
    if (needsComma_) *at++ = ',';
    *at++ = bracket;
    done(at);
    needsComma_ = false;
}

void JsonTextWriter::close(char bracket) {
    char* at = room(1);
    *at++ = bracket;
    done(at);
    needsComma_ = true;
}

void JsonTextWriter::raw(std::string_view bytes) {
    char* at = room(bytes.size() + 1);
    if (needsComma_) *at++ = ',';
    std::memcpy(at, bytes.data(), bytes.size());
    done(at + bytes.size());
}

void JsonTextWriter::quoted(std::string_view value, bool colon) {
    if (plainPrefix(value, 0) != value.size()) {
        std::string escaped;
        appendJsonText(escaped, value);
        if (colon) escaped += ':';
        raw(escaped);
        return;
    }
    char* at = room(value.size() + 4);
    if (needsComma_) *at++ = ',';
    *at++ = '"';
    std::memcpy(at, value.data(), value.size());
    at += value.size();
    *at++ = '"';
    if (colon) *at++ = ':';
    done(at);
}

void JsonTextWriter::key(std::string_view name) {
    quoted(name, true);
    needsComma_ = false;
}

void JsonTextWriter::ownKey(std::string_view name) {
    assert(plainPrefix(name, 0) == name.size());
    char* at = room(name.size() + 4);
    if (needsComma_) *at++ = ',';
    *at++ = '"';
    std::memcpy(at, name.data(), name.size());
    at += name.size();
    *at++ = '"';
    *at++ = ':';
    done(at);
    needsComma_ = false;
}

void JsonTextWriter::text(std::string_view value) {
    quoted(value, false);
    needsComma_ = true;
}

void JsonTextWriter::integer(int64_t value) {
    char* at = room(22);
    if (needsComma_) *at++ = ',';
    done(std::to_chars(at, at + 21, value).ptr);
    needsComma_ = true;
}

void JsonTextWriter::boolean(bool value) {
    raw(value ? "true" : "false");
    needsComma_ = true;
}

// Most fields of a body are null: four bytes stored at once.
void JsonTextWriter::null() {
    char* at = room(5);
    if (needsComma_) *at++ = ',';
    std::memcpy(at, "null", 4);
    done(at + 4);
    needsComma_ = true;
}

void JsonTextWriter::value(const Json& value) {
    raw(compactJsonText(value));
    needsComma_ = true;
}

std::string JsonTextWriter::take() {
    out_.resize(size_);
    size_ = 0;
    needsComma_ = false;
    return std::move(out_);
}

}  // namespace zq_json_kit
