// The carrier editor, its card and the batch create page, opened through the program's router
// over tools/devserver.
#include "erp_module/src/carrier_batch/screen/batch_create_page.h"
#include "erp_module/src/carrier_batch/screen/batch_routes.h"
#include "erp_module/src/carrier_batch/screen/carrier_edit_page.h"
#include "erp_module/src/carrier_batch/screen/carrier_information_panel.h"
#include "erp_module/src/carrier_batch/screen/carrier_routes.h"
#include "erp_module/src/carrier_batch/widget/carrier_selector_bottom_sheet.h"
#include "erp_module/src/route/erp_frame_routes.h"
#include "erp_module/src/router/erp_route_table.h"
#include "erp_module/src/router/erp_router_binding.h"
#include "erp_module/test/erp_served_sheet_fixture.h"

#include "config_module/src/config.h"
#include "config_module/src/symbol_config.h"
#include "core_base/src/base/event_hub.h"
#include "core_module/src/manager/navigator/toast_utils.h"
#include "core_module/src/router/router_view.h"
#include "core_module/src/ui/accessibility/accessible_controls.h"
#include "core_module/src/ui/button/tw_elevated_button.h"
#include "core_module/src/ui/calendar/pavu_calendar_view.h"
#include "core_module/src/ui/common/dialog_route.h"
#include "core_module/src/ui/common/route_host.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/input/pavu_input_field.h"
#include "tests/support/await_task.h"

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>

#include <nlohmann/json.hpp>

namespace erp_module::test {
namespace {

using nlohmann::json;
using pavu_test::spinUntil;

// The path as the server records it, with the "/api" prefix. It serves both to pick out save
// requests and to place faults on them.
constexpr const char* kCarrierSavePath = "/api/base/carrier/save";

// Builds a plain label in place of the delivery page. Its object name is the route's name, which
// is what `onBasePage` compares. The widget has no parent; whoever calls the builder takes it
// over.
QWidget* carrierBatchStandIn(const core_module::PageRouteInfo& route) {
    auto* page = new QLabel(route.routeName());
    page->setObjectName(route.routeName());
    return page;
}

// Reads the state that assistive tools are given, which could differ from what the page's own
// `canSave()` says. A control without an accessible interface counts as not enabled.
bool carrierBatchReadsEnabled(QWidget* control) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
    return accessible && !accessible->state().disabled;
}

// Visibility is judged relative to `root`, so hidden labels are left out even when `root` itself
// is not on screen. The texts come in the order of the child tree, and the card test relies on
// that order.
QStringList carrierBatchTexts(const QWidget* root) {
    QStringList texts;
    for (auto* label : root->findChildren<core_module::TextView*>())
        if (label->isVisibleTo(root)) texts << label->text();
    return texts;
}

// The program's router with the ERP binding over a shown window, tools/devserver and the toasts.
class ErpCarrierBatchPagesTest : public ::testing::Test {
protected:
    // Done once and before the first page is built, because the tests read button states and names
    // through accessibility.
    static void SetUpTestSuite() { core_module::installAccessibleControls(); }

    // The order matters: the server must run before its address is read, the services must be
    // registered before a page can ask for them, and the base route is pushed last, once the view
    // that shows it is in a visible window.
    void SetUp() override {
        data_module::initDataJsonConvert();
        initErpJsonConvert();
        // Stops the setup if the server got no port, since `baseUrl()` below depends on it.
        ASSERT_GT(server.start(), 0);
        // The service gets an empty list of interceptors, so none changes the requests the tests
        // compare.
        core_module::DI::registerSingleton<zq_http_kit::ApiService>(std::make_shared<zq_http_kit::ApiService>(
            server.baseUrl(), std::vector<std::shared_ptr<zq_http_kit::Interceptor>>{}));
        config_module::SymbolConfig symbol;
        // A pattern without a time, so 1 March 2024 shows as "01/03/2024" in the batch page's
        // fields.
        symbol.dateTimeFormat = QStringLiteral("dd/MM/yyyy");
        config_module::Config::setSymbol(symbol);

        window.resize(390, 760);
        // The layout belongs to the window through its parent argument. It has no margins, so the
        // router's view fills the window.
        new QVBoxLayout(&window);
        window.layout()->setContentsMargins(0, 0, 0, 0);
        ErpRoutePages pages;
        pages["DeliveryCreationRoute"] = &carrierBatchStandIn;  // the page the editors open over
        // The router gets the same ERP binding the program uses, with just the delivery page
        // replaced, so the editor and batch routes build their real pages.
        router = std::make_shared<core_module::AppRouter>(
            std::vector<std::shared_ptr<core_module::RouterBindingBase>>{
                std::make_shared<ERPRouterBinding>(std::move(pages))});
        navigator = std::make_shared<core_module::AppNavigator>(router);
        core_module::DI::registerSingleton<core_module::AppNavigator>(navigator);
        // Lets sheets and dialogs opened by the pages find a host; the carrier sheet and the
        // calendar are shown through it.
        core_module::AppNavigator::installRouteHost(navigator);
        view = new core_module::RouterView(router, [](std::exception_ptr) {});
        window.layout()->addWidget(view);
        window.show();
        // The window is made active so that `setFocus()` in `type` can really give a field the
        // focus.
        QApplication::setActiveWindow(&window);
        (void)navigator->push(core_module::PageRouteInfo(QStringLiteral("DeliveryCreationRoute")));
        // Waits for the base page, so each test starts with exactly one route to return to.
        spinUntil([&] { return view->currentPage() != nullptr; });
        // The listener captures `this`, so it must be cancelled before the fixture goes;
        // `TearDown` does that first.
        saved = core_module::EventHub::on<CarrierCreateOrEditEvent>().listen(
            [this](const CarrierCreateOrEditEvent&) { ++savedEvents; });
    }
    void TearDown() override {
        saved.cancel();
        // The loading overlay is shared state outside the fixture, so one left open by a failed
        // test is closed here.
        core_module::ToastUtils::dismissLoading();
        while (router->stack().size() > 1) router->pop();
        // The view goes before the navigator and the service are unregistered, because its pages
        // may still use them.
        delete view;
        // The current toast is held outside the fixture too. Deleting a null pointer does nothing,
        // so no check is needed.
        delete core_module::detail::currentToast();
        // Carries out pending deletions now, while the services the widgets may reach for are
        // still registered.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        core_module::DI::unregister<core_module::AppNavigator>();
        core_module::DI::unregister<zq_http_kit::ApiService>();
        config_module::Config::setSymbol({});
        server.stop();
    }

