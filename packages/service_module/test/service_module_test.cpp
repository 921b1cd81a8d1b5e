/*
 * Checks permission flags, the password-expiry reminder and the stored country list as values, and
 * two HTTP behaviours against a local dev server. The ApiTest fixture starts the server, points an
 * ApiService at it and registers that service in DI, so the test and code looking it up there
 * share one object. The server's request log then shows what was really sent.
 */
#include "core_base/src/di/di.h"
#include "core_module/src/services/language/language_service.h"
#include "service_module/src/api/password_expiry_api.h"
#include "service_module/src/model/password_expiry_reminder.h"
#include "service_module/src/user/user_open_service.h"
#include "tests/support/await_task.h"
#include "tools/devserver/dev_server.h"
#include "zq_http_kit/src/api_service.h"
#include "zq_storage_kit/src/file_storage_service.h"
#include "zq_storage_kit/src/kv_storage_service.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>
#include <nlohmann/json.hpp>

#include <set>

using namespace service_module;
using pavu_test::await;

TEST(OpenUserPermissionTest, OneFlagPerCodeNamedInCamelCase) {
    const auto& codes = OpenUserPermission::codes();
    // The set drops duplicates, so a code replaced by a copy of another lowers the count below
    // 101.
    EXPECT_EQ(std::set<std::string>(codes.begin(), codes.end()).size(), 101u);
    EXPECT_STREQ(codes.front(), "posDashboard_see");
    EXPECT_STREQ(codes.back(), "extry_print");

    struct Case {
        const char* code;
        bool OpenUserPermission::*flag;
    };
    // The samples cover the naming: underscores vanish and the next letter is raised
    // (pos_member_view, posMemberView), a leading capital is lowered (OrderChannel_see), and a
    // code already in camel case stays as it is (oneKeyTurnOf).
    const Case kCases[] = {
        {"posDashboard_see", &OpenUserPermission::posDashboardSee},
        {"pos_member_view", &OpenUserPermission::posMemberView},
        {"OrderChannel_see", &OpenUserPermission::orderChannelSee},
        {"ShiftHandover_see", &OpenUserPermission::shiftHandoverSee},
        {"oneKeyTurnOf", &OpenUserPermission::oneKeyTurnOf},
        {"app_tax_free", &OpenUserPermission::appTaxFree},
        {"goods_edit", &OpenUserPermission::goodsEdit},
        {"extry_print", &OpenUserPermission::extryPrint},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.code);
        const auto p = OpenUserPermission::fromCodes({QString::fromLatin1(c.code)});
        EXPECT_TRUE(p.*c.flag);
        // that flag alone
        int set = 0;
        // Each true adds 1, so a flag shared by two codes would make the sum 2.
        for (const char* code : codes) set += p.has(QString::fromLatin1(code));
        EXPECT_EQ(set, 1);
    }
}

TEST(OpenUserPermissionTest, NoUserAndUnlistedCodesGiveNoFlag) {
    const OpenUserPermission none;
    EXPECT_EQ(OpenUserPermission::fromCodes({}), none);
    // GOODS_EDIT differs from the listed goods_edit only in case, so matching must respect case.
    EXPECT_EQ(OpenUserPermission::fromCodes({"sellInv_add", "sellInv_pushETIMS", "GOODS_EDIT", ""}), none);

    QStringList all;
    for (const char* code : OpenUserPermission::codes()) all << QString::fromLatin1(code);
    const auto every = OpenUserPermission::fromCodes(all);
    for (const char* code : OpenUserPermission::codes())
        EXPECT_TRUE(every.has(QString::fromLatin1(code))) << code;
    EXPECT_FALSE(every.has("sellInv_add"));
}

