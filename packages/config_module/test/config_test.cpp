/*
 * Pins the defaults, the per-thread settings, the number pattern parsing, the build number rule
 * and the operating system names of the config module. Three tests walk a table of cases and trace
 * each case's input, so a failure names its row. The flavor and symbol belong to the running
 * thread and outlive a test, so the test that changes them puts the defaults back.
 */
#include "config_module/src/config.h"
#include "config_module/src/app_facts.h"
#include "config_module/src/flavor.h"

#include <gtest/gtest.h>
#include <QThread>

using namespace config_module;

namespace {

TEST(ConfigTest, FlavorsInOrderWithNames) {
    EXPECT_EQ(F::appFlavor(), Flavor::dev);
    const std::pair<Flavor, const char*> cases[] = {
        {Flavor::dev, "dev"}, {Flavor::uat, "uat"}, {Flavor::prod, "prod"}};
    int expected = 0;
    for (auto [f, text] : cases) {
        EXPECT_EQ(position(f), expected++);
        EXPECT_EQ(name(f), text);
    }
    EXPECT_TRUE(Config::isGooglePlay());
}

TEST(ConfigTest, FlavorAndSymbolArePerThread) {
    F::setAppFlavor(Flavor::prod);
    Config::setSymbol(SymbolConfig::from({.decimalDigits = 4}));
    // Both start values differ from what the worker should read, so the checks below can't pass if
    // the thread body never ran.
    Flavor workerFlavor = Flavor::prod;
    int workerDigits = -1;
    auto* t = QThread::create([&] {
        workerFlavor = F::appFlavor();
        workerDigits = Config::symbol().decimalDigits;
    });
    t->start();
    // The lambda writes to these locals by reference, so the thread must have ended before they
    // are read or go out of scope.
    t->wait();
    delete t;
    EXPECT_EQ(workerFlavor, Flavor::dev);
    EXPECT_EQ(workerDigits, 2);
    EXPECT_EQ(Config::symbol().decimalDigits, 4);
    // The first test expects dev on this same thread, so a flavor left at prod would break it when
    // tests are repeated or shuffled.
    F::setAppFlavor(Flavor::dev);
    Config::setSymbol(SymbolConfig());
}

TEST(ConfigTest, SeparatorsFromTheNumberPattern) {
    struct Case {
        const char* pattern;
        const char* group;
        const char* decimal;
    };
    // "#,###" names only a group separator, so the decimal one stays "."; "" and "####" name none
    // and keep both defaults.
    const Case cases[] = {
        {"#,###.##", ",", "."}, {"#.###,##", ".", ","},   {"#'###.##", "'", "."}, {"#,###", ",", "."},
        {"# ###", " ", "."},    {"#,###.##;x", ",", "."}, {"", ",", "."},         {"####", ",", "."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pattern);
        auto s = SymbolConfig::from({.format = QString(c.pattern)});
        EXPECT_EQ(s.groupSep, c.group);
        EXPECT_EQ(s.decimalSep, c.decimal);
    }
    const SymbolConfig defaults = SymbolConfig::from({});
    EXPECT_EQ(defaults, SymbolConfig());
    EXPECT_EQ(defaults.decimalDigits, 2);
}

TEST(ConfigTest, BuildNumberRaisedByPatchVersion) {
    struct Case {
        const char* build;
        std::optional<int> patch;
        const char* result;
    };
    // The higher number wins: 12 stays over patch 7, while 5 becomes 7. Text that isn't a whole
    // number, such as "1.0a", gives way to the patch.
    const Case cases[] = {
        {"1.0a", 7, "7"}, {"12", 7, "12"}, {"86", std::nullopt, "86"}, {"5", 7, "7"}, {"7", 7, "7"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.build);
        EXPECT_EQ(AppFacts::effectiveBuildNumber(c.build, c.patch), c.result);
    }
    AppFacts::initPackageInfo({"PavuPOS", "com.dorvantis.pos", "1.6.1", "86"}, 90);
    EXPECT_EQ(AppFacts::current().buildNumber, "90");
    EXPECT_EQ(AppFacts::current().version, "1.6.1");
}

TEST(ConfigTest, OperatingSystemNames) {
    struct Case {
        int a, b, c;
        const char* windows;
        const char* mac;
    };
    // Each triple goes through both functions. Build 21999 is the last that reads as Windows 10
    // and 22000 the first as Windows 11.
    const Case cases[] = {
        {10, 0, 21999, "Windows 10", "macOS 10.0.21999"},
        {10, 0, 22000, "Windows 11", "macOS 10.0.22000"},
        {6, 4, 9800, "Windows 6.4 (Build 9800)", "macOS 6.4.9800"},
        {6, 1, 7601, "Windows 7", "macOS 6.1.7601"},
        {5, 1, 2600, "Windows XP", "macOS 5.1.2600"},
        {10, 15, 7, "Windows 10.15 (Build 7)", "macOS Catalina 10.15.7"},
        {10, 9, 5, "Windows 10.9 (Build 5)", "macOS 10.9.5"},
        {11, 7, 1, "Windows 11.7 (Build 1)", "macOS Big Sur 11.7.1"},
        {14, 2, 0, "Windows 14.2 (Build 0)", "macOS Sonoma 14.2.0"},
        {15, 1, 0, "Windows 15.1 (Build 0)", "macOS 15.1.0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.windows);
        EXPECT_EQ(windowsVersionName(c.a, c.b, c.c), c.windows);
        EXPECT_EQ(macOsVersionName(c.a, c.b, c.c), c.mac);
    }
}

}  // namespace
