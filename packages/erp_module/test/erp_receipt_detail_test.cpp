// The payment receipt detail against the dev server's receipts: what it offers by status and
// rights, the details tab, the actions with their bodies, automatic approval and a receipt gone.
#include "core_base/src/base/event_hub.h"
#include "core_base/src/helper/money_formatter.h"
#include "core_module/src/manager/navigator/toast_utils.h"
#include "core_module/src/ui/popup/custom_popup.h"
#include "erp_module/src/config/remote_config_manager.h"
#include "erp_module/src/pdf/pdf_print_service.h"
#include "erp_module/src/receipt/api/erp_receipt_api.h"
#include "erp_module/src/receipt/bloc/receive_payment_detail_bloc.h"
#include "erp_module/src/receipt/receive_payment_edit_route.h"
#include "erp_module/src/receipt/screen/receive_payment_detail_page.h"
#include "erp_module/src/receipt/vo/receive_payment_info_vo.h"
#include "erp_module/src/receipt/widget/receive_payment_detail_views.h"
#include "erp_module/src/receipt/widget/receive_payment_status_tags_row.h"
#include "erp_module/src/sales_document/bloc/receive_payment_list_refresh_event.h"
#include "erp_module/src/sales_document/widget/sale_detail_parts.h"
#include "erp_module/src/sales_document/widget/sale_order_invalid_tip_dialog.h"
#include "erp_module/test/erp_invoice_detail_fixture.h"
#include "erp_module/test/erp_request_id_check.h"
#include "tests/support/test_paths.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QTabBar>

#include <algorithm>
#include <set>

