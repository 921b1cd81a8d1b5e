/*
 * Tests the invoice detail from its plain rules up to the whole page: which actions are offered,
 * when a reversal is refused, what the page shows and opens, and how the details tab and the eTIMS
 * box render given data. A page test opens InvoiceDetailPage in the fixture's window and waits
 * until the bloc is idle and the page has drawn its state. It then acts through a button, a menu
 * item or run(), and reads the result from the requests, the top route, the dialogs or the toast.
 * The view and box tests need no page and build their widgets straight from JSON or a record.
 */
#include "config_module/src/config.h"
#include "core_base/src/helper/money_formatter.h"
#include "core_module/src/design/r.h"
#include "core_module/src/manager/navigator/toast_utils.h"
#include "core_module/src/ui/app_bar/pavu_app_bar.h"
#include "core_module/src/ui/button/touch_target.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/popup/custom_popup.h"
#include "core_module/src/ui/widget/etims_detail_mobile_box.h"
#include "core_module/src/ui/widget/etims_status_chip.h"
#include "erp_module/src/customer/screen/customer_routes.h"
#include "erp_module/src/invoice/bloc/invoice_detail_bloc.h"
#include "erp_module/src/invoice/bloc/invoice_detail_refresh_event.h"
#include "erp_module/src/invoice/screen/invoice_detail_page.h"
#include "erp_module/src/invoice/screen/invoice_detail_view.h"
#include "erp_module/src/invoice/screen/invoice_edit_route.h"
#include "erp_module/src/json/erp_module_json_convert.h"
#include "erp_module/src/receipt/receive_payment_edit_route.h"
#include "erp_module/src/route/erp_frame_routes.h"
#include "erp_module/src/sales_document/recover_from_document_not_found.h"
#include "erp_module/src/sales_document/widget/relation_list_view.h"
#include "erp_module/src/sales_document/widget/sale_order_invalid_tip_dialog.h"
#include "erp_module/test/erp_invoice_detail_fixture.h"
#include "erp_module/test/recording_pdf_prints.h"
#include "tests/support/test_paths.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QPlainTextEdit>
#include <QTabBar>

#include <set>

namespace erp_module::test {
namespace {

using Json = nlohmann::ordered_json;
using InvoiceAction = InvoiceDetailAction;
using core_module::EtimsDetailMobileBox;

// Gives the value of the first row with this label. "(none)" stands for a row that isn't there,
// which differs from a row that shows "--" for a missing value. The empty label is a real one: it
// finds the line with the amount in local currency.
QString invoiceRowValue(const std::vector<std::pair<QString, QString>>& rows, const QString& label) {
    for (const auto& [l, v] : rows)
        if (l == label) return v;
    return QStringLiteral("(none)");
}

// The callback owns its copy of the codes, so changing the caller's set later has no effect on it.
InvoiceDetailPermission invoicePageRights(std::set<QString> codes) {
    return [codes = std::move(codes)](const QString& code) { return codes.contains(code); };
}

// Sharing and pushing to eTIMS hang on none of these codes: both are still offered to a user with
// an empty set.
const std::set<QString> kInvoicePageAllRights = {"sellInv_edit", "sellInv_examine", "sellInv_reverse",
                                                 "sellInv_void", "sellInv_destroy", "sellInv_print",
                                                 "imy_add"};

// Compares whole offers, so an action too many, one missing or a different order fails. Five
// statuses, four eTIMS states and the switch on or off make 40 cases, and each is asked with all
// rights and with none.
TEST(InvoiceDetailActions, TheOfferFollowsTheStatusTheEtimsStateAndTheRights) {
    const auto all = invoicePageRights(kInvoicePageAllRights);
    const auto none = invoicePageRights({});
    struct Case {
        std::optional<int64_t> status;
        std::optional<int64_t> etims;
        bool showEtims;
        InvoiceDetailOffer withAll;
        InvoiceDetailOffer withNone;
    };
    // A default offer has no edit, no menu and an empty bar.
    const InvoiceDetailOffer nothing;
    const InvoiceDetailOffer shareOnly{.menuShown = true, .menu = {InvoiceAction::share}};
    const std::vector<InvoiceAction> approvedMenu = {InvoiceAction::share, InvoiceAction::print,
                                                     InvoiceAction::revokeApproval,
                                                     InvoiceAction::voidInvoice};
    const std::vector<InvoiceAction> pushAndPay = {InvoiceAction::pushEtims, InvoiceAction::receivePayment};
    const std::vector<InvoiceAction> payOnly = {InvoiceAction::receivePayment};
    std::vector<Case> cases;
    for (const int64_t etims : {1, 2, 3, 4})
        for (const bool on : {true, false}) {
            // With the switch on, eTIMS states 1 and 3 can be pushed. An approved invoice in state
            // 3 thus offers the push and the payment, while in state 2 the payment stands alone.
            const bool pushable = on && (etims == 1 || etims == 3);
            // Status 5 is the one that can be edited and approved. Without rights the menu shrinks
            // to Share and the bar is empty.
            cases.push_back({5,
                             etims,
                             on,
                             {.edit = true,
                              .menuShown = true,
                              .menu = {InvoiceAction::share, InvoiceAction::print, InvoiceAction::voidInvoice,
                                       InvoiceAction::destroy},
                              .bar = {InvoiceAction::approve}},
                             shareOnly});
            // Status 10 can't be deleted, only revoked or voided. The push stays in the bar
            // without any rights, while receiving a payment needs one.
            cases.push_back(
                {10,
                 etims,
                 on,
                 {.menuShown = true, .menu = approvedMenu, .bar = pushable ? pushAndPay : payOnly},
                 {.menuShown = true,
                  .menu = {InvoiceAction::share},
                  .bar = pushable ? std::vector<InvoiceAction>{InvoiceAction::pushEtims}
                                  : std::vector<InvoiceAction>{}}});
            // Status 25 keeps Share, Print and Delete, and has nothing in the bar whatever the
            // eTIMS state.
            cases.push_back({25,
                             etims,
                             on,
                             {.menuShown = true,
                              .menu = {InvoiceAction::share, InvoiceAction::print, InvoiceAction::destroy}},
                             shareOnly});
            // Status 20 and a missing status offer nothing, not even Share and not even with all
            // rights.
            cases.push_back({20, etims, on, nothing, nothing});
            cases.push_back({std::nullopt, etims, on, nothing, nothing});
        }
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "status " << c.status.value_or(-1) << " eTIMS " << *c.etims << " on " << c.showEtims);
        EXPECT_EQ(invoiceDetailOffer(c.status, c.etims, c.showEtims, all), c.withAll);
        EXPECT_EQ(invoiceDetailOffer(c.status, c.etims, c.showEtims, none), c.withNone);
    }
    // An invoice without an eTIMS state isn't pushable, although the switch is on.
    EXPECT_EQ(invoiceDetailOffer(10, std::nullopt, true, all).bar, payOnly);
}

