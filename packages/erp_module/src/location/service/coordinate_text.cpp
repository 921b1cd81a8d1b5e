#include "erp_module/src/location/service/coordinate_text.h"

#include <QString>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace erp_module {

namespace {

// "1e-07" as the standard library writes it becomes "1e-7".
std::string coordinateTextExponent(const std::string& text) {
    const auto e = text.find('e');
    if (e == std::string::npos) return text;
    // stoi reads the sign and drops leading zeros: "1.5e-07" is cut to "-07", read as -7 and
    // joined to "1.5e-7".
    const int exponent = std::stoi(text.substr(e + 1));
    return text.substr(0, e) + "e" + std::to_string(exponent);
}

std::string coordinateTextTrimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

}  // namespace

std::string coordinateText(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    char buffer[64];
    // Zero is excluded, so it takes the fixed form and comes out as "0.0".
    const bool tiny = value != 0 && std::fabs(value) < 1e-6;
    const auto format = tiny ? std::chars_format::scientific : std::chars_format::fixed;
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value, format).ptr;
    std::string text(buffer, end);
    if (tiny) return coordinateTextExponent(text);
    if (text.find('.') == std::string::npos) text += ".0";
    return text;
}

std::optional<double> coordinateOf(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    const std::string trimmed = coordinateTextTrimmed(*text);
    if (trimmed.empty()) return std::nullopt;
    const char* begin = trimmed.data();
    const char* end = begin + trimmed.size();
    if (*begin == '+') ++begin;  // from_chars takes no plus sign; a decimal text may carry one
    double value = 0;
    const auto [ptr, failure] = std::from_chars(begin, end, value);
    // The whole text must be used up: "12abc" stops at the "a" and gives nothing, as does a number
    // out of range.
    if (failure != std::errc() || ptr != end) return std::nullopt;
    return value;
}

// Bad text and a real 0 look alike here; coordinateOf tells them apart.
double toDoubleOrZero(const std::optional<std::string>& text) {
    return coordinateOf(text).value_or(0);
}

double toDoubleOrZero(const QString& text) {
    return toDoubleOrZero(std::optional<std::string>(text.toStdString()));
}

// fmod keeps the sign of its dividend, hence the second turn: -190 gives -10, then 350, and ends
// as 170. 190 gives 10 and ends as -170.
MapLatLng::MapLatLng(double latitude, double longitude)
    : latitude(std::clamp(latitude, -90.0, 90.0)),
      longitude(longitude >= -180 && longitude < 180
                    ? longitude
                    : std::fmod(std::fmod(longitude + 180, 360) + 360, 360) - 180) {}

}  // namespace erp_module
