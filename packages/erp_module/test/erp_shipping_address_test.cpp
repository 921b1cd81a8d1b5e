// A customer's shipping addresses: the sheet that lists, chooses and deletes them and the editor that
// adds and changes them, opened through the program's router over tools/devserver's address books.
#include "erp_module/src/address/address_events.h"
#include "erp_module/src/address/bloc/shipping_address_edit_bloc.h"
#include "erp_module/src/address/screen/shipping_address_bottom_sheet.h"
#include "erp_module/src/address/screen/shipping_address_edit_page.h"
#include "erp_module/src/address/screen/shipping_address_edit_route.h"
#include "erp_module/src/entity/shipping_address_entity.h"
#include "erp_module/src/route/erp_frame_routes.h"
#include "erp_module/src/router/erp_router_binding.h"
#include "erp_module/src/ui/selector/pavu_selector_sheet_view.h"
#include "erp_module/test/erp_served_sheet_fixture.h"

#include "core_base/src/base/event_hub.h"
#include "core_module/src/manager/navigator/toast_utils.h"
#include "core_module/src/router/router_view.h"
#include "core_module/src/ui/accessibility/accessible_controls.h"
#include "core_module/src/ui/button/tw_elevated_button.h"
#include "core_module/src/ui/common/dialog_route.h"
#include "core_module/src/ui/common/route_host.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/input/pavu_input_field.h"
#include "core_module/src/ui/loading/loading_indicator.h"
#include "core_module/src/ui/widget/state_views.h"
#include "erp_module/generated/l10n/erp_texts.h"
#include "zq_http_kit/test/request_tally.h"

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <nlohmann/json.hpp>

namespace erp_module::test {
namespace {

using pavu_test::spinUntil;
using AddressJson = nlohmann::ordered_json;

// Used both to plant faults and to count requests; requestsTo() compares the whole path exactly,
// so these have to match what the client sends, without a query string.
constexpr const char* kAddressListPath = "/api/base/deliveryAddress/getAddressList";
constexpr const char* kAddressSavePath = "/api/base/deliveryAddress/save";
constexpr const char* kAddressDestroyPath = "/api/base/deliveryAddress/destroy";
// The tests also rely on the ids in these books: 5201 and 5202, in that order, for the first and
// 5211 for the second.
constexpr int64_t kAddressTwoBook = 30611;  // the seed's books: two addresses, one address
constexpr int64_t kAddressOneBook = 30612;

// Goes through the entity's own JSON reading, so a case may leave keys out: "{}" is a valid
// address whose parts are all empty.
ShippingAddressEntity addressOf(const char* json) {
    return ShippingAddressEntity::fromJson(zq_json_kit::Json::parse(json));
}

// Stands in for the sales order editor. The object name is what onBasePage() later compares, so it
// has to stay the route's name.
QWidget* addressStandIn(const core_module::PageRouteInfo& route) {
    auto* page = new QLabel(route.routeName());
    page->setObjectName(route.routeName());
    return page;
}

// The labels come in the order of the widget tree, which lets the sheet test compare a row's texts
// as a list. Visibility is asked relative to the root, so a label hidden inside it is left out
// even when the root itself is not on screen.
QStringList addressTexts(const QWidget* root) {
    QStringList texts;
    for (auto* label : root->findChildren<core_module::TextView*>())
        if (label->isVisibleTo(root)) texts << label->text();
    return texts;
}

TEST(ShippingAddressEntityCopy, EachArgumentReplacesOnlyItsField) {
    // Nearly every field holds a value other than its default, so a field that copyWith() failed
    // to carry over would make the copies differ. The id and the carrier are checked only this
    // way, as no case below replaces them.
    const ShippingAddressEntity address = addressOf(
        R"({"customerId": 30611, "id": 5202, "carrierName": "Rift Valley Haulage", "contactName": "Otieno",
            "contactPhone": "0733", "provinceName": "Kisumu", "cityName": "Kisumu", "detailAddress": "Plot 7",
            "countryId": 404, "countryName": "Kenya", "isDefault": 0})");
    EXPECT_EQ(address.copyWith(), address);  // the id and the carrier included
    struct Case {
        const char* name;
        ShippingAddressChanges changes;
        std::function<void(ShippingAddressEntity&)> expected;
    };
    // Two replacements are chosen for their edges: the empty phone has to count as given and not
    // as absent, and " Amina " has to keep its spaces, since copying does not trim.
    const Case cases[] = {
        {"cityName", {.cityName = "Kakamega"}, [](auto& a) { a.cityName = "Kakamega"; }},
        {"contactName", {.contactName = " Amina "}, [](auto& a) { a.contactName = " Amina "; }},
        {"contactPhone", {.contactPhone = ""}, [](auto& a) { a.contactPhone = ""; }},
        {"countryId", {.countryId = 566}, [](auto& a) { a.countryId = 566; }},
        {"countryName", {.countryName = "Nigeria"}, [](auto& a) { a.countryName = "Nigeria"; }},
        {"customerId", {.customerId = 1}, [](auto& a) { a.customerId = 1; }},
        {"detailAddress", {.detailAddress = "Oginga Road"}, [](auto& a) { a.detailAddress = "Oginga Road"; }},
        {"isDefault", {.isDefault = 1}, [](auto& a) { a.isDefault = 1; }},
        {"provinceName", {.provinceName = "Siaya"}, [](auto& a) { a.provinceName = "Siaya"; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The expected entity starts as a full copy and one field is changed by hand, so the
        // comparison catches both a replacement that was not made and one that spilled into
        // another field.
        ShippingAddressEntity expected = address;
        c.expected(expected);
        EXPECT_EQ(address.copyWith(c.changes), expected);
    }
}

TEST(ShippingAddressSheetLine, TheNonEmptyPartsJoinedInOrder) {
    struct Case {
        const char* json;
        const char* line;
    };
    // The second case drops two middle parts: with city and province empty, "Plot 7" and "Kenya"
    // are joined by one separator, not three. A single part gets none, and an empty address gives
    // an empty line.
    const Case cases[] = {
        {R"({"detailAddress": "Mpaka Road 14", "cityName": "Nairobi", "provinceName": "Nairobi County",
             "countryName": "Kenya"})",
         "Mpaka Road 14, Nairobi, Nairobi County, Kenya"},
        {R"({"detailAddress": "Plot 7", "countryName": "Kenya"})", "Plot 7, Kenya"},
        {R"({"cityName": "Malindi"})", "Malindi"},
        {"{}", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(ShippingAddressBottomSheet::addressLine(addressOf(c.json)), c.line);
    }
}

// The program's router with the ERP binding over a shown window, the editor of a document below.
class ShippingAddressTest : public ::testing::Test {
protected:
    // Runs once, before the first fixture and so before its window is built. The tests find
    // controls by accessible name and press the default row through its accessible press.
    static void SetUpTestSuite() { core_module::installAccessibleControls(); }

