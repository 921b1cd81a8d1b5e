// The goods-receiving screens against the dev server's seeded transfer orders: the desktop list
// and its filter, the receiving and detail dialogs through the real sync worker, the narrow
// lists and pages, the serial dialogs and the status steps.
#include "pos_module/src/screen/receive/layout/receipt_detail_layouts.h"
#include "pos_module/src/screen/receive/layout/receipt_list_layouts.h"
#include "pos_module/src/screen/receive/page/receipt_pages.h"
#include "pos_module/src/screen/receive/view/receipt_goods_views.h"
#include "pos_module/src/screen/receive/view/receipt_list_views.h"
#include "pos_module/src/screen/receive/view/receipt_serial_views.h"
#include "pos_module/src/screen/receive/view/receipt_status_progress.h"

#include "core_base/src/base/app_events.h"
#include "core_base/src/base/event_hub.h"
#include "core_base/src/di/di.h"
#include "core_module/src/manager/navigator/toast_utils.h"
#include "core_module/src/ui/button/button_box.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/component/toast.h"
#include "core_module/src/ui/input/pavu_input_drop_menu.h"
#include "core_module/src/ui/input/primary_text_field.h"
#include "core_module/src/ui/input/text_editing_controller.h"
#include "core_module/src/ui/paginator/number_paginator.h"
#include "core_module/src/ui/paging/pagination_wrapper.h"
#include "core_module/src/ui/paging/pavu_infinite_list_view.h"
#include "data_module/generated/json/json_convert.h"
#include "pos_module/src/screen/receive/bloc/receipt_detail_bloc.h"
#include "pos_module/test/event_loop_wait.h"
#include "pos_module/test/pos_fixture.h"
#include "pos_module/test/pos_test_support.h"
#include "pos_module/test/recorded_screens.h"
#include "pos_module/test/user_open_service_stub.h"
#include "tests/support/design_system_audit.h"
#include "tests/support/test_paths.h"
#include "tools/devserver/dev_server.h"
#include "zq_extensions_kit/src/manual_timers.h"
#include "zq_http_kit/src/api_service.h"
#include "zq_http_kit/src/interceptor.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace pos_module {
namespace {

using core_module::DI;
using data_module::ReceiptStatus;
using ScreensJson = nlohmann::ordered_json;

// bodiesTo compares these paths for equality with the logged requests, and two tests plant server
// faults on the info path. If an endpoint is renamed without changing it here, the lookups find
// nothing and the faults no longer match.
constexpr const char* kScreensRecordPath = "/api/business/transfersOrder/recordAPP";
constexpr const char* kScreensInfoPath = "/api/business/transfersOrder/info";
constexpr const char* kScreensReceivedPath = "/api/business/transfersOrder/received";

// Gives an empty text both when no toast is up and when the current toast is not a QLabel, so a
// test should compare it with a concrete message.
QString screensToast() {
    auto* label = qobject_cast<QLabel*>(core_module::detail::currentToast());
    return label ? label->text() : QString();
}

// A shared button or tap area tapped as by mouse, without the throttle of quick repeats.
void screensTap(QWidget* widget) {
    // The detector is either the widget itself or the one inside a ButtonBox. Both casts give null
    // for a null widget, so a missing button fails the assertion below instead of crashing. That
    // assertion returns only from this helper, and the calling test runs on.
    auto* detector = qobject_cast<zu_devora_zar::SingleGestureDetector*>(widget);
    if (auto* box = dynamic_cast<core_module::detail::ButtonBox*>(widget)) detector = box->gestureDetector();
    ASSERT_NE(detector, nullptr);
    detector->setThrottle(false);
    detector->tap();
}

// The event goes straight to the field and is handled before sendEvent returns. The field
// therefore need not hold the focus, and the test does not depend on the window being active.
void screensLeave(QWidget* field) {
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(field, &out);
}

// The search is recursive and takes hidden views too, but not the root itself. A text found here
// is not proof that it is on screen, so tests that need that check isVisible separately.
QStringList screensTexts(const QWidget* root) {
    QStringList texts;
    for (const auto* view : root->findChildren<core_module::TextView*>()) texts << view->text();
    return texts;
}

class ReceiptScreensTest : public testing::PosSyncThreadFixture, public testing::RootWindowParts {
protected:
    void SetUp() override {
        // A fatal failure inside the base SetUp returns only from that function. The wrapper makes
        // this one stop as well, before it builds on a half-made fixture.
        ASSERT_NO_FATAL_FAILURE(PosSyncThreadFixture::SetUp());
        testing::loadTexts("en");
        data_module::initDataJsonConvert();
        openStoreDatabases();
        // The server is started before its baseUrl is read for the ApiService below, which is
        // given that address once, at construction.
        ASSERT_GT(server.start(), 0);
        DI::registerSingleton<zq_http_kit::ApiService>(std::make_shared<zq_http_kit::ApiService>(
            server.baseUrl(), std::vector<std::shared_ptr<zq_http_kit::Interceptor>>{}));
        // Both rights are granted by default. The registered service and the users member are the
        // same object, so a test can change the rights in mid-run by assigning to granted.
        users->granted = service_module::OpenUserPermission::fromCodes({"transfer_see", "transfer_receive"});
        DI::registerSingleton<service_module::UserOpenService>(users);
        DI::registerSingleton<PosSession>(std::make_shared<testing::FixtureSession>());
        showRootWindow({1600, 1000});
        // The current toast is reached through a free function and not through the fixture, so one
        // left from an earlier test could be read by screensToast. Deleting null does nothing.
        delete core_module::detail::currentToast();
    }
    void TearDown() override {
        // The list has two owners, this pointer and its Qt parent, the window. Destroying it here,
        // while the window still exists, takes it off the parent's list of children, so it is not
        // deleted twice. It also goes before the services it was opened with are unregistered.
        list.reset();
        navigator->popUntilRoot(true);
        // Widgets released with deleteLater would otherwise wait for the next event loop turn.
        // Sending the deferred deletes now destroys them while the services and the server are
        // still there.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        core_module::ToastUtils::dismissLoading();
        delete core_module::detail::currentToast();
        DI::unregister<core_module::AppNavigator>();
        DI::unregister<PosSession>();
        DI::unregister<service_module::UserOpenService>();
        DI::unregister<zq_http_kit::ApiService>();
        server.stop();
        PosSyncThreadFixture::TearDown();
    }

