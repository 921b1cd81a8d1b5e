#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace core_module::intl {

// A locale as the UI layer hands it over: a language code and optional script and
// region. The codes are read through the replacement of outdated codes ("iw" reads
// as "he", region "BU" as "MM"), so two spellings of one language compare equal.
class Locale {
public:
    explicit Locale(std::string languageCode, std::optional<std::string> countryCode = std::nullopt,
                    std::optional<std::string> scriptCode = std::nullopt);

    std::string languageCode() const;
    // Absent and present-but-empty differ: an empty region means "language only".
    std::optional<std::string> countryCode() const;
    const std::optional<std::string>& scriptCode() const { return scriptCode_; }

    // "en", "en_US", "zh_Hans_CN".
    std::string toString() const;

    bool operator==(const Locale& other) const;

private:
    std::string languageCode_;
    std::optional<std::string> countryCode_;
    std::optional<std::string> scriptCode_;
};

// "C" gives "en_ISO"; a name of five characters or more is split at its first "-" or
// "_", a second part of up to three characters is written in capitals and the parts
// are joined with "_" ("en-us" gives "en_US", "zh_hans" stays).
std::string canonicalizedLocale(std::string_view name);

// The language part alone, in small letters ("en_US" gives "en").
std::string shortLocale(std::string_view name);

// The partner of a language code that has two spellings ("iw"/"he", "fil"/"tl",
// "id"/"in", "no"/"nb"); any other name comes back unchanged.
std::string deprecatedLocale(std::string_view name);

// The first of the name, its canonical form, its short form, the partner forms and
// finally "fallback" that passes the test; nothing when none does.
std::optional<std::string> verifiedLocale(std::string_view name,
                                          const std::function<bool(const std::string&)>& exists);

}  // namespace core_module::intl