namespace erp_module::test::receipt_detail {
namespace {

using Json = nlohmann::ordered_json;
using ReceiptAction = ReceivePaymentDetailAction;

// Receipts the dev server holds, named by the status and payer they start with. The server keeps
// state, so a test that acts on one finds it changed at the next step.
constexpr int64_t kReceiptDraftCustomer = 64005;
constexpr int64_t kReceiptPendingForeign = 64006;  // USD, 100 units at a time
constexpr int64_t kReceiptApprovedCustomer = 64007;
constexpr int64_t kReceiptStoreDraft = 64010;
constexpr int64_t kReceiptStorePending = 64011;
// Pushed below the detail in SetUp, so a page that leaves is recognised by this route coming back
// on top.
constexpr const char* kReceiptListRoute = "ReceivePaymentListRoute";

// Builds the lookup the page asks for each right. The set is moved into the closure, so the lookup
// stays valid after the caller's argument is gone.
ReceivePaymentDetailPermission receiptRights(std::set<QString> codes) {
    return [codes = std::move(codes)](const QString& code) { return codes.contains(code); };
}

// The default for openPage. Sharing has no code here because it is offered without any right.
const std::set<QString> kReceiptAllRights = {"imy_edit",     "imy_submitApproval", "imy_examine",
                                             "imy_rejected", "imy_reverse",        "imy_void",
                                             "imy_destroy",  "imy_print"};

// Checks the offer as a plain function of status and rights, without page or server. Each status
// is tried with all rights and with none, which separates what the status forbids from what a
// missing right hides.
TEST(ReceivePaymentDetailActions, TheOfferFollowsTheStatusAndTheRights) {
    const auto all = receiptRights(kReceiptAllRights);
    const auto none = receiptRights({});
    // A default offer has no edit, menu or bar. It is the expected answer for a voided receipt
    // (25), for status 7 and for a receipt without a status, even with all rights.
    const ReceivePaymentDetailOffer nothing;
    // Compared as a vector, so the order of the entries counts as well as their presence.
    const std::vector<ReceiptAction> editableMenu = {ReceiptAction::share, ReceiptAction::print,
                                                     ReceiptAction::voidReceipt, ReceiptAction::destroy};
    struct Case {
        std::optional<int64_t> status;
        ReceivePaymentDetailOffer withAll;
        ReceivePaymentDetailOffer withNone;
    };
    // What remains without rights where the status still allows a menu: sharing needs no code, so
    // the menu is shown with that one entry.
    const ReceivePaymentDetailOffer shareOnly{.menuShown = true, .menu = {ReceiptAction::share}};
    const Case cases[] = {
        {0,
         {.edit = true,
          .menuShown = true,
          .menu = editableMenu,
          .barShown = true,
          .bar = {ReceiptAction::submit}},
         shareOnly},
        {11,
         {.edit = true,
          .menuShown = true,
          .menu = editableMenu,
          .barShown = true,
          .bar = {ReceiptAction::submit}},
         shareOnly},
        // a pending receipt keeps its strip, empty without either right
        {5,
         {.edit = true,
          .menuShown = true,
          .menu = editableMenu,
          .barShown = true,
          .bar = {ReceiptAction::reject, ReceiptAction::approve}},
         {.menuShown = true, .menu = {ReceiptAction::share}, .barShown = true}},
        {10,
         {.menuShown = true,
          .menu = {ReceiptAction::share, ReceiptAction::print, ReceiptAction::voidReceipt,
                   ReceiptAction::revokeApproval}},
         shareOnly},
        {25, nothing, nothing},
        {7, nothing, nothing},
        {std::nullopt, nothing, nothing},
    };
    for (const auto& c : cases) {
        // Names the failing row in the output; -1 stands for the row without a status.
        SCOPED_TRACE(c.status.value_or(-1));
        EXPECT_EQ(receivePaymentDetailOffer(c.status, all), c.withAll);
        EXPECT_EQ(receivePaymentDetailOffer(c.status, none), c.withNone);
    }
    // with only the approval right the one button takes the width
    EXPECT_EQ(receivePaymentDetailOffer(5, receiptRights({"imy_examine"})).bar,
              std::vector<ReceiptAction>{ReceiptAction::approve});
}

// Stands in for the print service: it keeps each job for the test to inspect and reports success,
// so nothing reaches a real printer.
class ReceiptPrinter : public PdfPrintService {
public:
    // The job is taken by value, so it lives in the coroutine's own frame; co_return hands the
    // outcome to the awaiting caller.
    QCoro::Task<PdfPrintOutcome> print(PdfPrintJob job) override {
        jobs.push_back(std::move(job));
        co_return PdfPrintOutcome::printed;
    }
    std::vector<PdfPrintJob> jobs;
};

// Runs a real detail page against the dev server and counts the refresh events meant for the
// receipt list. The page is built by openPage rather than taken from the navigator; the navigator
// only shows which route is on top.
class ReceiptDetailTest : public InvoiceDetailTest {
protected:
    // The base goes first, since the window and navigator used here come from it. The list route
    // lies under a detail route, so leaving has somewhere to land; the id in that detail route
    // need not match the receipt a test opens.
    void SetUp() override {
        InvoiceDetailTest::SetUp();
        window.resize(480, 1400);
        (void)navigator->push(core_module::PageRouteInfo(QString::fromLatin1(kReceiptListRoute)));
        (void)navigator->push(receivePaymentDetailRoute(kReceiptPendingForeign));
        // The callback captures the fixture, so the subscription has to be cancelled before the
        // fixture goes.
        receiptRefreshes = core_module::EventHub::on<ReceivePaymentListRefreshEvent>().listen(
            [this](const ReceivePaymentListRefreshEvent&) { ++receiptListRefreshed; });
    }
    // The page goes first because its callbacks capture the fixture and it works with what the
    // base tears down. Deleting is harmless when no page was opened, as the pointer is then null.
    void TearDown() override {
        delete page;
        page = nullptr;
        receiptRefreshes.cancel();
        // Removes the configuration approveAtOnce may have registered, so automatic approval does
        // not leak into the next test.
        core_module::DI::unregister<RemoteConfigManager>();
        InvoiceDetailTest::TearDown();
    }
    // Replaces any page already open, so one test can open several receipts in turn. It returns
    // once the first load is finished and shown, then forgets the requests and refreshes of that
    // load; what a test counts afterwards comes from its own actions.
    void openPage(int64_t id, std::set<QString> rights = kReceiptAllRights) {
        delete page;
        // The PDF settings keep printing local: the font comes from the shipped file, no
        // downloaded font is offered, and the wait for a logo is limited to 400 ms. Messages from
        // that path are collected instead of shown. The window becomes the parent and so owns the
        // page too.
        page = new ReceivePaymentDetailPage(
            id,
            {.pdf = {.printService = printer,
                     .generator = {.logoTimeout = std::chrono::milliseconds(400),
                                   .fontAssetPath = QString::fromStdString(pavu_test::shippedFont().string()),
                                   .downloadedFont = [] { return std::optional<QByteArray>(); }},
                     .showMessage = [this](const QString& m) { messages.push_back(m); }},
             .permission = receiptRights(std::move(rights))},
            &window);
        page->resize(window.size());
        page->show();
        ASSERT_TRUE(settled());
        ASSERT_FALSE(page->bloc()->state().loading);
        server.clearRequests();
        receiptListRefreshed = 0;
    }
    // Idle means all of this at once: no bloc handler running, loading over, the widgets showing
    // the bloc's current state, and the loading toast gone. Checking the state alone could let a
    // test read widgets that have not caught up yet.
    bool settled() const {
        return pavu_test::spinUntil([&] {
            return *page->bloc()->runningHandlers() == 0 && !page->bloc()->state().loading &&
                   page->showsState(page->bloc()->state()) && !core_module::ToastUtils::isLoadingShown();
        });
    }
    // Reads the bloc's state, so it needs a loaded receipt: data and form are dereferenced. A
    // receipt without a status gives -1, which matches none of the statuses the tests wait for.
    int64_t shownStatus() const { return page->bloc()->state().data->form->orderStatus.value_or(-1); }
    // Automatic approval on for every receipt kind, as the configuration the bloc reads.
    void approveAtOnce() {
        // Answers the configuration request with a fixed body instead of the server's own
        // settings.
        server.addFault(
            {.path = "/api/base/businessConfig/getBusinessConfigAll",
             .body = R"({"code":"1","message":"","info":{"billAutoAudit":1,"documentMaskFinance":-1}})"});
        // Refreshed before it is registered, so whoever looks it up finds the values already read.
        // The test calls this before openPage for the same reason.
        auto config = std::make_shared<RemoteConfigManager>();
        ASSERT_TRUE(pavu_test::await(config->refreshBusinessConfig()).isRight());
        core_module::DI::registerSingleton<RemoteConfigManager>(config);
    }
    // The toast may be a label itself or a widget holding one, so both shapes are tried. No toast
    // gives an empty text, which lets callers poll until the expected one appears.
    static QString toastText() {
        QWidget* toast = core_module::detail::currentToast();
        if (!toast) return {};
        if (auto* label = qobject_cast<QLabel*>(toast)) return label->text();
        auto* label = toast->findChild<QLabel*>();
        return label ? label->text() : QString();
    }
    QStringList menuTexts() {
        QStringList texts;
        for (const auto& item : page->menuItems()) texts << item.text;
        return texts;
    }

