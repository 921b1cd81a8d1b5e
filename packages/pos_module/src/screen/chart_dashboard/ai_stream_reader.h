#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <string>
#include <vector>

namespace pos_module {

// Turns the bytes of an AI text stream, in whatever pieces they arrive, into lines: UTF-8 decoded
// with an incomplete sequence kept for the next piece, and lines ended by "\n", "\r\n" or "\r".
class AiStreamLineReader {
public:
    struct Lines {
        std::vector<QString> lines;
        std::optional<std::string> error;  // a malformed sequence (its bytes are dropped)
    };

    Lines feed(const QByteArray& bytes);
    // The end of the stream: the last line without an ending, and a sequence left incomplete.
    Lines finish();

private:
    void decode(const QByteArray& bytes, Lines& out);
    void split(const QString& text, Lines& out);

    QByteArray pendingBytes_;
    QString pendingLine_;
    bool afterCarriageReturn_ = false;
};

// One event of an AI stream: "info" of the line's JSON object.
struct AiStreamPiece {
    QString type;  // "data" or "complete"
    QString content;
};

// A line "data: {...}": the field name (and one blank after it) taken off the start only, so
// text that itself holds "data:" stays whole. None for a blank line; an error text for a line
// that is no such object.
struct AiStreamLine {
    std::optional<AiStreamPiece> piece;
    std::optional<std::string> error;
    QString json;  // the line as parsed
};
AiStreamLine parseAiStreamLine(const QString& line);

}  // namespace pos_module