    // Bodies come in the order the server logged them, so back() is the latest request and size()
    // counts the requests to that path. A request without a body is kept as JSON null so that the
    // count stays right. The ordered JSON type keeps the keys as they were sent, which lets a test
    // compare dump() as text.
    std::vector<ScreensJson> bodiesTo(const std::string& path) const {
        std::vector<ScreensJson> bodies;
        for (const auto& request : server.requests())
            if (request.path == path)
                bodies.push_back(ScreensJson::parse(request.body.empty() ? "null" : request.body));
        return bodies;
    }
    // The desktop list of the operations tab, shown in the window, once its first page is in.
    ReceiptListDeskLayout* openList() {
        // The first argument chooses the layout: true builds the desktop one used here, while the
        // narrow test passes false and then finds deskLayout null.
        list = std::make_unique<ReceiptListPage>(true, &window);
        list->resize(window.size());
        list->show();
        auto* desk = list->deskLayout();
        // Waiting on the bloc alone would be too early, because tests read the widgets right after
        // this. The first count must have left "0" as well. If the wait runs out the result is
        // null, so callers have to assert it before use.
        const bool loaded = eventually([&] {
            // what the layout shows, a turn after the bloc
            return desk->shownArea() != desk->loadingView() && desk->shownArea() != desk->emptyView() &&
                   desk->pager()->isVisibleTo(desk) && desk->statistics()[0]->countText() != "0";
        });
        return loaded ? desk : nullptr;
    }
    // The index is the place among the items now in the paging state, and -1 means the order is
    // not among them. It goes stale when the list reloads, so look it up again after a search or a
    // receipt.
    int rowOf(ReceiptListDeskLayout* desk, const std::string& number) const {
        const auto items = desk->bloc().state().pagingState.items();
        for (size_t i = 0; i < items.size(); ++i)
            if (items[i].transferNo == number) return int(i);
        return -1;
    }
    template <class Page>
    Page* shownPage() {
        // A closed dialog may still be a child of the window until its deferred delete runs.
        // Flushing first keeps the search from returning a page that is on its way out.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (auto* page : window.findChildren<Page*>())
            if (page->isVisible()) return page;
        return nullptr;
    }