    // Turns null by itself if Qt deletes the page through its parent, so a later delete cannot hit
    // a dead object.
    QPointer<ReceivePaymentDetailPage> page;
    // Shared with the page, so the test can read the jobs the page handed over.
    std::shared_ptr<ReceiptPrinter> printer = std::make_shared<ReceiptPrinter>();
    QStringList messages;
    core_module::StreamSubscription receiptRefreshes;
    // Set back to zero by openPage; within a test it only grows.
    int receiptListRefreshed = 0;
};

// Walks one foreign receipt from header to edit route: the payment blocks, the totals in both
// currencies, the unit rate, and the actions a pending status offers.
TEST_F(ReceiptDetailTest, APendingForeignReceiptShowsItsBlocksTheLocalSumAndTheRateOfOneUnit) {
    openPage(kReceiptPendingForeign);
    auto* header = page->header();
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->numberText(), "RO20261201006");
    EXPECT_EQ(header->amountText(), "USD" + core_module::MoneyFormatter::format("250.00"));
    EXPECT_EQ(header->payeeText(), "Baraka Hardware Ltd");
    EXPECT_NE(header->customerTarget(), nullptr);
    EXPECT_EQ(header->tags()->approval().text, "Pending Approval");
    // The tab title carries the number of related documents, so it is compared with the list the
    // bloc loaded.
    EXPECT_EQ(page->tabs()->tabText(1), saleDetailRelatedTitle(page->bloc()->state().relationList.size()));

    const auto& blocks = page->detailsView()->blocks();
    ASSERT_EQ(blocks.size(), 2u);
    EXPECT_EQ(blocks[0], (ReceivePaymentBlockTexts{"Equity Bank USD",
                                                   "USD" + core_module::MoneyFormatter::format("150.00"),
                                                   "TT-5521", "Received in full"}));
    // The second block has neither reference nor notes; missing texts show as "--" rather than
    // blank.
    EXPECT_EQ(blocks[1].reference, "--");
    EXPECT_EQ(blocks[1].notes, "--");
    // The order is fixed for a foreign receipt: total, its value in local currency, then the rate.
    const auto& rows = page->detailsView()->rows();
    ASSERT_GE(rows.size(), 3u);
    EXPECT_EQ(rows[0],
              std::make_pair(QStringLiteral("Total(USD)"), core_module::MoneyFormatter::format("250.00")));
    // 250.00 dollars at 129.5 shillings each make 32375.00.
    EXPECT_EQ(rows[1].second, "≈ KSh " + core_module::MoneyFormatter::format("32375.00"));
    // 12950 is the rate of 100 dollars
    EXPECT_EQ(rows[2].second, "(As On 01/12/2026)1 USD = 129.5 KSh");

