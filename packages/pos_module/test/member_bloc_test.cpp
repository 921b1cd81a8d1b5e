// The member tab's bloc against the real sync thread over an enterprise database file and the dev
// server: member pages, the selection across reloads, the requests a selection sends and replies
// that arrive after another member was selected.
#include "pos_module/src/screen/member/bloc/member_bloc.h"

#include "core_base/src/base/event_hub.h"
#include "core_base/src/di/di.h"
#include "core_module/src/ui/component/toast.h"
#include "core_module/src/ui/input/text_editing_controller.h"
#include "core_module/src/ui/paginator/number_paginator_controller.h"
#include "data_module/src/sync_worker/message/sync_message_types.h"
#include "data_module/src/sync_worker/sync_worker.h"
#include "pos_module/src/repository/current_company_country.h"
#include "pos_module/src/repository/member_repository.h"
#include "pos_module/src/repository/pos_session.h"
#include "pos_module/src/screen/member/bloc/member_refresh_event.h"
#include "pos_module/test/event_loop_wait.h"
#include "pos_module/test/pos_fixture.h"
#include "tests/support/await_task.h"
#include "tools/devserver/dev_server.h"
#include "zq_database_kit/src/database/database.h"
#include "zq_http_kit/src/api_service.h"
#include "zq_http_kit/src/interceptor.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace pos_module {
namespace {

using core_module::DI;
using data_module::MemberEntity;
using pavu_test::await;
using zq_database_kit::Database;
using zq_database_kit::DbRow;
using MemberJson = nlohmann::ordered_json;

constexpr const char* kMemberTestCompanyId = testing::kFixtureCompanyId;
constexpr int64_t kMemberTestStoreId = testing::kFixtureStoreId;
constexpr const char* kMemberOrderRecordPath = "/pos/posOrder/order/record";
constexpr const char* kMemberTransactionPath = "/user/pointAccount/transactionPage";
constexpr const char* kMemberAmountPath = "/business/posSaleOrder/getMemberSaleActualAmount";
constexpr const char* kMemberPointAccountPath = "/user/pointAccount/batchGetByPosMemberIds";

// The paths of the requests in the order the client issued them, and how many were asked and
// answered in all: an answer is counted in the turn its handler in the bloc runs.
class MemberRequestRecorder : public zq_http_kit::Interceptor {
public:
    QCoro::Task<zq_http_kit::RequestOutcome> onRequest(zq_http_kit::RequestOptions options) override {
        paths.push_back(options.path);
        ++asked;
        co_return options;
    }
    QCoro::Task<zq_http_kit::ResponseOutcome> onResponse(zq_http_kit::HttpResponse response) override {
        ++answered;
        co_return response;
    }
    QCoro::Task<zq_http_kit::HttpError> onError(zq_http_kit::HttpError error) override {
        ++answered;
        co_return error;
    }
    std::vector<std::string> paths;
    int asked = 0;
    int answered = 0;
};

MemberEntity memberBlocMember(std::optional<int64_t> id, std::string name, std::optional<int64_t> dbId = {}) {
    MemberEntity member;
    member.id = id;
    member.dbID = dbId;
    member.name = std::move(name);
    return member;
}

class MemberBlocTest : public testing::PosSyncThreadFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(PosSyncThreadFixture::SetUp());
        ASSERT_GT(server.start(), 0);
        DI::registerSingleton<PosSession>(session);
        DI::registerSingleton<zq_http_kit::ApiService>(std::make_shared<zq_http_kit::ApiService>(
            server.baseUrl(), std::vector<std::shared_ptr<zq_http_kit::Interceptor>>{recorder}));
        delete core_module::detail::currentToast();
    }
    void TearDown() override {
        if (bloc) bloc->close();
        bloc.reset();
        delete core_module::detail::currentToast();
        DI::unregister<zq_http_kit::ApiService>();
        DI::unregister<PosSession>();
        server.stop();
        PosSyncThreadFixture::TearDown();
    }

    // Answers the local row id.
    int64_t insertMember(const std::string& companyId, const std::string& name, const std::string& phone,
                         std::optional<int64_t> serverId) {
        DbRow row{
            {"store_id", kMemberTestStoreId}, {"company_id", companyId}, {"name", name}, {"phone", phone}};
        if (serverId) row.set("member_id", *serverId);
        return Database::open(enterprisePath())->insert("member", row);
    }
    void renameMember(int64_t localId, const std::string& name) {
        Database::open(enterprisePath())->update("member", DbRow{{"name", name}}, "id = ?", {localId});
    }

    // Runs until nothing the bloc started is on its way: every request it sent has its answer
    // handled, and the worker, which answers in order, has answered what was asked before the
    // round trip; again while that started more. Nothing may be held at the server.
    void settle() {
        for (;;) {
            const int asked = recorder->asked;
            ASSERT_TRUE(eventually([&] { return recorder->answered == recorder->asked; }, 10000));
            ASSERT_TRUE(testing::spinPastQueued());
            tell(data_module::CheckStoreDbConnectedMessage{});
            ASSERT_TRUE(testing::spinPastQueued());
            if (recorder->asked == asked && recorder->answered == recorder->asked) return;
        }
    }
    void makeBloc(MemberBlocOptions options = {}) {
        bloc = std::make_unique<MemberBloc>(options);
        settle();
    }

    std::vector<std::string> bodiesOf(const std::string& path) const {
        std::vector<std::string> bodies;
        for (const auto& r : server.requests())
            if (r.path == "/api" + std::string(path)) bodies.push_back(r.body);
        return bodies;
    }
    int requestsTo(const std::string& path) const { return static_cast<int>(bodiesOf(path).size()); }
    // The answer waits at the server until releaseHeld() when `held`.
    void answerLate(const char* path, const std::string& bodyContains, bool held, const std::string& info) {
        server.addFault({.path = "/api" + std::string(path),
                         .body = R"({"code":"1","message":"ok","info":)" + info + "}",
                         .times = 1,
                         .hold = held,
                         .bodyContains = bodyContains});
    }
    void answerFailure(const char* path, const std::string& message) {
        server.addFault({.path = "/api" + std::string(path),
                         .body = R"({"code":"500","message":")" + message + R"(","info":null})"});
    }
    static std::string toastText() { return testing::currentToastText().toStdString(); }
    std::vector<std::string> memberNames() const {
        std::vector<std::string> names;
        for (const auto& m : bloc->state().memberList) names.push_back(m.name);
        return names;
    }

    devserver::DevServer server;
    std::shared_ptr<testing::FixtureSession> session = std::make_shared<testing::FixtureSession>();
    std::shared_ptr<MemberRequestRecorder> recorder = std::make_shared<MemberRequestRecorder>();
    std::unique_ptr<MemberBloc> bloc;
};