TEST(InvoiceDetailActions, OnlyAnInvoiceWithTheTaxAuthorityCannotBeReversed) {
    // This test has no fixture to load the texts, and the titles compared below are translated
    // ones.
    pavu_test::await(core_module::S::load(core_module::intl::Locale("en")));
    // A null title means that the reversal may go ahead. States 2 and 4 refuse it, each with its
    // own title; a missing state doesn't.
    const std::pair<std::optional<int64_t>, const char*> cases[] = {
        {1, nullptr},
        {2, "Invoice Already Submitted to KRA, Cannot Reverse Current Invoice Status"},
        {3, nullptr},
        {4, "Invoice Being Submitted, Cannot Reverse Current Invoice Status"},
        {std::nullopt, nullptr},
    };
    for (const auto& [status, title] : cases) {
        SCOPED_TRACE(status.value_or(-1));
        const auto tip = invoiceReversalTip(status);
        ASSERT_EQ(tip.has_value(), title != nullptr);
        // The assertion above has matched the tip with the table, so an empty one here is an
        // expected case and must not be read.
        if (!tip) continue;
        EXPECT_EQ(tip->title, title);
        EXPECT_EQ(tip->points.size(), 2);
    }
    EXPECT_EQ(invoiceReversalTip(4)->points.at(0),
              "If Successful (COMPLETED): Must use Credit Note for reversal");
    EXPECT_EQ(invoiceReversalTip(2)->points.at(1),
              "Partial Return: Create a Partial Credit Note for returns");
}

// Adds a real page to the fixture's window. The page is a child of that window, but the fixture
// deletes it itself so that it goes at a known moment.
class InvoiceDetailPageTest : public InvoiceDetailTest {
protected:
    void SetUp() override {
        InvoiceDetailTest::SetUp();
        window.resize(480, 1400);
    }
    // The page goes before the base TearDown, which takes away the company source and the currency
    // settings that the page reads.
    void TearDown() override {
        delete page;
        page = nullptr;
        InvoiceDetailTest::TearDown();
    }
    // Replaces an earlier page, so a test may open several invoices in turn. It returns with the
    // page drawn and the requests and list refreshes reset, so what a test counts afterwards comes
    // from its own actions.
    void openPage(int64_t id, std::set<QString> rights = kInvoicePageAllRights) {
        delete page;
        page = new InvoiceDetailPage(
            id,
            {.pdf = {.printService = printer,
                     .generator = {.logoTimeout = std::chrono::milliseconds(400),
                                   .fontAssetPath = QString::fromStdString(pavu_test::shippedFont().string()),
                                   .downloadedFont = [] { return std::optional<QByteArray>(); }},
                     .showMessage = [this](const QString& m) { messages.push_back(m); }},
             .permission = invoicePageRights(std::move(rights))},
            &window);
        page->resize(window.size());
        page->show();
        // An idle bloc isn't enough: the widgets follow the state a little later. showsState()
        // makes sure that the page was built from the state the bloc holds now.
        ASSERT_TRUE(pavu_test::spinUntil([&] {
            return *page->bloc()->runningHandlers() == 0 && page->showsState(page->bloc()->state());
        }));
        ASSERT_FALSE(page->bloc()->state().loading);
        server.clearRequests();
        listRefreshed = 0;
    }
    // A missing button fails here with a message instead of being clicked through a null pointer.
    static void press(QWidget* control) {
        ASSERT_NE(control, nullptr);
        erpClick(control);
    }
    // The menu's item texts as shown, after opening it.
    QStringList openMenu() {
        // The list stays empty when the page has no menu or the panel never opens, so the caller's
        // comparison fails instead of the helper crashing.
        QStringList items;
        if (!page->menu()) return items;
        page->menu()->press();
        if (!pavu_test::spinUntil([&] { return page->menu()->state()->panel() != nullptr; })) return items;
        for (auto* text :
             page->menu()->state()->panel()->findChildren<core_module::TextView*>("salesDetailMenuText")) {
            items << text->text();
            // Holds in both directions: Delete must be red, and no other item may be.
            EXPECT_EQ(text->style().color == core_module::R::color().deleteRed, text->text() == "Delete");
        }
        return items;
    }
    // The menu must be open already, as the panel is used without a check. Call openMenu() first.
    void tapMenuItem(const QString& name) {
        QWidget* found = nullptr;
        for (auto* item : page->menu()->state()->panel()->findChildren<zu_devora_zar::SingleGestureDetector*>(
                 "salesDetailMenuItem"))
            if (item->accessibleName() == name) found = item;
        ASSERT_NE(found, nullptr) << name.toStdString();
        // The cast can't miss, because the search above collected nothing but widgets of this
        // type.
        static_cast<zu_devora_zar::SingleGestureDetector*>(found)->tap();
    }
    static QString valueOf(const std::vector<std::pair<QString, QString>>& rows, const QString& label) {
        return invoiceRowValue(rows, label);
    }
    static bool hasRow(const std::vector<std::pair<QString, QString>>& rows, const QString& label) {
        return valueOf(rows, label) != QStringLiteral("(none)");
    }
    // Expected amounts go through the same formatter as the program's, so a test states which
    // amount is shown and leaves the separators and decimals to the settings.
    static QString money(const char* amount) { return core_module::MoneyFormatter::format(amount); }
    // Puts an invoice of the test's own making behind one id. The id is written into the form as
    // well, so the JSON given needs only the fields the test is about. The answer is bound to the
    // id in the query, so other invoices keep theirs.
    void answerInvoice(int64_t id, const char* form) {
        Json info = Json::parse(R"({"form": {}, "info": []})");
        info["form"] = Json::parse(form);
        info["form"]["id"] = id;
        answering(kInvoiceInfoPath, info, {{"id", std::to_string(id)}});
    }

