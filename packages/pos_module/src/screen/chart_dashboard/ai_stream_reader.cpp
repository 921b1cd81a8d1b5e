#include "pos_module/src/screen/chart_dashboard/ai_stream_reader.h"

#include "zq_json_kit/src/json_depth.h"

#include <nlohmann/json.hpp>

namespace pos_module {

namespace {

// The length of the UTF-8 sequence starting at `bytes[i]`: 0 while it is incomplete at the end,
// -1 when it is malformed (bad lead or continuation byte, overlong form, surrogate, past U+10FFFF).
int aiStreamSequenceLength(const QByteArray& bytes, qsizetype i) {
    const auto byte = [&](qsizetype k) { return static_cast<unsigned char>(bytes[k]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80) return 1;
    int length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return -1;
    }
    for (int k = 1; k < length; ++k) {
        if (i + k >= bytes.size()) return 0;
        const unsigned char next = byte(i + k);
        if (next < (k == 1 ? low : 0x80) || next > (k == 1 ? high : 0xBF)) return -1;
    }
    return length;
}

}  // namespace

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
        const int length = aiStreamSequenceLength(bytes, i);
        if (length == 0) break;  // the rest comes with the next piece
        if (length < 0) {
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