// ---- the member list ----

TEST_F(MemberBlocTest, PagesOfTwentyNewestFirstOfTheSignedInCompanyOnly) {
    openStoreDatabases();
    for (int i = 1; i <= 25; ++i)
        insertMember(kMemberTestCompanyId, "Member " + std::to_string(i), "07000000" + std::to_string(10 + i),
                     4400 + i);
    insertMember("999", "Other company", "0799999999", 9901);

    makeBloc({.needLoadAmountAndOrder = false});
    ASSERT_TRUE(eventually([&] { return bloc->state().memberList.size() == 20; }));
    // the first load asks for page 0, read as the first page; memberPage stays 0
    EXPECT_EQ(bloc->state().memberPage, 0);
    EXPECT_EQ(bloc->state().memberTotal, 25);
    EXPECT_EQ(memberNames().front(), "Member 25");
    EXPECT_EQ(memberNames().back(), "Member 6");
    ASSERT_TRUE(bloc->state().selectedMember);
    EXPECT_EQ(bloc->state().selectedMember->id, 4425);

    bloc->add(MemberLoadEvent{.page = 2});
    ASSERT_TRUE(eventually([&] { return bloc->state().memberPage == 2; }));
    EXPECT_EQ(memberNames(),
              (std::vector<std::string>{"Member 5", "Member 4", "Member 3", "Member 2", "Member 1"}));
    EXPECT_EQ(requestsTo(kMemberOrderRecordPath), 0);  // the dialog's options load nothing for a selection
}