    devserver::DevServer server;
    std::shared_ptr<testing::UserOpenServiceStub> users = std::make_shared<testing::UserOpenServiceStub>();
    std::unique_ptr<ReceiptListPage> list;
};

TEST_F(ReceiptScreensTest, DeskListShowsCountsRowsActionsAndOpensTheMatchingDialog) {
    // The number of recorded screens is read before the list opens and compared as a difference,
    // so records left by earlier tests do not disturb the check.
    const auto tracked = testing::recordedScreens().screens.count("Products Receive");
    auto* desk = openList();
    ASSERT_TRUE(desk);
    EXPECT_EQ(testing::recordedScreens().screens.count("Products Receive"), tracked + 1);
    QStringList counts;
    for (const auto* card : desk->statistics()) counts << card->countText();
    // The first count equals the eight rows loaded. The fourth and fifth are the ones the
    // end-to-end test sees move, from 2 to 1 and from 2 to 3, when an order in transit is
    // completed.
    EXPECT_EQ(counts, (QStringList{"8", "1", "1", "2", "2"}));
    EXPECT_EQ(desk->bloc().state().pagingState.items().size(), 8u);
    EXPECT_TRUE(desk->pager()->isVisibleTo(desk));
    const auto row = rowOf(desk, "TR-2026-0105");
    ASSERT_GE(row, 0);
    // the cells by status and right
    const auto cellTexts = [](QWidget* cell) {
        QStringList texts = screensTexts(cell);
        delete cell;
        return texts;
    };
    // Code 2 is in transit and code 3 completed. Receive is offered only for code 2 together with
    // the right; a completed order gives View even to a user who may receive.
    EXPECT_EQ(cellTexts(receiptOperationCell("2", true)), QStringList{"Receive"});
    EXPECT_EQ(cellTexts(receiptOperationCell("2", false)), QStringList{"View"});
    EXPECT_EQ(cellTexts(receiptOperationCell("3", true)), QStringList{"View"});
    EXPECT_EQ(cellTexts(receiptOperationCell("", true)), QStringList{"View"});
    // The cell takes its value as JSON text. With 5 received of 6 shipped a completed order gets
    // the discrepancy mark, while the same quantities with a null code show no text at all.
    auto* discrepancy = receiptStatusCell(R"({"code":3,"shippedQty":"6","receivedQty":"5"})");
    EXPECT_TRUE(discrepancy->findChild<QWidget*>("receiptDiscrepancyMark"));
    delete discrepancy;
    auto* noStatus = receiptStatusCell(R"({"code":null,"shippedQty":"6","receivedQty":"5"})");
    EXPECT_TRUE(screensTexts(noStatus).isEmpty());
    delete noStatus;
    // the renderer cells are made once the rows are laid out in view
    ASSERT_TRUE(eventually([&] { return screensTexts(list.get()).contains("Receive"); }));
    // The picture goes to the build directory for a person to look at. The test checks only that
    // it could be saved, not what it shows.
    const auto picture = pavu_test::binaryDir() / "receipt_list_desk_layout.png";
    ASSERT_TRUE(list->grab().save(QString::fromStdString(picture.string())));

    desk->openRow(row);
    ASSERT_TRUE(eventually([&] { return shownPage<ReceiptEditPage>() != nullptr; }));
    navigator->pop(std::nullopt, true);
    // The dialog must be gone before the next row is opened, or the following wait could be met by
    // the page that is still closing.
    ASSERT_TRUE(eventually([&] { return !dialogOpen(); }));
    desk->openRow(rowOf(desk, "TR-2026-0106"));
    ASSERT_TRUE(eventually([&] { return shownPage<ReceiptDetailPage>() != nullptr; }));
    navigator->pop(std::nullopt, true);
    ASSERT_TRUE(eventually([&] { return !dialogOpen(); }));
    // without the right an order in transit opens only the detail
    users->granted = {};
    // The list was built while the right was still granted, so this passes only if the right is
    // read when the row is opened, not when the list is made.
    desk->openRow(row);
    ASSERT_TRUE(eventually([&] { return shownPage<ReceiptDetailPage>() != nullptr; }));
    EXPECT_EQ(shownPage<ReceiptEditPage>(), nullptr);
}

TEST_F(ReceiptScreensTest, FilterSearchesOnceAfterTypingAndByMenuDatesAndRefresh) {
    // Time moves only through advance, which makes the typing delay exact and the test fast. The
    // timers are declared before the filter and so outlive it.
    zq_extensions_kit::ManualTimers timers;
    std::vector<ScreensJson> searches;
    ReceiptListFilterView filter(
        [&](QString keyword, std::optional<ReceiptStatus> status, std::optional<QDate> start,
            std::optional<QDate> end) {
            // A missing status is stored as JSON null and a missing date as an empty text, so the
            // whole set of criteria can be compared as one value.
            searches.push_back({{"keyword", keyword.toStdString()},
                                {"status", status ? ScreensJson(int(*status)) : ScreensJson()},
                                {"start", start ? start->toString(Qt::ISODate).toStdString() : ""},
                                {"end", end ? end->toString(Qt::ISODate).toStdString() : ""}});
        },
        {.timers = timers.factory()});
    // Each key comes 200 after the one before and starts the wait anew, so nothing has run when
    // the loop ends. The 500 after it completes the wait, and one search runs with the last text,
    // "0105". Setting the text from code does not count as editing in Qt, so textEdited is emitted
    // by hand.
    for (const auto& typed : {"0", "01", "0105"}) {
        filter.keywordField()->setText(typed);
        Q_EMIT filter.keywordField()->textEdited(typed);
        timers.advance(200);
    }
    EXPECT_TRUE(searches.empty());
    timers.advance(500);
    ASSERT_EQ(searches.size(), 1u);
    EXPECT_EQ(searches[0]["keyword"], "0105");

    // chooseStatus takes the place in the menu, not the status code: item 3 searches for code 2,
    // item 4 for code 3, and item 0 clears the status and brings the plain label back.
    filter.chooseStatus(3);
    EXPECT_EQ(searches.back()["status"], 2);
    EXPECT_EQ(filter.statusText()->text(), "In Transit");
    filter.chooseStatus(4);  // the last item: completed, no rejected before it
    EXPECT_EQ(searches.back()["status"], 3);
    filter.chooseStatus(0);
    EXPECT_TRUE(searches.back()["status"].is_null());
    EXPECT_EQ(filter.statusText()->text(), "Status");
    // A range that starts and ends on the same day is shown as one date; different days are joined
    // with a dash.
    filter.chooseDates(QDate(2026, 12, 8), QDate(2026, 12, 8));
    EXPECT_EQ(filter.dateText()->text(), "2026-12-08");
    EXPECT_TRUE(filter.clearDatesButton()->isVisibleTo(&filter));
    filter.chooseDates(QDate(2026, 12, 1), QDate(2026, 12, 10));
    EXPECT_EQ(filter.dateText()->text(), "2026-12-01 - 2026-12-10");
    screensTap(filter.clearDatesButton());
    EXPECT_EQ(searches.back()["start"], "");
    EXPECT_EQ(filter.dateText()->text(), "Date");
    // Refresh has to add exactly one search, equal to the one before it, which shows that it
    // reuses the current criteria and does not reset them.
    const auto before = searches.size();
    screensTap(filter.refreshButton());
    ASSERT_EQ(searches.size(), before + 1);
    EXPECT_EQ(searches.back(), searches[before - 1]);  // unchanged criteria

    // a search typed just before the filter goes never runs
    auto* gone = new ReceiptListFilterView([&](QString, auto, auto, auto) { searches.push_back("late"); },
                                           {.timers = timers.factory()});
    Q_EMIT gone->keywordField()->textEdited("x");
    delete gone;
    // By the steps above the wait ends within 700 of the last key, so a timer that had survived
    // its filter would have fired by 1000.
    timers.advance(1000);
    EXPECT_NE(searches.back(), "late");
}

TEST_F(ReceiptScreensTest, DeskListSearchesEmptiesAndReloadsOnItsTab) {
    auto* desk = openList();
    ASSERT_TRUE(desk);
    // The keyword travels as a one-element array under "number". An unmatched one swaps the table
    // for the empty view and hides the pager; clearing it brings all eight rows back.
    desk->bloc().add(ReceiptSearchEvent{.keyword = "NOPE"});
    ASSERT_TRUE(eventually([&] { return desk->shownArea() == desk->emptyView(); }));
    EXPECT_FALSE(desk->pager()->isVisibleTo(desk));
    EXPECT_EQ(bodiesTo(kScreensRecordPath).back()["number"], ScreensJson::array({"NOPE"}));
    desk->bloc().add(ReceiptSearchEvent{.keyword = ""});
    ASSERT_TRUE(eventually([&] { return desk->bloc().state().pagingState.items().size() == 8u; }));

    // no tabs router: the event is ignored
    auto requests = bodiesTo(kScreensRecordPath).size();
    core_module::EventHub::fire(core_module::AppTabDidChangedEvent{.name = "StoreTab", .index = 2});
    QCoreApplication::processEvents();
    EXPECT_FALSE(desk->currentActiveIndex());
    // StoreTab stands at index 2, the same index the event carries. The router is given its active
    // tab before the navigator gets it, so the layout finds the right tab when the event arrives.
    std::vector<core_module::TabsRouter::Tab> tabs{
        {.name = "GoodsTab"}, {.name = "OrderTab"}, {.name = "StoreTab"}};
    auto tabsRouter = std::make_shared<core_module::TabsRouter>(std::move(tabs));
    tabsRouter->setActiveIndex(2, false);
    navigator->setTabsRouter(tabsRouter);
    core_module::EventHub::fire(core_module::AppTabDidChangedEvent{.name = "StoreTab", .index = 2});
    ASSERT_TRUE(eventually([&] { return bodiesTo(kScreensRecordPath).size() == requests + 1; }));
    EXPECT_EQ(desk->currentActiveIndex(), 2);
    EXPECT_EQ(bodiesTo(kScreensRecordPath).back()["page"], 1);
    // another tab's event changes nothing: the next reload is the one of the stored tab again
    requests = bodiesTo(kScreensRecordPath).size();
    core_module::EventHub::fire(core_module::AppTabDidChangedEvent{.name = "OrderTab", .index = 1});
    core_module::EventHub::fire(core_module::AppTabDidChangedEvent{.name = "StoreTab", .index = 2});
    ASSERT_TRUE(eventually([&] { return bodiesTo(kScreensRecordPath).size() == requests + 1; }));
    // The wait above stops at the first moment the count fits. One more turn of the event loop
    // gives a second reload the chance to show before the count is checked again.
    QCoreApplication::processEvents();
    EXPECT_EQ(bodiesTo(kScreensRecordPath).size(), requests + 1);
}

TEST_F(ReceiptScreensTest, ReceivingEndToEndCompletesTheOrderAndTheListReturnsToPageOne) {
    auto* desk = openList();
    ASSERT_TRUE(desk);
    desk->openRow(rowOf(desk, "TR-2026-0105"));
    ReceiptEditPage* page = nullptr;
    ASSERT_TRUE(eventually([&] { return (page = shownPage<ReceiptEditPage>()) != nullptr; }));
    auto* dialog = page->deskLayout();
    ASSERT_TRUE(eventually([&] { return dialog->table()->rowCount() == 3; }));
    EXPECT_TRUE(dialog->confirmButton()->isVisibleTo(dialog));
    QStringList names;
    // This stands in for the question about differing quantities: it notes the goods named and
    // answers yes at once, so the confirmation can go on without a second dialog.
    page->bloc().setConfirmDifference([&names](const QString& goods) -> QCoro::Task<bool> {
        names << goods;
        co_return true;
    });
    // a quantity typed and left; the quantity rule refuses a fifth decimal
    auto* quantity = dialog->table()->row(0)->quantityField();
    ASSERT_TRUE(quantity);
    EXPECT_EQ(quantity->text(), "2.5");
    // On the desktop row a quantity is taken over when the field loses the focus; setText alone
    // leaves the bloc unchanged. The narrow card works differently and commits through its chip.
    quantity->setText("2");
    screensLeave(quantity);
    ASSERT_TRUE(eventually([&] {
        const auto* source = std::get_if<ReceiptDetailDataSource>(&page->bloc().state());
        return source && source->goodsList[0].receivedCount.toJson() == "2";
    }));
    // the serial line through its dialog, started with the shipped numbers
    auto* serialRow = dialog->table()->row(2);
    // A line with serial numbers has no quantity field, because its received quantity follows from
    // the list: keeping one of two numbers is sent below as receiptNums 1.
    EXPECT_EQ(serialRow->quantityField(), nullptr);
    screensTap(serialRow->enterButton());
    ReceiptInputSerialNumberPage* serials = nullptr;
    ASSERT_TRUE(eventually([&] { return (serials = shownPage<ReceiptInputSerialNumberPage>()) != nullptr; }));
    EXPECT_EQ(serials->textField()->toPlainText(), "IMEI-0001\nIMEI-0002");
    serials->textField()->setPlainText("IMEI-0002");
    serials->onConfirm();
    ASSERT_TRUE(eventually([&] {
        const auto* source = std::get_if<ReceiptDetailDataSource>(&page->bloc().state());
        return source && source->goodsList[2].receivedSerials == std::vector<std::string>{"IMEI-0002"};
    }));
    // a remark of at most 150 characters
    dialog->remarkField()->field()->setPlainText(QString(160, QLatin1Char('r')));
    EXPECT_EQ(page->bloc().remarkController()->text().size(), 150);
    ASSERT_TRUE(eventually([&] {
        // The row widgets can exist before they are visible, so both a text cell and the received
        // link must be showing before the picture is taken.
        return dialog->table()->row(2)->receivedLink() &&
               dialog->table()->row(2)->receivedLink()->isVisible() &&
               screensTexts(dialog->table()->row(0)).contains("Basmati Rice") &&
               dialog->table()->row(0)->findChild<core_module::TextView*>()->isVisible();
    }));
    const auto picture = pavu_test::binaryDir() / "receipt_edit_dialog.png";
    ASSERT_TRUE(window.grab().save(QString::fromStdString(picture.string())));

    screensTap(dialog->confirmButton());
    ASSERT_TRUE(eventually([&] { return !dialogOpen(); }));
    // One question names both lines that differ: the rice with 2 instead of 2.5 and the phone with
    // one serial of two. The middle line was left as it was and is not mentioned.
    EXPECT_EQ(names, QStringList{"Basmati Rice,Feature Phone"});
    const auto receipts = bodiesTo(kScreensReceivedPath);
    ASSERT_EQ(receipts.size(), 1u);
    EXPECT_EQ(receipts[0]["form"]["data"], std::string(150, 'r'));
    // The text is compared whole, so line order, key order and number format all count. Each line
    // of the order is sent, the untouched 1052 included, and lines without serials carry an empty
    // array.
    EXPECT_EQ(receipts[0]["info"].dump(),
              R"([{"id":1051,"receiptNums":2,"serial":[]},{"id":1052,"receiptNums":2,"serial":[]},)"
              R"({"id":1053,"receiptNums":1,"serial":["IMEI-0002"]}])");
    ASSERT_TRUE(eventually([&] {
        // Items and row are fetched anew on each try, since the list is reloading meanwhile and
        // the order may be absent for a moment, with rowOf giving -1.
        const auto items = desk->bloc().state().pagingState.items();
        const auto row = rowOf(desk, "TR-2026-0105");
        return row >= 0 && items[size_t(row)].status == ReceiptStatus::completed &&
               desk->statistics()[3]->countText() == "1";
    }));
    EXPECT_EQ(bodiesTo(kScreensRecordPath).back()["page"], 1);
    EXPECT_EQ(desk->statistics()[4]->countText(), "3");
}

TEST_F(ReceiptScreensTest, DetailDialogShowsStatusHeaderCarrierAndSerialLinks) {
    ReceiptDetailPage::open(9106);
    ReceiptDetailPage* page = nullptr;
    ASSERT_TRUE(eventually([&] { return (page = shownPage<ReceiptDetailPage>()) != nullptr; }));
    auto* dialog = page->deskLayout();
    ASSERT_TRUE(eventually([&] { return dialog->table()->rowCount() == 1; }));
    ASSERT_TRUE(dialog->statusProgress());
    // Four chips are the full path of a completed order, as the status row test at the end lists
    // them.
    EXPECT_EQ(dialog->statusProgress()->chips().size(), 4u);
    const auto header = screensTexts(dialog->headerCard());
    for (const char* title : {"Date: ", "Transfer No.: ", "From - To: ", "Create By: ", "Received Time: ",
                              "Received By: ", "Remark: "})
        EXPECT_TRUE(header.contains(title)) << title;
    EXPECT_TRUE(screensTexts(dialog->carrierCard()).contains("Carrier: "));
    // The detail dialog has no confirm button at all, whereas the receiving dialog keeps a hidden
    // one after a failed load. Tests must check for null here and for visibility there.
    EXPECT_EQ(dialog->confirmButton(), nullptr);
    EXPECT_EQ(dialog->table()->row(0)->quantityField(), nullptr);
    EXPECT_EQ(dialog->layout()->contentsMargins(), QMargins(200, 100, 200, 100));
    screensTap(dialog->closeButton());
    ASSERT_TRUE(eventually([&] { return !dialogOpen(); }));

    // the serial line of an order in transit: its counts underlined, opening the serial list
    ReceiptDetailPage::open(9105);
    // The earlier page is closed, so its pointer is fetched again. The rows arrive after the page
    // does, hence the wait for both.
    ASSERT_TRUE(eventually([&] {
        return (page = shownPage<ReceiptDetailPage>()) && page->deskLayout()->table()->rowCount() == 3;
    }));
    auto* serialRow = page->deskLayout()->table()->row(2);
    ASSERT_TRUE(serialRow->shippedLink());
    EXPECT_TRUE(serialRow->shippedLink()->findChild<QLabel*>()->font().underline());
    screensTap(serialRow->shippedLink());
    // The serial list opens on top of the detail dialog, which makes two. Both are left open and
    // are closed by popUntilRoot in TearDown.
    ASSERT_TRUE(eventually([&] { return openDialogs() == 2; }));
}

TEST_F(ReceiptScreensTest, BadOrdersShowNoStatusCardAndAFailedLoadNoConfirm) {
    // The form carries an id and a number but no status. The fault answers only info requests
    // whose id is 9103, so other orders are still served from the seeded data.
    auto form = ScreensJson{{"id", 9103}, {"number", "TR-X"}};
    devserver::Fault noStatus;
    noStatus.path = kScreensInfoPath;
    noStatus.query = {{"id", "9103"}};
    noStatus.body =
        ScreensJson{
            {"code", "1"}, {"message", "ok"}, {"info", {{"form", form}, {"info", ScreensJson::array()}}}}
            .dump();
    server.addFault(noStatus);
    ReceiptDetailPage::open(9103);
    ReceiptDetailPage* detail = nullptr;
    ASSERT_TRUE(eventually(
        [&] { return (detail = shownPage<ReceiptDetailPage>()) && detail->deskLayout()->headerCard(); }));
    EXPECT_EQ(detail->deskLayout()->statusCard(), nullptr);
    navigator->pop(std::nullopt, true);
    ASSERT_TRUE(eventually([&] { return !dialogOpen(); }));
    // an order without status opens only the detail, whatever the right
    openReceiptOrder(ReceiptModel{.id = 9103});
    ASSERT_TRUE(eventually([&] { return shownPage<ReceiptDetailPage>() != nullptr; }));
    navigator->pop(std::nullopt, true);
    ASSERT_TRUE(eventually([&] { return !dialogOpen(); }));

    devserver::Fault failing;
    failing.path = kScreensInfoPath;
    failing.query = {{"id", "9999"}};
    failing.status = 500;
    server.addFault(failing);
    ReceiptEditPage::open(9999);
    ReceiptEditPage* edit = nullptr;
    ASSERT_TRUE(eventually(
        [&] { return (edit = shownPage<ReceiptEditPage>()) && edit->deskLayout()->loadFailed(); }));
    // The layout may follow the bloc a turn later, so pending events run before the buttons are
    // checked. Close has to stay available, or the user could not leave a dialog whose order never
    // loaded.
    QCoreApplication::processEvents();
    EXPECT_TRUE(edit->deskLayout()->closeButton()->isVisibleTo(edit));
    EXPECT_FALSE(edit->deskLayout()->confirmButton()->isVisibleTo(edit));
}

TEST_F(ReceiptScreensTest, NarrowListsSearchChipsScrollAndCardsOfferByRight) {
    window.resize(400, 800);
    ReceiptListPage page(false, &window);
    page.resize(400, 800);
    page.show();
    ASSERT_TRUE(eventually([&] { return page.mobileLayout() != nullptr; }));
    EXPECT_EQ(page.deskLayout(), nullptr);
    auto* mobile = page.mobileLayout();
    // Of the two seeded orders in transit the keyword leaves one. The request shows that the
    // status filter, examine 2, stays in force beside the keyword.
    auto& inTransit = mobile->inTransitList()->bloc();
    ASSERT_TRUE(eventually([&] { return inTransit.state().pagingState.items().size() == 2u; }));
    mobile->searchSubject().setValue("0105");
    ASSERT_TRUE(eventually([&] { return inTransit.state().pagingState.items().size() == 1u; }));
    EXPECT_EQ(bodiesTo(kScreensRecordPath).back()["number"], ScreensJson::array({"0105"}));
    EXPECT_EQ(bodiesTo(kScreensRecordPath).back()["examine"], 2);

    ReceiptAllListPage all;
    all.resize(400, 800);
    all.show();
    // One tab for all orders and one for each of the five statuses. Their order is not that of the
    // desktop filter menu: index 4 is rejected here but completed there.
    ASSERT_EQ(all.tabCount(), 6);
    all.selectTab(3);
    EXPECT_EQ(all.currentPage(), 3);
    EXPECT_EQ(all.selectedStatus(), ReceiptStatus::inTransit);
    EXPECT_TRUE(all.scrolledToEnd());
    all.selectTab(4);
    EXPECT_EQ(all.selectedStatus(), ReceiptStatus::rejected);
    EXPECT_TRUE(all.scrolledToEnd());
    all.selectTab(1);
    EXPECT_FALSE(all.scrolledToEnd());
    // Tab 1 is selected by now, yet the list of tab 4 must still finish the load begun while it
    // was shown.
    ASSERT_TRUE(eventually([&] { return all.pageList(4)->bloc().state().pagingState.items().size() == 1u; }));

    // A null button means that the card must offer none, as for a completed order even with the
    // right.
    struct Case {
        ReceiptStatus status;
        bool mayReceive;
        const char* button;
    };
    for (const auto& c : std::vector<Case>{{ReceiptStatus::inTransit, true, "Receive"},
                                           {ReceiptStatus::inTransit, false, "View Details"},
                                           {ReceiptStatus::completed, true, nullptr}}) {
        std::vector<int64_t> tapped;
        ReceiptListCell cell(ReceiptModel{.id = 9104, .status = c.status}, c.mayReceive,
                             [&tapped](const ReceiptModel& model) { tapped.push_back(model.id); });
        if (!c.button) {
            EXPECT_EQ(cell.actionButton(), nullptr);
            continue;
        }
        ASSERT_TRUE(cell.actionButton());
        // The label is accepted either as a text view inside the button or as its accessible name,
        // so the check does not depend on how the button draws it.
        EXPECT_TRUE(screensTexts(cell.actionButton()).contains(c.button) ||
                    cell.actionButton()->accessibleName() == c.button)
            << c.button;
        screensTap(cell.actionButton());
        EXPECT_EQ(tapped, std::vector<int64_t>{9104});
    }
}

TEST_F(ReceiptScreensTest, NarrowCardsCommitOnOkayAndConfirmWaitsForTheOrder) {
    std::vector<ReceiptGoodsInfo> changed;
    ReceiptGoodsInfo line;
    line.id = 5;
    line.shippedCount = core_module::QuantityElement::from("5");
    line.receivedCount = core_module::QuantityElement::from("5");
    // The card is built without a page or bloc, so the changed lines collected by the callback are
    // its only output. The first argument makes it editable.
    ReceiptGoodsCell card(true, [&changed](const ReceiptGoodsInfo& l) { changed.push_back(l); }, {});
    card.setLine(line);
    ASSERT_TRUE(card.editChip());
    screensTap(card.editChip());
    ASSERT_TRUE(eventually([&] { return card.isEditing(); }));
    card.quantityField()->setText("3.25");
    screensLeave(card.quantityField());
    QCoreApplication::processEvents();
    EXPECT_TRUE(changed.empty());  // leaving the field does nothing
    // The same chip starts and ends the editing. Only this second tap reports the line, once, with
    // 3.25 in place of 5.
    screensTap(card.editChip());
    ASSERT_TRUE(eventually([&] { return !card.isEditing(); }));
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_EQ(changed[0].receivedCount.toJson(), "3.25");

    // the order's load held: Confirm does nothing
    devserver::Fault held;
    // The held answer keeps the order unloaded while Confirm is tapped. Once it is released and
    // the single line has arrived, a receipt that had merely been put off would show up as a
    // request.
    held.path = kScreensInfoPath;
    held.hold = true;
    server.addFault(held);
    ReceiptEditPage page(9104, &window);
    page.resize(400, 800);
    page.show();
    ASSERT_TRUE(eventually([&] { return page.mobileLayout() != nullptr; }));
    auto* mobile = page.mobileLayout();
    screensTap(mobile->confirmButton());
    server.releaseHeld();
    server.clearFaults();
    ASSERT_TRUE(eventually([&] { return mobile->cells().size() == 1u; }));
    QCoreApplication::processEvents();
    EXPECT_TRUE(bodiesTo(kScreensReceivedPath).empty());
}

TEST(ReceiptQuantityInput, EmptyOrUnreadableIsZeroAndDecimalsStay) {
    struct Case {
        const char* typed;
        const char* read;
    };
    // Spaces around the number are dropped, and text that is no number reads as zero instead of
    // failing.
    for (const auto& c :
         std::vector<Case>{{"", "0"}, {"abc", "0"}, {"7", "7"}, {"2.5", "2.5"}, {" 12.0001 ", "12.0001"}})
        EXPECT_EQ(receivedQuantityOf(c.typed).toJson(), c.read) << c.typed;
    auto* field = receiptQuantityField("qty");
    field->setText("1");
    // The keys go in one by one, so the field can refuse each on its own. Starting from "1" it
    // takes ".2345", then drops the 6 as a fifth decimal and the minus sign.
    QTest::keyClicks(field, ".23456-");
    EXPECT_EQ(field->text(), "1.2345");
    delete field;
    ReceiptGoodsInfo line;
    line.requestedCount = core_module::QuantityElement::from("5");
    // A line counts in the base unit unless told otherwise and shows the bare quantity. In another
    // unit the factor follows in brackets, so 5 of a unit of 12 reads "5(12)".
    EXPECT_EQ(receiptRequestedText(line), "5");
    line.isBaseUnit = false;
    line.unitFactor = 12;
    EXPECT_EQ(receiptRequestedText(line), "5(12)");
}

// The serial dialog needs only the root window and its texts, so this fixture starts no server and
// registers no session, rights or API service of its own.
class ReceiptSerialDialogTest : public testing::PosSyncThreadFixture, public testing::RootWindowParts {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(PosSyncThreadFixture::SetUp());
        testing::loadTexts("en");
        showRootWindow({1200, 800});
        delete core_module::detail::currentToast();
    }
    void TearDown() override {
        navigator->popUntilRoot(true);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete core_module::detail::currentToast();
        DI::unregister<core_module::AppNavigator>();
        PosSyncThreadFixture::TearDown();
    }
    ReceiptInputSerialNumberPage* shownInput() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (auto* page : window.findChildren<ReceiptInputSerialNumberPage*>())
            if (page->isVisible()) return page;
        return nullptr;
    }
    // The outer optional tells whether the dialog has ended, the inner one how: a list when it was
    // confirmed, possibly an empty one, and no value when it was closed.
    std::optional<std::optional<std::vector<std::string>>> answer;
    // The start list is taken by value, so the coroutine owns it across its suspension. The answer
    // is written only when the dialog ends, which is what the tests wait for.
    QCoro::Task<> ask(std::vector<std::string> start, std::optional<int> max) {
        auto asking = ReceiptInputSerialNumberPage::open(std::move(start), "Phone Black", max);
        answer = co_await std::move(asking);
    }
};

