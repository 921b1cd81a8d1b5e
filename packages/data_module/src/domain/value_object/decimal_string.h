#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace data_module {

// The canonical text of a tax value: trimmed, trailing fraction zeros and a bare point removed
// ("12.500" gives "12.5", "-0.00" gives "0"); absent or blank gives "0". Works on the text only and
// validates nothing: "abc", "1.50E2", "100" and "-0" come back as they are. The completeness
// checks compare these texts on purpose, so a rate in exponent form never matches.
// (lenient::decimal applies it to JSON values.)
std::string normalizeDecimalString(std::optional<std::string_view> value);

}  // namespace data_module