    // A QPointer turns null when the page is destroyed by anyone, so the delete in openPage() and
    // TearDown() can't hit a page that is already gone.
    QPointer<InvoiceDetailPage> page;
    std::shared_ptr<RecordingPdfPrints> printer = std::make_shared<RecordingPdfPrints>();
    // What the printing code reports to the user. A run that goes well leaves it empty.
    QStringList messages;
};

TEST_F(InvoiceDetailPageTest, TheApprovedForeignInvoiceWithItsEtimsBoxAndLocalCurrency) {
    openPage(kInvoiceApprovedForeign);
    EXPECT_EQ(page->tabs()->tabText(0), "Details");
    EXPECT_EQ(page->tabs()->tabText(1), "Related Docs(3)");
    // Status 10 is past editing, even with the right to edit.
    EXPECT_EQ(page->editAction(), nullptr);
    EXPECT_EQ(page->offer().bar,
              std::vector<InvoiceAction>{InvoiceAction::receivePayment});  // already with eTIMS
    ASSERT_NE(page->barButton(InvoiceAction::receivePayment), nullptr);
    EXPECT_EQ(page->barButton(InvoiceAction::pushEtims), nullptr);
    const auto header = qobject_cast<InvoiceDetailHeaderCard*>(page->header())->texts();
    EXPECT_EQ(header,
              QStringList({"INV20261207214", "USD" + money("4507.00"), "Baraka Traders", "15/12/2026"}));

    const auto& rows = page->detailsView()->rows();
    EXPECT_EQ(valueOf(rows, "Total Quantity"), "5");
    EXPECT_EQ(valueOf(rows, "Sub Total"), money("4507.00"));
    EXPECT_EQ(valueOf(rows, "Total(USD)"), money("4507.00"));
    // The local amount is the total times the rate: 4507.00 x 129.5 = 583656.5. Its row has an
    // empty label.
    EXPECT_EQ(valueOf(rows, ""), QStringLiteral("≈ KSh ") + money("583656.5"));
    EXPECT_EQ(valueOf(rows, "(As On 14/12/2026)"), "1 USD = 129.5 KES");
    EXPECT_EQ(valueOf(rows, "Payment Received"), money("2253.50"));
    // What is due is the total less what was received: 4507.00 - 2253.50 = 2253.50.
    EXPECT_EQ(valueOf(rows, "Balance Due(USD)"), money("2253.50"));
    EXPECT_EQ(valueOf(rows, "eTIMS Payment Type"), "01-CASH");
    EXPECT_EQ(valueOf(rows, "Salesperson"), "Peter Kamau");
    EXPECT_EQ(valueOf(rows, "Notes"), "Deliver to the Mombasa Road warehouse");
    auto* box = page->detailsView()->etimsBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->view(), EtimsDetailMobileBox::View::completed);
    EXPECT_EQ(box->message(), "Invoice has been successfully pushed to eTIMS");
    // The tag joins the serial number and the invoice number with a slash.
    EXPECT_EQ(box->scuTag(), "SCU Invoice No: KRACU0100001234/0042");
    pavu_test::drainPostedEvents();
    // the app bar and the bottom bar are made again with each state, and show
    ASSERT_TRUE(pavu_test::spinUntil([&] {
        const auto bars = page->findChildren<core_module::PavuAppBar*>();
        return page->bottomBar()->isVisible() &&
               std::any_of(bars.begin(), bars.end(), [](QWidget* bar) { return bar->isVisible(); });
    }));
    // The picture is written to the build directory for a person to look at. No check reads it.
    window.grab().save(QString::fromStdString((pavu_test::binaryDir() / "invoice_detail_7214.png").string()));

    // what a finger presses is 40 px at least: the tabs, the customer and the menu's icon
    for (int tab = 0; tab < page->tabs()->count(); ++tab)
        EXPECT_GE(page->tabs()->tabRect(tab).height(), core_module::kMinTouchTarget) << tab;
    auto* customer = page->header()->findChild<QWidget*>("invoiceDetailCustomer");
    ASSERT_NE(customer, nullptr);
    EXPECT_GE(customer->height(), core_module::kMinTouchTarget);
    ASSERT_NE(page->menu(), nullptr);
    EXPECT_GE(page->menu()->width(), core_module::kMinTouchTarget);
    EXPECT_GE(page->menu()->height(), core_module::kMinTouchTarget);

    // Opened after the sizes are measured, as the panel lies over the page. The order of the items
    // is part of the check.
    EXPECT_EQ(openMenu(), QStringList({"Share", "Print", "Revoke Approval", "Void"}));
    page->tabs()->setCurrentIndex(1);
    ASSERT_TRUE(pavu_test::spinUntil([&] { return page->relationView()->isVisible(); }));
    // Three cards, the same number that the tab's caption gives.
    EXPECT_EQ(page->relationView()->cards().size(), 3u);
}