    // Pushes the route and answers its page once shown, with the task of its result.
    template <class Page>
    Page* open(core_module::PageRouteInfo route) {
        // A new slot for each push, so the result of an earlier page cannot be mistaken for this
        // one's. The coroutine of that earlier page keeps its own pointer to the old slot.
        pushed = std::make_shared<std::optional<std::optional<QVariant>>>();
        auto keeping = keepResult(navigator->push(std::move(route)), pushed);
        (void)keeping;
        // Waits for a page of the requested type, because the push may complete its work later. If
        // another page or none is shown, the result is null, so callers assert on it.
        spinUntil([&] { return qobject_cast<Page*>(view->currentPage()) != nullptr; });
        return qobject_cast<Page*>(view->currentPage());
    }
    // A static function with parameters by value, so the waiting coroutine holds the slot itself
    // and does not depend on the fixture object.
    static QCoro::Task<> keepResult(QCoro::Task<std::optional<QVariant>> task,
                                    std::shared_ptr<std::optional<std::optional<QVariant>>> out) {
        *out = co_await std::move(task);
    }
    // Used to tell that the page on top has closed and the one below is shown again.
    bool onBasePage() const {
        return view->currentPage() && view->currentPage()->objectName() == "DeliveryCreationRoute";
    }

    // Types as the user does: the field's own edit handler hears it.
    static void type(core_module::PavuInputField* field, const QString& text) {
        // Focus and selection come first, so the typed text replaces what the field held instead
        // of being added to it. Empty text needs the Backspace branch, because `keyClicks` with no
        // characters sends no key and would leave the old text selected but present.
        field->textBox()->setFocus();
        field->textBox()->selectAll();
        if (text.isEmpty())
            QTest::keyClick(field->textBox(), Qt::Key_Backspace);
        else
            QTest::keyClicks(field->textBox(), text);
    }
    // Taps until the condition holds: a tap within the guard's 150 ms of the last is ignored.
    static bool tapUntil(QWidget* control, const std::function<bool()>& condition) {
        // The condition is checked before each tap, so once it holds the control is not clicked
        // again; by then it may have been deleted along with its page.
        return spinUntil([&] {
            if (!condition() && control) erpClick(control);
            return condition();
        });
    }
    // Returns copies in the order the server recorded them, so an index tells which attempt a body
    // belongs to.
    std::vector<devserver::RecordedRequest> saves() const {
        std::vector<devserver::RecordedRequest> found;
        for (const auto& request : server.requests())
            if (request.path == kCarrierSavePath) found.push_back(request);
        return found;
    }

