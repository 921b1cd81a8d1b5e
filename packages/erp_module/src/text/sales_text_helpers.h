#pragma once

#include <QDateTime>

#include <optional>
#include <string>
#include <string_view>

namespace erp_module {

// Present and not empty (one blank counts as text).
inline bool isNotNullOrEmpty(const std::optional<std::string>& text) {
    return text && !text->empty();
}

// A "yyyy-MM-dd HH:mm:ss" text in local time; none for any other text. The converters' reader
// takes ISO forms and carries fields beyond their range, which the documents must not.
std::optional<QDateTime> parseDateTimeText(std::string_view text);

}  // namespace erp_module
