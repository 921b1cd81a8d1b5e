#pragma once

// Compact JSON text written straight from values, without building a tree first. The text is byte
// for byte what compactJsonText gives for the same tree: no spaces, texts escaped as dump() escapes
// them (UTF-8 kept, bytes that are not UTF-8 shown as U+FFFD), whole numbers in decimal.

#include "zq_json_kit/src/json_value.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace zq_json_kit {

// Writes one value: the caller opens and closes maps and lists and puts each map key before its
// value; the commas come by themselves. Nothing checks that keys and values alternate. The text
// is written into a buffer of its own, reserved up front and doubled when too small, and extended
// a little at a time as it is written; take() hands it over.
class JsonTextWriter {
public:
    // `expectedSize`: about how long the text will be, so it grows once or not at all.
    explicit JsonTextWriter(std::size_t expectedSize = 256);

    void beginObject() { open('{'); }
    void endObject() { close('}'); }
    void beginArray() { open('['); }
    void endArray() { close(']'); }
    void key(std::string_view name);
    // A key of the program's own, which needs no escapes (a letter, digit or underscore each):
    // written without looking at it.
    void ownKey(std::string_view name);

    void text(std::string_view value);
    void integer(int64_t value);
    void boolean(bool value);
    void null();
    // Any decoded value (or one built as a tree), as compactJsonText writes it.
    void value(const Json& value);

    // The text written so far; the writer starts again empty.
    std::string take();

private:
    // Room for `count` more bytes at the end; what is written there is counted by `done`.
    char* room(std::size_t count) {
        if (size_ + count > out_.size()) grow(count);
        return out_.data() + size_;
    }
    void done(const char* end) { size_ = static_cast<std::size_t>(end - out_.data()); }
    void grow(std::size_t count);
    void open(char bracket);
    void close(char bracket);
    // A text with the comma before it and the colon after it when asked.
    void quoted(std::string_view value, bool colon);
    void raw(std::string_view bytes);

    std::string out_;
    std::size_t size_ = 0;
    bool needsComma_ = false;
};

// `value` as a JSON text, quotes included, appended to `out`.
void appendJsonText(std::string& out, std::string_view value);

}  // namespace zq_json_kit