TEST_F(ReceiptSerialDialogTest, CountParseMaximumAndTheTwoWaysOut) {
    auto asking = ask({"A"}, 2);
    ReceiptInputSerialNumberPage* input = nullptr;
    ASSERT_TRUE(eventually([&] { return (input = shownInput()) != nullptr; }));
    EXPECT_EQ(input->count(), 1);
    // Lines are trimmed and blank ones skipped, which leaves A, A, B and C, a count of 4. The
    // maximum of 2 is held against the different numbers, three here, so the confirmation is
    // refused and the dialog stays open.
    input->textField()->setPlainText("A\nA\n  B  \r\n\nC");
    EXPECT_EQ(input->count(), 4);  // repeats counted
    input->onConfirm();
    EXPECT_EQ(screensToast(), "The maximum quantity  is [2]. Please confirm.");
    EXPECT_EQ(shownInput(), input);
    input->textField()->setPlainText("A\nA\n  B\r");
    EXPECT_EQ(input->count(), 3);
    input->onConfirm();  // two different numbers and a repeat are accepted
    ASSERT_TRUE(eventually([&] { return answer.has_value(); }));
    // The repeat is dropped from the result, and the numbers keep the order in which they were
    // entered.
    EXPECT_EQ(*answer, (std::vector<std::string>{"A", "B"}));

    // Without the reset the next wait would be met at once by the previous answer.
    answer.reset();
    auto empty = ask({}, std::nullopt);
    ASSERT_TRUE(eventually([&] { return (input = shownInput()) != nullptr; }));
    screensTap(input->clearAllButton());
    input->onConfirm();
    ASSERT_TRUE(eventually([&] { return answer.has_value(); }));
    ASSERT_TRUE(answer->has_value());
    // Confirming an empty list is a real answer, an empty vector, and must not be confused with
    // closing the dialog, checked next.
    EXPECT_TRUE((*answer)->empty());

    answer.reset();
    auto closed = ask({"Z"}, std::nullopt);
    ASSERT_TRUE(eventually([&] { return shownInput() != nullptr; }));
    navigator->pop(std::nullopt, true);  // the header's close
    ASSERT_TRUE(eventually([&] { return answer.has_value(); }));
    EXPECT_FALSE(answer->has_value());
}