    devserver::DevServer server;
    QWidget window;
    std::shared_ptr<core_module::AppRouter> router;
    std::shared_ptr<core_module::AppNavigator> navigator;
    core_module::RouterView* view = nullptr;
    // Two layers of optional: the outer one is empty while the page is open, the inner one is
    // empty when the page closed without a result. Tests therefore check `has_value()` on both.
    std::shared_ptr<std::optional<std::optional<QVariant>>> pushed;
    ErpToastCounter toasts;
    core_module::StreamSubscription saved;
    // Counts announcements of a saved carrier, so a test can tell one from none and from two.
    int savedEvents = 0;
};

TEST_F(ErpCarrierBatchPagesTest, ANewCarrierStartsEmptyAndAnyTypedCharacterOffersSave) {
    using Field = CarrierEditPage::Field;
    // Each field is tried alone on a page of its own, so text in any one of them is shown to be
    // enough.
    for (const Field which :
         {Field::carrierName, Field::driverName, Field::driverPhone, Field::licensePlate}) {
        SCOPED_TRACE(int(which));
        auto* page = open<CarrierEditPage>(carrierEditRoute());
        ASSERT_NE(page, nullptr);
        EXPECT_TRUE(carrierBatchTexts(page).contains(QStringLiteral("New Carrier")));
        // All four fields must be empty, not just the one about to be typed in.
        for (const Field each :
             {Field::carrierName, Field::driverName, Field::driverPhone, Field::licensePlate})
            EXPECT_TRUE(page->field(each)->text().isEmpty());
        EXPECT_FALSE(page->canSave());
        // Checked next to `canSave()` because the button has to show the same state the page
        // computes.
        EXPECT_FALSE(carrierBatchReadsEnabled(page->saveButton()));
        type(page->field(which), QStringLiteral("x"));
        EXPECT_TRUE(page->canSave());
        EXPECT_TRUE(carrierBatchReadsEnabled(page->saveButton()));
        // Taking the character away withdraws the offer again, so the state follows the current
        // text and not whether the field was once edited.
        type(page->field(which), QString());
        EXPECT_FALSE(carrierBatchReadsEnabled(page->saveButton()));
        // Leaves without saving; the check after the loop confirms that none of the four visits
        // sent a save.
        navigator->pop();
        ASSERT_TRUE(spinUntil([&] { return onBasePage(); }));
    }
    EXPECT_TRUE(saves().empty());
}

TEST_F(ErpCarrierBatchPagesTest, SavingSendsEveryKeyAsTypedThenAnnouncesTheCarrierAndCloses) {
    // Without an id the page opens for a new carrier; with one it is opened on an existing
    // carrier. `body` is the expected JSON without the request id.
    struct Case {
        const char* name;
        std::optional<int64_t> id;
        const char* body;
    };
    const Case cases[] = {
        {"a new carrier", std::nullopt,
         R"({"id":null,"carrierId":null,"carrierName":"   ","driverName":"Amina","driverPhone":" +254 711 ",
             "licensePlate":"","companyId":null,"enterpriseId":null})"},
        {"an edited carrier", 501,
         R"({"id":501,"carrierId":null,"carrierName":"   ","driverName":"Amina","driverPhone":" +254 711 ",
             "licensePlate":"","companyId":null,"enterpriseId":null})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both records are reset for each case, so the counts below belong to this save alone.
        server.clearRequests();
        savedEvents = 0;
        std::optional<CarrierEntity> data;
        if (c.id) {
            data = CarrierEntity{};
            data->id = c.id;
            // These ids are set to show what happens to them: the expected body has null for
            // `carrierId`, `companyId` and `enterpriseId`, so an edit sends back `id` alone of the
            // four.
            data->carrierId = 77;
            data->carrierName = "Rift Valley Haulage";
            data->licensePlate = "KDA 123B";
            data->companyId = 3301;
            data->enterpriseId = 12;
        }
        auto* page = open<CarrierEditPage>(carrierEditRoute(data));
        ASSERT_NE(page, nullptr);
        // an edited carrier keeps the same title
        EXPECT_TRUE(carrierBatchTexts(page).contains(QStringLiteral("New Carrier")));
        // An edit starts from the carrier's own texts, which the typing below then replaces.
        if (c.id) {
            EXPECT_EQ(page->field(CarrierEditPage::Field::carrierName)->text(), "Rift Valley Haulage");
        }
        // Blanks are sent as they are typed: the name goes out as three spaces and the phone keeps
        // its outer spaces.
        type(page->field(CarrierEditPage::Field::carrierName), QStringLiteral("   "));
        type(page->field(CarrierEditPage::Field::driverName), QStringLiteral("Amina"));
        type(page->field(CarrierEditPage::Field::driverPhone), QStringLiteral(" +254 711 "));
        // For the edited carrier this clears "KDA 123B"; for the new one the field is already
        // empty. Both must send an empty string, not null.
        type(page->field(CarrierEditPage::Field::licensePlate), QString());
        erpClick(page->saveButton());
        ASSERT_TRUE(spinUntil([&] { return onBasePage(); }));
        const auto sent = saves();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].method, "POST");
        // the keys in this order; a new carrier's request id after them
        std::string requestId;
        // `takenRequestId` hands back the body without the request id and puts that id into
        // `requestId`. Ordered JSON compares objects in sequence, so a changed order of keys fails
        // here, unlike with plain `json`.
        EXPECT_EQ(takenRequestId(nlohmann::ordered_json::parse(sent[0].body), requestId),
                  nlohmann::ordered_json::parse(c.body));
        // A request id is expected for the new carrier and not for the edited one.
        EXPECT_EQ(isRequestIdText(requestId), !c.id.has_value());
        // Waited for on its own, since the page may be gone before the event has been delivered.
        ASSERT_TRUE(spinUntil([&] { return savedEvents == 1; }));
        EXPECT_EQ(toasts.lastText, QStringLiteral("Operation successful"));
        EXPECT_FALSE(core_module::ToastUtils::isLoadingShown());
        ASSERT_TRUE(pushed->has_value());
        EXPECT_FALSE(pushed->value().has_value());  // the page closes without a result
    }
}