TEST_F(InvoiceDetailPageTest, PendingAndVoidedInvoicesAndOnesWithoutAStatus) {
    openPage(kInvoicePending);
    ASSERT_NE(page->editAction(), nullptr);
    ASSERT_NE(page->barButton(InvoiceAction::approve), nullptr);
    // The pending invoice has Delete where the approved one has Revoke Approval.
    EXPECT_EQ(openMenu(), QStringList({"Share", "Print", "Void", "Delete"}));
    // no right to edit or approve: the menu stays, the bar is there and empty
    openPage(kInvoicePending, {});
    // The rights leave no button, but the bar itself is still built, so its absence can't be used
    // to tell that nothing is allowed.
    EXPECT_EQ(page->editAction(), nullptr);
    ASSERT_NE(page->bottomBar(), nullptr);
    EXPECT_EQ(page->barButton(InvoiceAction::approve), nullptr);
    EXPECT_EQ(openMenu(), QStringList({"Share"}));
    openPage(kInvoiceVoidedSeed);
    EXPECT_EQ(openMenu(), QStringList({"Share", "Print", "Delete"}));
    EXPECT_EQ(page->offer().bar, std::vector<InvoiceAction>{});

    // Status 20 comes with an empty offer, so the page has neither a menu nor an edit action,
    // although the user holds all the rights.
    answerInvoice(7299, R"({"number": "INV-X", "orderStatus": 20})");
    openPage(7299);
    EXPECT_EQ(page->menu(), nullptr);
    EXPECT_EQ(page->editAction(), nullptr);
    // the rights are read at every build: a reload after a right was taken away shows it
    std::set<QString> rights = kInvoicePageAllRights;
    delete page;
    // Built by hand because openPage() would copy the rights. This callback refers to the test's
    // own set, so the erase below reaches the page that is already open.
    page = new InvoiceDetailPage(
        kInvoicePending, {.permission = [&rights](const QString& code) { return rights.contains(code); }},
        &window);
    page->show();
    ASSERT_TRUE(pavu_test::spinUntil([&] { return page->barButton(InvoiceAction::approve) != nullptr; }));
    rights.erase("sellInv_examine");
    // The requests weren't cleared for this page, so the reload is recognised by a count above
    // this one.
    const auto loads = requestsTo(kInvoiceInfoPath).size();
    core_module::EventHub::fire(InvoiceDetailRefreshEvent{kInvoicePending});
    // the reload may come and go between two looks: wait for its request, then for it to end
    ASSERT_TRUE(pavu_test::spinUntil([&] {
        return requestsTo(kInvoiceInfoPath).size() > loads && !page->bloc()->state().loading &&
               *page->bloc()->runningHandlers() == 0 && page->showsState(page->bloc()->state());
    }));
    // Approving is gone while editing stays: the two hang on different codes, and only the one for
    // approving was taken away.
    EXPECT_EQ(page->barButton(InvoiceAction::approve), nullptr);
    EXPECT_NE(page->editAction(), nullptr);
}

TEST_F(InvoiceDetailPageTest, PushingShowsOnlyForAPushableInvoiceWithEtimsOn) {
    // Status 10 with push state 3 is the pushable pair of the rules above, and the remark gives
    // the eTIMS box a reason to show.
    answerInvoice(
        7291,
        R"({"number": "INV-P", "orderStatus": 10, "etimsPushStatus": 3, "etimsFailRemark": "Bad PIN"})");
    openPage(7291);
    // the push button waits for the company's eTIMS answer, which may come after the invoice
    ASSERT_TRUE(pavu_test::spinUntil([&] { return page->barButton(InvoiceAction::pushEtims) != nullptr; }));
    press(page->barButton(InvoiceAction::pushEtims));
    ASSERT_TRUE(pavu_test::spinUntil(
        [&] { return requestsTo("/business/fnSaleOrderInvoice/pushEtims").size() == 1; }));
    // If the page has no details view at this moment, the empty text gives an ordinary mismatch
    // instead of a crash.
    EXPECT_EQ(page->detailsView() ? page->detailsView()->etimsBox()->failure() : QString(),
              "Failure Reason\nBad PIN");

    // The same invoice again, with only the company's switch turned off. The push button, the
    // eTIMS box and the payment type row must disappear together.
    answering("/base/digitax/business/integration/getStatus", Json(0));
    openPage(7291);
    EXPECT_EQ(page->barButton(InvoiceAction::pushEtims), nullptr);
    EXPECT_EQ(page->detailsView()->etimsBox(), nullptr);
    EXPECT_FALSE(hasRow(page->detailsView()->rows(), "eTIMS Payment Type"));
}

