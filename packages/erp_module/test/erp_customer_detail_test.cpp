// The customer detail against tools/devserver's seed: the load and its failures, the customer
// events, and the Visit action over the server's answers.
#include "config_module/src/config.h"
#include "erp_module/src/customer/bloc/customer_detail_bloc.h"
#include "erp_module/src/customer/bloc/customer_events.h"
#include "erp_module/src/customer/screen/customer_detail_page.h"
#include "erp_module/src/customer/screen/customer_routes.h"
#include "erp_module/src/customer/widget/statistics_text.h"
#include "erp_module/src/ui/bottom_single_choose_dialog.h"
#include "erp_module/src/visit/screen/visit_process_page.h"
#include "erp_module/test/erp_location_fakes.h"
#include "erp_module/test/erp_served_screen_fixture.h"

#include "core_base/src/base/event_hub.h"
#include "core_module/src/ui/common/dialog_route.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/preview/pavu_image_preview.h"
#include "core_module/src/ui/widget/state_views.h"
#include "erp_module/src/location/service/location_utils.h"
#include "tests/support/await_task.h"

#include <QGuiApplication>

#include <nlohmann/json.hpp>

namespace erp_module::test {
namespace {

using nlohmann::json;
using pavu_test::spinUntil;

constexpr const char* kCustomerDetailInfoPath = "/api/base/customer/info";
constexpr const char* kCustomerDetailStatPath = "/api/datacenter/sales/getSalesAndInvoiceStat";
constexpr const char* kCustomerDetailArrivePath = "/api/salesman/jdeTask/getArriveStatus";

// Builds the answer of a refused request with a null info. Going through json escapes the message,
// so quotes in it cannot break the body. The tests here pass 40001 for an ordinary refusal and
// 400000361 for a customer that is gone; the page treats the two differently.
std::string customerDetailRefusal(const std::string& code, const std::string& message) {
    return json{{"code", code}, {"message", message}, {"info", nullptr}}.dump();
}

// Adds a scripted position and the right behind the Visit control to the served fixture, so a
// visit can run to its end without a device's location.
class CustomerDetailTest : public ErpServedScreenTest {
protected:
    void SetUp() override {
        ErpServedScreenTest::SetUp();
        LocationUtils::forgetTracking();
        geo->lastKnown = GeoPosition{.latitude = -1.2864, .longitude = 36.8172};
        core_module::DI::registerSingleton<GeoLocationService>(geo);
        // The Visit control depends on this right, and open() waits for that control; a test that
        // takes the right away has to build its page itself.
        users->codes << QStringLiteral("crmAppVss_add");
    }
    // Undoes SetUp backwards: the page is deleted while the location service is still registered,
    // and the base class comes last.
    void TearDown() override {
        delete page;
        LocationUtils::forgetTracking();
        core_module::DI::unregister<GeoLocationService>();
        ErpServedScreenTest::TearDown();
    }
    // The page of the customer, once it shows its header (or its empty view).
    void open(int64_t id, CustomerDetailPage::Options options = {}) {
        page = new CustomerDetailPage(id, std::move(options));
        window.layout()->addWidget(page);
        // Leaving the loading state is not enough, because the widgets follow the state. A loaded
        // customer is recognised by its Visit control and a failed load by the empty view; a page
        // that shows neither would run into the timeout.
        ASSERT_TRUE(spinUntil([&] {
            return page->bloc()->state().pageState != CustomerDetailPageState::loading &&
                   (page->visitControl() || page->findChild<core_module::ListEmptyView*>());
        }));
    }
    // As std::string, which gtest prints as readable text when a comparison fails.
    std::string topRouteName() const { return root->top()->page()->routeName().toStdString(); }