TEST(ReceiptStatusProgressRow, StepsOfEachStatus) {
    struct Case {
        ReceiptStatus status;
        QStringList chips;
        int lines;
    };
    // The connectors join neighbouring chips, so there is one fewer than chips: three chips give
    // two lines. A draft has neither. A rejected order goes straight from submitted to rejected,
    // without the approved step.
    const std::vector<Case> cases{
        {ReceiptStatus::draft, {}, 0},
        {ReceiptStatus::submitted, {"Submitted"}, 0},
        {ReceiptStatus::inTransit, {"Submitted", "Approved", "In Transit"}, 2},
        {ReceiptStatus::completed, {"Submitted", "Approved", "In Transit", "Completed"}, 3},
        {ReceiptStatus::rejected, {"Submitted", "Rejected"}, 1},
    };
    for (const auto& c : cases) {
        ReceiptStatusProgress progress(c.status);
        QStringList chips;
        for (const auto* chip : progress.chips()) chips << chip->accessibleName();
        EXPECT_EQ(chips, c.chips) << int(c.status);
        EXPECT_EQ(progress.drawnConnectors(), c.lines) << int(c.status);
    }
}

// The products receive list in the theme the root view gives the application.
TEST_F(ReceiptScreensTest, TheDeskListDrawsInTheThemeFontWithFramedControls) {
    // The theme is set before the list is opened, so the widgets are built under it.
    const pavu_test::ApplicationThemeScope theme;
    auto* desk = openList();
    ASSERT_TRUE(desk);
    // Queued work runs first, so that the audit looks at the settled screen.
    ASSERT_TRUE(testing::spinPastQueued());
    // Comparing the report's text instead of a plain yes or no makes a failure print the findings
    // themselves.
    EXPECT_EQ(pavu_test::designSystemReport(*list), "");
}

}  // namespace
}  // namespace pos_module
