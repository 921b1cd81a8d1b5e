/*
 * Normalises locale names and finds which spelling of a name a caller can serve. Locale keeps its
 * codes as given and replaces outdated ones on each read, so comparison and printing see the
 * current codes. The free functions work on plain strings, and verifiedLocale chains them into a
 * list of candidates tried from the most exact to the most general.
 */
#include "core_base/generated/intl/locale.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace core_module::intl {

namespace {

std::string toLower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return out;
}

std::string toUpper(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return char(std::toupper(c)); });
    return out;
}

std::string replaceDeprecatedLanguage(const std::string& code) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 5> kLanguages{{
        {"in", "id"},
        {"iw", "he"},
        {"ji", "yi"},
        {"jw", "jv"},
        {"mo", "ro"},
    }};
    for (const auto& [old, current] : kLanguages)
        if (code == old) return std::string(current);
    return code;
}

std::string replaceDeprecatedRegion(const std::string& code) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 6> kRegions{{
        {"BU", "MM"},
        {"DD", "DE"},
        {"FX", "FR"},
        {"TP", "TL"},
        {"YD", "YE"},
        {"ZR", "CD"},
    }};
    for (const auto& [old, current] : kRegions)
        if (code == old) return std::string(current);
    return code;
}

}  // namespace

Locale::Locale(std::string languageCode, std::optional<std::string> countryCode,
               std::optional<std::string> scriptCode)
    : languageCode_(std::move(languageCode)),
      countryCode_(std::move(countryCode)),
      scriptCode_(std::move(scriptCode)) {}

std::string Locale::languageCode() const {
    return replaceDeprecatedLanguage(languageCode_);
}

// An absent region stays absent and an empty one stays empty, since callers treat the two
// differently.
std::optional<std::string> Locale::countryCode() const {
    if (!countryCode_) return std::nullopt;
    return replaceDeprecatedRegion(*countryCode_);
}

std::string Locale::toString() const {
    // appended piece by piece: "_" + temporary trips GCC 12's -Wrestrict at -O3
    std::string out = languageCode();
    // An empty script or region is skipped like an absent one, so no stray "_" is left at the end.
    if (scriptCode_ && !scriptCode_->empty()) out.append(1, '_').append(*scriptCode_);
    if (countryCode_ && !countryCode_->empty())
        out.append(1, '_').append(replaceDeprecatedRegion(*countryCode_));
    return out;
}

// Compares the replaced codes, so "iw" equals "he". An absent and an empty region are unequal here
// although toString() prints them alike.
bool Locale::operator==(const Locale& other) const {
    return languageCode() == other.languageCode() && countryCode() == other.countryCode() &&
           scriptCode_ == other.scriptCode_;
}

std::string canonicalizedLocale(std::string_view name) {
    if (name == "C") return "en_ISO";
    // Too short for a two-letter language, a separator and a two-letter region, so "en" or "fil"
    // comes back as it is.
    if (name.size() < 5) return std::string(name);
    const auto separator = name.find_first_of("-_");
    if (separator == std::string_view::npos) return std::string(name);
    const auto language = name.substr(0, separator);
    const auto region = name.substr(separator + 1);
    // Only the first separator is rewritten: "zh-Hans-CN" gives "zh_Hans-CN", whose second part is
    // seven characters long and so keeps its case.
    return std::string(language) + "_" + (region.size() <= 3 ? toUpper(region) : std::string(region));
}

std::string shortLocale(std::string_view name) {
    // Without a separator find_first_of gives npos, and substr then takes the whole name.
    return toLower(name.substr(0, name.find_first_of("-_")));
}

// Unlike the one-way replacements above, this works in both directions, so a table stored under
// either spelling can be found. The match is exact: "iw_IL" is unchanged.
std::string deprecatedLocale(std::string_view name) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 8> kPartners{{
        {"iw", "he"},
        {"he", "iw"},
        {"fil", "tl"},
        {"tl", "fil"},
        {"id", "in"},
        {"in", "id"},
        {"no", "nb"},
        {"nb", "no"},
    }};
    for (const auto& [code, partner] : kPartners)
        if (name == code) return std::string(partner);
    return std::string(name);
}

std::optional<std::string> verifiedLocale(std::string_view name,
                                          const std::function<bool(const std::string&)>& exists) {
    // The order sets the preference. "pt-br" is tried as "pt-br", "pt_BR" and then "pt". Repeated
    // candidates only cost another call of the test.
    const std::string candidates[] = {
        std::string(name),
        canonicalizedLocale(name),
        shortLocale(name),
        deprecatedLocale(name),
        deprecatedLocale(shortLocale(name)),
        deprecatedLocale(canonicalizedLocale(name)),
        "fallback",
    };
    // The answer is the spelling that passed, not the name asked for, so callers can use it
    // directly as a key.
    for (const auto& candidate : candidates)
        if (exists(candidate)) return candidate;
    return std::nullopt;
}

}  // namespace core_module::intl