// The reversal tip is looked at before either action begins. With a tip, the message is all that
// happens; without one, revoking sends its request at once, while voiding first asks for a reason.
TEST_F(InvoiceDetailPageTest, VoidAndRevokeStopAtTheTaxAuthoritysGuard) {
    struct Case {
        const char* name;
        const char* form;
        InvoiceAction action;
        const char* title;  // null: the action goes ahead
    };
    const Case cases[] = {
        {"void, completed", R"({"orderStatus": 10, "etimsPushStatus": 2})", InvoiceAction::voidInvoice,
         "Invoice Already Submitted to KRA, Cannot Reverse Current Invoice Status"},
        {"revoke, completed", R"({"orderStatus": 10, "etimsPushStatus": 2})", InvoiceAction::revokeApproval,
         "Invoice Already Submitted to KRA, Cannot Reverse Current Invoice Status"},
        {"void, submitting", R"({"orderStatus": 10, "etimsPushStatus": 4})", InvoiceAction::voidInvoice,
         "Invoice Being Submitted, Cannot Reverse Current Invoice Status"},
        {"revoke, submitting", R"({"orderStatus": 10, "etimsPushStatus": 4})", InvoiceAction::revokeApproval,
         "Invoice Being Submitted, Cannot Reverse Current Invoice Status"},
        {"revoke, failed", R"({"orderStatus": 10, "etimsPushStatus": 3})", InvoiceAction::revokeApproval,
         nullptr},
        {"void, not pushed", R"({"orderStatus": 10, "etimsPushStatus": 1})", InvoiceAction::voidInvoice,
         nullptr},
    };
    int64_t id = 7280;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The id grows before it is used, so the cases run on 7281 to 7286 and none can meet the
        // answer set for another.
        answerInvoice(++id, c.form);
        openPage(id);
        page->run(c.action);
        if (c.title) {
            const auto texts = waitMessage();
            // waitMessage() gives an empty list when no dialog opened, so this has to hold before
            // the title is read.
            ASSERT_FALSE(texts.isEmpty());
            EXPECT_EQ(texts.at(0), c.title);
            // a later request proves that nothing went to the server
            page->run(InvoiceAction::share);
            ASSERT_TRUE(pavu_test::spinUntil([&] { return sheet->requests.size() == 1; }));
            EXPECT_TRUE(requestsTo(kInvoiceExaminePath).empty());
            EXPECT_TRUE(requestsTo("/business/fnSaleOrderInvoice/invalid").empty());
            // The message dialog is still open here, and openDialogs() doesn't count it. An empty
            // result therefore says that the dialog asking for the reason never came up.
            EXPECT_TRUE(openDialogs().empty());
            for (auto* route : messageDialogs()) route->pop();
            // The next case again waits for exactly one share, so this one has to be forgotten,
            // just as the message dialog was closed.
            sheet->requests.clear();
        } else if (c.action == InvoiceAction::revokeApproval) {
            // Revoking asks nothing: the request goes out without a dialog to confirm.
            ASSERT_TRUE(pavu_test::spinUntil([&] { return requestsTo(kInvoiceExaminePath).size() == 1; }));
            EXPECT_TRUE(messageDialogs().empty());
        } else {
            auto* dialog = qobject_cast<SaleOrderInvalidTipDialog*>(waitDialog()->content());
            ASSERT_NE(dialog, nullptr);
            EXPECT_TRUE(messageDialogs().empty());
            // Cancelled, so that no dialog is left over for the next case.
            press(dialog->cancelButton());
            ASSERT_TRUE(pavu_test::spinUntil([&] { return openDialogs().empty(); }));
        }
    }
}

TEST_F(InvoiceDetailPageTest, VoidTakesTheReasonAndDeleteAsksFirst) {
    openPage(kInvoicePending);
    page->run(InvoiceAction::voidInvoice);
    auto* dialog = qobject_cast<SaleOrderInvalidTipDialog*>(waitDialog()->content());
    ASSERT_NE(dialog, nullptr);
    dialog->reasonField()->setPlainText("Duplicate invoice");
    press(dialog->confirmButton());
    ASSERT_TRUE(
        pavu_test::spinUntil([&] { return requestsTo("/business/fnSaleOrderInvoice/invalid").size() == 1; }));
    // The reason typed by the user travels in the field named "type".
    EXPECT_EQ(bodyOf(requestsTo("/business/fnSaleOrderInvoice/invalid")[0])["type"], "Duplicate invoice");
    ASSERT_TRUE(pavu_test::spinUntil([&] { return topRoute() == kInvoiceListRouteName; }));

    // Delete from the menu: the question first; Cancel sends nothing, Confirm deletes
    (void)navigator->push(invoiceDetailRoute(kInvoicePending));
    // The void has left the detail page, so a new route was pushed for the delete to leave in its
    // turn. Opening the page also clears the requests of the first half.
    openPage(kInvoicePending);
    openMenu();
    tapMenuItem("Delete");
    clickIn(waitDialog(), "cancel");
    // The cancelled question has to be gone before the next one is asked, or waitDialog() could
    // find the old one.
    ASSERT_TRUE(pavu_test::spinUntil([&] { return openDialogs().empty(); }));
    page->run(InvoiceAction::destroy);
    clickIn(waitDialog(), "confirm");
    // Counts from the opening of this page, so one request in all means that the cancelled attempt
    // sent none.
    ASSERT_TRUE(
        pavu_test::spinUntil([&] { return requestsTo("/business/fnSaleOrderInvoice/destroy").size() == 1; }));
    ASSERT_TRUE(pavu_test::spinUntil([&] { return topRoute() == kInvoiceListRouteName; }));
    EXPECT_TRUE(messageDialogs().empty());
}

TEST_F(InvoiceDetailPageTest, PrintAndShareTheInvoiceAsSaleOrderInvoice) {
    openPage(kInvoiceApprovedForeign);
    openMenu();
    tapMenuItem("Share");
    ASSERT_TRUE(pavu_test::spinUntil([&] { return sheet->requests.size() == 1; }));
    // The file name is made of the print module's name and the invoice number.
    EXPECT_EQ(sheet->requests[0].fileNames, QStringList{"sale_order_invoice_INV20261207214.pdf"});
    page->run(InvoiceAction::print);
    ASSERT_TRUE(pavu_test::spinUntil([&] { return printer->jobs.size() == 1; }));
    EXPECT_TRUE(printer->jobs[0].pdf.startsWith("%PDF"));
    // The loading overlay may outlast the print job, so its end is waited for before the messages
    // are read.
    ASSERT_TRUE(pavu_test::spinUntil([&] { return !core_module::ToastUtils::isLoadingShown(); }));
    EXPECT_TRUE(messages.isEmpty()) << messages.join("|").toStdString();
    // The loop below would pass over an empty list without checking anything, so there must be at
    // least one request.
    ASSERT_FALSE(requestsTo("/base/printConfig/getConfigByTypeWeb").empty());
    for (const auto& request : requestsTo("/base/printConfig/getConfigByTypeWeb"))
        EXPECT_EQ(request.query.at("module"), "sale_order_invoice");
}