    struct Rate {
        std::optional<double> rate;
        std::optional<int64_t> magnify;
        const char* unit;
    };
    // The rate is divided by the units it is quoted for: 12950 / 100 gives 129.5. Units of 0 or
    // none count as 1, so 7 stays 7 and nothing is divided by zero. A missing rate counts as 1, so
    // 1 / 100 gives 0.01.
    for (const Rate& c : {Rate{12950, 100, "129.5"}, Rate{1.25, 1, "1.25"}, Rate{7, 0, "7"},
                          Rate{7, std::nullopt, "7"}, Rate{std::nullopt, 100, "0.01"}}) {
        ReceivePaymentDetailForm form;
        form.exchangeRate = c.rate;
        form.magnifyNum = c.magnify;
        EXPECT_EQ(ReceivePaymentDetailDetailsTab::unitRateOf(form), c.unit);
    }

    EXPECT_EQ(menuTexts(), (QStringList{"Share", "Print", "Void", "Delete"}));
    EXPECT_NE(page->editAction(), nullptr);
    EXPECT_NE(page->barButton(ReceiptAction::reject), nullptr);
    EXPECT_NE(page->barButton(ReceiptAction::approve), nullptr);
    // Lets outstanding work finish first, so the saved picture shows the settled page.
    pavu_test::drainUntilQuiet();
    EXPECT_TRUE(window.grab().save(
        QString::fromStdString((pavu_test::binaryDir() / "erp_receipt_detail.png").string())));

    page->edit();
    ASSERT_TRUE(pavu_test::spinUntil([&] { return topRoute() == kReceivePaymentEditRouteName; }));
    // The route carries its arguments as a base type; the cast yields null if another kind was
    // pushed, and the assertion below catches that.
    const auto args =
        std::dynamic_pointer_cast<const ReceivePaymentEditRouteArgs>(root->top()->page()->args());
    ASSERT_TRUE(args && args->params);
    // The parameters are a variant. Holding this alternative, with the id, means the editor was
    // asked to open this existing receipt.
    const auto* edited = std::get_if<ReceivePaymentEditDetailParams>(&*args->params);
    ASSERT_NE(edited, nullptr);
    EXPECT_EQ(edited->id, kReceiptPendingForeign);
}

// A receipt as the editor sends it holds ids only (and no currency for a customer without one); its
// detail answers the names, and the page shows them, not "--", and the total in the company's currency.
TEST_F(ReceiptDetailTest, AReceiptTheEditorSavedShowsItsCustomerSalespersonAccountAndCurrency) {
    // Filled with ids only, as no name may come from the request; the names expected below have to
    // come from the detail the server answers.
    ReceivePaymentInfoVo vo;
    vo.customerType = 1;
    vo.customerId = zq_json_kit::JsonValue(zq_json_kit::Json(int64_t{30419}));  // Jabali Builders
    vo.peopleId = zq_json_kit::JsonValue(zq_json_kit::Json(int64_t{88}));       // Amina Otieno
    vo.number = zq_json_kit::JsonValue(zq_json_kit::Json(std::string("DOC20261230-0001")));
    vo.time = QDateTime(QDate(2026, 12, 30), QTime(10, 0));
    ReceivePaymentVo line;
    line.account = BottomSheetSelectorEntity{};
    line.account->id = 301;  // Cash KES
    line.money = "150";
    vo.info = {line};
    // Goes through the same save call and returns the new receipt's id. Success and the presence
    // of an id are checked separately, since the id is dereferenced next.
    const auto saved = pavu_test::await(
        receiptOrderSave(*core_module::DI::get<zq_http_kit::ApiService>(), vo, aSaveStep(), false));
    ASSERT_TRUE(saved.isRight() && saved.right());

    openPage(*saved.right());
    EXPECT_EQ(page->header()->payeeText(), "Jabali Builders");
    const auto& blocks = page->detailsView()->blocks();
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_EQ(blocks[0].account, "Cash KES");
    const auto& rows = page->detailsView()->rows();
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows[0],
              std::make_pair(QStringLiteral("Total(KES)"), core_module::MoneyFormatter::format("150")));
    // Looked up by label and value, so the check does not depend on where the row stands.
    EXPECT_NE(std::find(rows.begin(), rows.end(),
                        std::make_pair(QStringLiteral("Salesperson"), QStringLiteral("Amina Otieno"))),
              rows.end());
}

