// UserPermission from code lists, UserManager.permission over the session's user information, the
// copy other modules read, and the read-outs of UserOpenServiceImpl.
#include "user_module/src/manager/user_permission.h"
#include "user_module/src/manager/user_manager.h"
#include "user_module/src/service/user_open_service_impl.h"

#include "core_base/src/di/di.h"
#include "service_module/src/user/open_user_permission.h"
#include "tests/support/await_task.h"
#include "tests/support/test_paths.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <set>

namespace user_module {
namespace {

// The codes whose flags are set, through the one table the record is declared from.
std::vector<std::string> heldPermissionCodes(const UserPermission& permission) {
    std::vector<std::string> held;
#define USER_PERMISSION_TEST_HELD(flag, code, carried) \
    if (permission.flag) held.emplace_back(code);
    USER_MODULE_PERMISSIONS(USER_PERMISSION_TEST_HELD)
#undef USER_PERMISSION_TEST_HELD
    return held;
}

const std::set<std::string> kUserModuleOnlyCodes = {"sellInv_add", "sellInv_price", "sellInv_pushETIMS"};

TEST(UserPermissionTest, ACodeListSetsExactlyTheCodesItHoldsVerbatim) {
    struct Case {
        const char* name;
        std::vector<std::string> codes;
        std::vector<std::string> held;  // in field order
    };
    const Case cases[] = {
        {"an empty list", {}, {}},
        {"two codes", {"customer_add", "posCashier_see"}, {"posCashier_see", "customer_add"}},
        {"other letter case or blanks",
         {"PosCashier_see", "posCashier_See", " customer_add", "customer_add "},
         {}},
        {"duplicates", {"goods_edit", "goods_edit", "goods_edit"}, {"goods_edit"}},
        {"unknown codes beside known ones",
         {"pos:sale", "", "goods_edit_", "OrderChannel_see"},
         {"OrderChannel_see"}},
        {"codes that start with a capital",
         {"ShiftHandover_see", "OrderChannel_see"},
         {"OrderChannel_see", "ShiftHandover_see"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(heldPermissionCodes(UserPermission::fromCodes(c.codes)), c.held);
    }
    const auto named = UserPermission::fromCodes({"posCashier_see", "customer_add", "sellInv_pushETIMS"});
    EXPECT_TRUE(named.posCashierSee);
    EXPECT_TRUE(named.customerAdd);
    EXPECT_TRUE(named.sellInvPushETIMS);
}

// The dev server's cashier must be able to sell: every seeded code is one the app knows, and the
// POS tabs a cashier works in are open.
TEST(UserPermissionTest, TheSeededCashierHoldsOnlyKnownCodesAndTheCashierTabs) {
    std::ifstream in(pavu_test::sourceDir() / "tools/devserver/seed/pos_info.json");
    ASSERT_TRUE(in.good());
    const auto codes = nlohmann::json::parse(in).at("permissions").get<std::vector<std::string>>();
    const auto permission = UserPermission::fromCodes(codes);
    EXPECT_EQ(heldPermissionCodes(permission).size(),
              std::set<std::string>(codes.begin(), codes.end()).size());
    EXPECT_TRUE(permission.posCashierSee);
    EXPECT_TRUE(permission.posOrdersSee);
    EXPECT_TRUE(permission.posRefundSee);
    EXPECT_TRUE(permission.posMemberView);
    EXPECT_TRUE(permission.posDeductionPoints);
}

TEST(UserPermissionTest, EveryCodeSetsItsOwnFlagAndOtherModulesGetAllButThree) {
    std::set<std::string> distinct;
    std::size_t carried = 0;
    for (const char* code : UserPermission::codes()) {
        SCOPED_TRACE(code);
        distinct.insert(code);
        const auto permission = UserPermission::fromCodes({code});
        EXPECT_EQ(heldPermissionCodes(permission), std::vector<std::string>{code});
        const auto open = permission.toOpen();
        const bool kept = kUserModuleOnlyCodes.contains(code);
        EXPECT_EQ(open.has(QString::fromLatin1(code)), !kept);
        // the service module's own reading of the code gives the same flags
        EXPECT_EQ(open, service_module::OpenUserPermission::fromCodes({QString::fromLatin1(code)}));
        if (!kept) ++carried;
    }
    EXPECT_EQ(distinct.size(), UserPermission::kCount);
    EXPECT_EQ(carried, service_module::OpenUserPermission::kCount);

    std::vector<std::string> all(UserPermission::codes().begin(), UserPermission::codes().end());
    const auto everything = UserPermission::fromCodes(all).toOpen();
    for (const char* code : service_module::OpenUserPermission::codes())
        EXPECT_TRUE(everything.has(code)) << code;
}

data_module::UserInfoEntity userInfoWith(std::optional<std::vector<std::string>> codes) {
    data_module::UserInfoEntity info;
    info.permissions = std::move(codes);
    return info;
}

TEST(UserPermissionTest, TheSessionBuildsItAfreshFromTheUserInformation) {
    UserManager session;
    EXPECT_EQ(session.permission(), UserPermission{});  // no user information

    pavu_test::await(session.setUserInfo(userInfoWith(std::nullopt)));
    EXPECT_EQ(session.permission(), UserPermission{});  // no list

    pavu_test::await(session.setUserInfo(userInfoWith(std::vector<std::string>{"stock_see"})));
    const auto before = session.permission();
    EXPECT_TRUE(before.stockSee);

    pavu_test::await(session.setUserInfo(userInfoWith(std::vector<std::string>{"stock_export"})));
    EXPECT_TRUE(before.stockSee);  // a snapshot
    EXPECT_EQ(heldPermissionCodes(session.permission()), std::vector<std::string>{"stock_export"});

    pavu_test::await(session.clear());
    EXPECT_EQ(session.permission(), UserPermission{});
}

class UserOpenServiceReadOutTest : public ::testing::Test {
public:
    void SetUp() override { core_module::DI::registerSingleton<UserManager>(session); }
    void TearDown() override { core_module::DI::unregister<UserManager>(); }

    std::shared_ptr<UserManager> session = std::make_shared<UserManager>();
    UserOpenServiceImpl open;
};

TEST_F(UserOpenServiceReadOutTest, NameMailAndPhoneAreEmptyTextsWithoutTheirSource) {
    struct Case {
        const char* name;
        std::optional<data_module::UserInfoEntity> info;
        const char* userName;
        const char* mail;
        const char* phone;
    };
    data_module::UserInfoEntity noUser;
    data_module::UserInfoEntity emptyUser;
    emptyUser.user = data_module::UserInfo{};
    data_module::UserInfoEntity full;
    full.user = data_module::UserInfo{};
    full.user->username = std::string("Achieng");
    full.user->mail = std::string("achieng@shop.ke");
    full.user->phone = std::string("0712345678");
    const Case cases[] = {
        {"no user information", std::nullopt, "", "", ""},
        {"information without a user record", noUser, "", "", ""},
        {"a user record without values", emptyUser, "", "", ""},
        {"a complete user record", full, "Achieng", "achieng@shop.ke", "0712345678"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        pavu_test::await(session->setUserInfo(c.info));
        EXPECT_EQ(open.currentUserName(), QString::fromUtf8(c.userName));
        EXPECT_EQ(open.currentUserEmail(), QString::fromUtf8(c.mail));
        EXPECT_EQ(open.phoneNumber(), QString::fromUtf8(c.phone));
        EXPECT_EQ(open.userName(), open.currentUserName());
        EXPECT_EQ(open.mail(), open.currentUserEmail());
    }
}

TEST_F(UserOpenServiceReadOutTest, TheCompanyNameIsAbsentOnlyWithoutACompany) {
    EXPECT_EQ(open.currentCompanyName(), std::nullopt);
    data_module::CompanyEntity company;
    pavu_test::await(session->setCompany(company));
    EXPECT_EQ(open.currentCompanyName(), std::optional<QString>(QString()));  // set, but unnamed
    company.companyName = "Duka Kuu";
    pavu_test::await(session->setCompany(company));
    EXPECT_EQ(open.currentCompanyName(), std::optional<QString>(QStringLiteral("Duka Kuu")));
    pavu_test::await(session->clear());
    EXPECT_EQ(open.currentCompanyName(), std::nullopt);
}

TEST_F(UserOpenServiceReadOutTest, UserIdAndPermissionFollowTheSession) {
    EXPECT_EQ(open.userId(), 0);
    EXPECT_EQ(open.permission(), service_module::OpenUserPermission{});
    data_module::UserEntity user;
    user.userId = 88;
    pavu_test::await(session->setUser(user));
    pavu_test::await(
        session->setUserInfo(userInfoWith(std::vector<std::string>{"sellInv_add", "sellInv_see"})));
    EXPECT_EQ(open.userId(), 88);
    service_module::OpenUserPermission expected;
    expected.sellInvSee = true;  // "sellInv_add" stays in the user module
    EXPECT_EQ(open.permission(), expected);
}

}  // namespace
}  // namespace user_module