// A new carrier whose answer was lost is sent again with the same request id, so it is booked
// once; changed meanwhile, the server's answer names the carrier booked, and the change goes as an
// edit of it: one carrier, with what the user last saved.
TEST_F(ErpCarrierBatchPagesTest, ACarrierChangedAfterALostAnswerIsKeptOnceWithTheChange) {
    auto api = core_module::DI::get<zq_http_kit::ApiService>();
    // Asks the server directly for its carriers, so the test sees what is stored and not what a
    // page shows. A failed request gives an empty list.
    const auto carriers = [&] {
        const auto list = pavu_test::await(data_module::apiPost<nlohmann::ordered_json>(
            *api, "/base/carrier/getCarrierList", nlohmann::ordered_json{{"query", ""}, {"id", nullptr}}));
        return list.isRight() && list.right() ? *list.right() : nlohmann::ordered_json::array();
    };
    // Counts exact names, so "Coastline" does not also count "Coastline Haulage". Each call
    // fetches the list anew.
    const auto named = [&](const std::string& name) {
        std::size_t count = 0;
        for (const auto& carrier : carriers()) count += carrier.value("carrierName", "") == name;
        return count;
    };
    // The server handles the save and then drops its answer, so the carrier is stored although the
    // page sees a failure. It applies to one request.
    server.addFault({.path = kCarrierSavePath, .dropAfterAnswer = true, .times = 1});
    auto* page = open<CarrierEditPage>(carrierEditRoute());
    ASSERT_NE(page, nullptr);
    type(page->field(CarrierEditPage::Field::carrierName), QStringLiteral("Coastline"));
    erpClick(page->saveButton());
    // The request is recorded before the page has learnt of the loss, so the test also waits for
    // the loading overlay to go.
    ASSERT_TRUE(
        spinUntil([&] { return saves().size() == 1u && !core_module::ToastUtils::isLoadingShown(); }));
    EXPECT_EQ(view->currentPage(), page);  // the user may save again
    ASSERT_EQ(named("Coastline"), 1u);     // booked, its answer lost

    // cleared and typed again: a new button, whose tap guard has not seen the first tap
    type(page->field(CarrierEditPage::Field::carrierName), QString());
    type(page->field(CarrierEditPage::Field::carrierName), QStringLiteral("Coastline Haulage"));
    erpClick(page->saveButton());
    ASSERT_TRUE(spinUntil([&] { return onBasePage(); }));
    ASSERT_TRUE(spinUntil([&] { return savedEvents == 1; }));
    EXPECT_EQ(toasts.lastText, QStringLiteral("Operation successful"));
    const auto sent = saves();
    ASSERT_EQ(sent.size(), 3u);  // the first again, as it went, then the change as an edit of it
    std::string first, again, edit;
    const auto firstBody = takenRequestId(nlohmann::ordered_json::parse(sent[0].body), first);
    // The repeated request must have the first body, with the old name "Coastline", and not the
    // text typed since.
    EXPECT_EQ(takenRequestId(nlohmann::ordered_json::parse(sent[1].body), again), firstBody);
    const auto editBody = takenRequestId(nlohmann::ordered_json::parse(sent[2].body), edit);
    EXPECT_TRUE(isRequestIdText(first));
    // The equal id is what lets the server recognise the repeat as the same save.
    EXPECT_EQ(again, first);
    EXPECT_TRUE(edit.empty()) << "an edit names its carrier by id";
    EXPECT_TRUE(editBody["id"].is_number_integer()) << editBody.dump();
    EXPECT_EQ(editBody["carrierName"], "Coastline Haulage");
    // The old name must be gone and the new one present once. A second "Coastline" here would mean
    // that the change was stored as another carrier.
    EXPECT_EQ(named("Coastline"), 0u);
    EXPECT_EQ(named("Coastline Haulage"), 1u) << "one carrier";
}