// A store as payer differs from a customer in the header, where there is no target to open, yet
// fills the customer part of the print data. Being in local currency, the receipt also drops the
// two rows for the local sum and the rate.
TEST_F(ReceiptDetailTest, AStorePayerIsNoLinkPrintsAsTheCustomerAndALocalReceiptHasNoRate) {
    openPage(kReceiptStorePending);
    EXPECT_EQ(page->header()->payeeText(), "Westlands Shop");
    EXPECT_EQ(page->header()->customerTarget(), nullptr);
    EXPECT_EQ(page->detailsView()->rows().size(), 3u);  // total, salesperson, notes: no local sum
    // Built directly from the loaded receipt, without printing. The dump is compared as text, so
    // the order of the keys matters as well as their values.
    const auto map = receivePaymentPrintData(page->bloc()->state().data);
    ASSERT_TRUE(map.isRight());
    EXPECT_EQ(
        map.right()["form"]["customerData"].dump(),
        R"({"name":"Westlands Shop","address":"Woodvale Grove 4","cityName":"Nairobi","provinceName":"Nairobi County"})");

    page->run(ReceiptAction::print);
    ASSERT_TRUE(pavu_test::spinUntil([&] { return printer->jobs.size() == 1; }));
    // A PDF begins with this signature, so real output reached the printer and not an empty
    // buffer.
    EXPECT_TRUE(printer->jobs[0].pdf.startsWith("%PDF"));
    // The job is recorded before the page has finished with it; waiting for the loading toast to
    // go keeps the share below from overlapping the print.
    ASSERT_TRUE(pavu_test::spinUntil([&] { return !core_module::ToastUtils::isLoadingShown(); }));
    EXPECT_TRUE(messages.isEmpty()) << messages.join("|").toStdString();
    for (const auto& request : requestsTo("/base/printConfig/getConfigByTypeWeb"))
        EXPECT_EQ(request.query.at("module"), "receipt_order");
    // Sharing ends in the recorded share sheet. The file name joins the print module's name and
    // the receipt number.
    page->run(ReceiptAction::share);
    ASSERT_TRUE(pavu_test::spinUntil([&] { return sheet->requests.size() == 1; }));
    EXPECT_EQ(sheet->requests[0].fileNames, QStringList{"receipt_order_RO20261204011.pdf"});
}