TEST(PasswordExpiryReminderTest, TypeFromTheFlags) {
    using T = PasswordExpiryReminderType;
    struct Case {
        bool force, soon, expired;
        int overdue, remaining;
        PasswordExpiryReminder want;
    };
    // With force set, both day counts come out 0 even though 5 and 3 are passed in. Without force,
    // expired outranks soon: the last row has both flags and keeps only the 7 overdue days, not
    // the 4 remaining.
    const Case kCases[] = {
        {true, false, true, 5, 3, {T::expired, 0, 0}},
        {true, true, false, 5, 3, {T::initialPassword, 0, 0}},
        {false, false, true, 5, 3, {T::expiredNotForced, 0, 5}},
        {false, true, false, 0, 4, {T::expireSoon, 4, 0}},
        {false, false, false, 2, 9, {T::none, 0, 0}},
        {false, true, true, 7, 4, {T::expiredNotForced, 0, 7}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.force << c.soon << c.expired);
        EXPECT_EQ(PasswordExpiryReminder::fromInfo(c.force, c.soon, c.expired, c.overdue, c.remaining),
                  c.want);
    }
}

TEST(OpenCountryTest, StoredListIsMappedInOrder) {
    QTemporaryDir dir;
    zq_storage_kit::FileStorageService files(dir.path());
    ASSERT_TRUE(files.init("com.dorvantis.storage.dev", zq_storage_kit::CipherSettings::defaults()));
    EXPECT_TRUE(await(readOpenCountries(files)).empty());

    using Json = zq_storage_kit::Json;
    // The second record holds its id as text and lacks countryCode and mobileCode; mobileCodeLabel
    // is not read in their place. The third has only a null name, yet still yields an entry, with
    // id 0 and empty texts.
    ASSERT_TRUE(await(files.saveList(
        kCountryListKey, {Json{{"id", 254}, {"name", "Kenya"}, {"countryCode", "KE"}, {"mobileCode", "+254"}},
                          Json{{"id", "244"}, {"name", "Angola"}, {"mobileCodeLabel", "+244 Angola"}},
                          Json{{"name", nullptr}}})));
    EXPECT_EQ(
        await(readOpenCountries(files)),
        (std::vector<OpenCountry>{{254, "Kenya", "KE", "+254"}, {244, "Angola", "", ""}, {0, "", "", ""}}));
}

namespace {
class ApiTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The server comes first because its port goes into the base address.
        ASSERT_GT(server.start(), 0);
        api = std::make_shared<zq_http_kit::ApiService>(
            "http://127.0.0.1:" + std::to_string(server.port()) + "/api",
            std::vector<std::shared_ptr<zq_http_kit::Interceptor>>{});
        core_module::DI::registerSingleton<zq_http_kit::ApiService>(api);
    }
    void TearDown() override { core_module::DI::reset(); }
    devserver::DevServer server;
    std::shared_ptr<zq_http_kit::ApiService> api;
};
}  // namespace

TEST_F(ApiTest, PasswordExpiryInfoIsFetched) {
    const auto result = await(getPasswordExpiryInfo(*api));
    ASSERT_TRUE(result.isRight()) << result.left().message;
    ASSERT_TRUE(result.right().has_value());
    EXPECT_TRUE(result.right()->is_object());
    ASSERT_FALSE(server.requests().empty());
    EXPECT_EQ(server.requests().back().method, "GET");
    EXPECT_EQ(server.requests().back().path, "/api/user/user/passwordExpiryInfo");
}

TEST_F(ApiTest, ChosenLanguageTravelsAsAcceptLanguage) {
    QTemporaryDir dir;
    auto kv = std::make_shared<zq_storage_kit::KVStorageService>("dev", dir.filePath("prefs.json"));
    kv->init();
    // changeLanguage reaches the wire through this callback: it sets the header on the ApiService
    // found in DI, which is the same object as api, so the echo request below carries it.
    core_module::LanguageService language(kv, [](const QString& name, const QString& value) {
        core_module::DI::get<zq_http_kit::ApiService>()->setHeader(name.toStdString(), value.toStdString());
    });
    await(language.init());
    await(language.changeLanguage(core_module::LanguageMode::ar));

    const auto echo = await(api->get<zq_http_kit::Json>("/__dev/echo").execute());
    ASSERT_TRUE(echo.isRight()) << echo.left().message;
    EXPECT_EQ(server.requests().back().header("Accept-Language"), "ar-SA");
    // applyLocale is called without an object, so its effect is not tied to the local language
    // service; English is put back for the tests that follow.
    core_module::LanguageService::applyLocale(core_module::LanguageMode::en);
}