    // The order matters: the converters come before a response is parsed, the server before the
    // service that needs its address, and the services before the router, view and sheet that work
    // with them.
    void SetUp() override {
        data_module::initDataJsonConvert();
        initErpJsonConvert();
        ASSERT_GT(server.start(), 0);
        // The tally sits in the client as an interceptor, so a test can wait until the client has
        // no request under way, which the server alone cannot tell it.
        core_module::DI::registerSingleton<zq_http_kit::ApiService>(std::make_shared<zq_http_kit::ApiService>(
            server.baseUrl(), std::vector<std::shared_ptr<zq_http_kit::Interceptor>>{tally}));
        window.resize(390, 760);
        // A layout built with the window as parent installs itself there and belongs to it, so the
        // pointer need not be kept.
        new QVBoxLayout(&window);
        window.layout()->setContentsMargins(0, 0, 0, 0);
        ErpRoutePages pages;
        pages["SalesOrdersCreationRoute"] = &addressStandIn;  // the editor the sheet is opened over
        router = std::make_shared<core_module::AppRouter>(
            std::vector<std::shared_ptr<core_module::RouterBindingBase>>{
                std::make_shared<ERPRouterBinding>(std::move(pages))});
        // The same navigator is registered for lookup, installed as the route host and kept in the
        // fixture, so a push from a test and one from the sheet end up on one stack.
        navigator = std::make_shared<core_module::AppNavigator>(router);
        core_module::DI::registerSingleton<core_module::AppNavigator>(navigator);
        core_module::AppNavigator::installRouteHost(navigator);
        view = new core_module::RouterView(router, [](std::exception_ptr) {});
        window.layout()->addWidget(view);
        window.show();
        // The window has to be active for setFocus() in type() to give a text box the real focus.
        QApplication::setActiveWindow(&window);
        (void)navigator->push(core_module::PageRouteInfo(QStringLiteral("SalesOrdersCreationRoute")));
        // Waits for the base page first, so the editors that tests push are placed above it and
        // onBasePage() can tell when they are popped.
        spinUntil([&] { return view->currentPage() != nullptr; });
        // Both listeners write to one list, which therefore keeps the order in which events were
        // fired: a save leaves "refresh", a delete leaves for example "deleted 5202". They capture
        // the fixture, so TearDown() cancels them before anything else.
        subscriptions.push_back(core_module::EventHub::on<ShippingAddressRefreshEvent>().listen(
            [this](const ShippingAddressRefreshEvent&) { heard.push_back("refresh"); }));
        subscriptions.push_back(core_module::EventHub::on<ShippingAddressDeleteEvent>().listen(
            [this](const ShippingAddressDeleteEvent& e) {
                heard.push_back("deleted " + std::to_string(e.addressId));
            }));
    }
    // Takes things down from the top: listeners, questions, the sheet, the loading toast, then
    // pages above the base one. This also has to work after a test that stopped halfway with a
    // dialog or sheet still open.
    void TearDown() override {
        for (auto& subscription : subscriptions) subscription.cancel();
        for (auto* dialog : openDialogs()) dialog->pop();
        if (sheet) core_module::RouteHost::pop(sheet);
        core_module::ToastUtils::dismissLoading();
        while (router->stack().size() > 1) router->pop();
        // Closing only posts the deletion of the sheet. The DeferredDelete events are sent by hand
        // because a plain turn of the event loop may leave them queued; the QPointer becomes null
        // once the sheet is really gone.
        spinUntil([&] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return !sheet;
        });
        // The view is deleted while the navigator and the service are still registered, so widgets
        // going away can still look them up. Deleting a child also removes it from the window,
        // which will not delete it again.
        delete view;
        delete core_module::detail::currentToast();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        core_module::DI::unregister<core_module::AppNavigator>();
        core_module::DI::unregister<zq_http_kit::ApiService>();
        server.stop();
    }