// Takes one receipt through its whole life: 0 to 5 on submit, 11 on reject, 5 again, 10 on
// approval, back to 5 when revoked, and 25 when voided. Each success must send one body, toast,
// tell the list and reload the detail.
TEST_F(ReceiptDetailTest, EachActionSendsItsBodyToastsTellsTheListAndReloads) {
    openPage(kReceiptDraftCustomer);
    struct Step {
        ReceiptAction action;
        const char* path;
        const char* body;
        int64_t status;  // shown after the reload
    };
    // The order matters, as each action starts from the status the one before left on the server.
    // Approval and its revocation share the examine path and differ in type: 1 approves, 0
    // revokes.
    const Step steps[] = {
        {ReceiptAction::submit, "/business/receiptOrder/submit", R"({"id":[64005]})", 5},
        {ReceiptAction::reject, "/business/receiptOrder/reject", R"({"id":[64005]})", 11},
        {ReceiptAction::submit, "/business/receiptOrder/submit", R"({"id":[64005]})", 5},
        {ReceiptAction::approve, "/business/receiptOrder/examine", R"({"id":[64005],"type":1})", 10},
    };
    // Runs along with the fixture's counter, which is not reset between steps; after the third
    // step both must be 3.
    int refreshes = 0;
    for (const auto& step : steps) {
        SCOPED_TRACE(step.path);
        // Requests and toast are cleared for each step. Otherwise the count of one would include
        // earlier steps, and the success text of the previous action would pass for this one's.
        server.clearRequests();
        clearToast();
        page->run(step.action);
        ASSERT_TRUE(pavu_test::spinUntil([&] { return requestsTo(step.path).size() == 1; }));
        // The new status is only known from the reloaded detail, so this waits for the reload and
        // not just for the action's answer.
        ASSERT_TRUE(pavu_test::spinUntil([&] { return shownStatus() == step.status; }));
        ASSERT_TRUE(settled());
        EXPECT_EQ(bodyOf(requestsTo(step.path)[0]).dump(), step.body);
        EXPECT_EQ(toastText(), "Operation successful");
        ++refreshes;
        EXPECT_TRUE(pavu_test::spinUntil([&] { return receiptListRefreshed == refreshes; }));
        EXPECT_EQ(requestsTo("/business/receiptOrder/info").size(), 1u);
    }

    // revoking asks first: Cancel sends nothing
    server.clearRequests();
    page->run(ReceiptAction::revokeApproval);
    clickIn(waitDialog(), "cancel");
    // The first dialog must be gone before the second is opened, or the next wait could pick up
    // the old one.
    ASSERT_TRUE(pavu_test::spinUntil([&] { return openDialogs().empty(); }));
    page->run(ReceiptAction::revokeApproval);
    clickIn(waitDialog(), "confirm");
    ASSERT_TRUE(pavu_test::spinUntil([&] { return shownStatus() == 5; }));
    // Covers both rounds, since nothing was cleared in between: a single request means Cancel sent
    // none.
    const auto examines = requestsTo("/business/receiptOrder/examine");
    ASSERT_EQ(examines.size(), 1u);
    EXPECT_EQ(bodyOf(examines[0]).dump(), R"({"id":[64005],"type":0})");

    // a refused action toasts the server's message and leaves the receipt as shown
    failing("/business/receiptOrder/reject", "Period closed");
    page->run(ReceiptAction::reject);
    ASSERT_TRUE(pavu_test::spinUntil([&] { return toastText() == "Period closed"; }));
    ASSERT_TRUE(settled());
    EXPECT_EQ(shownStatus(), 5);
    // Takes the refusal away again, so the steps below meet the server's normal answers.
    server.clearFaults();

    // Voiding asks for a reason in its own dialog, and the text typed there travels in the body's
    // type field.
    page->run(ReceiptAction::voidReceipt);
    auto* dialog = qobject_cast<SaleOrderInvalidTipDialog*>(waitDialog()->content());
    ASSERT_NE(dialog, nullptr);
    dialog->reasonField()->setPlainText("Paid twice");
    erpClick(dialog->confirmButton());
    ASSERT_TRUE(pavu_test::spinUntil([&] { return shownStatus() == 25; }));
    EXPECT_EQ(bodyOf(requestsTo("/business/receiptOrder/invalid")[0]).dump(),
              R"({"id":[64005],"type":"Paid twice"})");
    ASSERT_TRUE(settled());
    EXPECT_EQ(page->menu(), nullptr);  // voided: read-only
    EXPECT_EQ(page->bottomBar(), nullptr);
}

// Deleting differs from the other actions: there is no receipt left to reload, so the page tells
// the list and leaves.
TEST_F(ReceiptDetailTest, DeleteAsksFirstThenSendsItsBodyAndLeaves) {
    openPage(kReceiptStoreDraft);
    page->run(ReceiptAction::destroy);
    clickIn(waitDialog(), "cancel");
    ASSERT_TRUE(pavu_test::spinUntil([&] { return openDialogs().empty(); }));
    // A request sent in spite of Cancel would arrive late; draining first gives it time to show up
    // before its absence is checked.
    pavu_test::drainUntilQuiet();
    EXPECT_TRUE(requestsTo("/business/receiptOrder/destroy").empty());
    page->run(ReceiptAction::destroy);
    clickIn(waitDialog(), "confirm");
    ASSERT_TRUE(pavu_test::spinUntil([&] { return topRoute() == kReceiptListRoute; }));
    const auto deletes = requestsTo("/business/receiptOrder/destroy");
    ASSERT_EQ(deletes.size(), 1u);
    EXPECT_EQ(deletes[0].method, "DELETE");
    EXPECT_EQ(bodyOf(deletes[0]).dump(), R"({"id":[64010]})");
    EXPECT_TRUE(pavu_test::spinUntil([&] { return receiptListRefreshed == 1; }));
    EXPECT_TRUE(requestsTo("/business/receiptOrder/info").empty());  // nothing reloaded
    EXPECT_FALSE(core_module::ToastUtils::isLoadingShown());
}

