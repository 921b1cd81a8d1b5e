#include "core_module/src/helper/tracking_repository.h"
#include "core_module/src/services/crash/crash_repository.h"
#include "tests/support/await_task.h"

#include <gtest/gtest.h>
#include <QCoro/QCoroTimer>
#include <QDateTime>

#include <stdexcept>

using namespace core_module;
using namespace std::chrono_literals;
using pavu_test::await;

namespace {

// Writes what it is told into a shared journal, tagged with its name.
class JournalCrash : public CrashProvider {
public:
    JournalCrash(QString name, QStringList* journal) : name(std::move(name)), journal(journal) {}
    QCoro::Task<> init() override {
        *journal << name + " init start";
        co_await QCoro::sleepFor(20ms);
        *journal << name + " init end";
    }
    void recordError(const std::exception_ptr& error, const QString& stack) override {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            *journal << name + " error " + e.what() + " " + stack;
        }
    }
    void setUser(const std::optional<CrashReporter>& user) override {
        *journal << name + " user " + (user ? user->id.value_or("-") : QStringLiteral("none"));
    }
    void setTag(const QString& key, const QString& value) override {
        *journal << name + " tag " + key + "=" + value;
    }
    QString name;
    QStringList* journal;
};

class JournalTracking : public TrackingProvider {
public:
    JournalTracking(QString name, QStringList* journal) : name(std::move(name)), journal(journal) {}
    QCoro::Task<> init() override { co_return; }
    void trackScreen(const TrackingScreenEvent& e, const QVariantMap& params) override {
        *journal << name + " screen " + e.screenName;
        lastParams = params;
    }
    void setUser(const std::optional<TrackingUser>& user) override {
        *journal << name + " user " + (user ? user->id.value_or("-") : QStringLiteral("none"));
    }
    void setUserProperty(const QString& k, const QString& v) override {
        *journal << name + " prop " + k + "=" + v;
    }
    QString name;
    QStringList* journal;
    QVariantMap lastParams;
};

}  // namespace

TEST(CrashRepositoryTest, FansOutToEnabledProvidersInOrder) {
    QStringList journal;
    CrashRepository crash;
    auto a = std::make_shared<JournalCrash>("a", &journal);
    auto off = std::make_shared<JournalCrash>("off", &journal);
    auto b = std::make_shared<JournalCrash>("b", &journal);
    off->enabled = false;
    for (const auto& p : {a, off, b}) crash.addProvider(p);

    await(crash.init());
    // every init started before the first finished; a disabled provider is initialised too
    EXPECT_EQ(journal.mid(0, 3), (QStringList{"a init start", "off init start", "b init start"}));
    journal.clear();

    crash.recordError(std::make_exception_ptr(std::runtime_error("boom")), "at main");
    crash.setUser(CrashReporter{"7", "Ann", "ann@example.com", {{"isSuper", true}}});
    crash.setUser(std::nullopt);
    crash.setDeviceId("0123456789abcdef0123456789abcdef");
    EXPECT_EQ(journal,
              (QStringList{"a error boom at main", "b error boom at main", "a user 7", "b user 7",
                           "a user none", "b user none", "a tag udid=0123456789abcdef0123456789abcdef",
                           "b tag udid=0123456789abcdef0123456789abcdef"}));
}

TEST(CrashRepositoryTest, AThrowingProviderStopsTheOnesAfterIt) {
    class Throwing : public JournalCrash {
    public:
        using JournalCrash::JournalCrash;
        void setTag(const QString&, const QString&) override { throw std::runtime_error("service down"); }
    };
    QStringList journal;
    CrashRepository crash;
    crash.addProvider(std::make_shared<Throwing>("t", &journal));
    crash.addProvider(std::make_shared<JournalCrash>("b", &journal));
    EXPECT_THROW(crash.setDeviceId("x"), std::runtime_error);
    EXPECT_TRUE(journal.isEmpty());
}

TEST(TrackingRepositoryTest, UserSetsAndClearsDefaultParameters) {
    QStringList journal;
    TrackingRepository tracking;
    auto on = std::make_shared<JournalTracking>("on", &journal);
    auto off = std::make_shared<JournalTracking>("off", &journal);
    off->enabled = false;
    tracking.addProvider(on);
    tracking.addProvider(off);

    tracking.setUser(
        TrackingUser{"42", "ann", "ann@example.com", {{"isSuper", false}, {"permissions", "[a, b]"}}});
    EXPECT_EQ(tracking.defaultParams(), (QVariantMap{{"mail", "ann@example.com"},
                                                     {"user_name", "ann"},
                                                     {"user_id", "42"},
                                                     {"sorbane_user_id", "42"},
                                                     {"isSuper", false},
                                                     {"permissions", "[a, b]"}}));
    // a user without mail removes the mail kept before
    tracking.setUser(TrackingUser{"43", "bob", std::nullopt, {}});
    EXPECT_FALSE(tracking.defaultParams().contains("mail"));
    EXPECT_EQ(tracking.defaultParams().value("user_id"), "43");

    tracking.setUser(std::nullopt);
    for (const char* key : {"mail", "user_name", "user_id", "sorbane_user_id"})
        EXPECT_FALSE(tracking.defaultParams().contains(key)) << key;
    EXPECT_TRUE(tracking.defaultParams().contains("isSuper"));  // extra entries stay until replaced

    tracking.setUserProperty("company_id", "9");
    // user and user properties reach every provider, enabled or not
    EXPECT_EQ(journal, (QStringList{"on user 42", "off user 42", "on user 43", "off user 43", "on user none",
                                    "off user none", "on prop company_id=9", "off prop company_id=9"}));
}

TEST(TrackingRepositoryTest, ScreenEventsCarryTimestampAndDefaults) {
    QStringList journal;
    TrackingRepository tracking;
    auto on = std::make_shared<JournalTracking>("on", &journal);
    auto off = std::make_shared<JournalTracking>("off", &journal);
    off->enabled = false;
    tracking.addProvider(on);
    tracking.addProvider(off);

    tracking.setDefaultParams({{"os", "Linux"},
                               {"version_code", 86},
                               {"env", "dev"},
                               {"empty", ""},
                               {"zero", 0},
                               {"gone", QVariant()}});
    EXPECT_FALSE(tracking.defaultParams().contains("gone"));
    tracking.setParam("env", std::nullopt);
    tracking.setParam("nothing", QVariant());

    const qint64 before = QDateTime::currentMSecsSinceEpoch();
    tracking.trackScreen({"Export History"});
    const qint64 after = QDateTime::currentMSecsSinceEpoch();

    EXPECT_EQ(journal, QStringList{"on screen Export History"});
    const QVariantMap params = on->lastParams;
    EXPECT_EQ(params.keys(), (QStringList{"empty", "os", "timestamp", "version_code", "zero"}));
    EXPECT_GE(params.value("timestamp").toLongLong(), before);
    EXPECT_LE(params.value("timestamp").toLongLong(), after);
    EXPECT_EQ(params.value("zero"), 0);
    EXPECT_EQ(params.value("empty"), "");

    // a default parameter named "timestamp" replaces the event's own
    tracking.setParam("timestamp", 5);
    tracking.trackScreen({"Inventory Report"});
    EXPECT_EQ(on->lastParams.value("timestamp"), 5);
}