TEST_F(ErpCarrierBatchPagesTest, AFailedSaveToastsItsMessageAndKeepsThePageWithItsTexts) {
    // The refusal applies to one request, so the second save below gets the server's normal
    // answer.
    server.addFault({.path = kCarrierSavePath,
                     .body = R"({"code":"500300","message":"Carrier name already used","info":null})",
                     .times = 1});
    auto* page = open<CarrierEditPage>(carrierEditRoute());
    ASSERT_NE(page, nullptr);
    // Watches the page's lifetime, because comparing raw pointers alone could not show that the
    // page had been deleted.
    const QPointer<CarrierEditPage> kept(page);
    type(page->field(CarrierEditPage::Field::carrierName), QStringLiteral("Coastline"));
    erpClick(page->saveButton());
    ASSERT_TRUE(spinUntil([&] { return toasts.lastText == QStringLiteral("Carrier name already used"); }));
    EXPECT_FALSE(core_module::ToastUtils::isLoadingShown());
    ASSERT_TRUE(kept);
    EXPECT_EQ(view->currentPage(), page);
    EXPECT_EQ(page->field(CarrierEditPage::Field::carrierName)->text(), "Coastline");
    // A refused save must not announce a carrier, or open lists would reload for nothing.
    EXPECT_EQ(savedEvents, 0);

    // saved again, it goes through; the field cleared and typed again gives a new button, whose tap
    // guard has not seen the first tap
    type(page->field(CarrierEditPage::Field::carrierName), QString());
    type(page->field(CarrierEditPage::Field::carrierName), QStringLiteral("Coastline"));
    erpClick(page->saveButton());
    ASSERT_TRUE(spinUntil([&] { return onBasePage(); }));
    // The refused attempt is recorded too, so the total is two.
    EXPECT_EQ(saves().size(), 2u);
    ASSERT_TRUE(spinUntil([&] { return savedEvents == 1; }));
}

TEST_F(ErpCarrierBatchPagesTest, TheCarrierSheetOpensTheEditorThroughItsRouteAndReloadsAfterTheSave) {
    // Empty while the sheet is open; once filled, the inner value is empty if no carrier was
    // chosen.
    auto sheetResult = std::make_shared<std::optional<std::optional<CarrierEntity>>>();
    // The lambda captures nothing and takes `out` as a parameter, because parameters are kept in
    // the coroutine's frame while captures live in the lambda object.
    auto showing = [](std::shared_ptr<std::optional<std::optional<CarrierEntity>>> out) -> QCoro::Task<> {
        *out = co_await CarrierSelectorBottomSheet::show();
    };
    auto task = showing(sheetResult);
    QPointer<CarrierSelectorBottomSheet> sheet;
    ASSERT_TRUE(
        spinUntil([&] { return (sheet = window.findChild<CarrierSelectorBottomSheet*>()) != nullptr; }));
    // The first list must have been answered before the editor is opened, so the second request
    // counted below is the reload.
    ASSERT_TRUE(spinUntil([&] { return !sheet->isLoading(); }));
    sheet->add();
    ASSERT_TRUE(spinUntil([&] { return qobject_cast<CarrierEditPage*>(view->currentPage()) != nullptr; }));
    auto* page = qobject_cast<CarrierEditPage*>(view->currentPage());
    // One field is enough to make the save button work.
    type(page->field(CarrierEditPage::Field::driverPhone), QStringLiteral("0700"));
    erpClick(page->saveButton());
    ASSERT_TRUE(spinUntil([&] {
        int lists = 0;
        for (const auto& request : server.requests())
            lists += request.path == "/api/base/carrier/getCarrierList";
        // The first list is the sheet's opening load, the second follows the save. No event is
        // fired by the test, so this covers the whole path from the page's save to the sheet.
        return lists == 2;
    }));
    // Saving in the editor does not choose the carrier: the sheet is still waiting for an answer.
    EXPECT_FALSE(sheetResult->has_value());
    ASSERT_TRUE(sheet);
    // Closes the sheet through its host, which lets the waiting coroutine finish before the
    // fixture is torn down.
    core_module::RouteHost::pop(sheet);
    ASSERT_TRUE(spinUntil([&] { return sheetResult->has_value(); }));
}