// With automatic approval, one submit leads to two calls, submit and then examine, but the user
// sees a single result. The second half makes the approval fail after the submit has already
// succeeded.
TEST_F(ReceiptDetailTest, ASubmitApprovedAtOnceExaminesWithOneToastAndAFailedApprovalStillShowsTheSubmit) {
    // Has to come before the page opens, so the configuration is in place from the start.
    approveAtOnce();
    openPage(kReceiptDraftCustomer);
    page->run(ReceiptAction::submit);
    // The page goes from draft to 10; the pending status in between need not be shown.
    ASSERT_TRUE(pavu_test::spinUntil([&] { return shownStatus() == 10; }));
    ASSERT_TRUE(settled());
    ASSERT_EQ(requestsTo("/business/receiptOrder/submit").size(), 1u);
    ASSERT_EQ(requestsTo("/business/receiptOrder/examine").size(), 1u);
    EXPECT_EQ(bodyOf(requestsTo("/business/receiptOrder/examine")[0]).dump(), R"({"id":[64005],"type":1})");
    EXPECT_TRUE(pavu_test::spinUntil([&] { return receiptListRefreshed == 1; }));  // once, by the approval

    // a store receipt: the approval fails, yet the list and the page show it submitted
    openPage(kReceiptStoreDraft);
    // Set after the page is open, so only the approval is refused; the submit before it goes
    // through.
    failing("/business/receiptOrder/examine", "Approver missing");
    page->run(ReceiptAction::submit);
    ASSERT_TRUE(pavu_test::spinUntil([&] { return toastText() == "Approver missing"; }));
    // The receipt was submitted although its approval failed, so the page must reload and show 5,
    // where approving by hand is offered.
    ASSERT_TRUE(pavu_test::spinUntil([&] { return shownStatus() == 5; }));
    ASSERT_TRUE(settled());
    EXPECT_TRUE(pavu_test::spinUntil([&] { return receiptListRefreshed == 1; }));
    EXPECT_EQ(requestsTo("/business/receiptOrder/info").size(), 1u);
    EXPECT_NE(page->barButton(ReceiptAction::approve), nullptr);
}

// The same error code is handled by where it occurs: on the relation list it costs only that list,
// while on an action or on the receipt itself the page has to leave.
TEST_F(ReceiptDetailTest, AReceiptGoneLeavesThroughTheRecoveryAndAFailedRelationListOnlyToasts) {
    failing("/business/receiptOrder/relationList", "Relations lost", "400000361");
    openPage(kReceiptApprovedCustomer);
    ASSERT_TRUE(pavu_test::spinUntil([&] { return toastText() == "Relations lost"; }));
    EXPECT_TRUE(page->bloc()->state().relationList.empty());
    EXPECT_EQ(topRoute(), kReceivePaymentDetailRouteName);  // still here
    EXPECT_EQ(page->tabs()->tabText(1), saleDetailRelatedTitle(0));

    // The receipt is now reported gone while an action runs. The page returns to the list and
    // tells it to refresh, and the loading toast must not stay behind.
    failing("/business/receiptOrder/examine", "Receipt deleted", "400000361");
    page->run(ReceiptAction::revokeApproval);
    clickIn(waitDialog(), "confirm");
    ASSERT_TRUE(pavu_test::spinUntil([&] { return topRoute() == kReceiptListRoute; }));
    EXPECT_TRUE(pavu_test::spinUntil([&] { return receiptListRefreshed == 1; }));
    EXPECT_FALSE(core_module::ToastUtils::isLoadingShown());

    (void)navigator->push(receivePaymentDetailRoute(kReceiptApprovedCustomer));
    failing("/business/receiptOrder/info", "Receipt deleted", "400000361");
    delete page;
    // Built directly, because openPage waits for a finished load, and this receipt never gets that
    // far.
    page = new ReceivePaymentDetailPage(kReceiptApprovedCustomer, {}, &window);
    ASSERT_TRUE(pavu_test::spinUntil([&] { return topRoute() == kReceiptListRoute; }));
    // Still loading after it left: the failed load put no receipt in the state, so nothing
    // half-filled was shown.
    EXPECT_TRUE(page->bloc()->state().loading);
}

}  // namespace
}  // namespace erp_module::test::receipt_detail
