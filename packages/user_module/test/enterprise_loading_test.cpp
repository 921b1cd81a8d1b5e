// AuthUseCase.loadEnterprises against tools/devserver and the real sync thread: the server's tree
// mirrored into the user database, left alone on a refusal, and rebuilt from it offline with the
// link, ban and store filters.
#include "auth_fixture.h"

#include "data_module/src/db/table/app/user_company_table.h"
#include "user_module/src/api/user_api.h"
#include "user_module/src/application/repositories/enterprise_tree.h"
#include "user_module/src/application/use_case/auth_use_case.h"

#include <nlohmann/json.hpp>

namespace user_module::testing {
namespace {

using data_module::EnterpriseEntity;
using Json = nlohmann::ordered_json;

// Loads one user's enterprise tree twice in most scenarios: first from a server answer, which is
// mirrored into the user database, then with the server failing, so that the result has to be
// rebuilt from that database. Entity trees are reduced to nested id lists, which makes a
// comparison about membership and order. Server, database worker and stored user are shared within
// a test, so a scripted answer has to be cleared before the offline load. The last test checks the
// link filter alone, without server or database.
constexpr const char* kTreePath = "/user/posUserRetailStore/getCompanyPosStore";

// enterprise id -> (company id, its stores' ids), in the tree's order
using TreeShape = std::vector<std::pair<int64_t, std::vector<std::pair<std::string, std::vector<int64_t>>>>>;

// An absent list counts as an empty one and a missing id becomes -1, so the entry stays visible in
// a failed comparison. Names and ban flags are left out: enterprise 1 with company "10" and store
// 100 gives {1, {{"10", {100}}}} whether banned or not.
TreeShape shapeOf(const std::vector<EnterpriseEntity>& tree) {
    TreeShape shape;
    for (const auto& enterprise : tree) {
        std::vector<std::pair<std::string, std::vector<int64_t>>> companies;
        // value_or returns a temporary copy, which the range-for keeps alive for the whole loop.
        for (const auto& company :
             enterprise.companyList.value_or(data_module::List<data_module::CompanyEntity>{})) {
            std::vector<int64_t> stores;
            for (const auto& store : company.stores.value_or(data_module::List<data_module::StoreEntity>{}))
                stores.push_back(store.id.value_or(-1));
            companies.emplace_back(company.id, stores);
        }
        shape.emplace_back(enterprise.id.value_or(-1), companies);
    }
    return shape;
}

Json treeStore(int64_t id, const std::string& companyId) {
    // Each inner pair starts with a string, so nlohmann reads the braces as an object and not as
    // an array of arrays.
    return Json{{"id", id}, {"companyId", companyId}, {"storeName", "Store " + std::to_string(id)}};
}
// The id is text and companyId the same value as a number, so id has to start with digits: stoll
// throws on anything else. isBan here ends up both on the company and on the user's link to it.
Json treeCompany(const std::string& id, int64_t enterpriseId, int64_t isBan, Json stores) {
    return Json{{"id", id},
                {"companyId", std::stoll(id)},
                {"enterpriseId", enterpriseId},
                {"isBan", isBan},
                {"stores", std::move(stores)}};
}
Json treeEnterprise(int64_t id, int64_t isBan, Json companies) {
    return Json{{"id", id},
                {"enterpriseName", "E" + std::to_string(id)},
                {"isBan", isBan},
                {"companyList", std::move(companies)}};
}

class EnterpriseLoadingTest : public AuthFixture {
public:
    // The write is awaited, so user 9001 is stored before the test body starts.
    void SetUp() override {
        AuthFixture::SetUp();
        data_module::UserEntity user;
        user.userId = 9001;
        user.access_token = std::string("tok");
        pavu_test::await(users->setUser(user));
    }

    AuthUseCase::EnterprisesResult load() { return pavu_test::await(auth.loadEnterprises()); }
    // The server keeps running but answers 502, which the load treats as a failed transport. The
    // fault is cleared before returning, so a later load gets a real answer again.
    AuthUseCase::EnterprisesResult loadOffline() {
        devserver::Fault fault;
        fault.status = 502;
        server.addFault(fault);
        auto result = load();
        server.clearFaults();
        return result;
    }
    // Mirrors a tree the server answers, then reads it back without the server.
    TreeShape mirrorAndRebuild(const Json& tree) {
        answer(kTreePath, tree);
        EXPECT_TRUE(load().isRight());
        server.clearFaults();
        const auto offline = loadOffline();
        EXPECT_TRUE(offline.isRight()) << (offline.isLeft() ? offline.left().message() : "");
        return offline.isRight() ? shapeOf(offline.right()) : TreeShape{};
    }