// The panel is shown on its own, without the router, for a carrier that is absent, blank, partly
// filled or complete.
TEST_F(ErpCarrierBatchPagesTest, TheCarrierCardShowsTheButtonUntilAnyTextIsThere) {
    struct Case {
        const char* name;
        std::optional<CarrierEntity> carrier;
        bool details;
        QStringList texts;  // of the details
    };
    // An id alone does not count as details, and neither do empty strings, so this carrier still
    // gets the button.
    CarrierEntity blank;
    blank.id = 9;
    blank.carrierName = "";
    blank.driverName = "";
    // One text is enough to show the card; the other three then read "--".
    CarrierEntity phoneOnly;
    phoneOnly.driverPhone = "+254700";
    CarrierEntity full;
    full.carrierName = "Rift Valley Haulage";
    full.driverName = "Otieno";
    full.driverPhone = "0711";
    full.licensePlate = "KDA 1";
    const Case cases[] = {
        {"no carrier", std::nullopt, false, {}},
        {"empty texts with an id", blank, false, {}},
        {"the phone alone",
         phoneOnly,
         true,
         {"--", "Driver:  ", "--", "Phone:  ", "+254700", "License Plate:  ", "--"}},
        {"every text",
         full,
         true,
         {"Rift Valley Haulage", "Driver:  ", "Otieno", "Phone:  ", "0711", "License Plate:  ", "KDA 1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both counters are declared before the panel, whose callbacks refer to them, so they
        // outlive it.
        int taps = 0;
        int deletes = 0;
        CarrierInformationPanel panel(
            {.carrier = c.carrier, .onTap = [&] { ++taps; }, .onDelete = [&] { ++deletes; }});
        panel.resize(360, 200);
        panel.show();
        EXPECT_EQ(CarrierInformationPanel::hasDetails(c.carrier), c.details);
        const QStringList texts = carrierBatchTexts(&panel);
        ASSERT_FALSE(texts.isEmpty());
        // The heading comes first in either form, which is why the comparison of the details
        // starts at index 1.
        EXPECT_EQ(texts.front(), QStringLiteral("Carrier Information"));
        if (!c.details) {
            ASSERT_NE(panel.newCarrierButton(), nullptr);
            // The two forms exclude each other: the accessor of the form not in use gives null.
            EXPECT_EQ(panel.detailsCard(), nullptr);
            EXPECT_EQ(panel.newCarrierButton()->accessibleName(), QStringLiteral("New Carrier"));
            EXPECT_EQ(panel.newCarrierButton()->height(), 48);
            erpClick(panel.newCarrierButton());
            EXPECT_EQ(taps, 1);
            continue;
        }
        EXPECT_EQ(panel.newCarrierButton(), nullptr);
        ASSERT_NE(panel.detailsCard(), nullptr);
        EXPECT_EQ(texts.mid(1), c.texts);
        erpClick(panel.detailsCard());
        erpClick(panel.deleteButton());
        // Two clicks were made but one tap is counted, so the delete button must not pass its
        // click on to the card under it.
        EXPECT_EQ(taps, 1);
        EXPECT_EQ(deletes, 1);
    }
}

TEST_F(ErpCarrierBatchPagesTest, BothRoutesBuildTheirPagesWithAndWithoutArguments) {
    // The text form of the arguments is compared in full, so a renamed or reordered field shows up
    // here. Absent values must read as null.
    EXPECT_EQ(carrierEditRoute().args()->toString(), "CarrierEditRouteArgs{data: null, key: null}");
    CarrierEntity carrier;
    carrier.id = 501;
    carrier.carrierName = "Coastline";
    EXPECT_EQ(carrierEditRoute(carrier).args()->toString(),
              "CarrierEditRouteArgs{data: {\"id\":501,\"carrierId\":null,\"carrierName\":\"Coastline\","
              "\"driverName\":null,\"driverPhone\":null,\"licensePlate\":null,\"companyId\":null,"
              "\"enterpriseId\":null}, key: null}");
    EXPECT_EQ(batchCreateRoute().args()->toString(), "BatchCreateRouteArgs{expirationDate: null, key: null}");
    EXPECT_EQ(batchCreateRoute(30).args()->toString(), "BatchCreateRouteArgs{expirationDate: 30, key: null}");

    const auto* carrierRow = router->declarationOf(QString::fromLatin1(kCarrierEditRouteName));
    const auto* batchRow = router->declarationOf(QString::fromLatin1(kBatchCreateRouteName));
    ASSERT_NE(carrierRow, nullptr);
    ASSERT_NE(batchRow, nullptr);
    {
        // The builder is also called with no arguments at all, which must give the page for a new
        // carrier. The widget has no parent here, so the test owns it.
        std::unique_ptr<QWidget> bare(carrierRow->builder(core_module::PageRouteInfo(kCarrierEditRouteName)));
        auto* page = qobject_cast<CarrierEditPage*>(bare.get());
        ASSERT_NE(page, nullptr);
        EXPECT_FALSE(page->carrierToSave().id.has_value());
        std::unique_ptr<QWidget> edited(carrierRow->builder(carrierEditRoute(carrier)));
        auto* editing = qobject_cast<CarrierEditPage*>(edited.get());
        ASSERT_NE(editing, nullptr);
        // The id reaches the entity that would be saved, and not just the text fields.
        EXPECT_EQ(editing->carrierToSave().id, 501);
        EXPECT_EQ(editing->field(CarrierEditPage::Field::carrierName)->text(), "Coastline");
    }
    {
        std::unique_ptr<QWidget> bare(batchRow->builder(core_module::PageRouteInfo(kBatchCreateRouteName)));
        auto* page = qobject_cast<BatchCreatePage*>(bare.get());
        ASSERT_NE(page, nullptr);
        // Whether the date fields exist is decided by the shelf life: without one there are none,
        // with 30 they are built.
        EXPECT_EQ(page->productionDateField(), nullptr);
        std::unique_ptr<QWidget> shelf(batchRow->builder(batchCreateRoute(30)));
        auto* dated = qobject_cast<BatchCreatePage*>(shelf.get());
        ASSERT_NE(dated, nullptr);
        EXPECT_NE(dated->productionDateField(), nullptr);
    }
}

// The production day counts as the first day, so a shelf life of 30 from 1 March ends on 30 March,
// 29 days later. A shelf life of zero or none gives no due date.
TEST(BatchDueDateTest, ProductionDayPlusTheShelfLifeLessOneInCalendarDays) {
    struct Case {
        QDate produced;
        std::optional<int64_t> shelfLife;
        std::optional<QDate> due;
    };
    const Case cases[] = {
        {QDate(2024, 3, 1), 30, QDate(2024, 3, 30)},
        {QDate(2024, 1, 31), 2, QDate(2024, 2, 1)},   // a month end
        {QDate(2024, 4, 30), 2, QDate(2024, 5, 1)},   // a 30-day month end
        {QDate(2024, 2, 28), 2, QDate(2024, 2, 29)},  // a leap February
        {QDate(2023, 2, 28), 2, QDate(2023, 3, 1)},   // and a common one
        {QDate(2024, 12, 31), 2, QDate(2025, 1, 1)},  // a year end
        {QDate(2024, 3, 30), 3, QDate(2024, 4, 1)},   // over the European clock change
        {QDate(2024, 7, 4), 1, QDate(2024, 7, 4)},    // one day: the production day itself
        {QDate(2024, 7, 4), 366, QDate(2025, 7, 4)},
        {QDate(2024, 7, 4), 0, std::nullopt},
        {QDate(2024, 7, 4), std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.produced.toString(Qt::ISODate).toStdString() + " + " +
                     (c.shelfLife ? std::to_string(*c.shelfLife) : std::string("none")));
        // `dueDate` is a static function on plain dates, so this test needs no window, server or
        // configuration.
        EXPECT_EQ(BatchEntity::dueDate(c.produced, c.shelfLife), c.due);
    }
}

TEST_F(ErpCarrierBatchPagesTest, WithoutAShelfLifeOnlyTheNumberIsAskedAndNoDatesReturn) {
    auto* page = open<BatchCreatePage>(batchCreateRoute());
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(carrierBatchTexts(page).contains(QStringLiteral("New Batch")));
    EXPECT_EQ(page->productionDateField(), nullptr);
    EXPECT_EQ(page->dueDateField(), nullptr);
    // Saving with no number is answered with a toast and leaves the page open. The button
    // therefore reacts to a tap even when the input is incomplete.
    erpClick(page->saveButton());
    EXPECT_EQ(toasts.lastText, QStringLiteral("Please enter batch number"));
    EXPECT_EQ(view->currentPage(), page);

    type(page->batchNumberField(), QStringLiteral("  "));  // blanks are a number
    // The tap just before may still hold the guard, so the tap is repeated until the page has
    // returned its result.
    ASSERT_TRUE(tapUntil(page->saveButton(), [&] { return pushed->has_value(); }));
    ASSERT_TRUE(pushed->value().has_value());
    // The page returns the batch inside a QVariant, the form in which the sheet also expects it.
    const auto batch = pushed->value()->value<BatchEntity>();
    EXPECT_EQ(batch.number, "  ");
    EXPECT_TRUE(batch.createByUser);
    // With no shelf life, neither the stored dates nor their shown texts are filled in, so a
    // caller can tell that none were asked for.
    EXPECT_FALSE(batch.productionDate || batch.productionDateStr || batch.maturityTime ||
                 batch.maturityTimeStr);
    EXPECT_FALSE(batch.expirationDate.has_value());
    EXPECT_FALSE(batch.nums.has_value());
}

TEST_F(ErpCarrierBatchPagesTest, WithAShelfLifeTheCalendarGivesTheProductionDayAndTheDueDateFollows) {
    auto* page = open<BatchCreatePage>(batchCreateRoute(30));
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->productionDateField(), nullptr);
    ASSERT_NE(page->dueDateField(), nullptr);
    // The due date has nothing to start from until a production day is chosen.
    EXPECT_TRUE(page->dueDateField()->text().isEmpty());

    // the checks in their order: the number first, even with no date either
    erpClick(page->saveButton());
    EXPECT_EQ(toasts.lastText, QStringLiteral("Please enter batch number"));
    type(page->batchNumberField(), QStringLiteral("LOT-9"));
    // With a number in place, the next check reports the missing date. The tap is repeated because
    // the first one was made a moment ago.
    EXPECT_TRUE(tapUntil(page->saveButton(),
                         [&] { return toasts.lastText == QStringLiteral("Please select product date"); }));
    EXPECT_EQ(view->currentPage(), page);

    // a dismissed calendar changes nothing
    erpClick(page->productionDateButton());
    QPointer<core_module::PavuCalendarView> calendar;
    ASSERT_TRUE(spinUntil(
        [&] { return (calendar = window.findChild<core_module::PavuCalendarView*>()) != nullptr; }));
    // Counted from today's year, so the test does not depend on when it runs. The last day that
    // can be picked is 1 January a hundred years on; 2 January is already outside.
    const int nextCentury = QDate::currentDate().year() + 100;
    EXPECT_TRUE(calendar->picker().isPickable(QDate(nextCentury, 1, 1)));
    EXPECT_FALSE(calendar->picker().isPickable(QDate(nextCentury, 1, 2)));
    // Closes the dialog without a day, as a user does who dismisses it.
    window.findChild<core_module::DialogRoute*>()->pop();
    // Waits until the old calendar is deleted, because the next search in the window would
    // otherwise find it.
    ASSERT_TRUE(spinUntil([&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return !calendar;
    }));
    EXPECT_FALSE(page->productionDate().has_value());

    // a picked day shows in the company's pattern, the due date with it
    QTest::mouseClick(page->productionDateField()->textBox(), Qt::LeftButton);
    ASSERT_TRUE(spinUntil(
        [&] { return (calendar = window.findChild<core_module::PavuCalendarView*>()) != nullptr; }));
    // Hands the day to the calendar directly, so the test need not page through months to find its
    // cell.
    calendar->onDaySelected(QDate(2024, 3, 1));
    ASSERT_TRUE(spinUntil([&] { return page->productionDate() == QDate(2024, 3, 1); }));
    // 1 March plus 29 days is 30 March, both in the pattern set in `SetUp`.
    EXPECT_EQ(page->productionDateField()->text(), "01/03/2024");
    EXPECT_EQ(page->dueDateField()->text(), "30/03/2024");

    // the calendar opens on the day chosen
    ASSERT_TRUE(spinUntil([&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return !window.findChild<core_module::PavuCalendarView*>();
    }));
    ASSERT_TRUE(tapUntil(page->productionDateButton(), [&] {
        return (calendar = window.findChild<core_module::PavuCalendarView*>()) != nullptr;
    }));
    // Opened again, the calendar starts at the stored day and not at today.
    EXPECT_EQ(calendar->focusedDay(), QDate(2024, 3, 1));
    calendar->onDaySelected(QDate(2024, 2, 28));
    ASSERT_TRUE(spinUntil([&] { return page->productionDate() == QDate(2024, 2, 28); }));
    // From 28 February 2024, 29 February is the first day added and 28 March the twenty-ninth.
    EXPECT_EQ(page->dueDateField()->text(), "28/03/2024");  // 29 days into a leap March

    ASSERT_TRUE(tapUntil(page->saveButton(), [&] { return pushed->has_value(); }));
    ASSERT_TRUE(pushed->value().has_value());
    const auto batch = pushed->value()->value<BatchEntity>();
    EXPECT_EQ(batch.number, "LOT-9");
    // The stored date has a fixed form with the time at midnight, while its `Str` companion holds
    // the text as shown in the company's pattern. The due date comes back in the same two forms.
    EXPECT_EQ(batch.productionDate, "2024-02-28 00:00:00");
    EXPECT_EQ(batch.productionDateStr, "28/02/2024");
    EXPECT_EQ(batch.maturityTime, "2024-03-28 00:00:00");
    EXPECT_EQ(batch.maturityTimeStr, "28/03/2024");
    // The shelf life the page was opened with goes back with the batch.
    EXPECT_EQ(batch.expirationDate, 30);
    EXPECT_TRUE(batch.createByUser);
}

TEST_F(ErpCarrierBatchPagesTest, LeavingTheBatchPageReturnsNothing) {
    auto* page = open<BatchCreatePage>(batchCreateRoute(1));
    ASSERT_NE(page, nullptr);
    type(page->batchNumberField(), QStringLiteral("LOT-1"));
    // Sets the day without the calendar; the due date must follow all the same.
    page->setProductionDate(QDate(2024, 7, 4));
    EXPECT_EQ(page->dueDateField()->text(), "04/07/2024");  // one day: the production day
    navigator->pop();
    ASSERT_TRUE(spinUntil([&] { return pushed->has_value(); }));
    // The outer value is there because the page closed, the inner one is empty because nothing was
    // saved, even though the number and the date were filled in.
    EXPECT_FALSE(pushed->value().has_value());
}

}  // namespace
}  // namespace erp_module::test