// The receipt is built by the server from the invoice, and the editor opens with that result. When
// the build fails the page stays and shows a toast, unless the invoice no longer exists, in which
// case the page is left for the list.
TEST_F(InvoiceDetailPageTest, ReceivePaymentBuildsTheReceiptAndOpensItsEditor) {
    openPage(kInvoiceApprovedForeign);
    press(page->barButton(InvoiceAction::receivePayment));
    ASSERT_TRUE(pavu_test::spinUntil([&] { return topRoute() == kReceivePaymentEditRouteName; }));
    const auto builds = requestsTo("/business/fnSaleOrderInvoice/build");
    ASSERT_EQ(builds.size(), 1u);
    EXPECT_EQ(bodyOf(builds[0]).dump(), R"({"id":[7214],"type":"FN_RECEIPT_ORDER"})");
    const auto args =
        std::dynamic_pointer_cast<const ReceivePaymentEditRouteArgs>(root->top()->page()->args());
    ASSERT_TRUE(args && args->params);
    // The editor can be opened with different kinds of parameters. This must be the kind that
    // carries a built receipt, with its form and lines inside.
    const auto* built = std::get_if<ReceivePaymentEditBuildParams>(&*args->params);
    ASSERT_TRUE(built && built->detail.form);
    // The receipt has the customer of the invoice it was built from.
    EXPECT_EQ(built->detail.form->customerId, 30402);
    EXPECT_EQ(built->detail.info->size(), 1u);
    EXPECT_FALSE(core_module::ToastUtils::isLoadingShown());
    (void)navigator->pop();

    failing("/business/fnSaleOrderInvoice/build", "Nothing left to receive");
    page->run(InvoiceAction::receivePayment);
    ASSERT_TRUE(pavu_test::spinUntil([&] { return transferStockToastText() == "Nothing left to receive"; }));
    EXPECT_EQ(topRoute(), kInvoiceDetailRouteName);
    // The earlier failure on the same path is taken away first, so that the answer with the
    // not-found code is the one that counts.
    server.clearFaults();
    failing("/business/fnSaleOrderInvoice/build", "The invoice does not exist", kDocumentNotFoundCode);
    page->run(InvoiceAction::receivePayment);
    ASSERT_TRUE(pavu_test::spinUntil([&] { return topRoute() == kInvoiceListRouteName; }));
    ASSERT_TRUE(pavu_test::spinUntil([&] { return listRefreshed == 1; }));  // the bus delivers later
    EXPECT_FALSE(core_module::ToastUtils::isLoadingShown());
}

TEST_F(InvoiceDetailPageTest, EditAndTheCustomerOpenTheirPagesOnlyWithWhatTheyNeed) {
    openPage(kInvoicePending);
    // The edit action is a wrapper; the press has to land on the gesture detector inside it.
    press(page->editAction()->findChild<zu_devora_zar::SingleGestureDetector*>());
    ASSERT_TRUE(pavu_test::spinUntil([&] { return topRoute() == kInvoiceEditRouteName; }));
    // The cast gives null if the editor was opened with arguments of another type, and the next
    // line stops the test then.
    const auto edit = std::dynamic_pointer_cast<const InvoiceEditRouteArgs>(root->top()->page()->args());
    ASSERT_TRUE(edit);
    EXPECT_EQ(edit->editId, kInvoicePending);
    EXPECT_EQ(edit->toString(), "InvoiceEditRouteArgs{params: Instance of 'InvoiceEditIdParams', key: null}");
    (void)navigator->pop();
    press(qobject_cast<InvoiceDetailHeaderCard*>(page->header())->customerTap());
    ASSERT_TRUE(pavu_test::spinUntil([&] { return topRoute() == kCustomerDetailRouteName; }));
    (void)navigator->pop();

    // no customer: the tap does nothing (the edit after it proves the tap went first)
    answerInvoice(7298, R"({"number": "INV-N", "orderStatus": 5})");
    openPage(7298);
    // Taken before both presses. The edit adds one page, so a tap that had opened the customer
    // would make it two and fail the last check.
    const auto before = root->stack().size();
    press(qobject_cast<InvoiceDetailHeaderCard*>(page->header())->customerTap());
    page->edit();
    ASSERT_TRUE(pavu_test::spinUntil([&] { return topRoute() == kInvoiceEditRouteName; }));
    EXPECT_EQ(root->stack().size(), before + 1);
}

// Goes through the table of routes the program uses, so a route that is missing or builds another
// widget is found here and not only at run time.
TEST_F(InvoiceDetailPageTest, TheProgramsRouterBuildsThePage) {
    const auto& pages = erpRoutePages();
    const auto found = pages.find(QString::fromLatin1(kInvoiceDetailRouteName));
    ASSERT_NE(found, pages.end());
    // Built without a parent, so the test owns the page and destroys it at the end.
    std::unique_ptr<QWidget> built(found->second(invoiceDetailRoute(kInvoicePending)));
    auto* shown = qobject_cast<InvoiceDetailPage*>(built.get());
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->id(), kInvoicePending);
    // Lets the page's first load finish, so no handler is still running when the page is
    // destroyed.
    ASSERT_TRUE(pavu_test::spinUntil([&] { return *shown->bloc()->runningHandlers() == 0; }));
}