    AuthUseCase auth;
};

TEST_F(EnterpriseLoadingTest, TheServersTreeIsReturnedAndRebuiltOfflineWithTheLinkBanAndStoreFilters) {
    const auto online = load();
    ASSERT_TRUE(online.isRight());
    // 1871 is the wholesale company that offers the ERP alone: a company without stores
    const TreeShape served = {{12, {{"1870", {311, 312}}, {"1902", {401}}, {"2040", {}}, {"1871", {}}}},
                              {57, {}}};
    EXPECT_EQ(shapeOf(online.right()), served);
    // One store message goes out per company in tree order, also for 2040 and 1871, which have no
    // stores. Enterprise 57 has no company and adds none. The two link messages come after the
    // rows they link.
    EXPECT_EQ(authWrites(),
              (std::vector<std::string>{"EnterpriseMutInsertMessage", "CompanyMutInsertMessage",
                                        "UserCompanyMutInsertMessage", "StoreMutInsertMessage 1870",
                                        "StoreMutInsertMessage 1902", "StoreMutInsertMessage 2040",
                                        "StoreMutInsertMessage 1871", "UserStoreMutInsertMessage"}));
    // the company banned for the user (2040) stays in the tree; the banned enterprise (57) too
    EXPECT_EQ(shapeOf(loadOffline().right()), served);
}

// The online load succeeds in each case, even for an empty or fully banned tree: the refusals
// arise when the tree is rebuilt from the database. One banned enterprise beside an open one is no
// reason to refuse, and it stays in the tree.
TEST_F(EnterpriseLoadingTest, OfflineTreesAndRefusals) {
    // Each case sets either shape or text, and the loop picks its checks by shape.
    struct Case {
        const char* name;
        Json tree;
        std::optional<TreeShape> shape;   // the rebuilt tree, or
        std::optional<std::string> text;  // the refusal
    };
    const std::string disabled = "Your account has been disabled, please contact management";
    const Case cases[] = {
        {"one enterprise banned, the other not",
         Json::array(
             {treeEnterprise(1, 1,
                             Json::array({treeCompany("10", 1, 0, Json::array({treeStore(100, "10")}))})),
              treeEnterprise(2, 0,
                             Json::array({treeCompany("20", 2, 0, Json::array({treeStore(200, "20")}))}))}),
         TreeShape{{1, {{"10", {100}}}}, {2, {{"20", {200}}}}}, std::nullopt},
        {"every enterprise banned",
         Json::array({treeEnterprise(1, 1, Json::array()), treeEnterprise(2, 1, Json::array())}),
         std::nullopt, disabled},
        {"no enterprises", Json::array(), std::nullopt,
         "There are no enterprises under this account. Please confirm before logging in!"},
        {"enterprises without companies", Json::array({treeEnterprise(1, 0, Json::array())}), std::nullopt,
         "There are no companies under this account. Please confirm before logging in!"},
        {"every company banned for the user",
         Json::array({treeEnterprise(1, 0, Json::array({treeCompany("10", 1, 1, Json::array())}))}),
         std::nullopt, disabled},
    };
    // The cases share one database, so each online load also has to replace the rows of the case
    // before. If the two banned enterprises were left over, "no enterprises" would report a
    // disabled account instead.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        answer(kTreePath, c.tree);
        const auto online = load();
        server.clearFaults();
        ASSERT_TRUE(online.isRight());
        const auto offline = loadOffline();
        if (c.shape) {
            ASSERT_TRUE(offline.isRight()) << offline.left().message();
            EXPECT_EQ(shapeOf(offline.right()), *c.shape);
        } else {
            ASSERT_TRUE(offline.isLeft());
            // The refusal keeps the type and code of the failed request, and its message is
            // replaced by the reason found in the local rows.
            EXPECT_TRUE(offline.left().is<AppHttpException>());
            EXPECT_EQ(offline.left().code(), "502");  // the transport failure's code
            EXPECT_EQ(offline.left().message(), *c.text);
        }
    }
}

TEST_F(EnterpriseLoadingTest, TheLinksBanOverridesTheCompanysAndForeignStoresStayOut) {
    // the server's tree for this user: company 10 with store 100
    answer(kTreePath,
           Json::array({treeEnterprise(
               1, 0, Json::array({treeCompany("10", 1, 0, Json::array({treeStore(100, "10")}))}))}));
    ASSERT_TRUE(load().isRight());
    server.clearFaults();
    // stores the user has no link to (left by another account's sign-in) are in the shared table
    data_module::StoreMutInsertMessage foreignStores;
    // Store 101 belongs to company 10, which the user is linked to; store 110 belongs to company
    // 11, which is not in the user's tree.
    foreignStores.stores = data_module::fromJsonAsT<data_module::List<data_module::StoreEntity>>(
                               Json::array({treeStore(101, "10"), treeStore(110, "11")}))
                               .value();
    foreignStores.companyId = 10;
    foreignStores.enterpriseId = 1;
    ASSERT_TRUE(pavu_test::await(worker->sendMessage(std::move(foreignStores))).isRight());
    // Sharing company 10 with store 100 does not let store 101 in: a store needs its own link to
    // the user.
    EXPECT_EQ(shapeOf(loadOffline().right()), (TreeShape{{1, {{"10", {100}}}}}));

    // the company's own flag is 0, the user's link says 1: the user is barred
    answer(kTreePath,
           Json::array({treeEnterprise(1, 0, Json::array({treeCompany("10", 1, 1, Json::array())}))}));
    ASSERT_TRUE(load().isRight());
    server.clearFaults();
    // Sent straight to the worker, past the use case, this rewrites the company row with flag 0
    // and leaves the link at 1. The refusal below can then come from the link alone.
    data_module::CompanyMutInsertMessage unbanned;
    unbanned.companies = data_module::fromJsonAsT<data_module::List<data_module::CompanyEntity>>(
                             Json::array({treeCompany("10", 1, 0, Json::array())}))
                             .value();
    ASSERT_TRUE(pavu_test::await(worker->sendMessage(std::move(unbanned))).isRight());
    const auto barred = loadOffline();
    ASSERT_TRUE(barred.isLeft());
    EXPECT_EQ(barred.left().message(), "Your account has been disabled, please contact management");
}

TEST_F(EnterpriseLoadingTest, ARefusalLeavesTheLocalCopyAndAnEmptyAnswerEmptiesIt) {
    ASSERT_TRUE(load().isRight());
    // The write log already holds the first load's messages, so the check compares against this
    // count and not against zero.
    const auto writesBefore = authWrites().size();
    refuse(kTreePath, "400200", "Session expired");
    const auto refused = load();
    server.clearFaults();
    EXPECT_EQ(authWrites().size(), writesBefore);  // nothing written
    ASSERT_TRUE(refused.isLeft());
    // Unlike a 502, a refusal by the server is passed on as it is, even though a usable local copy
    // exists.
    EXPECT_EQ(refused.left(), AppException(AppServerException{"400200", "Session expired"}));
    EXPECT_TRUE(loadOffline().isRight());  // the copy is still there

    answer(kTreePath, nullptr);  // success without a list
    // A null list counts as an empty one: the load succeeds and the local rows are removed, which
    // the offline load then shows.
    const auto empty = load();
    server.clearFaults();
    ASSERT_TRUE(empty.isRight());
    EXPECT_TRUE(empty.right().empty());
    const auto offline = loadOffline();
    ASSERT_TRUE(offline.isLeft());
    EXPECT_EQ(offline.left().message(),
              "There are no enterprises under this account. Please confirm before logging in!");
}

TEST_F(EnterpriseLoadingTest, AnInfoThatIsNotAListFailsTheRequest) {
    // The last value is a list, but of numbers, so elements that are not objects are covered too.
    for (const Json& info : {Json{{"id", 1}}, Json("enterprises"), Json(7), Json::array({1, 2})}) {
        SCOPED_TRACE(info.dump());
        answer(kTreePath, info);
        const auto result = pavu_test::await(getCompanyPosStore(*api));
        server.clearFaults();
        ASSERT_TRUE(result.isLeft());
        EXPECT_TRUE(result.left().transport);
    }
}

// Companies are read as 3, 1, 2 and the links as 1, 1, 3. The result is 3, 1: the order follows
// the companies, and 2 drops out for want of a link.
TEST(EnterpriseTreeTest, CompaniesKeepTheFirstLinksBanAndTheReadOrder) {
    std::vector<data_module::CompanyEntity> companies(3);
    companies[0].id = "3";
    companies[1].id = "1";
    companies[2].id = "2";
    std::vector<data_module::UserCompanyVO> links(3);
    links[0].companyId = "1";
    links[0].isBan = 1;
    links[1].companyId = "1";
    links[1].isBan = 0;
    links[2].companyId = "3";
    const auto kept = linkedCompanies(companies, links);
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0].id, "3");
    EXPECT_EQ(kept[0].isBan, 0);
    EXPECT_EQ(kept[1].id, "1");
    // Company 1 has two links, with bans 1 and 0, and the first one decides.
    EXPECT_EQ(kept[1].isBan, 1);
    EXPECT_EQ(companyIdNumber("1870"), 1870);
    // The whole text has to be a number: "18x" gives 0, not the leading 18.
    EXPECT_EQ(companyIdNumber("18x"), 0);
}

}  // namespace
}  // namespace user_module::testing