TEST_F(MemberBlocTest, AKeywordMatchesNameOrPhone) {
    openStoreDatabases();
    insertMember(kMemberTestCompanyId, "Amina Wanjiru", "0712000001", 4401);
    insertMember(kMemberTestCompanyId, "Brian Otieno", "0733000002", 4402);
    insertMember(kMemberTestCompanyId, "Carol Amisi", "0712000003", 4403);
    insertMember("999", "Amina Elsewhere", "0712000004", 9901);
    MemberRepository repository(DI::get<zq_http_kit::ApiService>());
    struct Case {
        std::optional<std::string> keyword;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {std::nullopt, {"Carol Amisi", "Brian Otieno", "Amina Wanjiru"}},
        {"Ami", {"Carol Amisi", "Amina Wanjiru"}},
        {"0733", {"Brian Otieno"}},
        {"", {"Carol Amisi", "Brian Otieno", "Amina Wanjiru"}},
        {"nobody", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keyword.value_or("(none)"));
        const auto page = await(repository.getMemberPage(1, c.keyword));
        ASSERT_TRUE(page);
        std::vector<std::string> names;
        for (const auto& m : page->data) names.push_back(m.name);
        EXPECT_EQ(names, c.names);
        EXPECT_EQ(page->total, static_cast<int64_t>(c.names.size()));
        EXPECT_EQ(page->size, kMemberPageSize);
    }
}

TEST_F(MemberBlocTest, AnEmptyOrClosedDatabaseGivesAnEmptyPageAndNoSelection) {
    makeBloc();  // no enterprise database open yet
    EXPECT_TRUE(bloc->state().memberList.empty());
    EXPECT_EQ(bloc->state().memberTotal, 0);
    EXPECT_FALSE(bloc->state().selectedMember);

    openStoreDatabases();
    insertMember(kMemberTestCompanyId, "Amina", "0712000001", 4401);
    tell(data_module::CloseStoreDbMessage{});
    bloc->add(MemberLoadEvent{.page = 1});
    settle();
    EXPECT_TRUE(bloc->state().memberList.empty());
    EXPECT_FALSE(bloc->state().selectedMember);
    EXPECT_EQ(requestsTo(kMemberAmountPath), 0);
}