// Builds the details tab alone, with no page or bloc. It still needs the invoice fixture, as the
// rows depend on the company and its currency set there.
class InvoiceDetailViewTest : public InvoiceDetailTest {
protected:
    // Starts from a complete answer with an empty form and no lines, so a test writes only the
    // fields it is about.
    static InvoiceInfoEntity invoiceOf(const char* form, const char* info = "[]") {
        Json json = Json::parse(R"({"form": {}, "info": []})");
        json["form"] = Json::parse(form);
        json["info"] = Json::parse(info);
        return InvoiceInfoEntity::fromJson(json);
    }
    // The rows are returned by value, so they outlive the view, which is gone when this returns.
    static std::vector<std::pair<QString, QString>> rowsOf(const InvoiceInfoEntity& data, bool showEtims,
                                                           bool showTax = false) {
        InvoiceDetailTabView view(data, {.showEtims = showEtims, .showTax = showTax});
        return view.rows();
    }
    static QString valueOf(const std::vector<std::pair<QString, QString>>& rows, const QString& label) {
        return invoiceRowValue(rows, label);
    }
    // Looks at the start of the label only, because the date after it changes with the invoice and
    // may be empty.
    static bool localLinesShown(const std::vector<std::pair<QString, QString>>& rows) {
        return std::any_of(rows.begin(), rows.end(),
                           [](const auto& r) { return r.first.startsWith("(As On"); });
    }
};

TEST_F(InvoiceDetailViewTest, TheLocalCurrencyLinesOnlyForAForeignInvoiceOfAMultiCurrencyCompany) {
    const auto foreign = invoiceOf(
        R"({"foreignCurrencyId": 2, "foreignCurrencyCode": "USD", "actual": "200", "exchangeRate": "0.5", "magnifyNum": 1})");
    const auto rows = rowsOf(foreign, false);
    // 200 x 0.5 / 1 = 100 in local currency.
    EXPECT_EQ(valueOf(rows, ""), QStringLiteral("≈ KSh ") + core_module::MoneyFormatter::format("100"));
    EXPECT_EQ(valueOf(rows, "(As On )"), "1 USD = 0.5 KES");  // no rate date
    // Currency 404 is the company's own, so the invoice isn't foreign and has no local lines.
    EXPECT_FALSE(localLinesShown(
        rowsOf(invoiceOf(R"({"foreignCurrencyId": 404, "foreignCurrencyCode": "KES"})"), false)));
    // The comparison goes by the currency's id, not by its code: without an id the invoice counts
    // as foreign although it says KES.
    EXPECT_TRUE(
        localLinesShown(rowsOf(invoiceOf(R"({"foreignCurrencyCode": "KES"})"), false)));  // no id: another
    const auto thirds = invoiceOf(
        R"({"foreignCurrencyId": 2, "foreignCurrencyCode": "USD", "exchangeRate": "1", "magnifyNum": 3})");
    // The unit rate is the exchange rate divided by magnifyNum, here 1 / 3. It is kept as decimal
    // text with far more digits than a double could hold.
    EXPECT_EQ(InvoiceDetailTabView::unitRateOf(*thirds.form), "0.333333333333333333333333333333333333");
    data_module::CompanyEntity single;
    single.multiCurrency = 0;
    companies->company = single;
    // The same invoice that showed the lines above loses them once the company has a single
    // currency. The view asks for the company when it is built, so the change takes effect at
    // once.
    EXPECT_FALSE(localLinesShown(rowsOf(foreign, false)));
}

TEST_F(InvoiceDetailViewTest, TaxRowsEtimsRowsAndAbsentValues) {
    // Quantities come as a number and as a text, and both have to be added up: 2 + 1.5 = 3.5. The
    // two tax types differ, so each gets a row of its own.
    const char* lines = R"([
        {"nums": 2, "total": "232", "goodTaxAmount": "32", "goodTaxTypeData": {"id": 3, "taxName": "VAT", "taxRate": "16", "emptyRateFlag": 0}},
        {"nums": "1.5", "total": "102", "goodTaxAmount": "2", "goodTaxTypeData": {"id": 4, "taxName": "Levy", "taxRate": "2", "emptyRateFlag": 0}}
    ])";
    const auto data = invoiceOf(R"({"total": "334", "actual": "334", "data": ""})", lines);
    const auto rows = rowsOf(data, true, true);
    EXPECT_EQ(valueOf(rows, "Total Quantity"), "3.5");
    EXPECT_EQ(valueOf(rows, "VAT(16%)"), core_module::MoneyFormatter::format("32"));
    EXPECT_EQ(valueOf(rows, "Levy(2%)"), core_module::MoneyFormatter::format("2"));
    // Without a currency code the label is plain "Total", with no parentheses after it.
    EXPECT_EQ(valueOf(rows, "Total"), core_module::MoneyFormatter::format("334"));  // no currency code
    EXPECT_EQ(valueOf(rows, "Notes"), "--");
    EXPECT_EQ(valueOf(rows, "Salesperson"), "--");
    EXPECT_EQ(valueOf(rows, "eTIMS Payment Type"), "--");
    EXPECT_EQ(valueOf(rows, "Due Date"), "--");
    // tax display off: no tax rows; eTIMS off: no box and no payment type
    const auto plain = rowsOf(data, false, false);
    // "(none)" and not "--": with the display off the row itself is left out, while an absent
    // value keeps its row.
    EXPECT_EQ(valueOf(plain, "VAT(16%)"), "(none)");
    EXPECT_EQ(valueOf(plain, "eTIMS Payment Type"), "(none)");
    // With default options the eTIMS display is off, so the box isn't made at all.
    InvoiceDetailTabView view(data, {});
    EXPECT_EQ(view.etimsBox(), nullptr);
}

