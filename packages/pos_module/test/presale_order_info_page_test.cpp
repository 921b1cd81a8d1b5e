// The pre-sale order page offscreen: its dialog over a shown root window, the desk and mobile
// bodies over a bloc loaded from tools/devserver, and the choosers' actions with stand-in pickers.
#include "pos_module/src/screen/presale_order/presale_order_info_page.h"

#include "core_base/src/di/di.h"
#include "core_base/src/helper/money_formatter.h"
#include "core_module/src/ui/calendar/pavu_day_picker.h"
#include "core_module/src/ui/calendar/show_calendar_view.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/component/common_dialog_header.h"
#include "core_module/src/ui/widget/state_views.h"
#include "data_module/src/sync_worker/sync_worker.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/helper/utils/local_date_time_qt.h"
#include "pos_module/src/repository/goods_repository.h"
#include "pos_module/src/screen/presale_order/presale_order_info_desk_layout.h"
#include "pos_module/src/screen/presale_order/presale_order_info_mobile_layout.h"
#include "pos_module/src/screen/presale_order/presale_order_info_sections.h"
#include "pos_module/src/screen/settlement/settlement_parameter.h"
#include "pos_module/src/ui/cell/quantity_selector.h"
#include "pos_module/src/ui/cell/quantity_step_button.h"
#include "pos_module/src/ui/dialog/note_text_field.h"
#include "pos_module/test/event_loop_wait.h"
#include "pos_module/test/pos_fixture.h"
#include "pos_module/test/pos_test_support.h"
#include "pos_module/test/presale_order_info_fixture.h"
#include "pos_module/test/user_open_service_stub.h"
#include "tests/support/await_task.h"
#include "tests/support/design_system_audit.h"
#include "tests/support/test_paths.h"
#include "tools/devserver/dev_server.h"
#include "zq_database_kit/src/database/database.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <nlohmann/json.hpp>

#include <QApplication>
#include <QCoroSignal>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <filesystem>