TEST(MemberSelectionRuleTest, AReloadKeepsTheSelectedServerIdWithItsFreshRecord) {
    struct Case {
        const char* name;
        std::optional<MemberEntity> selected;
        std::vector<MemberEntity> records;
        std::optional<std::string> chosen;  // the chosen record's name
    };
    const Case cases[] = {
        {"nothing selected: the first record",
         std::nullopt,
         {memberBlocMember(1, "first"), memberBlocMember(2, "second")},
         "first"},
        {"same server id: its new record",
         memberBlocMember(2, "old"),
         {memberBlocMember(1, "first"), memberBlocMember(2, "fresh")},
         "fresh"},
        {"the id repeats: the last of them",
         memberBlocMember(2, "old"),
         {memberBlocMember(2, "one"), memberBlocMember(1, "first"), memberBlocMember(2, "two")},
         "two"},
        {"no longer on the page: the first record",
         memberBlocMember(7, "gone"),
         {memberBlocMember(1, "first"), memberBlocMember(2, "second")},
         "first"},
        {"no server id: never kept, even with the same local row",
         memberBlocMember(std::nullopt, "local", 5),
         {memberBlocMember(1, "first"), memberBlocMember(std::nullopt, "local", 5)},
         "first"},
        {"an empty page: nobody", memberBlocMember(2, "old"), {}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto chosen = MemberBloc::memberToSelect(c.selected, c.records);
        EXPECT_EQ(chosen ? std::optional(chosen->name) : std::nullopt, c.chosen);
    }
}

TEST_F(MemberBlocTest, AReloadTakesTheSelectedMembersNewRecordAndAnEmptyPageKeepsItsData) {
    openStoreDatabases();
    const int64_t amina = insertMember(kMemberTestCompanyId, "Amina", "0712000001", 4401);
    insertMember(kMemberTestCompanyId, "Brian", "0733000002", 4402);
    makeBloc();
    ASSERT_TRUE(eventually([&] { return bloc->state().amount == "350.00"; }));
    EXPECT_EQ(bloc->state().selectedMember->id, 4402);

    bloc->add(MemberSelectedEvent{.member = bloc->state().memberList[1]});
    renameMember(amina, "Amina W.");
    bloc->add(MemberLoadEvent{.page = 1});
    ASSERT_TRUE(eventually([&] { return bloc->state().memberPage == 1; }));
    EXPECT_EQ(bloc->state().selectedMember->id, 4401);
    EXPECT_EQ(bloc->state().selectedMember->name, "Amina W.");

    // an empty page selects nobody but leaves the loaded figures
    // every selection asks again: Brian first, then Amina chosen, then Amina kept by the reload
    ASSERT_TRUE(eventually([&] { return requestsTo(kMemberAmountPath) == 3; }));
    settle();
    ASSERT_EQ(bloc->state().orderTotal, 3);
    ASSERT_EQ(bloc->state().redeemRecordTotal, 1);
    const int amountRequests = requestsTo(kMemberAmountPath);
    bloc->add(MemberLoadEvent{.page = 5});
    ASSERT_TRUE(eventually([&] { return bloc->state().memberPage == 5; }));
    settle();
    EXPECT_FALSE(bloc->state().selectedMember);
    EXPECT_TRUE(bloc->state().memberList.empty());
    EXPECT_EQ(bloc->state().amount, "350.00");
    EXPECT_EQ(bloc->state().orderTotal, 3);
    EXPECT_EQ(bloc->state().redeemRecordTotal, 1);
    EXPECT_EQ(requestsTo(kMemberAmountPath), amountRequests);
}

TEST_F(MemberBlocTest, TheRefreshEventReloadsPageOneWithTheTrimmedSearchText) {
    openStoreDatabases();
    insertMember(kMemberTestCompanyId, "Amina", "0712000001", 4401);
    insertMember(kMemberTestCompanyId, "Brian", "0733000002", 4402);
    makeBloc({.needLoadAmountAndOrder = false});
    ASSERT_TRUE(eventually([&] { return bloc->state().memberList.size() == 2; }));

    bloc->searchController()->setText(QStringLiteral("  Ami  "));
    bloc->memberPageCtrl()->setCurrentPage(3);
    core_module::EventHub::fire(MemberRefreshEvent{});
    ASSERT_TRUE(eventually([&] { return bloc->state().memberPage == 1; }));
    EXPECT_EQ(memberNames(), std::vector<std::string>{"Amina"});
    EXPECT_EQ(bloc->memberPageCtrl()->currentPage(), 3);

    // a closed bloc no longer listens
    bloc->close();
    core_module::EventHub::fire(MemberRefreshEvent{});
    settle();  // the event is delivered, and a reload it started would be answered
    EXPECT_EQ(memberNames(), std::vector<std::string>{"Amina"});
}

TEST_F(MemberBlocTest, TabIndexesMapToProfileTabsWithAndWithoutPoints) {
    struct Case {
        int index;
        MemberTabStatus withPoints;
        MemberTabStatus withoutPoints;
    };
    const Case cases[] = {
        {0, MemberTabStatus::info, MemberTabStatus::info},
        {1, MemberTabStatus::record, MemberTabStatus::record},
        {2, MemberTabStatus::pointRecord, MemberTabStatus::coupon},
        {3, MemberTabStatus::coupon, MemberTabStatus::coupon},
        {4, MemberTabStatus::info, MemberTabStatus::info},
        {5, MemberTabStatus::info, MemberTabStatus::info},
        {-1, MemberTabStatus::info, MemberTabStatus::info},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(MemberBloc::statusOfTab(c.index, true), c.withPoints);
        EXPECT_EQ(MemberBloc::statusOfTab(c.index, false), c.withoutPoints);
    }

    // without a remote configuration manager the store shows no points
    makeBloc({.needLoadAmountAndOrder = false});
    EXPECT_FALSE(bloc->state().showMemberPoint);
    bloc->add(MemberChangeTabEvent{.index = 2});
    EXPECT_EQ(bloc->state().status, MemberTabStatus::coupon);
    bloc->add(MemberChangeTabEvent{.index = 1});
    EXPECT_EQ(bloc->state().status, MemberTabStatus::record);
}

// ---- a selected member's records ----

TEST_F(MemberBlocTest, SelectingAMemberSendsItsFourRequestsInOrderWithTheirBodies) {
    makeBloc();
    recorder->paths.clear();
    bloc->add(MemberSelectedEvent{.member = memberBlocMember(4401, "Amina", 1)});
    ASSERT_TRUE(eventually([&] {
        const auto& s = bloc->state();
        return s.amount == "350.00" && s.orderTotal == 3 && s.redeemRecordTotal == 1 &&
               s.memberBalanceDues.contains(4401);
    }));
    EXPECT_EQ(recorder->paths, (std::vector<std::string>{kMemberOrderRecordPath, kMemberTransactionPath,
                                                         kMemberAmountPath, kMemberPointAccountPath}));

    const auto orderBody = MemberJson::parse(bodiesOf(kMemberOrderRecordPath).at(0));
    EXPECT_EQ(orderBody["page"], 1);
    EXPECT_EQ(orderBody["size"], 20);
    EXPECT_EQ(orderBody["customerIdList"].dump(), "[4401]");
    EXPECT_EQ(orderBody["retailerIdList"].dump(), R"(["311"])");
    EXPECT_EQ(bodiesOf(kMemberTransactionPath).at(0), R"({"memberId":4401,"page":1,"size":20})");
    EXPECT_EQ(bodiesOf(kMemberAmountPath).at(0), R"({"ids":[4401]})");
    EXPECT_EQ(bodiesOf(kMemberPointAccountPath).at(0), R"({"memberIds":[4401]})");

    const auto& s = bloc->state();
    EXPECT_EQ(s.orderList.size(), 3u);
    EXPECT_EQ(s.orderPage, 1);
    EXPECT_EQ(s.redeemRecordList.size(), 1u);
    EXPECT_EQ(s.redeemRecordPage, 1);
    EXPECT_EQ(s.memberBalanceDues.at(4401), "120.50");
    EXPECT_EQ(s.memberPoints.at(4401), std::nullopt);  // absent in the answer: stored as none

    // a page the records view asks for
    bloc->add(MemberLoadOrderEvent{.memberId = 4401, .page = 2});
    ASSERT_TRUE(eventually([&] { return bloc->state().orderPage == 2; }));
    EXPECT_EQ(MemberJson::parse(bodiesOf(kMemberOrderRecordPath).at(1))["page"], 2);
}

TEST_F(MemberBlocTest, AMemberWithoutServerIdEmptiesItsListsAndAsksNoAmount) {
    makeBloc();
    bloc->add(MemberSelectedEvent{.member = memberBlocMember(4401, "Amina", 1)});
    ASSERT_TRUE(
        eventually([&] { return bloc->state().amount == "350.00" && bloc->state().orderTotal == 3; }));
    ASSERT_TRUE(eventually([&] { return bloc->state().redeemRecordTotal == 1; }));
    // the first member's point request, sent beside the others, is in before the next member's
    ASSERT_TRUE(eventually([&] { return requestsTo(kMemberPointAccountPath) == 1; }));

    bloc->add(MemberSelectedEvent{.member = memberBlocMember(std::nullopt, "Walk-in", 2)});
    ASSERT_TRUE(eventually([&] { return requestsTo(kMemberPointAccountPath) == 2; }));
    settle();
    const auto& s = bloc->state();
    EXPECT_TRUE(s.orderList.empty());
    EXPECT_EQ(s.orderTotal, 0);
    EXPECT_EQ(s.orderPage, 1);
    EXPECT_TRUE(s.redeemRecordList.empty());
    EXPECT_EQ(s.redeemRecordTotal, 0);
    EXPECT_EQ(s.redeemRecordPage, 0);
    EXPECT_EQ(s.amount, "0");
    EXPECT_EQ(requestsTo(kMemberAmountPath), 1);
    EXPECT_EQ(requestsTo(kMemberOrderRecordPath), 1);
    EXPECT_EQ(requestsTo(kMemberTransactionPath), 1);
    EXPECT_EQ(bodiesOf(kMemberPointAccountPath).at(1), R"({"memberIds":[]})");
}

TEST_F(MemberBlocTest, FailedOrderAndPointRequestsToastFailedAmountAndAccountRequestsAreSilent) {
    makeBloc();
    bloc->add(MemberSelectedEvent{.member = memberBlocMember(4401, "Amina", 1)});
    ASSERT_TRUE(eventually([&] {
        const auto& s = bloc->state();
        return s.amount == "350.00" && s.orderTotal == 3 && s.redeemRecordTotal == 1 &&
               !s.memberBalanceDues.empty();
    }));
    const MemberState loaded = bloc->state();

    struct Case {
        const char* path;
        const char* toast;  // empty: silent
        std::function<void()> request;
    };
    const Case cases[] = {
        {kMemberOrderRecordPath, "Orders are resting",
         [&] { bloc->add(MemberLoadOrderEvent{.memberId = 4401, .page = 2}); }},
        {kMemberTransactionPath, "Points are resting",
         [&] { bloc->add(MemberLoadRedeemRecordEvent{.memberId = 4401, .page = 2}); }},
        {kMemberAmountPath, "", [&] { bloc->add(MemberLoadAmountEvent{.memberId = 4401}); }},
        {kMemberPointAccountPath, "", [&] { bloc->add(MemberLoadMutlPointLevelEvent{.memberIds = {4401}}); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        delete core_module::detail::currentToast();
        server.clearFaults();
        answerFailure(c.path, *c.toast ? c.toast : "silent failure");
        const int before = requestsTo(c.path);
        c.request();
        ASSERT_TRUE(eventually([&] { return requestsTo(c.path) == before + 1; }));
        settle();
        EXPECT_EQ(toastText(), c.toast);
        EXPECT_EQ(bloc->state(), loaded);
    }
}

// ---- replies that arrive late ----

TEST_F(MemberBlocTest, RepliesForAMemberNoLongerSelectedChangeNothing) {
    makeBloc();
    // Amina's replies come late (held until Brian's are in) and would say otherwise than Brian's
    answerLate(kMemberAmountPath, "[4401]", true, R"([{"customerId":4401,"actual":"111.00"}])");
    answerLate(kMemberOrderRecordPath, "[4401]", true,
               R"({"total":77,"size":20,"current":1,"pages":4,"data":[]})");
    answerLate(kMemberTransactionPath, R"("memberId":4401)", true,
               R"({"total":55,"size":20,"current":1,"pages":3,"data":[]})");
    answerLate(kMemberPointAccountPath, "[4401]", true, R"([{"memberId":4401,"balanceDue":"5.00"}])");
    answerLate(kMemberPointAccountPath, "[4402]", false, R"([{"memberId":4402,"balanceDue":"9.00"}])");

    bloc->add(MemberSelectedEvent{.member = memberBlocMember(4401, "Amina", 1)});
    ASSERT_TRUE(eventually(
        [&] { return requestsTo(kMemberPointAccountPath) == 1 && server.heldRequests() == 4; }, 10000));
    bloc->add(MemberSelectedEvent{.member = memberBlocMember(4402, "Brian", 2)});
    ASSERT_TRUE(eventually([&] {
        const auto& s = bloc->state();
        return s.amount == "350.00" && s.orderTotal == 3 && s.redeemRecordTotal == 1 &&
               s.memberBalanceDues.contains(4402);
    }));
    server.releaseHeld();
    settle();  // Amina's replies are in
    ASSERT_TRUE(bloc->state().memberBalanceDues.contains(4401));

    const auto& s = bloc->state();
    EXPECT_EQ(s.selectedMember->id, 4402);
    EXPECT_EQ(s.amount, "350.00");
    EXPECT_EQ(s.orderTotal, 3);
    EXPECT_EQ(s.redeemRecordTotal, 1);
    // point accounts land under their own members, whoever is selected
    EXPECT_EQ(s.memberBalanceDues.at(4401), "5.00");
    EXPECT_EQ(s.memberBalanceDues.at(4402), "9.00");
}

TEST_F(MemberBlocTest, AFailureForAMemberNoLongerSelectedShowsNoToast) {
    makeBloc();
    server.addFault({.path = "/api" + std::string(kMemberOrderRecordPath),
                     .body = R"({"code":"500","message":"Amina's orders failed","info":null})",
                     .times = 1,
                     .hold = true,
                     .bodyContains = "[4401]"});
    bloc->add(MemberSelectedEvent{.member = memberBlocMember(4401, "Amina", 1)});
    ASSERT_TRUE(eventually([&] { return server.heldRequests() == 1; }, 10000));
    bloc->add(MemberSelectedEvent{.member = memberBlocMember(4402, "Brian", 2)});
    ASSERT_TRUE(eventually([&] { return bloc->state().orderTotal == 3; }));
    server.releaseHeld();
    settle();  // Amina's failure is in
    EXPECT_EQ(toastText(), "");
    EXPECT_EQ(bloc->state().orderTotal, 3);
}

// ---- the select-member dialog's options ----

TEST_F(MemberBlocTest, TheDialogOptionsLoadLevelsForThePageAndNothingForASelection) {
    openStoreDatabases();
    insertMember(kMemberTestCompanyId, "Amina", "0712000001", 4401);
    insertMember(kMemberTestCompanyId, "Walk-in", "0700000000", std::nullopt);
    insertMember(kMemberTestCompanyId, "Brian", "0733000002", 4402);
    makeBloc({.needLoadAmountAndOrder = false, .needLoadMemberListLevel = true});
    ASSERT_TRUE(eventually([&] { return bloc->state().memberBalanceDues.contains(4401); }));
    EXPECT_EQ(bodiesOf(kMemberPointAccountPath), std::vector<std::string>{R"({"memberIds":[4402,4401]})"});
    EXPECT_EQ(requestsTo(kMemberOrderRecordPath) + requestsTo(kMemberTransactionPath) +
                  requestsTo(kMemberAmountPath),
              0);

    bloc->add(MemberSelectedEvent{.member = bloc->state().memberList[2]});
    EXPECT_EQ(bloc->state().selectedMember->id, 4401);
    settle();
    EXPECT_EQ(requestsTo(kMemberPointAccountPath), 1);
    EXPECT_EQ(requestsTo(kMemberOrderRecordPath), 0);
}

// ---- state text and the company's country ----

TEST_F(MemberBlocTest, TheStateTextNamesEveryFieldInOrder) {
    MemberState state;
    state.memberBalanceDues[4401] = "120.50";
    state.memberPoints[4401] = std::nullopt;
    state.status = MemberTabStatus::pointRecord;
    EXPECT_EQ(state.toString().toStdString(),
              "MemberState(memberList: [], memberTotal: 0, memberPage: 0, orderList: [], orderTotal: 0, "
              "orderPage: 1, selectedMember: null, amount: 0, memberPoints: {4401: null}, memberLevels: {}, "
              "memberTags: {}, memberBalanceDues: {4401: 120.50}, status: MemberTabStatus.pointRecord, "
              "redeemRecordList: [], redeemRecordTotal: 0, redeemRecordPage: 1, showMemberPoint: false)");
}

TEST_F(MemberBlocTest, TheCompanysCountryIdIsZeroWithoutOne) {
    EXPECT_EQ(currentCompanyCountryId(), 0);
    session->countryId = 110;
    EXPECT_EQ(currentCompanyCountryId(), 110);
    DI::unregister<PosSession>();
    EXPECT_EQ(currentCompanyCountryId(), 0);
    DI::registerSingleton<PosSession>(session);
}

}  // namespace
}  // namespace pos_module