    // Shows the sheet of that customer; its result lands in `chosen`.
    ShippingAddressBottomSheet* openSheet(int64_t customerId) {
        // Without this wait findChild() below could return the previous sheet, popped but not yet
        // deleted, and the test would go on with the wrong one.
        spinUntil([&] {  // the sheet closed before is gone
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return !sheet;
        });
        // The outer optional is empty while the sheet is open and filled when it closes; the inner
        // one holds the address, or nothing if none was chosen. A new object for each opening
        // keeps an earlier sheet's result out of this one.
        chosen = std::make_shared<std::optional<std::optional<ShippingAddressEntity>>>();
        auto showing =
            [](int64_t id,
               std::shared_ptr<std::optional<std::optional<ShippingAddressEntity>>> out) -> QCoro::Task<> {
            *out = co_await ShippingAddressBottomSheet::show(id);
        };
        // The coroutine starts at once and runs on after its task is dropped. It takes the id and
        // the result as parameters because those are copied into its frame, while captures would
        // live in a lambda that is gone when this function returns.
        auto task = showing(customerId, chosen);
        (void)task;
        // The assignment is part of the condition, so the member is set on the turn the sheet
        // appears and is null if it never does. Callers learn of that through loaded() or their
        // own check.
        spinUntil([&] { return (sheet = window.findChild<ShippingAddressBottomSheet*>()) != nullptr; });
        return sheet;
    }
    // The sheet is tested first because it may be deleted while the loop spins; it then counts as
    // not loaded, and the wait ends in false.
    bool loaded() const {
        return spinUntil([&] { return sheet && !sheet->isLoading(); });
    }
    // Reads the sheet's data, not its row widgets, and needs a live sheet: callers check loaded()
    // or the pointer first.
    std::vector<int64_t> shownIds() const {
        std::vector<int64_t> ids;
        for (const auto& address : sheet->addresses()) ids.push_back(address.id);
        return ids;
    }
    // Gives copies in order of arrival, counted since the last clearRequests(). A request whose
    // answer is held back is already among them, which several tests use to know that it has
    // reached the server.
    std::vector<devserver::RecordedRequest> requestsTo(const std::string& path) const {
        std::vector<devserver::RecordedRequest> found;
        for (const auto& request : server.requests())
            if (request.path == path) found.push_back(request);
        return found;
    }
    // Runs pending deletions before it looks, then skips popped routes and those without a confirm
    // button. Because it deletes, a test that needs a popped sheet to stay alive must not call
    // this meanwhile.
    std::vector<core_module::DialogRoute*> openDialogs() const {
        std::vector<core_module::DialogRoute*> open;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (auto* route : window.findChildren<core_module::DialogRoute*>())
            if (!route->isPopped() && route->content()->findChild<QWidget*>("confirm")) open.push_back(route);
        return open;
    }
    // The delete question of the shown row, once it shows.
    QWidget* askToDelete(std::size_t row) {
        // a tap within the guard's 150 ms of the last one on that icon is ignored
        const bool asked = spinUntil([&] {
            // Clicks again on each turn until a question is open, since a click may be ignored.
            // The check for an open dialog prevents a second question on top of the first, and the
            // row check covers a list with fewer buttons than expected.
            if (openDialogs().empty() && row < sheet->deleteButtons().size())
                erpClick(sheet->deleteButtons()[row]);
            return !openDialogs().empty();
        });
        // A null answer is passed on to answer(), whose assertion reports it.
        if (!asked) return nullptr;
        QWidget* dialog = openDialogs().front()->content();
        EXPECT_TRUE(addressTexts(dialog).contains("Are you sure you want to delete it?"));
        return dialog;
    }
    // Returns once the question has closed. The request that a confirmation starts may still be
    // under way, so callers wait separately for the toast, the event or the reload.
    void answer(QWidget* dialog, const char* button) {
        ASSERT_NE(dialog, nullptr);
        erpClick(dialog->findChild<QWidget*>(button));
        ASSERT_TRUE(spinUntil([&] { return openDialogs().empty(); }));
    }
    void deleteRow(std::size_t row, const char* button) { answer(askToDelete(row), button); }
    // Closes the loaded sheet while the server holds the refusal of its reload.
    void popWhileAReloadsRefusalIsHeld() {
        openSheet(kAddressTwoBook);
        ASSERT_TRUE(loaded());
        // Planted after the first load has finished, so the one refusal falls on the reload and
        // the sheet already has two addresses to lose.
        server.addFault({.path = kAddressListPath,
                         .body = R"({"code":"500300","message":"Late refusal","info":null})",
                         .times = 1,
                         .hold = true});
        core_module::EventHub::fire(ShippingAddressRefreshEvent{});
        // The count is the first load plus the reload. Popping before the second request has
        // arrived would test a sheet that had not asked yet.
        ASSERT_TRUE(spinUntil([&] { return requestsTo(kAddressListPath).size() == 2; }));
        core_module::RouteHost::pop(sheet);
        // Waits only until the result is in, not until the sheet is deleted. The two callers
        // differ just there: one lets the deletion happen before the answer, the other keeps it
        // pending.
        ASSERT_TRUE(spinUntil([&] { return chosen->has_value(); }));
    }
    // The message is put into the JSON text unescaped, so it must not contain quotes or
    // backslashes. Pass 1 to have a later request to that path answered normally.
    void refuse(const std::string& path, const std::string& message, int times = -1) {
        server.addFault({.path = path,
                         .body = R"({"code":"500300","message":")" + message + R"(","info":null})",
                         .times = times});
    }
    // Pushes the editor's route and answers its page once shown; the result lands in `pushed`.
    ShippingAddressEditPage* openEditor(int64_t customerId, std::optional<ShippingAddressEntity> data,
                                        bool isDefault) {
        ShippingAddressEditRouteArgs args;
        args.customerId = customerId;
        args.data = std::move(data);
        args.isDefault = isDefault;
        // As with the sheet, the outer optional tells whether the page has closed and the inner
        // one whether it closed with a result. ARefusedSaveToastsAndKeepsTheForm relies on the
        // outer one staying empty.
        pushed = std::make_shared<std::optional<std::optional<QVariant>>>();
        auto keeping = keepResult(navigator->push(shippingAddressEditRoute(std::move(args))), pushed);
        (void)keeping;
        return editorShown();
    }
    // Answers null if the editor does not become the current page in time, so callers assert on
    // it. The page has to be on top; one covered by another page is not found.
    ShippingAddressEditPage* editorShown() const {
        spinUntil([&] { return qobject_cast<ShippingAddressEditPage*>(view->currentPage()) != nullptr; });
        return qobject_cast<ShippingAddressEditPage*>(view->currentPage());
    }
    // Static and with both arguments by value, so the coroutine frame owns the task and a share of
    // the result and needs nothing from the caller's scope.
    static QCoro::Task<> keepResult(QCoro::Task<std::optional<QVariant>> task,
                                    std::shared_ptr<std::optional<std::optional<QVariant>>> out) {
        *out = co_await std::move(task);
    }
    bool onBasePage() const {
        return view->currentPage() && view->currentPage()->objectName() == "SalesOrdersCreationRoute";
    }
    static void type(core_module::PavuInputField* field, const QString& text) {
        field->textBox()->setFocus();
        // Selecting first makes the new text replace the old one. An empty text would send no keys
        // at all and leave the selection standing, hence the Backspace below.
        field->textBox()->selectAll();
        if (text.isEmpty())
            QTest::keyClick(field->textBox(), Qt::Key_Backspace);
        else
            QTest::keyClicks(field->textBox(), text);
    }
    // The one save body since the last clear.
    // The one save's body; a new address's request id taken out (and checked) first.
    AddressJson savedBody() const {
        const auto saves = requestsTo(kAddressSavePath);
        EXPECT_EQ(saves.size(), 1u);
        // The count above is a check that does not stop the test, so an empty list can get here; a
        // null JSON value then fails the caller's comparison instead of reading past the list.
        if (saves.empty()) return AddressJson();
        AddressJson body = AddressJson::parse(saves.back().body);
        std::string requestId;
        body = erp_module::test::takenRequestId(std::move(body), requestId);
        // Both sides have to agree: an edit has an address id and no request id, a new address has
        // a request id and no address id. Having both or neither fails.
        EXPECT_EQ(requestId.empty(), body.contains("id")) << "a create carries an id, an edit none";
        return body;
    }

