// Locale names: canonical form, short form, partner codes and the matching order.

#include "core_base/generated/intl/locale.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace core_module::intl {
namespace {

TEST(L10nLocale, NameForms) {
    struct Case {
        const char* name;
        const char* canonical;
        const char* shortForm;
        const char* partner;
    };
    const Case cases[] = {
        {"en", "en", "en", "en"},
        {"C", "en_ISO", "c", "C"},
        {"en-us", "en_US", "en", "en-us"},
        {"en_us", "en_US", "en", "en_us"},
        {"zh_hans", "zh_hans", "zh", "zh_hans"},  // a second part of four letters keeps its case
        {"zh-Hant-TW", "zh_Hant-TW", "zh", "zh-Hant-TW"},
        {"en_u", "en_u", "en", "en_u"},  // shorter than five: unchanged
        {"de_CH", "de_CH", "de", "de_CH"},
        {"EN_GB", "EN_GB", "en", "EN_GB"},
        {"fil_ph", "fil_PH", "fil", "fil_ph"},
        {"iw", "iw", "iw", "he"},
        {"he", "he", "he", "iw"},
        {"fil", "fil", "fil", "tl"},
        {"in", "in", "in", "id"},
        {"nb", "nb", "nb", "no"},
        {"english", "english", "english", "english"},  // no separator: nothing to split
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(canonicalizedLocale(c.name), c.canonical);
        EXPECT_EQ(shortLocale(c.name), c.shortForm);
        EXPECT_EQ(deprecatedLocale(c.name), c.partner);
    }
}

TEST(L10nLocale, MatchingTriesTheFormsInOrder) {
    auto in = [](std::set<std::string> names) {
        return [names = std::move(names)](const std::string& n) { return names.count(n) == 1; };
    };
    struct Case {
        const char* name;
        std::set<std::string> known;
        std::optional<std::string> match;
    };
    const std::vector<Case> cases = {
        {"en_US", {"ar", "en", "fr", "pt", "zh"}, "en"},
        {"zh_CN", {"ar", "en", "fr", "pt", "zh"}, "zh"},
        {"en-us", {"en_US", "en"}, "en_US"},  // the canonical form comes before the short one
        {"en_US", {"en_US", "en"}, "en_US"},  // the name itself comes first
        {"iw_IL", {"he"}, "he"},              // partner of the short form
        {"iw_IL", {"iw", "he"}, "iw"},        // the short form comes before its partner
        {"he", {"iw"}, "iw"},
        {"de", {"ar", "en", "fr", "pt", "zh"}, std::nullopt},
        {"de", {"fallback", "en"}, "fallback"},
        {"", {"en"}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(verifiedLocale(c.name, in(c.known)), c.match);
    }
}

TEST(L10nLocale, CodesReadThroughTheirCurrentForm) {
    EXPECT_EQ(Locale("iw", "IL").languageCode(), "he");
    EXPECT_EQ(Locale("in").toString(), "id");
    EXPECT_EQ(Locale("en", "BU").countryCode(), "MM");
    EXPECT_EQ(Locale("zh", "CN", "Hans").toString(), "zh_Hans_CN");
    EXPECT_EQ(Locale("en", "").toString(), "en");
    EXPECT_EQ(Locale("en", "").countryCode(), "");
    EXPECT_EQ(Locale("en").countryCode(), std::nullopt);
    EXPECT_EQ(Locale("iw"), Locale("he"));
    EXPECT_FALSE(Locale("en") == Locale("en", "US"));
}

}  // namespace
}  // namespace core_module::intl