    std::shared_ptr<ScriptedGeoLocationService> geo = std::make_shared<ScriptedGeoLocationService>();
    CustomerDetailPage* page = nullptr;
};

TEST_F(CustomerDetailTest, TheHeaderShowsTheCustomerAndItsThreeFigures) {
    open(30460);
    const auto& state = page->bloc()->state();
    EXPECT_EQ(state.pageState, CustomerDetailPageState::init);
    EXPECT_TRUE(state.customerCredit);  // the seed company limits credit
    EXPECT_EQ(page->nameText(), "Upendo Mini Mart");
    EXPECT_EQ(page->figures(), (std::vector<std::pair<QString, QString>>{{"Receivables", "2,450.50"},
                                                                         {"Available Credit", "7,549.50"},
                                                                         {"Sales Amount", "18,650.75"}}));
    // The figures come from a request of their own, which takes the customer as a list of ids.
    // Comparing the whole log also shows that it was sent once.
    EXPECT_EQ(sentTo(kCustomerDetailStatPath), std::vector<std::string>{R"({"customerIds":[30460]})"});
    EXPECT_TRUE(page->visitControl()->isEnabled());
}

TEST_F(CustomerDetailTest, ACustomerSavedWithoutACurrencyShowsItsFiguresInTheCompanys) {
    open(30460);
    // The seed's own customer, taken through text into an editable json, so that the answer served
    // below differs from a real one in nothing but the erased currency fields.
    json customer = json::parse(page->bloc()->state().customer->toJson().dump());
    delete page;
    page = nullptr;
    customer.erase("currencyDTO");
    customer.erase("currencyCode");
    server.addFault({.path = kCustomerDetailInfoPath,
                     .body = json{{"code", "1"}, {"message", ""}, {"info", customer}}.dump()});
    // The symbol is global to the process. It is reset as soon as the labels are read, so later
    // tests do not inherit it; a failed ASSERT inside open() leaves open() alone, so the reset
    // still runs.
    config_module::Config::setSymbol(config_module::SymbolConfig::from(
        {.currencyCode = "KES", .currencySymbol = "KSh", .decimalDigits = 2}));
    open(30460);
    std::vector<QString> labels;
    for (const auto* figure : page->findChildren<StatisticsText*>()) labels.push_back(figure->label());
    config_module::Config::setSymbol({});
    // With no currency of its own the customer takes the KES settings from above, and the symbol
    // stands on the label's second line.
    EXPECT_EQ(labels, (std::vector<QString>{QStringLiteral("Receivables\n(KSh)"),
                                            QStringLiteral("Available Credit\n(KSh)"),
                                            QStringLiteral("Sales Amount\n(KSh)")}));
}

TEST_F(CustomerDetailTest, AMegabyteNameAndAddressAndATenKilobyteBalanceShowAtOnce) {
    open(30460);
    json customer = json::parse(page->bloc()->state().customer->toJson().dump());
    delete page;
    page = nullptr;
    // 1 << 20 is 1,048,576 characters. The page must still hold the whole name, while its text
    // views lay out no more than their limit; otherwise the layout would grow with the text.
    customer["name"] = std::string(1 << 20, 'N');
    customer["address"] = std::string(1 << 20, 'A');
    customer["balance"] = std::string(10 * 1024, '9');
    server.addFault({.path = kCustomerDetailInfoPath,
                     .body = json{{"code", "1"}, {"message", ""}, {"info", customer}}.dump()});
    open(30460);
    // Shown at a fixed size so that the text views have a real width, which visibleLines is given
    // below.
    window.show();
    window.resize(420, 800);
    ASSERT_TRUE(pavu_test::spinUntil([&] { return page->isVisible(); }));
    EXPECT_EQ(page->nameText().size(), 1 << 20);
    // every text view of the page is laid out on what it shows, cut at its limit
    for (auto* view : page->findChildren<core_module::TextView*>()) {
        qsizetype shown = 0;
        for (const auto& line : view->visibleLines(view->width())) shown += line.size();
        // The lines are summed because the limit is on the whole view, not on a line. One
        // character above it is allowed, which leaves room for a mark at the cut.
        EXPECT_LE(shown, core_module::TextView::kMostShownCharacters + 1);
    }
    // 10,240 nines grouped by threes take (10,240 - 1) / 3 = 3,413 separators, and the point with
    // two places adds 3, which makes 13,656 characters. A number this long would overflow a
    // double, so the digits have to be handled as decimal text.
    EXPECT_EQ(page->figures().front().second.size(), 10 * 1024 + 3413 + 3);  // grouped, two places
}

// Three requests feed the page. Without the customer or the custom fields there is nothing to
// show, but without the figures the header still appears and the state is init.
TEST_F(CustomerDetailTest, ALoadFailureShowsTheEmptyViewExceptForTheFiguresAlone) {
    struct Case {
        const char* name;
        const char* path;
        CustomerDetailPageState shown;
    };
    for (const Case& c : {Case{"the customer fails", kCustomerDetailInfoPath, CustomerDetailPageState::error},
                          Case{"the figures fail", kCustomerDetailStatPath, CustomerDetailPageState::init},
                          Case{"the custom fields fail", "/api/base/userDefinedConfig/getByModule",
                               CustomerDetailPageState::error}}) {
        SCOPED_TRACE(c.name);
        // Planted before the page is built, since the load starts with it, and limited to one use
        // so the next case begins with a server that answers normally.
        server.addFault({.path = c.path, .body = customerDetailRefusal("40001", c.name), .times = 1});
        open(30460);
        EXPECT_EQ(page->bloc()->state().pageState, c.shown);
        auto* empty = page->findChild<core_module::ListEmptyView*>();
        EXPECT_EQ(empty != nullptr, c.shown == CustomerDetailPageState::error);
        // In the case of the failed figures there is no empty view to read a text from.
        if (empty) {
            EXPECT_EQ(empty->text(), "data is empty,please try again later");
        }
        delete page;
        page = nullptr;
    }
}

TEST_F(CustomerDetailTest, AGoneCustomerTellsTheListsAndLeavesTheDetail) {
    int refreshes = 0;
    auto listening =
        core_module::EventHub::on<CustomerRefreshEvent>().listen([&](const auto&) { ++refreshes; });
    (void)navigator->push(customerDetailRoute(30460));
    // This code makes the page leave, whereas the 40001 of the load failures above keeps it open
    // with the empty view.
    server.addFault({.path = kCustomerDetailInfoPath,
                     .body = customerDetailRefusal("400000361", "The customer is gone"),
                     .times = 1});
    // Built without open(), whose wait would fail here: the bloc emits nothing, so neither a
    // header nor an empty view appears. The refresh event is the sign to wait for.
    page = new CustomerDetailPage(30460);
    ASSERT_TRUE(spinUntil([&] { return refreshes == 1; }));
    // The listener holds the counter by reference, so it is cancelled while the counter still
    // exists.
    listening.cancel();
    EXPECT_EQ(toastText(), "The customer is gone");
    EXPECT_EQ(topRouteName(), "HomeRoute");  // back to the first page: no list under it
    EXPECT_EQ(page->bloc()->state().pageState, CustomerDetailPageState::loading);  // nothing emitted
}

TEST_F(CustomerDetailTest, OnlyThisCustomersEventsChangeTheDetail) {
    open(30460);
    CustomerEntity other;
    other.id = 30418;
    other.name = "Baraka Hardware Ltd";
    // The events for customer 30418 go first, so by the time the rename of 30460 shows they have
    // had their chance to change the name or to send a request.
    core_module::EventHub::fire(CustomerChangeEvent{other});
    core_module::EventHub::fire(CustomerInfoRefreshEvent{30418});
    CustomerEntity renamed = *page->bloc()->state().customer;
    renamed.name = "Upendo Mini Mart & Sons";
    core_module::EventHub::fire(CustomerChangeEvent{renamed});
    ASSERT_TRUE(spinUntil([&] { return page->nameText() == "Upendo Mini Mart & Sons"; }));

    // Counts in the server's log instead of looking at the page, so a needless request shows even
    // when its answer changes nothing.
    const auto infoRequests = [&] {
        const auto requests = server.requests();
        return std::count_if(requests.begin(), requests.end(),
                             [](const auto& request) { return request.path == kCustomerDetailInfoPath; });
    };
    ASSERT_EQ(infoRequests(), 1);
    core_module::EventHub::fire(CustomerInfoRefreshEvent{30460});
    // The rename was announced but not saved, so reading the customer again brings the seed's name
    // back. That return proves the page took the server's answer.
    ASSERT_TRUE(spinUntil([&] { return page->nameText() == "Upendo Mini Mart"; }));
    EXPECT_EQ(infoRequests(), 2);  // the other customer's refresh asked nothing
}

// Runs visit() against the different answers to the arrive status and checks the same four things
// in each case: the toast, the rules offered, the route pushed and the body sent.
TEST_F(CustomerDetailTest, TheVisitActionFollowsTheServersAnswer) {
    struct Case {
        const char* name;
        int64_t customer;
        std::optional<std::string> refusal;
        QString toast;
        std::optional<QString> pushed;  // the visit route's text form
        // Stays 0 when the chooser is not called, which includes the case of a single rule: that
        // one is taken without asking.
        std::size_t choices = 0;        // rules offered to choose from
    };
    const QString noRules = QStringLiteral("No visit rules are available. Please contact the administrator.");
    // Customer 30460 appears twice. The first time its request is refused by a planted failure,
    // the second time the seed answers with the visit in progress, whose mainTaskId 7300 goes into
    // the route. A newly started visit leaves mainTaskId empty and carries the rule instead, 320
    // for the single rule and 321 for the one chosen.
    const std::vector<Case> cases = {
        {"a failure", 30460, std::string("Visits are resting"), QStringLiteral("Visits are resting"),
         std::nullopt},
        {"no rule", 30461, std::nullopt, noRules, std::nullopt},
        {"no answer", 30464, std::nullopt, noRules, std::nullopt},
        {"one rule",
         30462,
         std::nullopt,
         {},
         QStringLiteral("VisitProcessRouteArgs{key: null, mainTaskId: , comBuyerId: 30462, planStatus: 0, "
                        "mainTaskRuleId: 320}")},
        {"several rules",
         30463,
         std::nullopt,
         {},
         QStringLiteral("VisitProcessRouteArgs{key: null, mainTaskId: , comBuyerId: 30463, planStatus: 0, "
                        "mainTaskRuleId: 321}"),
         2},
        {"a visit in progress",
         30460,
         std::nullopt,
         {},
         QStringLiteral(
             "VisitProcessRouteArgs{key: null, mainTaskId: 7300, comBuyerId: 30460, planStatus: 0, "
             "mainTaskRuleId: 320}")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The chooser writes here by reference. It lives inside the loop body together with the
        // page, and visit() is awaited before either goes.
        std::vector<MainTaskRuleEnableListVO> offered;
        open(c.customer,
             {.chooseRule =
                  [&](std::vector<MainTaskRuleEnableListVO> rules) -> QCoro::Task<std::optional<int64_t>> {
                 offered = rules;
                 // Takes the last rule, so the 321 in the pushed route comes from this answer and
                 // not from the head of the list.
                 co_return rules.back().id;
             }});
        if (c.refusal)
            server.addFault({.path = kCustomerDetailArrivePath,
                             .body = customerDetailRefusal("40001", *c.refusal),
                             .times = 1});
        // Taken just before the visit: a pushed route makes the stack one deeper, a toast leaves
        // it as it was. The pop further down restores the depth for the next case.
        const std::size_t stacked = root->stack().size();
        // Awaited to its end, so the toast, the offered rules and the stack can be read below
        // without polling.
        pavu_test::await(page->visit());
        EXPECT_EQ(toastText(), c.toast);
        EXPECT_EQ(offered.size(), c.choices);
        if (c.pushed) {
            ASSERT_EQ(root->stack().size(), stacked + 1);
            EXPECT_EQ(topRouteName(), "VisitProcessRoute");
            EXPECT_EQ(root->top()->page()->args()->toString(), *c.pushed);
            root->pop();
        } else {
            EXPECT_EQ(root->stack().size(), stacked);
        }
        // The log still holds the requests of the earlier cases, so the latest body is the one to
        // compare. The customer's id travels as text while the task and rule ids are numbers.
        EXPECT_EQ(bodiesTo(kCustomerDetailArrivePath).back(),
                  json({{"comBuyerId", std::to_string(c.customer)},
                        {"mainTaskId", 0},
                        {"mainTaskRuleId", 0},
                        {"salesmanId", ""}}));
        // The toast is not part of the page and would outlive it; left in place, the next case
        // could read this case's text.
        delete core_module::detail::currentToast();
        delete page;
        page = nullptr;
    }
}

TEST_F(CustomerDetailTest, SeveralRulesOpenTheTaskSheetWhoseChoiceOpensTheVisit) {
    open(30463);
    // No chooseRule option is given, so the page opens its own sheet. visit() ends without waiting
    // for the choice, which is why the sheet and later the route are polled for.
    pavu_test::await(page->visit());
    SingleChooseWithVariableHeightDialog* sheet = nullptr;
    ASSERT_TRUE(spinUntil(
        [&] { return (sheet = window.findChild<SingleChooseWithVariableHeightDialog*>()) != nullptr; }));
    ASSERT_EQ(sheet->rows().size(), 2u);
    EXPECT_EQ(sheet->rows()[0]->accessibleName(), "Weekly shop visit");
    EXPECT_EQ(sheet->rows()[1]->accessibleName(), "Monthly stock check");
    sheet->rows()[1]->tap();
    ASSERT_TRUE(spinUntil([&] { return topRouteName() == "VisitProcessRoute"; }));
    EXPECT_EQ(root->top()->page()->args()->toString(),
              "VisitProcessRouteArgs{key: null, mainTaskId: , comBuyerId: 30463, planStatus: 0, "
              "mainTaskRuleId: 321}");
    root->pop();
}

TEST_F(CustomerDetailTest, WithoutTheVisitRightThereIsNoVisitControl) {
    users->codes.clear();
    // open() cannot be used, since without the right there is no Visit control to wait for and a
    // successful load shows no empty view. A filled name stands for the finished header.
    page = new CustomerDetailPage(30460);
    window.layout()->addWidget(page);
    ASSERT_TRUE(spinUntil([&] { return !page->nameText().isEmpty(); }));
    EXPECT_EQ(page->visitControl(), nullptr);
    EXPECT_FALSE(LocationUtils::isTracking());
}

// The approval and activation switches: the body sent, then the shown customer flipped through
// the announcement alone.
TEST_F(CustomerDetailTest, ApprovalAndActivationSendTheirBodiesAndShowTheAnnouncedCopy) {
    // The first status and state are those the customer is given before the action, the shown ones
    // those expected in the announced copy.
    struct Case {
        const char* name;
        std::optional<int64_t> auditStatus;
        bool active;
        CustomerDetailEvent event;
        const char* path;
        const char* body;
        std::optional<int64_t> shownAuditStatus;
        bool shownActive;
    };
    // The approval request carries the id alone, so the new status is worked out on the client: 0
    // becomes 1, while 1 and the unknown 2 become 0. The activation request names its target: an
    // active customer sends status 0 and an inactive one status 1. Each action leaves the other
    // value as it was.
    const Case cases[] = {
        {"approving a pending customer", 0, true, CustomerApprovedEvent{},
         "/api/base/customer/updateAuditStatus", R"({"idList":[30460]})", 1, true},
        {"revoking an approval", 1, true, CustomerApprovedEvent{}, "/api/base/customer/updateAuditStatus",
         R"({"idList":[30460]})", 0, true},
        {"an unknown audit status", 2, true, CustomerApprovedEvent{}, "/api/base/customer/updateAuditStatus",
         R"({"idList":[30460]})", 0, true},
        {"deactivating", 1, true, CustomerEnableEvent{}, "/api/base/customer/updateStatus",
         R"({"idList":[30460],"status":0})", 1, false},
        {"activating", 1, false, CustomerEnableEvent{}, "/api/base/customer/updateStatus",
         R"({"idList":[30460],"status":1})", 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open(30460);
        CustomerEntity shown = *page->bloc()->state().customer;
        shown.auditStatus = c.auditStatus;
        shown.state = c.active;
        // Brings the shown customer into the case's starting state without telling the server, so
        // a case does not depend on what the seed says or on what the case before it did.
        page->bloc()->add(CustomerModifyEvent{shown});
        ASSERT_TRUE(spinUntil([&] { return page->bloc()->state().customer->state == c.active; }));
        std::vector<CustomerEntity> announced;
        // Subscribed after that preparation, so the announcement collected is the action's own.
        auto listening = core_module::EventHub::on<CustomerChangeEvent>().listen(
            [&](const CustomerChangeEvent& event) { announced.push_back(event.customer); });
        // Several cases use the same path and the log runs through all of them, so the new request
        // is recognised by one more entry.
        const auto before = sentTo(c.path).size();
        page->bloc()->add(c.event);
        ASSERT_TRUE(spinUntil([&] { return announced.size() == 1; }));
        listening.cancel();
        const auto sent = sentTo(c.path);
        ASSERT_EQ(sent.size(), before + 1);
        EXPECT_EQ(sent.back(), c.body);
        EXPECT_EQ(announced[0].auditStatus, c.shownAuditStatus);
        EXPECT_EQ(announced[0].state, c.shownActive);
        EXPECT_EQ(announced[0].name, shown.name);
        // Compared as whole json, so a field lost between the announcement and the page would
        // show, not just the two that were switched.
        ASSERT_TRUE(
            spinUntil([&] { return page->bloc()->state().customer->toJson() == announced[0].toJson(); }));
        delete page;
        page = nullptr;
    }
}

TEST_F(CustomerDetailTest, ARefusedActionToastsAndLeavesTheCustomerAsShown) {
    struct Case {
        const char* name;
        CustomerDetailEvent event;
        const char* path;
    };
    const Case cases[] = {
        {"approval", CustomerApprovedEvent{}, "/api/base/customer/updateAuditStatus"},
        {"activation", CustomerEnableEvent{}, "/api/base/customer/updateStatus"},
        {"deletion", CustomerDeleteEvent{30460}, "/api/base/customer/destroy"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open(30460);
        // The customer before the action, as json; finding it equal afterwards shows that the
        // refusal changed no field.
        const auto shown = page->bloc()->state().customer->toJson();
        // One counter for both events, as a refused action may announce neither a change nor a
        // deletion.
        int announced = 0;
        auto changes =
            core_module::EventHub::on<CustomerChangeEvent>().listen([&](const auto&) { ++announced; });
        auto deletions =
            core_module::EventHub::on<CustomerDeleteEvent>().listen([&](const auto&) { ++announced; });
        server.addFault(
            {.path = c.path, .body = customerDetailRefusal("40001", "Not allowed now"), .times = 1});
        page->bloc()->add(c.event);
        // The toast is the sign that the refusal has been handled. A zero count read earlier would
        // prove nothing.
        ASSERT_TRUE(spinUntil([&] { return toastText() == "Not allowed now"; }));
        changes.cancel();
        deletions.cancel();
        EXPECT_EQ(announced, 0);
        EXPECT_EQ(page->bloc()->state().customer->toJson(), shown);
        // The three cases expect the same text, so a toast left over would end the next case's
        // wait before its answer came.
        delete core_module::detail::currentToast();
        delete page;
        page = nullptr;
    }
}

TEST_F(CustomerDetailTest, AnActionOnAGoneCustomerLeavesThroughTheCustomerCheck) {
    int refreshes = 0;
    auto listening =
        core_module::EventHub::on<CustomerRefreshEvent>().listen([&](const auto&) { ++refreshes; });
    (void)navigator->push(customerDetailRoute(30460));
    // The pushed route gives the navigator a detail to leave, while the page under test is the one
    // built here.
    open(30460);
    server.addFault({.path = "/api/base/customer/updateStatus",
                     .body = customerDetailRefusal("400000361", "The customer is gone"),
                     .times = 1});
    // The refusal carries the code of a gone customer, so the action ends as a failed load does:
    // the lists are told to refresh, the message is shown and the detail is left.
    page->bloc()->add(CustomerEnableEvent{});
    ASSERT_TRUE(spinUntil([&] { return refreshes == 1; }));
    listening.cancel();
    EXPECT_EQ(toastText(), "The customer is gone");
    EXPECT_EQ(topRouteName(), "HomeRoute");
}

TEST_F(CustomerDetailTest, DeletingAnnouncesTheDeletionAndClosesTheDetail) {
    (void)navigator->push(customerDetailRoute(30460));
    // Without this wait the check for HomeRoute at the end could pass before the detail had ever
    // been on top.
    ASSERT_TRUE(spinUntil([&] { return topRouteName() == "CustomerDetailRoute"; }));
    open(30460);
    std::vector<std::optional<int64_t>> deleted;
    auto listening = core_module::EventHub::on<CustomerDeleteEvent>().listen(
        [&](const CustomerDeleteEvent& event) { deleted.push_back(event.id); });
    // The same type is a command and an announcement: added to the bloc it asks for the deletion,
    // and on the hub it reports one. A refused deletion does not reach the hub, as the test of the
    // refused actions shows.
    page->bloc()->add(CustomerDeleteEvent{30460});
    ASSERT_TRUE(spinUntil([&] { return deleted.size() == 1; }));
    listening.cancel();
    EXPECT_EQ(deleted[0], 30460);
    EXPECT_EQ(sentTo("/api/base/customer/destroy"), std::vector<std::string>{R"({"idList":[30460]})"});
    ASSERT_TRUE(spinUntil([&] { return topRouteName() == "HomeRoute"; }));
}

// The menu is a plain function of the customer and the rights, so it is checked without a page or
// a server.
TEST(CustomerDetailMenu, EntriesFollowTheAuditStatusTheStateAndTheRights) {
    using A = CustomerDetailAction;
    const auto all = service_module::OpenUserPermission::fromCodes({"customer_examine", "customer_reverse",
                                                                    "customer_enabled", "customer_disabled",
                                                                    "customer_destroy"});
    const auto none = service_module::OpenUserPermission{};
    struct Case {
        const char* name;
        std::optional<int64_t> auditStatus;
        bool active;
        const service_module::OpenUserPermission* permission;
        std::vector<A> entries;
    };
    // Status 0 offers the approval and 1 its revocation; 2 and a missing status offer neither. The
    // active flag picks between deactivate and activate, and remove closes the list. Without
    // rights the menu is empty, whatever the customer's status.
    const Case cases[] = {
        {"pending and active", 0, true, &all, {A::approve, A::deactivate, A::remove}},
        {"approved and inactive", 1, false, &all, {A::revokeApproval, A::activate, A::remove}},
        {"an unknown audit status", 2, true, &all, {A::deactivate, A::remove}},
        {"no audit status", std::nullopt, false, &all, {A::activate, A::remove}},
        {"without rights", 0, true, &none, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CustomerEntity customer;
        customer.auditStatus = c.auditStatus;
        customer.state = c.active;
        EXPECT_EQ(customerDetailMenu(customer, *c.permission), c.entries);
    }
}

TEST(CustomerOverview, OnlyTheFilledRowsInTheirOrder) {
    CustomFieldEntity branch;
    branch.field = "kra_branch";
    branch.fieldName = "KRA Branch";
    CustomFieldEntity window;
    window.field = "delivery_window";
    window.fieldName = "Delivery Window";
    CustomFieldEntity unset;
    unset.field = "route_day";
    unset.fieldName = "Route Day";
    // The definitions give a custom field its label; the customer itself holds values by field
    // name.
    const std::vector<CustomFieldEntity> fields{branch, window, unset};

    CustomerEntity full;
    full.email = "orders@mvua.example";
    full.contactPhone = "+254733222333";
    full.contactName = "Wanjiru";
    full.address = "Kenyatta Avenue 12";
    full.cityName = "Nakuru";
    full.gradeData = PriceGradeEntity{};
    full.gradeData->name = "Wholesale";
    // The values stand in another order than the definitions and two are empty, so KRA Branch is
    // the one custom row to appear, between Price Tier and Notes.
    full.userField =
        List<CustomFieldValueEntity>{{"delivery_window", ""}, {"kra_branch", "Westlands"}, {"route_day", ""}};
    full.data = "Tuesdays";
    CustomerEntity countryOnly;
    countryOnly.countryName = "Kenya";
    // An empty text counts as missing: this customer must get no Email row.
    countryOnly.email = "";

    struct Case {
        const char* name;
        CustomerEntity customer;
        std::vector<CustomerOverviewRow> rows;
    };
    // The street and the city are joined by a comma into one row, and a country is enough to make
    // that row by itself. The true in a row marks an address that can be navigated to.
    const Case cases[] = {
        {"every kind of row",
         full,
         {{"Email", "orders@mvua.example"},
          {"Phone Number", "+254733222333"},
          {"Contact Person", "Wanjiru"},
          {"Address", "Kenyatta Avenue 12,Nakuru", true},
          {"Price Tier", "Wholesale"},
          {"KRA Branch", "Westlands"},
          {"Notes", "Tuesdays"}}},
        {"a country alone still navigates", countryOnly, {{"Address", "Kenya", true}}},
        {"nothing at all", CustomerEntity{}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Comparing the whole list checks the order and the absence of further rows together with
        // the texts.
        EXPECT_EQ(customerOverviewRows(c.customer, fields), c.rows);
    }
    // right to left, the phone's "+" stays before its digits
    QGuiApplication::setLayoutDirection(Qt::RightToLeft);
    const auto rows = customerOverviewRows(full, fields);
    // The direction belongs to the whole application. It is put back before the assertions,
    // because a failed ASSERT would leave the test and the later ones would run right to left.
    QGuiApplication::setLayoutDirection(Qt::LeftToRight);
    ASSERT_GE(rows.size(), 2u);
    // U+2066 and U+2069 open and close a left-to-right isolate around the number. The name in the
    // next row goes without them.
    EXPECT_EQ(rows[1].value, QString(QChar(0x2066)) + "+254733222333" + QChar(0x2069));
    EXPECT_EQ(rows[2].value, "Wanjiru");
}

TEST_F(CustomerDetailTest, TheHeaderActionsFollowTheCustomerAndTheRights) {
    // Added to the visit right from SetUp. The right to revoke is left out on purpose of the last
    // part: once approved, this user has no menu entry left.
    users->codes << QStringLiteral("sor_add") << QStringLiteral("customer_examine");
    std::vector<int64_t> opened;
    // The newSales option records the customer's id instead of opening a route, so the tap can be
    // checked by the list alone.
    open(30420,
         {.newSales = [&](const CustomerEntity& customer) { opened.push_back(customer.id.value_or(0)); }});
    // pending: no visit or sale yet, only its approval
    EXPECT_TRUE(page->callControl()->isEnabled());
    EXPECT_FALSE(page->visitControl()->isEnabled());
    EXPECT_FALSE(page->newSalesControl()->isEnabled());
    ASSERT_NE(page->moreControl(), nullptr);
    page->moreControl()->press();
    QWidget* menu = nullptr;
    ASSERT_TRUE(spinUntil([&] {
        return (menu = window.findChild<QWidget*>(QStringLiteral("customerDetailMenu"))) != nullptr;
    }));
    const auto entries = menu->findChildren<zu_devora_zar::SingleGestureDetector*>();
    // Approval is the one menu right this user has, so neither deactivate nor remove may be
    // listed.
    ASSERT_EQ(entries.size(), 1);
    EXPECT_EQ(entries[0]->accessibleName(), "Approved");
    entries[0]->tap();
    // The approval comes back as a changed customer and the header may be rebuilt for it, so the
    // control is fetched from the page on each poll instead of being kept in a variable.
    ASSERT_TRUE(spinUntil([&] { return page->newSalesControl() && page->newSalesControl()->isEnabled(); }));
    EXPECT_TRUE(page->visitControl()->isEnabled());
    EXPECT_EQ(page->moreControl(), nullptr);  // no revoking without its right
    page->newSalesControl()->tap();
    EXPECT_EQ(opened, std::vector<int64_t>{30420});
    EXPECT_EQ(page->overviewRows().front(), (CustomerOverviewRow{"Email", "orders@mvua-agro.example"}));
}

TEST_F(CustomerDetailTest, ACustomerWithoutPhoneCannotBeCalledAndDeleteAsksFirst) {
    users->codes << QStringLiteral("customer_destroy");
    open(30460);
    CustomerEntity shown = *page->bloc()->state().customer;
    shown.contactPhone = "";
    page->bloc()->add(CustomerModifyEvent{shown});
    // An empty phone disables the call control but does not take it away.
    ASSERT_TRUE(spinUntil([&] { return page->callControl() && !page->callControl()->isEnabled(); }));

    // The action stops at its confirmation dialog. It is kept here and awaited after the dialog is
    // dismissed; awaiting it at once would wait for an answer nobody gives.
    auto removing = page->act(CustomerDetailAction::remove);
    core_module::DialogRoute* dialog = nullptr;
    ASSERT_TRUE(
        spinUntil([&] { return (dialog = window.findChild<core_module::DialogRoute*>()) != nullptr; }));
    dialog->pop();
    // Run to its end before the log is read, so a deletion sent after the dismissal would be
    // found.
    pavu_test::await(std::move(removing));
    EXPECT_TRUE(sentTo("/api/base/customer/destroy").empty());  // dismissed: nothing deleted
}

TEST(CustomerDetailAvatar, TheFirstImageAmongThePhotos) {
    struct Case {
        const char* name;
        std::optional<List<std::string>> photos;
        std::optional<QString> avatar;
    };
    // The file's extension decides, in upper or lower case: terms.pdf is passed over and front.JPG
    // wins over back.png because it comes first. A query after the extension does not get in the
    // way and stays in the result, and an empty address is skipped.
    const Case cases[] = {
        {"no photos", std::nullopt, std::nullopt},
        {"a document first",
         List<std::string>{"https://img.example.test/c/terms.pdf", "https://img.example.test/c/front.JPG",
                           "https://img.example.test/c/back.png"},
         QStringLiteral("https://img.example.test/c/front.JPG")},
        {"no image at all", List<std::string>{"https://img.example.test/c/terms.pdf", ""}, std::nullopt},
        {"an address with a query", List<std::string>{"https://img.example.test/c/shop.webp?v=2"},
         QStringLiteral("https://img.example.test/c/shop.webp?v=2")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CustomerEntity customer;
        customer.headImgList = c.photos;
        EXPECT_EQ(customerDetailAvatar(customer), c.avatar);
    }
}

TEST_F(CustomerDetailTest, TheAvatarOpensItsPreviewAndEditOpensTheEditor) {
    users->codes << QStringLiteral("customer_edit");
    (void)navigator->push(customerDetailRoute(30460));
    ASSERT_TRUE(spinUntil([&] { return topRouteName() == "CustomerDetailRoute"; }));
    open(30460);
    CustomerEntity shown = *page->bloc()->state().customer;
    // One document and one image, so the preview must count one page, not two. The image's address
    // is on the local host, which keeps the test off the outside network.
    shown.headImgList =
        List<std::string>{"https://img.example.test/c/terms.pdf", "http://127.0.0.1:1/front.png"};
    // A changed customer gets a new avatar control. The test waits for it because a tap on the old
    // one would act for the customer without an image; QPointer keeps the comparison valid after
    // the old control is deleted.
    const QPointer<QWidget> before = page->avatarControl();
    page->bloc()->add(CustomerModifyEvent{shown});
    ASSERT_TRUE(spinUntil([&] { return page->avatarControl() && page->avatarControl() != before.data(); }));
    page->avatarControl()->tap();
    core_module::ImagePreviewView* preview = nullptr;
    ASSERT_TRUE(
        spinUntil([&] { return (preview = window.findChild<core_module::ImagePreviewView*>()) != nullptr; }));
    EXPECT_EQ(preview->pageCount(), 1);
    auto* shownPreview = window.findChild<core_module::DialogRoute*>();
    shownPreview->pop();
    EXPECT_TRUE(shownPreview->isPopped());

    ASSERT_NE(page->editControl(), nullptr);
    // The control wraps the detector that receives the gesture, so the tap goes to that child.
    page->editControl()->findChild<zu_devora_zar::SingleGestureDetector*>()->tap();
    ASSERT_TRUE(spinUntil([&] { return topRouteName() == "CustomerEditorRoute"; }));
    // The cast gives null for the arguments of another route. A filled customer shows that the
    // editor was opened on this customer.
    const auto args = std::dynamic_pointer_cast<const CustomerEditorRouteArgs>(root->top()->page()->args());
    ASSERT_TRUE(args && args->customer);
    EXPECT_EQ(args->customer->id, 30460);
}

TEST_F(CustomerDetailTest, WithoutPhotosOrTheEditRightThereIsNoPreviewNorEdit) {
    open(30460);
    EXPECT_EQ(page->editControl(), nullptr);
    page->avatarControl()->tap();
    // a later request proves the tap opened nothing
    const auto infoRequests = [&] {
        const auto requests = server.requests();
        return std::count_if(requests.begin(), requests.end(),
                             [](const auto& request) { return request.path == kCustomerDetailInfoPath; });
    };
    core_module::EventHub::fire(CustomerInfoRefreshEvent{30460});
    // The first request was the load in open(), the second is the refresh fired after the tap. A
    // missing preview cannot be waited for, so the second request marks the moment to look.
    ASSERT_TRUE(spinUntil([&] { return infoRequests() == 2; }));
    EXPECT_EQ(window.findChild<core_module::ImagePreviewView*>(), nullptr);
}

// The server keeps what the actions did: a detail opened again reads it back.
TEST_F(CustomerDetailTest, TheActionsShowInTheDetailReadAgain) {
    struct Step {
        const char* name;
        CustomerDetailEvent event;
        std::optional<int64_t> auditStatus;
        bool active;
    };
    // The steps build on each other and their order matters. Customer 30420 starts pending and
    // active: approving gives 1 and active, the switch gives 1 and inactive, and the second
    // approval event takes the status back to 0 while the customer stays inactive.
    const Step steps[] = {
        {"approved", CustomerApprovedEvent{}, 1, true},
        {"deactivated", CustomerEnableEvent{}, 1, false},
        {"approval revoked", CustomerApprovedEvent{}, 0, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        open(30420);
        int announced = 0;
        auto listening =
            core_module::EventHub::on<CustomerChangeEvent>().listen([&](const auto&) { ++announced; });
        page->bloc()->add(step.event);
        // The page may go once the change is announced, because a refused action announces
        // nothing; deleting it earlier could cut the request off.
        ASSERT_TRUE(spinUntil([&] { return announced == 1; }));
        listening.cancel();
        delete page;
        page = nullptr;
        // A new page holds no copy of the customer, so what it shows was read from the server.
        open(30420);
        EXPECT_EQ(page->bloc()->state().customer->auditStatus, step.auditStatus);
        EXPECT_EQ(page->bloc()->state().customer->state, step.active);
        delete page;
        page = nullptr;
    }
    open(30420);
    page->bloc()->add(CustomerDeleteEvent{30420});
    ASSERT_TRUE(spinUntil([&] { return countTo("/api/base/customer/destroy") == 1; }));
    delete page;
    page = nullptr;
    int refreshes = 0;
    auto listening =
        core_module::EventHub::on<CustomerRefreshEvent>().listen([&](const auto&) { ++refreshes; });
    // Built directly, since the customer no longer exists and open() would wait for a header or an
    // empty view.
    page = new CustomerDetailPage(30420);
    ASSERT_TRUE(spinUntil([&] { return refreshes == 1; }));  // gone: through the customer check
    listening.cancel();
    // No failure is planted in this test: the server itself answers this for the customer deleted
    // above.
    EXPECT_EQ(toastText(), "The customer does not exist");
}

}  // namespace
}  // namespace erp_module::test