    // Declared first and so destroyed last, after the window and the router whose widgets talk to
    // it.
    devserver::DevServer server;
    std::shared_ptr<zq_http_kit::testing::RequestTally> tally =
        std::make_shared<zq_http_kit::testing::RequestTally>();
    QWidget window;
    std::shared_ptr<core_module::AppRouter> router;
    std::shared_ptr<core_module::AppNavigator> navigator;
    core_module::RouterView* view = nullptr;
    // Guarded, as the sheet deletes itself after closing; a plain pointer would dangle in the
    // tests that wait for exactly that.
    QPointer<ShippingAddressBottomSheet> sheet;
    std::shared_ptr<std::optional<std::optional<ShippingAddressEntity>>> chosen;
    std::shared_ptr<std::optional<std::optional<QVariant>>> pushed;
    ErpToastCounter toasts;
    std::vector<std::string> heard;
    std::vector<core_module::StreamSubscription> subscriptions;
};

TEST_F(ShippingAddressTest, TheSheetShowsTheSpinnerThenTheAddressesInServerOrder) {
    // No body is given, so the server's own answer is the one held back; the two seeded addresses
    // appear after the release.
    server.addFault({.path = kAddressListPath, .times = 1, .hold = true});
    openSheet(kAddressTwoBook);
    ASSERT_TRUE(sheet);
    EXPECT_TRUE(sheet->isLoading());
    EXPECT_NE(sheet->findChild<core_module::LoadingIndicator*>(), nullptr);
    // released only once held: a release before the request arrives would hold it for good
    ASSERT_TRUE(spinUntil([&] { return server.heldRequests() == 1; }));
    server.releaseHeld();
    ASSERT_TRUE(loaded());
    EXPECT_EQ(shownIds(), (std::vector<int64_t>{5201, 5202}));
    const auto rows = sheet->rows();
    ASSERT_EQ(rows.size(), 2u);
    // "Default" appears in the first row only. The second row's address has no city or province,
    // so its line goes from the street straight to the country.
    EXPECT_EQ(addressTexts(rows[0]), QStringList({"Grace Wanjiku", "Default", "+254722100200",
                                                  "Mpaka Road 14, Nairobi, Nairobi County, Kenya"}));
    EXPECT_EQ(addressTexts(rows[1]),
              QStringList({"Otieno Stores", "0733444555", "Kisumu Bay Plot 7, Kenya"}));
    EXPECT_EQ(sheet->findChild<core_module::LoadingIndicator*>(), nullptr);
    const auto list = requestsTo(kAddressListPath);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].query.at("customerId"), "30611");

    // a tap on an address closes the sheet with it
    erpClick(rows[1]);
    // The inner optional is checked before the address is read. The carrier, which no row shows,
    // proves that the whole entity comes back and not just the displayed texts.
    ASSERT_TRUE(spinUntil([&] { return chosen->has_value(); }));
    ASSERT_TRUE(chosen->value());
    EXPECT_EQ(chosen->value()->id, 5202);
    EXPECT_EQ(chosen->value()->carrierName, "Rift Valley Haulage");
}