namespace pos_module {
namespace {

using core_module::DI;
using core_module::QuantityElement;
using data_module::SkuItem;
using pos_module::testing::spinPastQueued;
using pos_module::testing::spinUntil;

// The store of the session that SetUp hands to the store services, so each test in the suite runs
// as this store.
constexpr int64_t kPresalePageStoreId = 613;

SkuItem presalePageLine(int64_t id, const char* name = "Oolong Tea") {
    SkuItem line;
    line.id = id;
    line.skuId = id + 1000;
    line.goodsId = 900;
    line.unitName = "piece";
    line.name = name;
    line.specificationAttribute = "Large";
    // The worked amounts in the tests rest on this price. The scripted price reply is an empty
    // list, so the line keeps 100, and with a deductible of 30 each piece leaves a balance of 70.
    line.originPrice = "100";
    line.quantity = QuantityElement::from(int64_t(1));
    line.isPresale = true;
    return line;
}

// Taps a control through its gesture detector, which may be the control itself or a descendant of
// it. The tap is called directly, so no mouse position or hit test is involved. A null control or
// one without a detector fails the assertion, but that leaves just this helper and the calling
// test runs on.
void presalePagePress(QWidget* control) {
    auto* area = qobject_cast<zu_devora_zar::SingleGestureDetector*>(control);
    if (!area && control) area = control->findChild<zu_devora_zar::SingleGestureDetector*>();
    ASSERT_TRUE(area);
    area->tap();
}

// The answer as it is when the gate (if any) opens: a dialog that a test closes later.
QCoro::Task<std::optional<data_module::EmployeeEntity>> presalePageAnswerAfter(
    QTimer* gate, const std::optional<data_module::EmployeeEntity>* answer) {
    // With a null gate the answer comes back at once. Otherwise the optional is read through its
    // pointer after the timeout, so the timer and the optional must both outlive the task.
    if (gate) co_await qCoro(gate, &QTimer::timeout);
    co_return *answer;
}

// The member is taken by value so that it lives in the coroutine's frame while the task waits. A
// reference to the caller's temporary would dangle by the time the gate opens.
QCoro::Task<std::optional<data_module::MemberEntity>> presalePageMemberAfter(
    QTimer* gate, data_module::MemberEntity member) {
    co_await qCoro(gate, &QTimer::timeout);
    co_return member;
}

// The texts a control shows, as its children's text views hold them.
QStringList presalePageTexts(QWidget* control) {
    // A text view with an empty text still adds an entry, so a list holding one empty string means
    // a blank view is there, while an empty list means there is no text view at all.
    QStringList texts;
    for (auto* view : control->findChildren<core_module::TextView*>()) texts << view->text();
    return texts;
}

// Runs the real page and bloc against a local server and a temporary enterprise database, with the
// dialogs and the settlement step replaced by callbacks. A test either opens the page's own dialog
// over the root window or calls hosted(), which builds the page at a chosen width and waits for
// its load. Tests then press controls or add events, spin the event loop and read the widgets and
// the bloc's state.
class PresaleOrderInfoPageTest : public ::testing::Test, protected testing::RootWindowParts {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        data_module::initDataJsonConvert();
        texts = testing::loadTexts("en");
        // The server must be running before the services start, because they are given its base
        // URL.
        ASSERT_GT(server.start(), 0);
        testing::startStoreServices(worker, std::make_shared<testing::StoreSession>(kPresalePageStoreId),
                                    server.baseUrl());
        ASSERT_NO_FATAL_FAILURE(testing::openStoreDatabasesIn(worker, dir.path()));
        // Opens the enterprise database in the folder the worker's store databases were just
        // opened in, and adds company 12 with zero-price sales off and future dates on. The
        // calendar test expects days up to the next New Year with this setting.
        auto db = zq_database_kit::Database::open(std::filesystem::path(dir.path().toStdString()) /
                                                  "enterprise.db");
        zq_database_kit::DbRow row{{"id", std::string("12")}};
        row.set("zero_price_sale_allowed", int64_t(0));
        row.set("allow_future_date", int64_t(1));
        db->insert("company", row);
        // Both rights start granted, so the date control and the salesperson card are there by
        // default. The fixture keeps the same stub that it registers, which lets a test withdraw a
        // right later and build a new page.
        users->granted.posCashierOrderdate = true;
        users->granted.posCashierSalePerson = true;
        DI::registerSingleton<service_module::UserOpenService>(users);
        activities({1001, 1002, 1003, 1004, 1005});
        showRootWindow(QSize(1200, 800));
        QApplication::setActiveWindow(&window);
    }
    void TearDown() override {
        // The host goes first, and the page with it as its child, while the services it may use
        // are still registered. Widgets waiting in deleteLater are then flushed for the same
        // reason. A test that never called hosted() has a null host, which delete accepts.
        delete host;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        DI::unregister<core_module::AppNavigator>();
        DI::unregister<service_module::UserOpenService>();
        testing::stopStoreServices(worker);
        server.stop();
    }
    // Gives each listed SKU a deposit of 10, a deductible of 30 and activity 7, and an empty price
    // list. An empty argument scripts a reply with no activity. The answers are added to those
    // already on the server, so a test that changes them calls clearFaults() first.
    void activities(const std::vector<int64_t>& skuIds) {
        std::vector<std::tuple<int64_t, const char*, const char*, int64_t>> entries;
        for (const int64_t skuId : skuIds) entries.emplace_back(skuId, "10", "30", 7);
        testing::answerPresaleActivities(server, entries);
        testing::answerPresalePrices(server, {});
    }
    // The page in a plain shown host of that width, its load over.
    PresaleOrderInfoPage* hosted(PresaleOrderInfoParam param, int width,
                                 PresaleOrderInfoChoosers choosers = {}) {
        // A second call in one test destroys the earlier page, so layout pointers taken from it
        // must not be used afterwards.
        delete host;
        host = new QWidget;
        host->resize(width, 800);
        auto* column = new QVBoxLayout(host);
        // Without margins the page gets the full width of the host, so the width passed in is the
        // one that chooses the body.
        column->setContentsMargins(0, 0, 0, 0);
        // The settlement callback just records its parameter in settled, so the size of that
        // vector is the number of checkouts that got through.
        page = new PresaleOrderInfoPage(
            std::move(param),
            {.choosers = std::move(choosers),
             .bloc = {.repository = std::make_shared<GoodsRepository>(),
                      .openSettlement = [this](SettlementParameter p) { settled.push_back(std::move(p)); }}},
            host);
        column->addWidget(page);
        host->show();
        // Waits until the first load has ended in whatever way, including no data or a failure, so
        // the caller checks which one it got. EXPECT is used because the ASSERT macros need a
        // function that returns void.
        EXPECT_TRUE(spinUntil([this] {
            const auto status = page->bloc()->state().pageStatus;
            return status != core_module::DataLoadingStatus::initial &&
                   status != core_module::DataLoadingStatus::loading;
        }));
        EXPECT_TRUE(spinPastQueued());  // the layout hears of the state one turn later
        return page;
    }
    // Asks the page afresh on each call. The body that is not in use reads as null, and a resize
    // across the breakpoint swaps which one that is.
    PresaleOrderInfoDeskLayout* desk() const { return page->deskLayout(); }
    PresaleOrderInfoMobileLayout* mobile() const { return page->mobileLayout(); }
    static data_module::MemberEntity member(const char* name) { return testing::presaleMember(name); }
    static data_module::EmployeeEntity employee(int64_t id, const char* name) {
        return testing::presaleEmployee(id, name);
    }

