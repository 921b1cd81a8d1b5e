// Loading a locale and finding a text. Every case runs in a thread of its own: a
// thread is an execution context with its own registry, default locale and S::current.

#include "core_base/generated/intl/message_lookup.h"
#include "core_base/generated/intl/messages_all.h"
#include "core_base/generated/l10n/l10n.h"
#include "core_base/generated/l10n/text_providers.h"
#include "core_base/src/helper/string_ext.h"
#include "tests/support/test_paths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <latch>
#include <thread>

namespace core_module {
namespace {

using intl::Locale;

// The body runs on a new thread, so what earlier cases loaded on theirs is not seen here. The join
// comes before the return, which lets a body capture the caller's locals by reference. A failed
// ASSERT inside a body leaves that body only, not the test around it.
template <class F>
void inFreshContext(F&& body) {
    std::thread context(std::forward<F>(body));
    context.join();
}

// Blocks until the load has finished, so the line after a call can already read the new default
// locale and S::current.
S loadNow(Locale locale) {
    return QCoro::waitFor(S::load(std::move(locale)));
}

// Looks in the source tree, not in the program: "en" asks for messages_en.json. That gives a
// second source to compare the compiled-in tables with.
bool tableFilePresent(const char* locale) {
    return std::filesystem::exists(pavu_test::sourceDir() / "packages/core_base/generated/intl" /
                                   (std::string("messages_") + locale + ".json"));
}

TEST(L10nLookup, BeforeAnyLoadGettersGiveEnglish) {
    inFreshContext([] {
        // No load may come before these lines. S() can be built without one and its getters fall
        // back to English, while S::current() stops the process in the same state.
        EXPECT_EQ(intl::messageLookup(), nullptr);
        EXPECT_FALSE(S::maybeOf(nullptr));
        EXPECT_EQ(S().cancel_t(), "Cancel");
        EXPECT_EQ(S().and_(), "and");
        EXPECT_EQ(intl::defaultLocale(), std::nullopt);
    });
}

TEST(L10nLookup, EnglishLoadRegistersTheEnglishTable) {
    inFreshContext([] {
        loadNow(Locale("en", ""));  // an empty region: the name is the language alone
        EXPECT_EQ(intl::defaultLocale(), "en");
        // Fatal, because the next lines dereference the pointer.
        ASSERT_NE(intl::messageLookup(), nullptr);
        EXPECT_TRUE(intl::messageLookup()->localeExists("en"));
        EXPECT_FALSE(intl::messageLookup()->localeExists("zh"));
        const S s = S::current();
        EXPECT_EQ(s.Logout(), "Log Out");
        EXPECT_EQ(s.delete_(), "Delete");
        EXPECT_EQ(s.or_(), "or");
        EXPECT_EQ(s.discount_off(), "OFF");
        EXPECT_EQ(s.current_version(), QString::fromUtf8("%s 当前版本号"));
        // getters hand out the markers; the caller fills them
        EXPECT_EQ(s.product_price_zero_not_for_sale(), "[%s] Price is 0, Not for Sale");
        EXPECT_EQ(s.tip_no_payment_information(),
                  QString::fromUtf8("No payment information\nTap “+ Add” to get started"));
    });
}

// A key no table holds shows English: CompositeLookupForgetsAFailedMatchOnRegistration.
TEST(L10nLookup, ChineseTextsAndEmptyTextsKept) {
    inFreshContext([] {
        loadNow(Locale("zh"));
        const S s = S::current();
        EXPECT_EQ(s.cancel_t(), QString::fromUtf8("取消"));
        EXPECT_EQ(s.customer_t(), QString::fromUtf8("客户"));
        EXPECT_EQ(s.product_price_zero_not_for_sale(), QString::fromUtf8("【%s】价格为0，不可售卖"));
        EXPECT_EQ(s.live_ledger_overview(), QString::fromUtf8("实时账本概览"));
        EXPECT_EQ(s.max_amount(), QString::fromUtf8("最高金额"));
        EXPECT_EQ(s.tolben(), "TOLBEN");
        // The Chinese table holds "" for this key where English has "OFF". The empty text counts
        // as found, so English must not take its place, and it arrives as an empty QString rather
        // than a null one.
        EXPECT_TRUE(s.discount_off().isEmpty());
        EXPECT_FALSE(s.discount_off().isNull());
        const auto zh = intl::findExact("zh");
        ASSERT_TRUE(zh);
        EXPECT_TRUE(zh->find("rerodo"));  // read by no getter, still in the table
        EXPECT_TRUE(zh->find("tolben"));
    });
}

TEST(L10nLookup, LocaleNamesWithARegionFindTheirLanguage) {
    inFreshContext([] {
        loadNow(Locale("zh", "CN"));
        // The default locale keeps the full name although no table bears it. Each lookup has to
        // get from "zh_CN" to its short form "zh", under which the table is registered.
        EXPECT_EQ(intl::defaultLocale(), "zh_CN");
        EXPECT_TRUE(intl::messageLookup()->localeExists("zh"));
        EXPECT_FALSE(intl::messageLookup()->localeExists("zh_CN"));
        EXPECT_EQ(S::current().save(), QString::fromUtf8("保存"));
    });
    inFreshContext([] {
        // The two steps are taken one at a time here: first the table is registered, then the
        // default locale is named. The getter on S() needs both to find its text by way of "en".
        EXPECT_TRUE(intl::initializeMessages("en_US"));
        EXPECT_TRUE(intl::messageLookup()->localeExists("en"));
        intl::setDefaultLocale("en_US");
        EXPECT_EQ(S().retry(), "Retry");
        EXPECT_FALSE(intl::messagesExistFor("en_US"));  // exact names only
    });
}

TEST(L10nLookup, LocaleWithoutATableStillLoadsAndShowsEnglish) {
    inFreshContext([] {
        // A failed registration is no obstacle to loading: the load below still sets the default
        // locale and S::current, and the getters give their English texts.
        EXPECT_FALSE(intl::initializeMessages("de"));
        EXPECT_EQ(intl::messageLookup(), nullptr);  // nothing installed, nothing registered
        loadNow(Locale("de", "DE"));
        EXPECT_EQ(intl::defaultLocale(), "de_DE");
        EXPECT_TRUE(S::maybeOf(nullptr));
        EXPECT_EQ(S::current().confirm_t(), "Confirm");
    });
    inFreshContext([] {
        loadNow(Locale("zh"));
        // The registry already holds the Chinese table at this point. A lookup for "de" must not
        // settle for it just because it is the one there: "de" matches neither "zh" nor a partner
        // code.
        loadNow(Locale("de"));  // leaving Chinese for a language without a table
        EXPECT_EQ(S::current().confirm_t(), "Confirm");
    });
}

// Getters hand out the markers and the caller fills them; an argument that itself
// holds "%s" is not filled again.
TEST(L10nLookup, CallersFillTheMarkersOfEitherLanguage) {
    inFreshContext([] {
        loadNow(Locale("zh"));
        // The text has one marker and the argument brings another. After filling, the "%s" inside
        // the brackets is the argument's own; a second pass over the result would find it and go
        // wrong.
        EXPECT_EQ(
            StringExt::format(S::current().product_price_zero_not_for_sale(), QString::fromUtf8("%s可乐")),
            QString::fromUtf8("【%s可乐】价格为0，不可售卖"));
        loadNow(Locale("en"));
        // The English text is "Resend Code (%ss)": the marker is "%s" and the second "s" is the
        // unit, so "30" gives "(30s)".
        EXPECT_EQ(StringExt::format(S::current().resend_code_seconds(), "30"), "Resend Code (30s)");
        EXPECT_EQ(StringExt::format(S::current().customer_credit_exceeded(), "5.00"),
                  "The customer's credit limit exceeded by5.00. Confirm to proceed?");
    });
}

TEST(L10nLookup, ReloadingAndSwitchingBackReuseTheTables) {
    inFreshContext([] {
        loadNow(Locale("zh"));
        // Kept to compare pointers, not contents: equality further down means that the very same
        // table serves again after a reload and after switching through other languages.
        const auto first = intl::findExact("zh");
        loadNow(Locale("zh"));
        EXPECT_EQ(intl::findExact("zh"), first);
        loadNow(Locale("en"));
        loadNow(Locale("fr"));
        loadNow(Locale("en"));
        EXPECT_EQ(S::current().cancel_t(), "Cancel");
        EXPECT_EQ(S::current().no_more_data(), "No more data");
        loadNow(Locale("zh"));
        EXPECT_EQ(S::current().cancel_t(), QString::fromUtf8("取消"));
        EXPECT_EQ(intl::findExact("zh"), first);
    });
}

TEST(L10nLookup, TheFiveCodesAreTheOnlyNamesWithTables) {
    inFreshContext([] {
        for (const char* code : {"ar", "en", "fr", "pt", "zh"})
            EXPECT_EQ(intl::messagesExistFor(code), tableFilePresent(code)) << code;
        // These names are near misses: a region, a language without a table, the empty name, the
        // name "fallback" that matching may try, and capitals. The check is exact and minds the
        // case, so none of them counts.
        for (const char* name : {"en_US", "zh_CN", "de", "", "fallback", "EN"})
            EXPECT_FALSE(intl::messagesExistFor(name)) << name;
        // Unlike the exact check, this search goes through the matching forms: "en_GB" ends at the
        // "en" table, and "de_DE" finds nothing in any form.
        EXPECT_EQ(intl::findGeneratedMessagesFor("en_GB"), intl::findExact("en"));
        EXPECT_EQ(intl::findGeneratedMessagesFor("de_DE"), nullptr);
    });
}

TEST(L10nLookup, ContextsChooseTheirLanguageIndependently) {
    // Neither thread reads before both have loaded. Without the latch one could load and read
    // before the other began, and a language shared between threads by mistake could go unnoticed.
    std::latch bothLoaded(2);
    QString uiText, workerText, uiAfter;
    std::thread ui([&] {
        loadNow(Locale("zh"));
        bothLoaded.arrive_and_wait();
        uiText = S::current().cancel_t();
        uiAfter = S().cancel_t();
    });
    std::thread worker([&] {
        loadNow(Locale("en"));
        bothLoaded.arrive_and_wait();
        workerText = S::current().cancel_t();
    });
    // Both joins must precede the checks, since the threads write the three strings that are read
    // below.
    ui.join();
    worker.join();
    EXPECT_EQ(uiText, QString::fromUtf8("取消"));
    EXPECT_EQ(uiAfter, uiText);
    EXPECT_EQ(workerText, "Cancel");
}

TEST(L10nLookup, TextProvidersReadTheLanguageAtTheCall) {
    inFreshContext([] {
        loadNow(Locale("en"));
        // The provider is stored once, before the language changes. The same object then gives
        // "Search" and later the Chinese text, so it must fetch the text at each call instead of
        // keeping one.
        const TextProvider provider = text_providers::search;
        EXPECT_EQ(provider(), "Search");
        loadNow(Locale("zh"));
        EXPECT_EQ(provider(), QString::fromUtf8("搜索"));
        EXPECT_EQ(text_providers::name_or_phone(), QString::fromUtf8("名称/电话"));
        EXPECT_EQ(text_providers::hint_vendor(), QString::fromUtf8("供应商 ID / 名称"));
    });
}

TEST(L10nLookup, DelegateResolvesAndLoads) {
    AppLocalizationDelegate delegate;
    struct Case {
        Locale wanted;
        bool supported;
        const char* resolved;
    };
    // A region does not matter for support: "en_GB" and "zh_TW" resolve to the bare language. What
    // has no table resolves to English, "he" included, as its partner "iw" has none either.
    const Case cases[] = {
        {Locale("en", "GB"), true, "en"}, {Locale("zh", "TW"), true, "zh"},
        {Locale("ar"), true, "ar"},       {Locale("sw"), false, "en"},  // Kiswahili and Hausa have no table
        {Locale("ha"), false, "en"},      {Locale("he"), false, "en"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.wanted.toString());
        EXPECT_EQ(delegate.isSupported(c.wanted), c.supported);
        EXPECT_EQ(AppLocalizationDelegate::resolve(c.wanted).toString(), c.resolved);
    }
    EXPECT_FALSE(delegate.shouldReload(AppLocalizationDelegate()));
    inFreshContext([&] {
        // The delegate is handed the resolved locale, so the default becomes "en" and not "sw".
        QCoro::waitFor(delegate.load(AppLocalizationDelegate::resolve(Locale("sw"))));
        EXPECT_EQ(intl::defaultLocale(), "en");
        EXPECT_EQ(S::of(nullptr).cancel_t(), "Cancel");
    });
}

TEST(L10nLookupDeathTest, CurrentBeforeAnyLoadStops) {
    // The body starts a thread. In this style the child process runs the test program anew up to
    // the death test, instead of going on from a bare fork, which is unreliable once threads
    // exist.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(inFreshContext([] { S::current(); }), "before any");
}

// The registry's cache: a locale that found no table finds one registered later.
TEST(L10nLookup, CompositeLookupForgetsAFailedMatchOnRegistration) {
    intl::CompositeMessageLookup lookup;
    auto zh = std::make_shared<const intl::MessageLookup>(
        "zh", std::vector<intl::MessageLookup::Row>{{"a", "甲"}, {"b", ""}});
    // This miss has to come first: it makes the registry remember that "zh_TW" has no table. If
    // addLocale did not drop that memory, the same lookup after it would still give "A".
    EXPECT_EQ(lookup.lookupMessage("A", "a", "zh_TW"), "A");
    lookup.addLocale("zh", [&](const std::string& name) { return name == "zh" ? zh : nullptr; });
    EXPECT_EQ(lookup.lookupMessage("A", "a", "zh_TW"), QString::fromUtf8("甲"));
    // An empty text in the table is a hit and wins over the default "B". Only an absent key, like
    // "c" below, gives the default back.
    EXPECT_EQ(lookup.lookupMessage("B", "b", "zh_TW"), "");
    EXPECT_EQ(lookup.lookupMessage("C", "c", "zh_TW"), "C");
    // a finder that has nothing registers nothing
    lookup.addLocale("xx", [](const std::string&) { return nullptr; });
    EXPECT_FALSE(lookup.localeExists("xx"));
}

}  // namespace
}  // namespace core_module