TEST_F(ShippingAddressTest, ClosingGivesNothingAndAFailedLoadKeepsTheListShown) {
    struct Case {
        const char* name;
        std::function<void()> close;
    };
    const Case cases[] = {
        {"the close button",
         [this] {
             QWidget* close = nullptr;
             // Searches the whole window, since the test does not assume that the button is a
             // child of the sheet, and skips hidden widgets that share its name.
             for (auto* w : window.findChildren<QWidget*>())
                 if (w->accessibleName() == erp_module::ErpTexts().close_t() && w->isVisibleTo(&window))
                     close = w;
             ASSERT_NE(close, nullptr);
             erpClick(close);
         }},
        {"a dismissal", [this] { core_module::RouteHost::pop(sheet); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        openSheet(kAddressTwoBook);
        ASSERT_TRUE(loaded());
        // Refuses the reload only, so each round has a good first load and the list has something
        // to keep.
        refuse(kAddressListPath, "Address book unavailable", 1);
        core_module::EventHub::fire(ShippingAddressRefreshEvent{});
        ASSERT_TRUE(spinUntil([&] { return toasts.lastText == "Address book unavailable"; }));
        ASSERT_TRUE(loaded());
        EXPECT_EQ(shownIds(), (std::vector<int64_t>{5201, 5202}));
        c.close();
        ASSERT_TRUE(spinUntil([&] { return chosen->has_value(); }));
        // The result has arrived but holds no address, which is how closing differs from choosing.
        EXPECT_FALSE(chosen->value());
        // Both rounds wait for the same message; without this the second wait would be met by the
        // first round's toast before its own refusal came.
        toasts.lastText.clear();
    }

    // a customer without addresses
    openSheet(30699);
    ASSERT_TRUE(loaded());
    EXPECT_NE(sheet->findChild<core_module::ListEmptyView*>(), nullptr);
    auto* empty = sheet->findChild<core_module::ListEmptyView*>();
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->text(), "Nothing to see here.");
}

TEST_F(ShippingAddressTest, AnAddressAddedOrEditedFromTheSheetReloadsItWithoutBeingChosen) {
    openSheet(kAddressTwoBook);
    ASSERT_TRUE(loaded());
    sheet->add();
    auto* page = editorShown();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(addressTexts(page).contains("New Shipping Address"));
    type(page->field(ShippingAddressEditPage::Field::contactName), "Juma Kiosk");
    type(page->field(ShippingAddressEditPage::Field::detailAddress), "Ngong Road 9");
    erpClick(page->saveButton());
    // Waits for both the third address and the end of loading, so the checks that follow do not
    // run in the middle of the reload.
    ASSERT_TRUE(spinUntil([&] { return shownIds().size() == 3 && !sheet->isLoading(); }));
    EXPECT_EQ(shownIds().back(), 5301);  // the server's new address
    EXPECT_FALSE(chosen->has_value());
    // One request for opening and one after the save; a third would mean that the save reloads the
    // sheet twice.
    EXPECT_EQ(requestsTo(kAddressListPath).size(), 2u);

    erpClick(sheet->editButtons()[1]);
    page = editorShown();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(addressTexts(page).contains("Edit Shipping Address"));
    EXPECT_EQ(page->field(ShippingAddressEditPage::Field::detailAddress)->text(), "Kisumu Bay Plot 7");
    // Forgets the save of the new address, so savedBody() finds exactly one, and the earlier list
    // requests, so the wait below can only be met by a reload after this edit.
    server.clearRequests();
    type(page->field(ShippingAddressEditPage::Field::cityName), "Kisumu");
    erpClick(page->saveButton());
    ASSERT_TRUE(spinUntil([&] { return !requestsTo(kAddressListPath).empty() && !sheet->isLoading(); }));
    EXPECT_EQ(savedBody()["id"], 5202);
    // With the city filled in, the line gains its middle part, which shows that the sheet took the
    // server's new data.
    EXPECT_EQ(ShippingAddressBottomSheet::addressLine(sheet->addresses()[1]),
              "Kisumu Bay Plot 7, Kisumu, Kenya");
    EXPECT_FALSE(chosen->has_value());
}

TEST_F(ShippingAddressTest, DeletingAsksFirstThenRemovesReloadsAndAnnounces) {
    openSheet(kAddressTwoBook);
    ASSERT_TRUE(loaded());
    deleteRow(1, "cancel");
    EXPECT_TRUE(requestsTo(kAddressDestroyPath).empty());
    EXPECT_EQ(shownIds(), (std::vector<int64_t>{5201, 5202}));

    // Refused once, so the next try on the same row goes through. A refused delete has to leave
    // the list as it was and announce nothing.
    refuse(kAddressDestroyPath, "Address used by an open order", 1);
    deleteRow(1, "confirm");
    ASSERT_TRUE(spinUntil([&] { return toasts.lastText == "Address used by an open order"; }));
    EXPECT_FALSE(core_module::ToastUtils::isLoadingShown());
    EXPECT_EQ(shownIds(), (std::vector<int64_t>{5201, 5202}));
    EXPECT_TRUE(heard.empty());

    // Drops the refused request, so the counts below cover the successful delete alone: one
    // destroy and one reload.
    server.clearRequests();
    deleteRow(1, "confirm");
    ASSERT_TRUE(spinUntil([&] { return !heard.empty(); }));
    EXPECT_EQ(heard, (std::vector<std::string>{"deleted 5202"}));
    const auto destroys = requestsTo(kAddressDestroyPath);
    ASSERT_EQ(destroys.size(), 1u);
    EXPECT_EQ(destroys[0].method, "GET");
    EXPECT_EQ(destroys[0].query.at("id"), "5202");
    ASSERT_TRUE(loaded());
    EXPECT_EQ(requestsTo(kAddressListPath).size(), 1u);
    EXPECT_EQ(shownIds(), (std::vector<int64_t>{5201}));
    EXPECT_FALSE(core_module::ToastUtils::isLoadingShown());

    // the last address of a book
    core_module::RouteHost::pop(sheet);
    ASSERT_TRUE(spinUntil([&] { return chosen->has_value(); }));
    spinUntil([&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return !sheet;
    });
    openSheet(kAddressOneBook);
    ASSERT_TRUE(loaded());
    deleteRow(0, "confirm");
    // The list of events still holds the delete from the first book, so the second entry marks
    // this one. The empty view is checked only after the reload has ended.
    ASSERT_TRUE(spinUntil([&] { return heard.size() == 2 && !sheet->isLoading(); }));
    EXPECT_NE(sheet->findChild<core_module::ListEmptyView*>(), nullptr);
}

TEST_F(ShippingAddressTest, ALoadHeldBackPastADeletesReloadNeverBringsTheAddressBack) {
    openSheet(kAddressTwoBook);
    ASSERT_TRUE(loaded());
    QWidget* question = askToDelete(1);
    ASSERT_NE(question, nullptr);
    // while the question is open a save elsewhere reloads the sheet; that answer, the book as it
    // was before the delete, is held back
    const std::string before = R"({"code":"1","message":"success","info":[{"customerId":30611,"id":5201},)"
                               R"({"customerId":30611,"id":5202}]})";
    // The held answer still lists 5201 and 5202. It applies once, so the reload that follows the
    // delete gets the server's current book at once and overtakes it.
    server.addFault({.path = kAddressListPath, .body = before, .times = 1, .hold = true});
    core_module::EventHub::fire(ShippingAddressRefreshEvent{});
    ASSERT_TRUE(spinUntil([&] { return requestsTo(kAddressListPath).size() == 2; }));
    answer(question, "confirm");
    // The two answers are the first load and the reload after the delete; the held one is still
    // out, yet the sheet must already count as loaded.
    ASSERT_TRUE(spinUntil([&] { return sheet->answeredLoads() == 2 && !sheet->isLoading(); }));
    EXPECT_EQ(shownIds(), (std::vector<int64_t>{5201}));
    server.releaseHeld();
    // The old answer is counted as the third, which proves it was received. The events are then
    // drained before the list is checked, so a change it had caused would be visible.
    ASSERT_TRUE(spinUntil([&] { return sheet->answeredLoads() == 3; }));
    pavu_test::drainPostedEvents();
    EXPECT_EQ(shownIds(), (std::vector<int64_t>{5201}));
    EXPECT_EQ(sheet->rows().size(), 1u);
    EXPECT_FALSE(sheet->isLoading());
}

TEST_F(ShippingAddressTest, AnAnswerThatComesAfterTheSheetClosedTouchesNothing) {
    // A fatal assertion inside a helper ends only that helper; this wrapper ends the test too.
    ASSERT_NO_FATAL_FAILURE(popWhileAReloadsRefusalIsHeld());
    ASSERT_TRUE(spinUntil([&] {  // the closed sheet is gone before its answer comes
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return !sheet;
    }));
    server.releaseHeld();
    // the late answer has come (the server's own idleness would also wait out the client's
    // kept-alive connections)
    ASSERT_TRUE(spinUntil([&] { return tally->idle(); }));
    // a sheet opened after it loads to the end: the late answer came before and showed nothing
    openSheet(kAddressOneBook);
    ASSERT_TRUE(loaded());
    // Counts toasts from the start of the test, so the late refusal would show up here even if it
    // arrived before the second sheet opened.
    EXPECT_EQ(toasts.shown, 0);
    EXPECT_EQ(shownIds(), (std::vector<int64_t>{5211}));
}

TEST_F(ShippingAddressTest, ARefusalForAPoppedSheetNotYetDeletedShowsNoToast) {
    ASSERT_NO_FATAL_FAILURE(popWhileAReloadsRefusalIsHeld());
    ASSERT_TRUE(sheet);  // popped, its deletion still posted
    EXPECT_TRUE(sheet->isPopped());
    server.releaseHeld();
    // Does not send DeferredDelete events, unlike the test above, so the popped sheet is still
    // there when the refusal comes. The count of two is the first load plus that refusal; a
    // deleted sheet also ends the wait, to be reported by the next line.
    ASSERT_TRUE(spinUntil([&] { return !sheet || sheet->answeredLoads() == 2; }));
    ASSERT_TRUE(sheet) << "deleted before the answer came";
    EXPECT_EQ(toasts.shown, 0);
    EXPECT_EQ(shownIds().size(), 2u);  // nor did the list change
}

TEST_F(ShippingAddressTest, TheSaveColourFollowsTheSixTextsAndOnlySomethingToSaveIsSent) {
    struct Case {
        const char* name;
        std::function<void(ShippingAddressEditPage&)> fill;
        bool looksFilled;
        bool sends;
    };
    // Sets id and name through the bloc, as one change on top of the current form, without opening
    // the country sheet.
    const auto country = [](ShippingAddressEditPage& page) {
        page.bloc().add(ShippingAddressEditChangedEvent{
            page.bloc().state().data.copyWith({.countryId = 566, .countryName = "Nigeria"})});
    };
    // Colour and sending are separate rules, and the fourth case tells them apart: a country id of
    // 24 without a name leaves the button looking unfilled, yet the tap sends. Spaces alone meet
    // neither rule.
    const Case cases[] = {
        {"nothing", [](ShippingAddressEditPage&) {}, false, false},
        {"spaces only",
         [](ShippingAddressEditPage& page) {
             type(page.field(ShippingAddressEditPage::Field::contactName), "   ");
             type(page.field(ShippingAddressEditPage::Field::provinceName), " ");
         },
         false, false},
        {"a country alone", country, true, true},
        {"a country id without its name",
         [](ShippingAddressEditPage& page) {
             page.bloc().add(
                 ShippingAddressEditChangedEvent{page.bloc().state().data.copyWith({.countryId = 24})});
         },
         false, true},
        {"one text",
         [](ShippingAddressEditPage& page) {
             type(page.field(ShippingAddressEditPage::Field::cityName), "Eldoret");
         },
         true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.clearRequests();
        auto* page = openEditor(kAddressTwoBook, std::nullopt, false);
        ASSERT_NE(page, nullptr);
        EXPECT_FALSE(page->saveLooksFilled());
        c.fill(*page);
        pavu_test::drainPostedEvents();  // the page shows each state one turn after the bloc has it
        EXPECT_EQ(page->saveLooksFilled(), c.looksFilled);
        erpClick(page->saveButton());
        if (c.sends) {
            // Being back on the base page also makes sure that the next round's openEditor()
            // cannot pick up this round's page.
            ASSERT_TRUE(spinUntil([&] { return onBasePage(); }));
        } else {
            // a later save with a text shows the tap before it sent nothing
            type(page->field(ShippingAddressEditPage::Field::contactPhone), "0700");
            ASSERT_TRUE(spinUntil([&] { return page->saveLooksFilled(); }));  // a new button
            erpClick(page->saveButton());
            ASSERT_TRUE(spinUntil([&] { return onBasePage(); }));
            EXPECT_EQ(savedBody()["contactPhone"], "0700");
        }
        // Holds for both branches: where the first tap must send nothing, two taps still make one
        // request.
        EXPECT_EQ(requestsTo(kAddressSavePath).size(), 1u);
    }
}

TEST_F(ShippingAddressTest, TheEditorSendsTheFormAsTypedForItsCustomerAndPopsWithTheServersAddress) {
    // The customer is 1 on purpose, while the editor is opened for 30611. The expected body has
    // 30611, so the route's customer wins over the one stored in the address.
    const ShippingAddressEntity saved = addressOf(
        R"({"customerId": 1, "id": 5202, "carrierName": "Rift Valley Haulage", "contactName": "Otieno Stores",
            "contactPhone": "0733444555", "provinceName": "", "cityName": "", "detailAddress": "Kisumu Bay Plot 7",
            "countryId": 404, "countryName": "Kenya", "isDefault": 0})");
    struct Case {
        const char* name;
        std::optional<ShippingAddressEntity> data;
        bool isDefault;
        bool toggle;
        const char* title;
        int64_t resultId;
        AddressJson body;
    };
    // The order of the cases matters: the server numbers new addresses within the test, so the
    // first gets 5301 and the second 5302, while the edited one keeps 5202.
    const Case cases[] = {
        {"a new address marked default by the route", std::nullopt, true, false, "New Shipping Address", 5301,
         AddressJson::parse(R"({"customerId":30611,"carrierName":"","contactName":" Juma ","contactPhone":"",
             "provinceName":"","cityName":"","detailAddress":"","countryId":0,"countryName":"","isDefault":1})")},
        {"a new address marked by the user", std::nullopt, false, true, "New Shipping Address", 5302,
         AddressJson::parse(R"({"customerId":30611,"carrierName":"","contactName":" Juma ","contactPhone":"",
             "provinceName":"","cityName":"","detailAddress":"","countryId":0,"countryName":"","isDefault":1})")},
        {"an edited address, unmarked", saved, false, true, "Edit Shipping Address", 5202,
         AddressJson::parse(R"({"customerId":30611,"id":5202,"carrierName":"Rift Valley Haulage",
             "contactName":" Juma ","contactPhone":"0733444555","provinceName":"","cityName":"",
             "detailAddress":"Kisumu Bay Plot 7","countryId":404,"countryName":"Kenya","isDefault":1})")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.clearRequests();
        heard.clear();
        auto* page = openEditor(kAddressTwoBook, c.data, c.isDefault);
        ASSERT_NE(page, nullptr);
        EXPECT_TRUE(addressTexts(page).contains(c.title));
        EXPECT_EQ(page->defaultRow()->checked(), c.isDefault);
        EXPECT_EQ(page->defaultRow()->accessibleName(), "Mark as Default");
        type(page->field(ShippingAddressEditPage::Field::contactName), " Juma ");
        // One click and two presses make three toggles: off to on, off, and on again. The body
        // therefore has isDefault 1, and a press that did nothing twice would need the other tests
        // to show it.
        if (c.toggle) {
            erpClick(page->defaultRow());
            page->defaultRow()->press();  // the accessible press toggles as a tap does
            page->defaultRow()->press();
        }
        pavu_test::drainPostedEvents();
        EXPECT_EQ(page->defaultRow()->checked(), c.body["isDefault"] == 1);
        erpClick(page->saveButton());
        ASSERT_TRUE(spinUntil([&] { return pushed->has_value(); }));
        // An ordered JSON object compares its keys in sequence, so this also fixes the order of
        // the fields in the body, not just their values.
        EXPECT_EQ(savedBody(), c.body);
        EXPECT_EQ(heard, (std::vector<std::string>{"refresh"}));
        ASSERT_TRUE(pushed->value());
        const auto result = pushed->value()->value<ShippingAddressEntity>();
        EXPECT_EQ(result.id, c.resultId);
        EXPECT_EQ(result.contactName, " Juma ");
        EXPECT_FALSE(core_module::ToastUtils::isLoadingShown());
    }
}

TEST_F(ShippingAddressTest, ANewAddressWhoseAnswerIsLostIsBookedOnceWithItsLastTexts) {
    // The server carries out the save and then drops the connection, so the address exists
    // although the client never hears of it.
    server.addFault({.path = kAddressSavePath, .dropAfterAnswer = true, .times = 1});
    auto* page = openEditor(kAddressTwoBook, std::nullopt, false);
    ASSERT_NE(page, nullptr);
    type(page->field(ShippingAddressEditPage::Field::contactPhone), "0711 000 111");
    erpClick(page->saveButton());
    // Waits for the loading toast to go as well, since the request is recorded before the client
    // has noticed the failure.
    ASSERT_TRUE(spinUntil([&] {
        return requestsTo(kAddressSavePath).size() == 1u && !core_module::ToastUtils::isLoadingShown();
    }));
    EXPECT_FALSE(pushed->has_value());  // the user may save again

    // The changed phone is the point of the test: repeating the first request alone would book the
    // address with the old number.
    type(page->field(ShippingAddressEditPage::Field::contactPhone), "0711 000 222");
    erpClick(page->saveButton());
    ASSERT_TRUE(spinUntil([&] { return pushed->has_value(); }));
    const auto sent = requestsTo(kAddressSavePath);
    ASSERT_EQ(sent.size(), 3u);  // the first again, then the edit of the address it booked
    std::string first, again, edit;
    (void)erp_module::test::takenRequestId(AddressJson::parse(sent[0].body), first);
    (void)erp_module::test::takenRequestId(AddressJson::parse(sent[1].body), again);
    const auto edited = erp_module::test::takenRequestId(AddressJson::parse(sent[2].body), edit);
    EXPECT_TRUE(erp_module::test::isRequestIdText(first));
    // The same request id lets the server recognise the repeat instead of booking a second
    // address. The third request is an edit, so it has an address id and no request id.
    EXPECT_EQ(again, first);
    EXPECT_EQ(edit, "");
    EXPECT_EQ(edited["contactPhone"], "0711 000 222");
    EXPECT_TRUE(edited.contains("id")) << "the address booked by the first save";
}

TEST_F(ShippingAddressTest, ARefusedSaveToastsAndKeepsTheForm) {
    refuse(kAddressSavePath, "Phone number is not valid", 1);
    auto* page = openEditor(kAddressTwoBook, std::nullopt, false);
    ASSERT_NE(page, nullptr);
    // Guards the page, so the test can tell that it survived before it compares and reads the raw
    // pointer.
    const QPointer<ShippingAddressEditPage> kept(page);
    type(page->field(ShippingAddressEditPage::Field::contactPhone), "07");
    erpClick(page->saveButton());
    ASSERT_TRUE(spinUntil([&] { return toasts.lastText == "Phone number is not valid"; }));
    EXPECT_FALSE(core_module::ToastUtils::isLoadingShown());
    ASSERT_TRUE(kept);
    EXPECT_EQ(view->currentPage(), page);
    EXPECT_EQ(page->field(ShippingAddressEditPage::Field::contactPhone)->text(), "07");
    EXPECT_TRUE(heard.empty());
    EXPECT_FALSE(pushed->has_value());
}

TEST_F(ShippingAddressTest, TheCountryComesFromTheCountrySheet) {
    auto* page = openEditor(kAddressTwoBook, std::nullopt, false);
    ASSERT_NE(page, nullptr);
    erpClick(page->countryField());
    PavuSelectorSheetView* countries = nullptr;
    ASSERT_TRUE(
        spinUntil([&] { return (countries = window.findChild<PavuSelectorSheetView*>()) != nullptr; }));
    // The sheet appears before its countries have loaded, so the rows are searched only once
    // loading has ended and there are some.
    ASSERT_TRUE(spinUntil([&] { return !countries->listState().isLoading && !countries->rows().empty(); }));
    QWidget* nigeria = nullptr;
    for (QWidget* row : countries->rows())
        if (row->accessibleName().contains("Nigeria")) nigeria = row;
    ASSERT_NE(nigeria, nullptr);
    erpClick(nigeria);
    ASSERT_TRUE(spinUntil([&] { return page->bloc().state().data.countryId == 566; }));
    EXPECT_EQ(page->bloc().state().data.countryName, "Nigeria");
    // The bloc has the country before the page shows it; waiting for the filled look keeps the tap
    // from landing on a button about to be replaced.
    ASSERT_TRUE(spinUntil([&] { return page->saveLooksFilled(); }));
    erpClick(page->saveButton());
    ASSERT_TRUE(spinUntil([&] { return onBasePage(); }));
    EXPECT_EQ(savedBody()["countryId"], 566);
}

}  // namespace
}  // namespace erp_module::test