    // Members are destroyed in reverse order, so the folder declared here is removed after the
    // worker and the server are gone.
    QTemporaryDir dir;
    pos_module::PosTexts texts;
    devserver::DevServer server;
    data_module::SyncWorker worker;
    std::shared_ptr<testing::UserOpenServiceStub> users = std::make_shared<testing::UserOpenServiceStub>();
    // The expected amounts are built with formatCurrency too, so they follow this currency symbol
    // instead of spelling it out.
    testing::ScopedSymbol symbol{testing::kenyanShillings()};
    // Owned by hand: hosted() and TearDown delete it, and page is its child and must not be
    // deleted separately.
    QWidget* host = nullptr;
    PresaleOrderInfoPage* page = nullptr;
    std::vector<SettlementParameter> settled;
};

// Each pass opens a new dialog and closes it in one of two ways. The task from show() is kept and
// awaited only after the dialog has closed, since it is expected to finish with it.
TEST_F(PresaleOrderInfoPageTest, TheDialogOverTheCashierClosesOnlyByItsButtonsAndClosesItsBloc) {
    for (const char* way : {"header close", "Cancel"}) {
        SCOPED_TRACE(way);
        auto opening = std::make_shared<QCoro::Task<>>(
            PresaleOrderInfoPage::show({.lines = {presalePageLine(1), presalePageLine(2)}}));
        PresaleOrderInfoPage* shown = nullptr;
        // A visible checkout button means that the dialog is up and its load has succeeded, so the
        // presses below meet a finished layout.
        ASSERT_TRUE(spinUntil([&] {
            shown = window.findChild<PresaleOrderInfoPage*>();
            return shown && shown->deskLayout() && shown->deskLayout()->checkoutButton() &&
                   shown->deskLayout()->checkoutButton()->isVisible();
        }));
        auto* layout = shown->deskLayout();
        EXPECT_EQ(layout->width(), PresaleOrderInfoDeskLayout::kWidth);
        EXPECT_EQ(layout->header()->titleView()->text(), "Confirm Pre-Order Information");
        // Taken while the page still exists, because the checks after the close can no longer ask
        // the page for it.
        const auto bloc = shown->bloc();

        if (QString(way) == "header close") {
            // a tap outside the box leaves it open
            auto* layer = shown->parentWidget();
            // The point is in the corner of the layer around the dialog, well outside the box in a
            // 1200 by 800 window.
            QTest::mouseClick(layer, Qt::LeftButton, {}, QPoint(3, 3));
            ASSERT_TRUE(spinPastQueued());
            EXPECT_TRUE(dialogOpen());
            presalePagePress(layout->header()->closeButton());
        } else {
            presalePagePress(layout->cancelButton());
        }
        ASSERT_TRUE(spinUntil([&] { return !dialogOpen(); }));
        pavu_test::await(std::move(*opening));
        // The closed page may still be waiting in deleteLater, and the bloc is checked after that
        // deletion has run.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(bloc->isClosed());
        bloc->add(PresaleOrderInfoNoteChanged{"late"});  // dropped with its warning line
        EXPECT_EQ(bloc->state().note, "");
    }
}

TEST_F(PresaleOrderInfoPageTest, NoActivityShowsTheEmptyViewAndAFailureTheRetryViewWhoseRetryLoads) {
    // 1000 gives the desk body and 400 the mobile one. The 600 used further down just tells these
    // two apart.
    for (const int width : {1000, 400}) {
        SCOPED_TRACE(width);
        // Drops the five activities scripted by SetUp, so that the empty list is the answer the
        // page gets.
        server.clearFaults();
        activities({});
        hosted({.lines = {presalePageLine(1)}}, width);
        ASSERT_TRUE(spinUntil(
            [this] { return page->bloc()->state().pageStatus == core_module::DataLoadingStatus::noData; }));
        ASSERT_TRUE(spinPastQueued());
        // One cast to the shared base is enough for the conditional to have a common type, and the
        // rest of the pass can treat both bodies alike.
        PresaleOrderInfoLayout* layout =
            width > 600 ? static_cast<PresaleOrderInfoLayout*>(desk()) : mobile();
        ASSERT_TRUE(layout->statusView());
        auto* empty = layout->statusView()->findChild<core_module::ListEmptyView*>();
        ASSERT_TRUE(empty);
        EXPECT_EQ(empty->text(), "No promotion yet");
        EXPECT_FALSE(layout->checkoutButton() && layout->checkoutButton()->isVisible());

        server.clearFaults();
        server.addFault({.path = testing::kPresaleOngoingPath, .status = 500});
        // This retry goes straight to the bloc to reach the failure view. The button's own retry
        // is tested below.
        page->bloc()->add(PresaleOrderInfoRetry{});
        // The status view can be missing for a while as the states change, so it is checked for
        // null on each turn.
        ASSERT_TRUE(spinUntil([&] {
            return layout->statusView() && layout->statusView()->findChild<core_module::ErrorRetryWidget*>();
        }));
        server.clearFaults();
        // The good answer must be in place before the retry button is pressed, or the new request
        // would meet the wrong reply.
        activities({1001});
        auto* retry = layout->statusView()->findChild<core_module::ErrorRetryWidget*>();
        presalePagePress(retry->retryButton());
        ASSERT_TRUE(
            spinUntil([&] { return layout->checkoutButton() && layout->checkoutButton()->isVisible(); }));
        EXPECT_FALSE(layout->statusView());
        EXPECT_EQ(layout->lineSections().size(), 1u);
    }
}

TEST_F(PresaleOrderInfoPageTest, TheDeskBodyShowsTheOrderAndFollowsTheRights) {
    hosted({.lines = {presalePageLine(1), presalePageLine(2, "Green tea")},
            .member = member(""),
            .salesPerson = employee(5, "Bo")},
           1000);
    ASSERT_TRUE(desk());
    EXPECT_FALSE(mobile());
    ASSERT_TRUE(desk()->dateControl());
    ASSERT_TRUE(desk()->salesPersonCard());
    // a customer without a name reads "--" and has nothing to delete
    EXPECT_EQ(desk()->customerCard()->accessibleName(), "Customer --");
    EXPECT_FALSE(desk()->customerDelete());
    EXPECT_EQ(desk()->salesPersonCard()->accessibleName(), "Sales Person Bo");
    ASSERT_TRUE(desk()->salesPersonDelete());
    EXPECT_EQ(desk()->salesPersonDelete()->accessibleName(), "Delete Sales Person");
    ASSERT_EQ(desk()->lineSections().size(), 2u);
    EXPECT_EQ(desk()->lineSections()[0]->priceText(),
              core_module::formatCurrency("100", {.digitsFlag = false}) + "/piece");
    // Two lines of one piece each: the deposit is 2 × 10 = 20, and the balance is 2 × (100 − 30) =
    // 140. The deductible, not the deposit, is what comes off the price.
    EXPECT_EQ(desk()->amountSection()->depositText(), core_module::formatCurrency("20"));
    EXPECT_EQ(desk()->amountSection()->balanceText(), core_module::formatCurrency("140"));

    // the picture of the dialog with two lines
    const QString picture =
        QString::fromStdString((pavu_test::binaryDir() / "presale_order_info_desk.png").string());
    // Checks that the picture could be written, not what it shows. It is left in the build folder
    // to be looked at.
    EXPECT_TRUE(desk()->grab().save(picture)) << picture.toStdString();

    presalePagePress(desk()->salesPersonDelete());
    ASSERT_TRUE(
        spinUntil([this] { return desk()->salesPersonCard()->accessibleName() == "Sales Person --"; }));
    EXPECT_FALSE(page->bloc()->state().salesPerson.has_value());

    // The rights are withdrawn before a new page is built. The order still carries a salesperson,
    // yet the card is absent, while the customer card depends on neither right.
    users->granted.posCashierOrderdate = false;
    users->granted.posCashierSalePerson = false;
    hosted({.lines = {presalePageLine(1)}, .salesPerson = employee(5, "Bo")}, 1000);
    EXPECT_FALSE(desk()->dateControl());
    EXPECT_FALSE(desk()->salesPersonCard());
    EXPECT_TRUE(desk()->customerCard());
}

TEST_F(PresaleOrderInfoPageTest, TheDeskListTakesOneLineOrStaysAtItsHeightAndScrolls) {
    hosted({.lines = {presalePageLine(1)}}, 1000);
    ASSERT_EQ(desk()->lineSections().size(), 1u);
    // A single line sets the list to its own height, with no empty space below it. With five lines
    // the height stops at the maximum and the rest is reached by scrolling.
    EXPECT_EQ(desk()->linesArea()->height(), desk()->lineSections()[0]->sizeHint().height());
    EXPECT_LT(desk()->linesArea()->height(), PresaleOrderInfoDeskLayout::kLinesMaxHeight);

    std::vector<SkuItem> many;
    for (int64_t id = 1; id <= 5; ++id) many.push_back(presalePageLine(id));
    hosted({.lines = many}, 1000);
    ASSERT_EQ(desk()->lineSections().size(), 5u);
    EXPECT_EQ(desk()->linesArea()->height(), PresaleOrderInfoDeskLayout::kLinesMaxHeight);
    // The scroll range is worked out when the layout settles, which may be after the height is
    // set, so this one is waited for.
    ASSERT_TRUE(spinUntil([this] { return desk()->linesArea()->verticalScrollBar()->maximum() > 0; }));
}

TEST_F(PresaleOrderInfoPageTest, AStepperChangeRecomputesTheAmountsAndDashesReadAsZero) {
    // The section is built alone, without a page or a bloc, to show that the "--" placeholder is
    // formatted as zero.
    const PresaleOrderInfoAmountSection before(PresaleOrderInfoLayoutMode::desktop, "--", "--");
    EXPECT_EQ(before.depositText(), core_module::formatCurrency("0"));
    EXPECT_EQ(before.balanceText(), core_module::formatCurrency("0"));

    for (const int width : {1000, 400}) {
        SCOPED_TRACE(width);
        hosted({.lines = {presalePageLine(1)}}, width);
        const auto& sections = width > 600 ? desk()->lineSections() : mobile()->lineSections();
        ASSERT_EQ(sections.size(), 1u);
        // One press takes the quantity from 1 to 2, so the deposit goes from 10 to 20 and the
        // balance from 70 to 140.
        sections[0]->quantitySelector()->plusButton()->click();
        ASSERT_TRUE(spinUntil([&] {
            // The section is fetched again on each turn, since a new state may have replaced the
            // widget.
            auto* amounts = width > 600 ? desk()->amountSection() : mobile()->amountSection();
            return amounts->depositText() == core_module::formatCurrency("20") &&
                   amounts->balanceText() == core_module::formatCurrency("140");
        }));
        EXPECT_EQ(page->bloc()->state().skuItems[0].quantity, QuantityElement::from(int64_t(2)));
    }
}

TEST_F(PresaleOrderInfoPageTest, TheNoteFieldStartsEmptyAndItsWholeTextBecomesTheNote) {
    for (const int width : {1000, 400}) {
        SCOPED_TRACE(width);
        hosted({.lines = {presalePageLine(1)}, .note = "cart note"}, width);
        QPlainTextEdit* field = (width > 600 ? desk()->noteField() : mobile()->noteField())->field();
        EXPECT_EQ(field->toPlainText(), "");
        // The note that came with the order stays in the state although the field does not show
        // it. The first edit replaces it whole, and clearing the field gives an empty note, not
        // the old one.
        EXPECT_EQ(page->bloc()->state().note, "cart note");
        field->setPlainText("by hand");
        EXPECT_EQ(page->bloc()->state().note, "by hand");
        // 260 characters are cut to 250, and the bloc receives the cut text, so the field and the
        // state agree. The state is read without spinning because note changes arrive at once.
        field->setPlainText(QString(260, QLatin1Char('x')));
        EXPECT_EQ(field->toPlainText().size(), 250);
        EXPECT_EQ(page->bloc()->state().note, std::string(250, 'x'));
        field->clear();
        EXPECT_EQ(page->bloc()->state().note, "");
        // a new state redraws the body around the field, which keeps its text
        field->setPlainText("kept");
        page->bloc()->add(PresaleOrderInfoMemberChanged{member("Ann")});
        ASSERT_TRUE(spinPastQueued());
        EXPECT_EQ(field->toPlainText(), "kept");
    }
}

TEST_F(PresaleOrderInfoPageTest, ANarrowWindowShowsTheMobileBodyOverTheSameBloc) {
    hosted({.lines = {presalePageLine(1)}, .member = member("")}, 1000);
    const auto bloc = page->bloc();
    ASSERT_TRUE(desk());
    host->resize(400, 800);
    ASSERT_TRUE(spinUntil([this] { return mobile() != nullptr; }));
    EXPECT_FALSE(desk());
    // The resize swaps the layout and keeps the bloc, so the lines and the nameless customer carry
    // over without a new load.
    EXPECT_EQ(page->bloc(), bloc);
    ASSERT_EQ(mobile()->lineSections().size(), 1u);
    // a customer without a name: an empty text, and its delete icon
    EXPECT_EQ(presalePageTexts(mobile()->customerControl()), QStringList{QString()});
    // Unlike the desk body, the mobile one offers the delete icon as soon as a customer is set,
    // even without a name.
    ASSERT_TRUE(mobile()->customerDelete());
    EXPECT_EQ(mobile()->salesPersonControl()->accessibleName(), "Add Sales Person");
    EXPECT_FALSE(mobile()->salesPersonDelete());
    presalePagePress(mobile()->customerDelete());
    ASSERT_TRUE(
        spinUntil([this] { return mobile()->customerControl()->accessibleName() == "Add Customer"; }));

    host->resize(1000, 800);
    ASSERT_TRUE(spinUntil([this] { return desk() != nullptr; }));
    EXPECT_FALSE(mobile());
}

TEST_F(PresaleOrderInfoPageTest, TheDeskDateActionOffersDaysUpToNextNewYear) {
    std::vector<std::pair<QDate, core_module::ShowCalendarViewOptions>> asked;
    std::optional<core_module::PavuCalendarResult> answer;
    PresaleOrderInfoChoosers choosers;
    // Today is fixed, so the expected last day, 1 January 2026, does not depend on the machine's
    // clock.
    choosers.today = [] { return QDate(2025, 5, 15); };
    // Records what the page asked for and returns whatever answer holds at that moment: nothing
    // for the first call, a day for the second.
    choosers.calendar = [&](QWidget*, QDate day, core_module::ShowCalendarViewOptions options)
        -> QCoro::Task<std::optional<core_module::PavuCalendarResult>> {
        asked.emplace_back(day, options);
        co_return answer;
    };
    const QDateTime ordered(QDate(2025, 5, 15), QTime(10, 30));
    hosted({.lines = {presalePageLine(1)}, .time = fromQDateTime(ordered)}, 1000, choosers);

    presalePagePress(desk()->dateControl());  // closed without a day
    ASSERT_TRUE(spinUntil([&] { return asked.size() == 1; }));
    ASSERT_TRUE(spinPastQueued());
    // Closing the calendar without a day leaves the order time as it was, including its 10:30.
    EXPECT_EQ(toQDateTime(page->bloc()->state().orderTime), ordered);
    EXPECT_EQ(asked[0].first, QDate(2025, 5, 15));
    EXPECT_EQ(asked[0].second.rangeEndDay, std::optional<QDate>(QDate(2025, 5, 15)));
    EXPECT_EQ(asked[0].second.lastDay, std::optional<QDate>(QDate(2026, 1, 1)));
    EXPECT_FALSE(asked[0].second.firstDay.has_value());
    EXPECT_EQ(asked[0].second.mode, core_module::PavuCalendarMode::single);

    answer = core_module::PavuCalendarResult{.rangeStartDay = QDateTime(QDate(2025, 6, 2), QTime(0, 0)),
                                             .rangeEndDay = QDateTime(QDate(2025, 6, 2), QTime(0, 0))};
    (void)desk()->onDateChanged();  // the tap guard would hold a second tap this soon
    ASSERT_TRUE(spinUntil(
        [this] { return toQDateTime(page->bloc()->state().orderTime).date() == QDate(2025, 6, 2); }));
}

TEST_F(PresaleOrderInfoPageTest, TheDeskCustomerDialogSetsTheCustomerAndConfirmAndOrderChecksOut) {
    std::function<void(const data_module::MemberEntity&, bool)> chosen;
    PresaleOrderInfoChoosers choosers;
    // Stands in for the dialog by keeping the page's callback and returning at once. The test then
    // plays the user by calling it.
    choosers.memberDialog =
        [&](std::function<void(const data_module::MemberEntity&, bool)> onSelected) -> QCoro::Task<> {
        chosen = std::move(onSelected);
        co_return;
    };
    hosted({.lines = {presalePageLine(1)}}, 1000, choosers);
    presalePagePress(desk()->customerCard());
    ASSERT_TRUE(chosen);
    // With false the customer is set and nothing is settled. With true, below, the same callback
    // also starts the checkout.
    chosen(member("Ann"), false);
    EXPECT_EQ(page->bloc()->state().member->name, "Ann");
    ASSERT_TRUE(spinPastQueued());
    EXPECT_TRUE(settled.empty());

    chosen(member("Cy"), true);  // created with "Confirm & order"
    ASSERT_TRUE(spinUntil([this] { return settled.size() == 1; }));
    // The settlement carries Cy and not Ann, so the new customer was in the state before the
    // checkout read it.
    EXPECT_EQ(settled[0].member()->name, "Cy");
}

TEST_F(PresaleOrderInfoPageTest, ASalespersonIsSetUnlessNoneCameOrTheLayoutHadGone) {
    std::optional<data_module::EmployeeEntity> answer;
    QTimer gate;
    gate.setSingleShot(true);
    bool waitForGate = false;
    int asked = 0;
    PresaleOrderInfoChoosers choosers;
    // Called three times: with no answer, with employee 8, and with employee 9 held back by the
    // gate until the layout is gone.
    choosers.salesPersonDialog = [&] {
        ++asked;
        return presalePageAnswerAfter(waitForGate ? &gate : nullptr, &answer);
    };
    hosted({.lines = {presalePageLine(1)}, .salesPerson = employee(5, "Bo")}, 1000, choosers);
    presalePagePress(desk()->salesPersonCard());
    ASSERT_TRUE(spinUntil([&] { return asked == 1; }));
    ASSERT_TRUE(spinPastQueued());
    EXPECT_EQ(page->bloc()->state().salesPerson->name, "Bo");  // closed without one

    answer = employee(8, "Di");
    (void)desk()->onSalesPersonChanged();  // the tap guard would hold a second tap this soon
    ASSERT_TRUE(spinUntil([this] { return page->bloc()->state().salesPerson->id == 8; }));

    waitForGate = true;
    answer = employee(9, "Ed");
    auto* layout = desk();
    // The task runs up to the gate before it returns, which is why the third call is already
    // counted on the next line.
    auto late = layout->onSalesPersonChanged();
    ASSERT_EQ(asked, 3);
    const auto bloc = page->bloc();
    host->resize(400, 800);  // the desk layout goes
    ASSERT_TRUE(spinUntil([this] { return mobile() != nullptr; }));
    // Makes sure the old desk layout is really destroyed before the gate opens, so the answer
    // comes back to a layout that no longer exists.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The timer starts after the task is waiting on it and fires once the await below runs the
    // event loop. Employee 9 is then dropped and 8 stays.
    gate.start(0);
    pavu_test::await(std::move(late));
    EXPECT_EQ(bloc->state().salesPerson->id, 8);
}

TEST_F(PresaleOrderInfoPageTest, TheMobileChoosersSetTheirValueAndNeverCheckOut) {
    PresaleOrderInfoChoosers choosers;
    // The mobile picker returns a member alone, with no confirm-and-order flag as in the desk
    // dialog, so choosing here cannot start a checkout.
    choosers.memberPicker = []() -> QCoro::Task<std::optional<data_module::MemberEntity>> {
        co_return PresaleOrderInfoPageTest::member("Ann");
    };
    choosers.salesPersonPage = []() -> QCoro::Task<std::optional<data_module::EmployeeEntity>> {
        co_return PresaleOrderInfoPageTest::employee(8, "Di");
    };
    hosted({.lines = {presalePageLine(1)}}, 400, choosers);
    ASSERT_TRUE(mobile());
    EXPECT_EQ(mobile()->customerControl()->accessibleName(), "Add Customer");
    EXPECT_EQ(mobile()->salesPersonControl()->accessibleName(), "Add Sales Person");
    presalePagePress(mobile()->customerControl());
    ASSERT_TRUE(spinUntil([this] { return mobile()->customerControl()->accessibleName() == "Ann"; }));
    presalePagePress(mobile()->salesPersonControl());
    ASSERT_TRUE(spinUntil([this] { return mobile()->salesPersonControl()->accessibleName() == "Di"; }));
    ASSERT_TRUE(spinPastQueued());
    EXPECT_TRUE(settled.empty());
    EXPECT_FALSE(page->bloc()->isCheckingOut());
}

TEST_F(PresaleOrderInfoPageTest, AMobileAnswerForAControlThatHasGoneIsDropped) {
    QTimer gate;
    gate.setSingleShot(true);
    PresaleOrderInfoChoosers choosers;
    choosers.memberPicker = [&gate] {
        return presalePageMemberAfter(&gate, PresaleOrderInfoPageTest::member("Ann"));
    };
    hosted({.lines = {presalePageLine(1)}, .salesPerson = employee(5, "Bo")}, 400, choosers);
    // Starts the picker and leaves it waiting at the gate, so the controls can be rebuilt while
    // the answer is still out.
    auto picking = mobile()->onCustomerChanged();
    // a new state builds the controls anew: the one that asked is gone
    page->bloc()->add(PresaleOrderInfoDeleteSalesPerson{});
    // The changed name proves that the rebuild has happened before the gate is opened.
    ASSERT_TRUE(
        spinUntil([this] { return mobile()->salesPersonControl()->accessibleName() == "Add Sales Person"; }));
    gate.start(0);
    pavu_test::await(std::move(picking));
    EXPECT_FALSE(page->bloc()->state().member.has_value());

    // the control of now takes its answer
    auto again = mobile()->onCustomerChanged();
    // A single-shot timer can be started again, so the same gate serves the second pick. That one
    // has no rebuild in between, and its answer is kept.
    gate.start(0);
    pavu_test::await(std::move(again));
    EXPECT_EQ(page->bloc()->state().member->name, "Ann");
}

// The pre-sale page in the theme the root view gives the application, wide and narrow.
TEST_F(PresaleOrderInfoPageTest, BothLayoutsDrawInTheThemeFontWithFramedControls) {
    // Put in place before the page is built, so that the widgets are created under the theme and
    // keep it through both checks.
    const pavu_test::ApplicationThemeScope theme;
    hosted({.lines = {presalePageLine(1), presalePageLine(2, "Green tea")},
            .member = member("Amina"),
            .salesPerson = employee(5, "Bo")},
           1000);
    ASSERT_TRUE(desk());
    // An empty report means no findings. Otherwise the failure prints the report itself.
    EXPECT_EQ(pavu_test::designSystemReport(*host), "") << "the desktop layout";
    host->resize(400, 800);
    ASSERT_TRUE(spinUntil([this] { return mobile() != nullptr; }));
    // One more turn lets the new mobile body take in the state before it is inspected.
    ASSERT_TRUE(spinPastQueued());
    EXPECT_EQ(pavu_test::designSystemReport(*host), "") << "the narrow layout";
}

}  // namespace
}  // namespace pos_module
