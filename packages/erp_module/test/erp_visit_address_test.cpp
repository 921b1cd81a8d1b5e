// The customer's address from a visit task: the page over the program's router and tools/devserver
// (its customer bind and sub-task save stand-ins), the location picker seen as a plain page.
#include "erp_module/src/customer/bloc/customer_events.h"
#include "erp_module/src/location/screen/select_location_route.h"
#include "erp_module/src/visit/bloc/add_address_from_task_cubit.h"
#include "erp_module/src/visit/screen/add_address_from_task_page.h"
#include "erp_module/src/visit/widget/visit_submit_bar.h"
#include "erp_module/test/erp_visit_form_fixture.h"
#include "tests/support/test_paths.h"

#include "core_base/src/base/event_hub.h"
#include "core_module/src/ui/common/text_view.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QLineEdit>
#include <QTest>

#include <nlohmann/json.hpp>

#include <set>
#include <string>
#include <vector>

namespace erp_module::test {
namespace {

using nlohmann::ordered_json;
using pavu_test::spinUntil;

// Used both to plant faults and to pick out the recorded requests, where it is compared as a
// whole, so it must equal the full request path.
constexpr const char* kBindPath = "/api/base/customer/bindsLatitudeLongitude";

// The seed's visited customer, as the visit page hands it over.
CustomerEntity addressCustomer() {
    // Every field that the submit checks look at is filled, so a test that blanks one of them
    // meets the check for that field and no earlier one.
    CustomerEntity customer;
    customer.id = 30460;
    customer.name = "Upendo Mini Mart";
    customer.address = "Argwings Kodhek Road 12";
    customer.regionName = "Kilimani";
    customer.cityName = "Nairobi";
    customer.provinceName = "Nairobi County";
    customer.countryName = "Kenya";
    customer.countryId = 404;
    customer.postalCode = "00100";
    customer.locationLat = "-1.2921";
    customer.locationLng = "36.7856";
    return customer;
}

// The id and the rule type come back in the saved body, as "subTaskId":7355 and "type":"5". The
// name is a parameter so that a test can leave it empty.
JdeVisitSubTaskVO addressSubTask(std::string name = "Customer address") {
    JdeVisitSubTaskVO subTask;
    subTask.id = 7355;
    subTask.subRuleType = 5;
    subTask.subRuleName = std::move(name);
    return subTask;
}

class VisitAddressTest : public ErpVisitFormTest {
protected:
    // Puts a plain page in the picker's place; pick() then answers through that page's route
    // arguments.
    std::vector<const char*> extraStandIns() const override { return {kSelectLocationRouteName}; }
    void SetUp() override {
        ErpVisitFormTest::SetUp();
        listeners.push_back(VisitEventHub::on<EditMemberRefreshEvent>().listen(
            [this](const VisitBusEvent<EditMemberRefreshEvent>&) { ++membersRefreshed; }));
        // Notes how many sub-task saves the server had received when the refresh was fired, which
        // is how a test can prove the order of the two.
        listeners.push_back(VisitEventHub::on<ProcessDataRefreshEvent>().listen(
            [this](const VisitBusEvent<ProcessDataRefreshEvent>&) {
                savesAtRefresh.push_back(saves().size());
            }));
        listeners.push_back(core_module::EventHub::on<CustomerInfoRefreshEvent>().listen(
            [this](const CustomerInfoRefreshEvent& event) { customerEvents.push_back(event.id); }));
    }
    void TearDown() override {
        // The callbacks capture `this`, so they are cancelled before the base fixture is taken
        // down.
        for (auto& listener : listeners) listener.cancel();
        ErpVisitFormTest::TearDown();
    }
    // An arrive status of 0, the default, leaves the page editable; 1 stands for a finished visit,
    // and nullopt for a task that gave no status.
    AddAddressFromTask* openAddress(CustomerEntity customer, std::optional<JdeVisitSubTaskVO> subTask,
                                    std::optional<int64_t> arriveStatus = 0) {
        AddAddressFromTaskArgs args;
        args.buyerInfo = std::move(customer);
        args.nowSubTask = std::move(subTask);
        args.arriveStatus = arriveStatus;
        auto* page = open<AddAddressFromTask>(addAddressFromTaskRoute(std::move(args)));
        return page;
    }
    // The order is street, city, province, country; the expected lists follow it.
    QStringList shown(AddAddressFromTask* page) const {
        return {page->streetField()->text(), page->cityField()->text(), page->provinceField()->text(),
                page->countryField()->text()};
    }
    // The location button's picker, answered with a place.
    void pick(AddAddressFromTask* page, std::optional<QString> lat, std::optional<QString> lng,
              std::optional<QString> city, std::optional<QString> state, std::optional<QString> country,
              std::optional<QString> address) {
        page->locationButton()->setThrottle(false);  // closer together than any person's taps
        page->locationButton()->tap();
        // The picker's route has to be on top before its arguments can be read.
        ASSERT_TRUE(
            spinUntil([&] { return router->top()->page()->routeName() == kSelectLocationRouteName; }));
        // Holding the arguments by shared pointer keeps onClick callable after the route has been
        // popped.
        const auto args =
            std::dynamic_pointer_cast<const SelectLocationRouteArgs>(router->top()->page()->args());
        ASSERT_NE(args, nullptr);
        // Records where the picker was told to start, for the tests to compare with the customer's
        // stored place.
        pickedFrom = {args->lat, args->lng};
        router->pop();
        // The answer is given once the address page is current again, so it arrives on the page
        // the user is looking at.
        ASSERT_TRUE(spinUntil([&] { return view->currentPage() == page; }));
        args->onClick(lat, lng, QStringLiteral("Kilimani"), city, state, country, address);
    }
    // The bodies sent to one path, in the order of the server's record. A body that is not JSON
    // makes the parse throw and fails the test.
    std::vector<ordered_json> sentTo(const char* path) const {
        std::vector<ordered_json> bodies;
        for (const auto& request : server.requests())
            if (request.path == path) bodies.push_back(ordered_json::parse(request.body));
        return bodies;
    }

