/*
 * Cuts a byte stream into text lines and reads each line as a JSON event. Bytes handed to feed are
 * joined to those kept from the last call, decoded as far as whole UTF-8 sequences go, and then
 * split; the unfinished sequence, the unfinished line and a trailing "\r" wait in members for the
 * next call. One reader therefore serves one stream, fed in order, with finish called after the
 * last piece to give up what is still kept.
 */
#include "pos_module/src/screen/chart_dashboard/ai_stream_reader.h"

#include "zq_json_kit/src/json_depth.h"
#include "zq_json_kit/src/utf8_sequence.h"

#include <nlohmann/json.hpp>

#include <string_view>

namespace pos_module {

AiStreamLineReader::Lines AiStreamLineReader::feed(const QByteArray& bytes) {
    Lines out;
    decode(pendingBytes_ + bytes, out);
    return out;
}

AiStreamLineReader::Lines AiStreamLineReader::finish() {
    Lines out;
    if (!pendingBytes_.isEmpty()) {
        out.error = "FormatException: Unfinished UTF-8 octet sequence";
        pendingBytes_.clear();
    }
    if (!pendingLine_.isEmpty()) out.lines.push_back(pendingLine_);
    pendingLine_.clear();
    afterCarriageReturn_ = false;
    return out;
}

void AiStreamLineReader::decode(const QByteArray& bytes, Lines& out) {
    QByteArray valid;
    valid.reserve(bytes.size());
    qsizetype i = 0;
    while (i < bytes.size()) {
        const int length = zq_json_kit::utf8SequenceLength(
            std::string_view(bytes.constData() + i, static_cast<std::size_t>(bytes.size() - i)));
        if (length == zq_json_kit::kUtf8Incomplete) break;  // the rest comes with the next piece
        if (length == zq_json_kit::kUtf8Malformed) {
            // The offset counts from the start of this buffer, kept bytes included, not from the
            // start of the stream. A later bad byte in the same call replaces this text, while
            // decoding goes on one byte further.
            out.error = "FormatException: Invalid UTF-8 byte at offset " + std::to_string(i);
            ++i;
            continue;
        }
        valid.append(bytes.constData() + i, length);
        i += length;
    }
    pendingBytes_ = bytes.mid(i);
    split(QString::fromUtf8(valid), out);
}

void AiStreamLineReader::split(const QString& text, Lines& out) {
    for (const QChar c : text) {
        if (afterCarriageReturn_) {
            afterCarriageReturn_ = false;
            if (c == u'\n') continue;  // the second half of "\r\n"
        }
        if (c == u'\n' || c == u'\r') {
            out.lines.push_back(pendingLine_);
            pendingLine_.clear();
            // Remembered in a member because "\r\n" may be split between two calls: "a\r" and then
            // "\nb" give the line "a" and keep "b", with no empty line between.
            afterCarriageReturn_ = c == u'\r';
            continue;
        }
        pendingLine_.append(c);
    }
}

AiStreamLine parseAiStreamLine(const QString& line) {
    AiStreamLine result;
    if (line.trimmed().isEmpty()) return result;
    QString json = line;
    if (json.startsWith(QStringLiteral("data:"))) {
        json.remove(0, 5);
        if (json.startsWith(u' ')) json.remove(0, 1);
    }
    result.json = json;
    const std::string text = json.toStdString();
    if (zq_json_kit::jsonTextDeeperThan(text, zq_json_kit::kMaxJsonDepth)) {
        result.error = "FormatException: nested too deeply";
        return result;
    }
    try {
        const auto value = nlohmann::json::parse(text);
        const auto& info = value.at("info");
        // A missing or null content reads as empty text, while a missing info or type, or a value
        // that is not a string, throws and becomes the error below.
        const auto content = info.contains("content") && !info["content"].is_null()
                                 ? info["content"].get<std::string>()
                                 : std::string();
        result.piece = AiStreamPiece{QString::fromStdString(info.at("type").get<std::string>()),
                                     QString::fromStdString(content)};
    } catch (const std::exception& e) {
        result.error = e.what();
    }
    return result;
}

}  // namespace pos_module