// A record wins over the plain field next to it, and the plain field is used when the record is
// absent. In the first case "02-CREDIT" beats the code 01, and 03/03/2027 beats the time in
// January.
TEST_F(InvoiceDetailViewTest, ThePaymentTypeAndDueDateSentShowWhenTheirRecordsAreAbsent) {
    const auto before = config_module::Config::symbol();
    auto symbol = before;
    // The company's format has a time part here, yet the due date must show the day alone.
    symbol.dateTimeFormat = QStringLiteral("dd/MM/yyyy HH:mm:ss");
    config_module::Config::setSymbol(symbol);
    struct Case {
        const char* name;
        const char* form;
        QString paymentType;
        QString dueDate;
    };
    // In the last case "soon" can't be read as a time, so the row shows "--" and neither the raw
    // text nor an error.
    const Case cases[] = {
        {"the records",
         R"({"etimsPayTypeData": {"code": "02", "codeName": "CREDIT"}, "etimsPayTypeCode": "01",
                           "accountPeriodTimeStr": "03/03/2027", "accountPeriodTime": "2027-01-30 23:59:59"})",
         QStringLiteral("02-CREDIT"), QStringLiteral("03/03/2027")},
        {"what was sent", R"({"etimsPayTypeCode": "01", "accountPeriodTime": "2027-03-03 23:59:59"})",
         QStringLiteral("01"), QStringLiteral("03/03/2027")},
        {"a due time that doesn't read", R"({"accountPeriodTime": "soon"})", QStringLiteral("--"),
         QStringLiteral("--")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto rows = rowsOf(invoiceOf(c.form), true, true);
        EXPECT_EQ(valueOf(rows, "eTIMS Payment Type"), c.paymentType);
        EXPECT_EQ(valueOf(rows, "Due Date"), c.dueDate);
    }
    config_module::Config::setSymbol(before);
}

TEST(EtimsDetailMobileBoxTest, TheFourViewsByThePushStatus) {
    pavu_test::await(core_module::S::load(core_module::intl::Locale("en")));
    // The internal data is present but empty, which isn't the same as absent: the cases below show
    // where the box treats the two alike and where it doesn't.
    const core_module::EtimsBoxRecord record{.serialNumber = "KRACU01",
                                             .invoiceNumber = "77",
                                             .dateTime = "14/12/2026 08:15",
                                             .internalData = "",
                                             .receiptSignature = "SIG"};
    using View = EtimsDetailMobileBox::View;
    struct Case {
        const char* name;
        std::optional<int64_t> status;
        std::optional<core_module::EtimsBoxRecord> record;
        std::optional<std::string> remark;
        View view;
        QString message;
        QString tag;
        std::vector<std::pair<QString, QString>> details;
        QString failure;
    };
    // A completed push without a record still lists the four rows, with "--" in place of the
    // values.
    const std::vector<std::pair<QString, QString>> missing = {
        {"Date & Time", "--"}, {"Internal Data", "--"}, {"Receipt Signature", "--"}, {"SCU ID", "--"}};
    // States 1, 2 and 3 have views of their own; 4, an unknown state and no state share the
    // pending one. Empty internal data stays empty once completed, but reads "--" while pending.
    // Without a record the completed view still shows the tag as "--/--", while the pending view
    // shows neither tag nor details.
    const Case cases[] = {
        {"not pushed", 1, std::nullopt, std::nullopt, View::notPushed, "not yet", {}, {}, {}},
        {"completed",
         2,
         record,
         std::nullopt,
         View::completed,
         "done",
         "SCU Invoice No: KRACU01/77",
         {{"Date & Time", "14/12/2026 08:15"},
          {"Internal Data", ""},
          {"Receipt Signature", "SIG"},
          {"SCU ID", "KRACU01"}},
         {}},
        {"completed without a record",
         2,
         std::nullopt,
         std::nullopt,
         View::completed,
         "done",
         "SCU Invoice No: --/--",
         missing,
         {}},
        {"failed",
         3,
         std::nullopt,
         std::string("Bad PIN"),
         View::failed,
         "Push to eTIMS failed.",
         {},
         {},
         "Failure Reason\nBad PIN"},
        {"failed without a remark",
         3,
         std::nullopt,
         std::nullopt,
         View::failed,
         "Push to eTIMS failed.",
         {},
         {},
         "Failure Reason\n--"},
        {"submitting", 4, std::nullopt, std::nullopt, View::pending, "wait", {}, {}, {}},
        {"submitting with a record",
         4,
         record,
         std::nullopt,
         View::pending,
         "wait",
         "SCU Invoice No: KRACU01/77",
         {{"Date & Time", "14/12/2026 08:15"},
          {"Internal Data", "--"},
          {"Receipt Signature", "SIG"},
          {"SCU ID", "KRACU01"}},
         {}},
        {"an unknown status", 5, std::nullopt, std::nullopt, View::pending, "wait", {}, {}, {}},
        {"no status", std::nullopt, std::nullopt, std::nullopt, View::pending, "wait", {}, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Made without a parent and never shown: the texts are ready as soon as the box is
        // constructed. The three messages are given by the caller, while the one for a failed push
        // is the box's own.
        const EtimsDetailMobileBox box({.status = c.status,
                                        .record = c.record,
                                        .failRemark = c.remark,
                                        .notPushedText = "not yet",
                                        .successText = "done",
                                        .pendingText = "wait"});
        EXPECT_EQ(box.view(), c.view);
        EXPECT_EQ(box.message(), c.message);
        EXPECT_EQ(box.scuTag(), c.tag);
        EXPECT_EQ(box.details(), c.details);
        EXPECT_EQ(box.failure(), c.failure);
        const auto* chip = box.findChild<core_module::EtimsStatusChip*>();
        ASSERT_NE(chip, nullptr);
        // the failed chip carries its icon; the completed and pending ones are drawn without
        EXPECT_EQ(!chip->iconName().isEmpty(), c.view == View::failed);
    }
}

}  // namespace
}  // namespace erp_module::test