    std::vector<core_module::StreamSubscription> listeners;
    int membersRefreshed = 0;
    std::vector<size_t> savesAtRefresh;  // the sub-task saves the server had when the task was reloaded
    // The ids carried by the customer events, so a test can check both how many were fired and for
    // whom.
    std::vector<int64_t> customerEvents;
    std::pair<QString, QString> pickedFrom;
};

}  // namespace

TEST(VisitAddressRoutes, TheArgumentsAndTheStatePrintTheirFields) {
    data_module::initDataJsonConvert();
    initErpJsonConvert();
    AddAddressFromTaskArgs args;
    args.buyerInfo.id = 30460;
    // The customer part is built from its own toJson(), so this check covers the wording around it
    // and does not break when the entity gains a field.
    EXPECT_EQ(args.toString(), "AddAddressFromTaskArgs{key: null, buyerInfo: " +
                                   QString::fromStdString(args.buyerInfo.toJson().dump()) +
                                   ", nowSubTask: null, arriveStatus: null}");
    AddAddressFromTaskState state;
    state.lat = "-1.2864";
    state.countryId = 404;
    // Unset fields print as null and texts print without quotes.
    EXPECT_EQ(state.toString(),
              "AddAddressFromTaskState(lat: -1.2864, lng: null, detailAddress: null, region: null, "
              "city: null, province: null, country: null, countryId: 404, postCode: null)");
}

TEST_F(VisitAddressTest, ThePageStartsFromTheCustomerAndFallsBackToItsOwnTitle) {
    auto* page = openAddress(addressCustomer(), std::nullopt);
    ASSERT_NE(page, nullptr);
    // The state is filled after the page opens; once the city is there, the fields and the rest of
    // the state are compared directly.
    ASSERT_TRUE(spinUntil([&] { return page->cubit().state().city.has_value(); }));
    EXPECT_EQ(shown(page), (QStringList{"Argwings Kodhek Road 12", "Nairobi", "Nairobi County", "Kenya"}));
    const auto& state = page->cubit().state();
    EXPECT_EQ(state.region, "Kilimani");
    EXPECT_EQ(state.postCode, "00100");
    EXPECT_EQ(state.countryId, 404);
    EXPECT_EQ(state.lat, "-1.2921");
    // Lets pending work settle first, so that the saved picture shows the finished page.
    pavu_test::drainUntilQuiet();
    EXPECT_TRUE(window.grab().save(
        QString::fromStdString((pavu_test::binaryDir() / "erp_visit_address.png").string())));
    // With no sub-task to take a name from, the page must show its own title in one of its labels.
    for (const char* title : {"Add Customer's Address"}) {
        bool found = false;
        for (auto* label : page->findChildren<core_module::TextView*>())
            found = found || label->text() == title;
        EXPECT_TRUE(found) << title;
    }
}

TEST_F(VisitAddressTest, APickedPlaceReplacesTheFieldsAndMatchesTheCountryLeavingTheCustomerUnchanged) {
    CustomerEntity customer = addressCustomer();
    // The customer starts in another country (834), so that finding 404 after the pick proves the
    // country was matched anew and not just left as it was.
    customer.countryName = "Tanzania";
    customer.countryId = 834;
    auto* page = openAddress(customer, addressSubTask(""));
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(spinUntil([&] { return page->cubit().state().city.has_value(); }));
    // Puts a typed edit into the state before the pick, to show that the pick overrides what the
    // user typed as well as what the customer brought.
    QTest::keyClicks(page->cityField()->textBox(), QStringLiteral(" West"));
    ASSERT_TRUE(spinUntil([&] { return page->cubit().state().city == "Nairobi West"; }));

    // The city is an empty text, not a missing one, and it clears the field: "Nairobi West"
    // becomes "".
    pick(page, QStringLiteral("-1.2864"), QStringLiteral("36.8172"), QString(),
         QStringLiteral("Nairobi County"), QStringLiteral("Kenya"), QStringLiteral("Kenyatta Avenue"));
    EXPECT_EQ(pickedFrom, (std::pair<QString, QString>{"-1.2921", "36.7856"}));  // the stored place
    ASSERT_TRUE(spinUntil([&] { return page->cubit().state().country == "Kenya"; }));
    EXPECT_EQ(shown(page),
              (QStringList{"Kenyatta Avenue", "", "Nairobi County", "Kenya"}));  // the typed city gone
    // The picker hands over the country's name without an id; 404 comes from matching "Kenya".
    EXPECT_EQ(page->cubit().state().countryId, 404);
    EXPECT_EQ(page->cubit().state().lat, "-1.2864");
    // the visit page's record is not touched: the pick lives in the page alone
    EXPECT_EQ(page->cubit().buyerInfo().toJson(), customer.toJson());

    // the picker starts at the customer's place again; an unknown country keeps the matched one
    pick(page, QStringLiteral("-1.3"), QStringLiteral("36.8"), QStringLiteral("Kisumu"),
         QStringLiteral("Kisumu"), QStringLiteral("Atlantis"), QStringLiteral("Oginga Odinga Street"));
    // The cubit already holds -1.2864 from the first pick, yet the picker starts at -1.2921: its
    // start comes from the customer record.
    EXPECT_EQ(pickedFrom, (std::pair<QString, QString>{"-1.2921", "36.7856"}));
    ASSERT_TRUE(spinUntil([&] { return page->cubit().state().city == "Kisumu"; }));
    // A failed match leaves no trace in the state to wait for, so the running handlers are counted
    // down instead. Checking earlier could pass before the answer had a chance to change the
    // country.
    ASSERT_TRUE(spinUntil([&] { return *page->cubit().runningHandlers() == 0; }));  // the match answered
    EXPECT_EQ(shown(page), (QStringList{"Oginga Odinga Street", "Kisumu", "Kisumu", "Kenya"}));

    // a place without coordinates or address changes nothing
    const auto before = page->cubit().state();
    // Each of these two answers lacks one thing: the first has no latitude, the second has an
    // empty address. The city "Mombasa" must not come through on its own.
    pick(page, std::nullopt, QStringLiteral("36.8"), QStringLiteral("Mombasa"), std::nullopt, std::nullopt,
         QStringLiteral("Moi Avenue"));
    pick(page, QStringLiteral("-4.0"), QStringLiteral("39.6"), QStringLiteral("Mombasa"), std::nullopt,
         std::nullopt, QString());
    EXPECT_EQ(page->cubit().state(), before);
}

// Submitting stops at the first failed check. The order is location, address, city, province,
// country; a customer with neither city nor province is asked for the city.
TEST_F(VisitAddressTest, TheChecksRunInTheirOrderEachOneToastAndNoRequest) {
    struct Case {
        const char* name;
        // A plain function pointer is enough, as the lambdas below capture nothing.
        void (*blank)(CustomerEntity&);
        const char* toast;
    };
    const Case cases[] = {
        {"no latitude", [](CustomerEntity& c) { c.locationLat.reset(); }, "Please upload location"},
        {"an empty longitude", [](CustomerEntity& c) { c.locationLng = ""; }, "Please upload location"},
        {"no address", [](CustomerEntity& c) { c.address = ""; }, "Please select address"},
        {"no city, no province",
         [](CustomerEntity& c) {
             c.cityName.reset();
             c.provinceName.reset();
         },
         "Please select city"},
        {"no province", [](CustomerEntity& c) { c.provinceName = ""; }, "Please select Province"},
        {"no country", [](CustomerEntity& c) { c.countryName.reset(); }, "Please select country"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CustomerEntity customer = addressCustomer();
        c.blank(customer);
        auto* page = openAddress(customer, addressSubTask());
        ASSERT_NE(page, nullptr);
        // Waits on the postal code because no case blanks it; waiting on the city would run out in
        // the case that removes it.
        ASSERT_TRUE(spinUntil([&] { return page->cubit().state().postCode.has_value(); }));
        // The first two cases expect the same text, so a toast left over from one would satisfy
        // the next.
        toasts.lastText.clear();
        page->submit();
        ASSERT_TRUE(spinUntil([&] { return toasts.lastText == c.toast; }));
        // Back to the base page, so each case starts from the same router stack.
        router->pop();
        ASSERT_TRUE(spinUntil([&] { return onBasePage(); }));
    }
    // Checked once after the loop, which covers the submits of all the cases.
    EXPECT_TRUE(sentTo(kBindPath).empty());
    EXPECT_TRUE(saves().empty());
}

TEST_F(VisitAddressTest, TheBindSendsOnlyTheAddressThenCompletesTheSubTaskAndCloses) {
    auto* page = openAddress(addressCustomer(), addressSubTask());
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(spinUntil([&] { return page->cubit().state().city.has_value(); }));
    page->submitBar()->button()->tap();
    ASSERT_TRUE(spinUntil([&] { return onBasePage(); }));
    const auto binds = sentTo(kBindPath);
    ASSERT_EQ(binds.size(), 1u);
    // The fields the bind may fill. Any other key has to be null, so the rest of the customer
    // record is not sent along with the address.
    const std::set<std::string> set = {"id",        "address",     "provinceName", "cityName",
                                       "countryId", "countryName", "locationLat",  "locationLng"};
    for (const auto& [key, value] : binds[0].items())
        if (!set.contains(key)) {
            EXPECT_TRUE(value.is_null()) << key;
        }
    // The customer does have a region and a postal code, yet both go out as explicit nulls: the
    // keys are present and their values are held back.
    EXPECT_TRUE(binds[0].contains("regionName"));
    EXPECT_TRUE(binds[0].contains("postalCode"));
    EXPECT_EQ(binds[0]["id"], 30460);
    EXPECT_EQ(binds[0]["address"], "Argwings Kodhek Road 12");
    EXPECT_EQ(binds[0]["cityName"], "Nairobi");
    EXPECT_EQ(binds[0]["provinceName"], "Nairobi County");
    EXPECT_EQ(binds[0]["countryId"], 404);
    EXPECT_EQ(binds[0]["countryName"], "Kenya");
    EXPECT_EQ(binds[0]["locationLat"], "-1.2921");
    EXPECT_EQ(binds[0]["locationLng"], "36.7856");
    ASSERT_EQ(saves().size(), 1u);
    // subTaskValue is JSON packed into a string, hence the escaped quotes. The whole body is
    // compared as text, so the order of the keys and the nulls count as well.
    EXPECT_EQ(
        saves()[0],
        R"({"id":7355,"subTaskValue":"{\"type\":\"5\",\"img\":\"\",\"content\":null,\"subTaskId\":7355,)"
        R"(\"summarySelectType\":null,\"buyerInfo\":null,\"img2\":null}","isComplete":1,"qrcode":null,)"
        R"("buyerId":null})");
    ASSERT_TRUE(spinUntil([&] { return refreshed >= 1; }));
    EXPECT_EQ(refreshed, 1);
    EXPECT_EQ(savesAtRefresh, (std::vector<size_t>{1}));  // a reload before the save shows it open
    EXPECT_EQ(membersRefreshed, 1);
    // One event, carrying the id of the customer that was bound.
    EXPECT_EQ(customerEvents, (std::vector<int64_t>{30460}));
}

TEST_F(VisitAddressTest, WithoutASubTaskTheBindClosesAndACustomerlessAnswerFiresNoCustomerEvent) {
    // A successful answer without a customer, given once. The page still closes and the task is
    // still refreshed, but there is no customer to announce.
    server.addFault(
        {.path = kBindPath, .body = R"({"code":"1","message":"success","info":null})", .times = 1});
    auto* page = openAddress(addressCustomer(), std::nullopt, std::nullopt);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(spinUntil([&] { return page->cubit().state().city.has_value(); }));
    page->submit();
    ASSERT_TRUE(spinUntil([&] { return onBasePage(); }));
    EXPECT_EQ(sentTo(kBindPath).size(), 1u);
    // Without a sub-task there is nothing to complete, so the bind is the whole submit.
    EXPECT_TRUE(saves().empty());
    ASSERT_TRUE(spinUntil([&] { return refreshed >= 1; }));
    EXPECT_EQ(refreshed, 1);
    EXPECT_TRUE(customerEvents.empty());
}

TEST_F(VisitAddressTest, ARefusedBindOrSubTaskSaveToastsAndKeepsEverything) {
    // The refusal is given once, so the second submit gets past the bind and reaches the sub-task
    // save.
    server.addFault({.path = kBindPath,
                     .body = R"({"code":"400000361","message":"Customer not found","info":null})",
                     .times = 1});
    auto* page = openAddress(addressCustomer(), addressSubTask());
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(spinUntil([&] { return page->cubit().state().city.has_value(); }));
    page->streetField()->textBox()->setFocus();
    // The keys land behind the existing text, and the edit serves as a marker: it must still be in
    // the field after both refusals.
    QTest::keyClicks(page->streetField()->textBox(), QStringLiteral(" B"));
    ASSERT_TRUE(
        spinUntil([&] { return page->cubit().state().detailAddress == "Argwings Kodhek Road 12 B"; }));
    page->submit();
    ASSERT_TRUE(spinUntil([&] { return toasts.lastText == "Customer not found"; }));
    EXPECT_EQ(view->currentPage(), page);
    EXPECT_EQ(page->streetField()->text(), "Argwings Kodhek Road 12 B");
    // A refused bind ends the submit: nothing was changed on the server, so there is no refresh
    // and no sub-task save.
    EXPECT_EQ(refreshed, 0);
    EXPECT_TRUE(saves().empty());

    server.visitTasks().refuseWith("Visit already closed");
    page->submit();
    ASSERT_TRUE(spinUntil([&] { return toasts.lastText == "Visit already closed"; }));
    EXPECT_EQ(view->currentPage(), page);
    // The second submit sends the bind again; the count of 2 is the refused one plus the repeated
    // one.
    EXPECT_EQ(sentTo(kBindPath).size(), 2u);
    ASSERT_TRUE(spinUntil([&] { return refreshed >= 1; }));
    EXPECT_EQ(refreshed, 1);  // the customer is bound already
    EXPECT_EQ(page->streetField()->text(), "Argwings Kodhek Road 12 B");
}

// An arrive status of 1 locks the page: tapping the location button pushes no route, the text
// fields refuse input and the country button has no tap handler.
TEST_F(VisitAddressTest, AFinishedVisitLeavesTheLocationButtonInertAndTheFieldsReadOnly) {
    auto* page = openAddress(addressCustomer(), addressSubTask(), 1);
    ASSERT_NE(page, nullptr);
    // Taken before the tap, as the page itself is already on the stack.
    const std::size_t stacked = router->stack().size();
    page->locationButton()->tap();
    EXPECT_EQ(router->stack().size(), stacked);  // acts at once: nothing later can push
    EXPECT_TRUE(page->streetField()->textBox()->isReadOnly());
    EXPECT_TRUE(page->cityField()->textBox()->isReadOnly());
    EXPECT_FALSE(page->countryButton()->hasOnTap());
}

}  // namespace erp_module::test
