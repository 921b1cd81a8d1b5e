// The desktop cart panel and the mobile cart summary bar rendered offscreen from the states of the
// real cart bloc over a real CartDataManager.
#include "pos_module/src/screen/cashier/desk/cart_list_desk_layout.h"

#include "core_base/src/di/di.h"
#include "core_base/src/helper/money_formatter.h"
#include "core_module/src/design/app_theme.h"
#include "core_module/src/ui/accessibility/accessible_controls.h"
#include "core_module/src/ui/button/button_box.h"
#include "core_module/src/ui/common/dialog_route.h"
#include "core_module/src/ui/common/text_view.h"
#include "data_module/generated/json/json_convert.h"
#include "data_module/src/domain/aggregate/cart_aggregate.h"
#include "pos_module/src/manager/cart_data_manager.h"
#include "pos_module/src/screen/cart/cart_operations.h"
#include "pos_module/src/screen/cashier/bloc/cart_list_bloc.h"
#include "pos_module/src/screen/cashier/desk/cart_header_row.h"
#include "pos_module/src/screen/cashier/desk/cart_statistics_bottom.h"
#include "pos_module/src/screen/cashier/view/cart_keyboard_shortcuts_view.h"
#include "pos_module/src/ui/cell/sku_desk_cell.h"
#include "pos_module/src/ui/tax_amount_view.h"
#include "pos_module/test/event_loop_wait.h"
#include "pos_module/test/pos_test_support.h"
#include "pos_module/test/user_open_service_stub.h"
#include "tests/support/accessibility_audit.h"
#include "tests/support/await_task.h"
#include "tests/support/test_paths.h"
#include "zq_logger_kit/src/app_logger.h"
#include "zq_logger_kit/src/recording_logger.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace pos_module {
namespace {

using core_module::DI;
using core_module::QuantityElement;
using pavu_test::await;

// Builds the line from its id, so id 1 gives goods 801, SKU 1801 and the name "Desk goods 1". Two
// calls with the same id describe the same goods, which the tests use to scan one article again,
// and distinct ids keep the lines apart.
data_module::SkuItem deskLine(int64_t id, const char* quantity, const char* price = "100") {
    data_module::SkuItem line;
    line.id = id;
    line.goodsId = 800 + id;
    line.skuId = 1800 + id;
    line.name = "Desk goods " + std::to_string(id);
    line.originPrice = price;
    line.quantity = QuantityElement::from(QString::fromLatin1(quantity));
    return line;
}

// Ten in the morning, local time, on the given day of December 2026: day 3 is written "03/12/2026"
// with the Kenyan pattern. Day and month differ for the days used here, so swapping them would
// show.
data_module::LocalDateTime deskDay(int day) {
    using namespace std::chrono;
    return local_days{year{2026} / 12 / day} + hours{10};
}

// Each test gets its own cart manager, bloc, permission stub and log sink, and reaches the same
// objects the panel finds through DI. Tests drive the bloc with events and read the result off the
// panel.
class CartListDeskLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Loaded once for the whole process, not once per test, so a test that loads another
        // language has to load English again before it ends.
        static const auto texts = testing::loadTexts("en");
        (void)texts;
        data_module::initDataJsonConvert();
        // Held in a field as well as in DI, so a test can change the granted rights while a panel
        // is already open.
        users = std::make_shared<testing::UserOpenServiceStub>();
        DI::registerSingleton<service_module::UserOpenService>(users);
        // The logger writes to the recording sink alone, which lets dateLines() count what was
        // logged during this test.
        DI::registerSingleton<zq_logger_kit::AppLogger>(std::make_shared<zq_logger_kit::AppLogger>(
            std::vector<std::shared_ptr<zq_logger_kit::AbsLogger>>{sink}));
        carts = std::make_shared<CartDataManager>(1, 1, deskDay(1), data_module::CartLocalRepository(),
                                                  std::chrono::milliseconds(0));
        DI::registerSingleton<CartDataManager>(carts);
        // The bloc works on the same cart manager that addLines() fills, so lines added straight
        // to the cart appear in its next state.
        bloc = std::make_shared<CartListBloc>(carts);
        DI::registerSingleton<CartListBloc>(bloc);
        bloc->add(CartListInitialEvent{});  // answered at once
    }
    void TearDown() override {
        // The panel goes first, while the bloc and the registered services still exist. Deleting
        // null does nothing, so a test that has already deleted the panel, or given it to a
        // window, only has to leave the pointer null.
        delete panel;
        // Closed before anything is unregistered, so the bloc stops while the cart manager and the
        // logger can still be found.
        bloc->close();
        DI::unregister<CartListBloc>();
        DI::unregister<CartDataManager>();
        DI::unregister<zq_logger_kit::AppLogger>();
        DI::unregister<service_module::UserOpenService>();
    }

    // Opens a panel of its own, with no parent, at the fixed desk width. Rights, date and language
    // set before this call are in its first render. It overwrites the pointer, so a test that
    // opens a second panel deletes the first one itself.
    void openPanel(int height = 760) {
        panel = new CartListDeskLayout(callbacks());
        panel->resize(CartListDeskLayout::kWidth, height);
        panel->show();
        // Lets the work queued by showing the panel run, so the tests start from a rendered panel.
        EXPECT_TRUE(testing::spinPastQueued());
    }
    // Every callback appends its name to `called`, so a test can check both which ones ran and in
    // what order. Some recorded names differ from the field names: onRemark is "note", onDateTime
    // is "date" and onAddPromotion is "promotion". The lambdas hold `this`, so the panel must not
    // outlive the fixture.
    CartListDeskLayout::Callbacks callbacks() {
        auto record = [this](const char* name) { return [this, name] { called.push_back(name); }; };
        return {.onCheckout = record("checkout"),
                .onMember = record("member"),
                .onDeleteMember = record("deleteMember"),
                .onChangeQuantity = record("changeQuantity"),
                .onAddPromotion = record("promotion"),
                .onRemark = record("note"),
                .onChangePrice = record("changePrice"),
                .onSalesPerson = record("salesPerson"),
                .onDeleteSalesPerson = record("deleteSalesPerson"),
                .onDateTime = record("date"),
                .onAddSkuPromotion = [this](int64_t index, const data_module::SkuItem& line) {
                    called.push_back("skuPromotion " + std::to_string(index) + " " + std::to_string(line.id));
                }};
    }
    // Lines put in the current cart (each at the top), then one state out of the bloc.
    void addLines(const std::vector<data_module::SkuItem>& lines) {
        // Each add is awaited before the next, so the order is certain: adding 1, 2, 3 leaves 3 at
        // the top and 1 at the bottom.
        for (const auto& line : lines) {
            await(cart::addSku(
                carts->currentCart(), line,
                [](int64_t, int64_t) -> QCoro::Task<std::optional<std::string>> { co_return std::nullopt; }));
        }
        // The lines went into the cart without passing through the bloc, so nothing has been
        // emitted for them yet. Any event that makes the bloc emit would do; a note changes
        // nothing the panel's lines or totals show.
        send(CartListAddNoteEvent{"lines " + std::to_string(lines.size())});
    }
    // Member 5 "Wanjiru Kamau" and salesperson 9 "Otieno" on the cart.
    void sendMemberAndSalesperson() {
        data_module::MemberEntity member;
        member.id = 5;
        member.name = "Wanjiru Kamau";
        // Sent as two events, so the panel renders once with the member alone and once with both.
        send(CartListMemberEvent{member});
        data_module::EmployeeEntity employee;
        employee.id = 9;
        employee.name = "Otieno";
        send(CartListSalesPersonEvent{employee});
    }
    // The bloc answers these events at once; the panel renders the state it is delivered.
    void send(CartListEvent event) {
        // Adding the event and spinning belong together: without the spin the expectations after
        // it would still read the panel of the previous state.
        bloc->add(std::move(event));
        EXPECT_TRUE(testing::spinPastQueued());
    }
    // Reads the ids from the cells on the panel and not from the bloc's items, so it proves what
    // was rendered, from the top down.
    std::vector<int64_t> shownIds() const {
        std::vector<int64_t> ids;
        for (auto* cell : panel->cells()) ids.push_back(cell->item().id);
        return ids;
    }
    // Counts the debug records that open with the date text's prefix. A match adds 1 and any other
    // record 0, and the sink is new for each test, so the count starts at zero.
    int dateLines() const {
        int count = 0;
        for (const auto& record : sink->records)
            count += record.level == "debug" && record.message.startsWith(QStringLiteral("d当前时间："));
        return count;
    }

    // The granted flags are changed directly by the tests; the panel takes them up at its next
    // state.
    std::shared_ptr<testing::UserOpenServiceStub> users;
    std::shared_ptr<zq_logger_kit::RecordingLogger> sink = std::make_shared<zq_logger_kit::RecordingLogger>();
    std::shared_ptr<CartDataManager> carts;
    std::shared_ptr<CartListBloc> bloc;
    // Owned by the fixture and deleted in TearDown, except where a test hands it to a parent
    // window and sets this back to null.
    CartListDeskLayout* panel = nullptr;
    // Callback names in the order they ran. A test that checks one action after others clears it
    // first.
    std::vector<std::string> called;
};

TEST_F(CartListDeskLayoutTest, AnEmptyCartShowsTheShortcutsFillingTheHeightAndAZeroTotal) {
    // In place before the panel opens, so that its first render already formats amounts and dates
    // this way.
    testing::ScopedSymbol symbol(testing::kenyanShillings());
    openPanel();
    ASSERT_TRUE(panel->shortcutsView());
    EXPECT_TRUE(panel->shortcutsView()->isVisible());
    EXPECT_TRUE(panel->cells().empty());
    std::vector<QString> labels;
    for (const auto& shortcut : panel->shortcutsView()->shortcuts()) labels.push_back(shortcut.label);
    EXPECT_EQ(labels, (std::vector<QString>{"Increase QTY", "Decrease QTY", "Delete Products", "Check Out",
                                            "Go Back", "Print Receipt", "Add Customer", "Sales Person"}));
    // no scrolling, and the view reaches the foot of the scrolling area once laid out
    const QWidget* viewport = panel->cartScroll()->viewport();
    // The foot of the shortcuts view in the viewport's own coordinates, so it can be compared
    // directly with the viewport's height.
    const auto bottom = [&] {
        return panel->shortcutsView()->mapTo(viewport, QPoint(0, panel->shortcutsView()->height())).y();
    };
    // Layout settles over several turns of the event loop, so both conditions are awaited
    // together. A scroll range of 0 alone would also hold for a view that is too short, which is
    // why its foot is checked as well.
    ASSERT_TRUE(testing::spinUntil([&] {
        return panel->cartScroll()->verticalScrollBar()->maximum() == 0 &&
               std::abs(bottom() - viewport->height()) <= 2;
    }));
    EXPECT_EQ(panel->cartScroll()->verticalScrollBar()->maximum(), 0);
    EXPECT_NEAR(bottom(), viewport->height(), 2);
    EXPECT_EQ(panel->totalLabelText(), "Total Amount(0)");
    EXPECT_EQ(panel->totalAmountText(), "0.00");
    // Checkout stays available with nothing in the cart; the panel passes the tap on and leaves
    // the decision to its callback.
    EXPECT_TRUE(panel->checkoutButton()->isEnabled());
    // The tap goes through the button's own gesture detector, so it takes the button's real path
    // to the callback. The cast is unchecked and relies on the button being a ButtonBox.
    static_cast<core_module::detail::ButtonBox*>(panel->checkoutButton())->gestureDetector()->tap();
    EXPECT_EQ(called, std::vector<std::string>{"checkout"});
}

TEST_F(CartListDeskLayoutTest, TheActionColumnAndTheDateRowFollowThePermissions) {
    // One set of rights with the exact titles, in order, that the action column must show for it.
    // The date right adds no title; it only decides whether the date row is visible.
    struct Case {
        const char* name;
        bool changePrice;
        bool salesPerson;
        bool orderDate;
        QStringList titles;
    };
    // "price only" also grants the order date, so the date row is seen to appear without the
    // salesperson's button, and the two rights are shown to be separate.
    const Case cases[] = {
        {"none", false, false, false, {"Add Customer", "Change Quantity", "Promotion", "Notes"}},
        {"all",
         true,
         true,
         true,
         {"Add Customer", "Change Price", "Change Quantity", "Promotion", "Sales Person", "Notes"}},
        {"price only",
         true,
         false,
         true,
         {"Add Customer", "Change Price", "Change Quantity", "Promotion", "Notes"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every flag is reset before the three are set, so a right from the previous case cannot
        // carry over. This has to come before openPanel(), whose first render reads the flags.
        users->granted = {};
        users->granted.posCashierChangePrice = c.changePrice;
        users->granted.posCashierSalePerson = c.salesPerson;
        users->granted.posCashierOrderdate = c.orderDate;
        openPanel();
        EXPECT_EQ(panel->actionTitles(), c.titles);
        EXPECT_EQ(panel->dateRow()->isVisible(), c.orderDate);
        for (const auto& title : c.titles) {
            // Cleared for each button, so the count of 1 below means that this very tap ran one
            // callback, neither none nor two.
            called.clear();
            static_cast<core_module::detail::ButtonBox*>(panel->actionButton(title))
                ->gestureDetector()
                ->tap();
            EXPECT_EQ(called.size(), 1u) << title.toStdString();
        }
        // Ctrl+M and Ctrl+E as the empty cart lists them, the salesperson's only where its button shows
        QApplication::setActiveWindow(panel);
        // Qt delivers keyboard shortcuts only in the active window, so the keys below would do
        // nothing if they were sent earlier.
        ASSERT_TRUE(QTest::qWaitForWindowActive(panel));
        called.clear();
        QTest::keyClick(panel, Qt::Key_M, Qt::ControlModifier);
        // Sent in every case, also without the right: "member" being the only entry then proves
        // that the shortcut is off and not merely that its button is hidden.
        QTest::keyClick(panel, Qt::Key_E, Qt::ControlModifier);
        EXPECT_EQ(called, c.salesPerson ? (std::vector<std::string>{"member", "salesPerson"})
                                        : (std::vector<std::string>{"member"}));
        // the shortcut's button is the opener: what it opens gives the keyboard back there
        EXPECT_EQ(QApplication::focusWidget(),
                  panel->actionButton(c.salesPerson ? QStringLiteral("Sales Person")
                                                    : QStringLiteral("Add Customer")));
        // The next round opens a panel of its own, so this one is deleted here, and the pointer is
        // cleared so that TearDown does not delete it a second time if the next round stops early.
        delete panel;
        panel = nullptr;
    }
    // the flags are read at each state: rights granted later show at the next one
    users->granted = {};
    openPanel();
    // Changing the flag redraws nothing by itself. The note event that follows makes the bloc
    // emit, and that render is what adds "Sales Person" between "Promotion" and "Notes".
    users->granted.posCashierSalePerson = true;
    send(CartListAddNoteEvent{"again"});
    EXPECT_EQ(panel->actionTitles(),
              (QStringList{"Add Customer", "Change Quantity", "Promotion", "Sales Person", "Notes"}));
}

// A dialog Ctrl+M opens while nothing has the focus (after a scan) gives the keyboard back to the
// button the shortcut stands for, not to the window's first control.
TEST_F(CartListDeskLayoutTest, ADialogOpenedByItsShortcutGivesTheKeyboardBackToItsButton) {
    QWidget window;
    window.resize(CartListDeskLayout::kWidth + 40, 760);
    // A copy of the recording callbacks in which only onMember is replaced, so the shortcut opens
    // a real dialog over the window.
    auto each = callbacks();
    // A QPointer turns null when the dialog is destroyed, so the test never holds a dangling
    // pointer to it.
    QPointer<core_module::DialogRoute> route;
    each.onMember = [&] {
        route = new core_module::DialogRoute(
            &window, new QLineEdit, core_module::DialogRoute::Placement::center, Qt::transparent, true);
        route->show();
        route->setFocus();
    };
    // Here the window is the panel's parent and deletes it at the end of the test, unlike in
    // openPanel().
    panel = new CartListDeskLayout(std::move(each), &window);
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    EXPECT_TRUE(testing::spinPastQueued());
    // Puts the window in the state the test is about: without this some control may hold the focus
    // from activation, and the dialog would have an ordinary opener to return to.
    if (QWidget* focus = QApplication::focusWidget()) focus->clearFocus();
    // Sent to the window and not to the panel, since no widget has the focus; the shortcut has to
    // work from anywhere in the window.
    QTest::keyClick(&window, Qt::Key_M, Qt::ControlModifier);
    // Shows that the shortcut ran the callback and the dialog exists before it is popped.
    ASSERT_TRUE(route);
    route->pop();
    EXPECT_EQ(QApplication::focusWidget(), panel->actionButton(QStringLiteral("Add Customer")));
    // Cleared so that TearDown does not delete the panel as well as the window.
    panel = nullptr;  // the window's
}

TEST_F(CartListDeskLayoutTest, MemberAndSalespersonRowsFollowTheState) {
    openPanel();
    EXPECT_FALSE(panel->memberRow()->isVisible());
    EXPECT_FALSE(panel->salesPersonRow()->isVisible());
    sendMemberAndSalesperson();
    // These are assertions because the rows are tapped further down, and tapping hidden rows would
    // prove nothing.
    ASSERT_TRUE(panel->memberRow()->isVisible());
    ASSERT_TRUE(panel->salesPersonRow()->isVisible());
    EXPECT_EQ(panel->memberRow()->shownText(), "Name: Wanjiru Kamau");
    EXPECT_EQ(panel->salesPersonRow()->shownText(), "Salesperson: Otieno");
    // without the date permission the customer row comes first
    EXPECT_EQ(panel->firstScrollItem(), panel->memberRow());

    panel->memberRow()->rowTap()->tap();
    // The trash lies inside the row that also reacts to taps. If its tap reached the row as well,
    // a second "member" would stand in the list below.
    panel->memberRow()->deleteButton()->tap();
    panel->salesPersonRow()->rowTap()->tap();
    panel->salesPersonRow()->deleteButton()->tap();
    EXPECT_EQ(called,
              (std::vector<std::string>{"member", "deleteMember", "salesPerson", "deleteSalesPerson"}));

    // The taps above only recorded names and left both rows in place. It is the bloc's state that
    // hides a row, and removing the member must not touch the salesperson.
    send(CartListRemoveMember{});
    EXPECT_FALSE(panel->memberRow()->isVisible());
    EXPECT_TRUE(panel->salesPersonRow()->isVisible());
    // An event without an employee clears the salesperson.
    send(CartListSalesPersonEvent{std::nullopt});
    EXPECT_FALSE(panel->salesPersonRow()->isVisible());
}

TEST_F(CartListDeskLayoutTest, ALongNameIsCutAfterTwoLinesAndKeepsTheTrashIcon) {
    openPanel();
    data_module::MemberEntity member;
    member.id = 6;
    // 432 characters in three unbroken runs of 30, 200 and 200. The long runs offer no space to
    // wrap at, so a row that did not cut its text would either grow or push the trash icon out.
    member.name = std::string(30, 'x') + " " + std::string(200, 'y') + " " + std::string(200, 'z');
    send(CartListMemberEvent{member});
    // the text is cut to the row's width once the row is laid out
    ASSERT_TRUE(testing::spinUntil([&] {
        // U+2026 is the ellipsis that closes a cut text. The icon's width is awaited too, because
        // a visible button can still be zero pixels wide before layout.
        return panel->memberRow()->shownText().endsWith(QChar(0x2026)) &&
               panel->memberRow()->deleteButton()->isVisible() &&
               panel->memberRow()->deleteButton()->width() > 0;
    })) << panel->memberRow()->shownText().toStdString();
    const QString shown = panel->memberRow()->shownText();
    EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
    // The row's text includes the "Name: " in front, so fewer than 200 characters out of more than
    // 432 shows a real cut and not just an ellipsis added to the whole name.
    EXPECT_LT(shown.size(), 200);
    EXPECT_TRUE(panel->memberRow()->deleteButton()->isVisible());
    EXPECT_GT(panel->memberRow()->deleteButton()->width(), 0);
}

// A cart gaining its taxes shows the tax box in the room kept for it: the lines keep their height.
// Expanded, the room grows with the box's rows, and shrinks back when collapsed.
TEST_F(CartListDeskLayoutTest, TheTaxBoxShowsInItsKeptRoomAndTheRoomFollowsItsRows) {
    testing::ScopedSymbol symbol(testing::kenyanShillings());
    openPanel();
    TaxAmountView* taxes = panel->taxView();
    // The room is the tax view's parent. It holds its height while the view inside is hidden,
    // which is what keeps the lines from moving when taxes appear.
    QWidget* room = taxes->parentWidget();
    const QWidget* viewport = panel->cartScroll()->viewport();
    ASSERT_TRUE(testing::spinUntil([&] { return room->height() > 0 && viewport->height() > 0; }));
    EXPECT_TRUE(taxes->isHidden());
    // Both heights are taken with an empty cart and are the figures that the taxed, expanded and
    // collapsed states are compared with.
    const int roomHeight = room->height();
    const int linesHeight = viewport->height();

    auto taxed = deskLine(1, "1", "116");
    // The rate is what makes the tax box appear; lines from deskLine() set none.
    taxed.saleTaxRate = "16";
    addLines({taxed});
    ASSERT_TRUE(taxes->isVisible());
    ASSERT_TRUE(testing::spinPastQueued());
    EXPECT_EQ(room->height(), roomHeight);
    // The box fills its room exactly, from the corner and over the full width, so no gap or
    // overlap shows beside the lines.
    EXPECT_EQ(taxes->geometry(), QRect(0, 0, room->width(), roomHeight));
    EXPECT_EQ(viewport->height(), linesHeight);

    // Expands the box. With a single tax rate in the cart the room has to gain at least one row's
    // height.
    taxes->toggle();
    ASSERT_TRUE(testing::spinUntil([&] { return room->height() > roomHeight; }));
    EXPECT_GE(room->height(), roomHeight + TaxAmountView::kRowHeight);
    EXPECT_EQ(taxes->height(), room->height());
    // QRect::bottom() is the last row of pixels inside, top + height - 1, so a value below the
    // box's height means that the rows lie wholly within it.
    EXPECT_LT(taxes->rowsBox()->geometry().bottom(), taxes->height());
    taxes->toggle();
    // Collapsing has to give back exactly what was taken, otherwise the list would lose a little
    // height at each toggle.
    ASSERT_TRUE(testing::spinUntil([&] { return room->height() == roomHeight; }));
    EXPECT_EQ(viewport->height(), linesHeight);
}

// The rich text's height is kept per width: a new name of more lines is measured again.
TEST_F(CartListDeskLayoutTest, AHeaderRowsTextHeightFollowsANewName) {
    openPanel();
    CartHeaderRow* row = panel->memberRow();
    QLabel* text = row->textLabel();
    row->setName(QStringLiteral("Wanjiru"));
    // The same width of 200 is asked for throughout, so only the name or the font can change the
    // answer. A height kept by width alone would return this figure again for the longer name.
    const int oneLine = text->heightForWidth(200);
    row->setName(QStringLiteral("Wanjiru Kamau Wanjiru Kamau Wanjiru Kamau Wanjiru Kamau"));
    const int twoLines = text->heightForWidth(200);
    EXPECT_GT(twoLines, oneLine);
    // The second question for the same text may be answered from the kept height and has to agree
    // with the measured one.
    EXPECT_EQ(text->heightForWidth(200), twoLines);
    row->setName(QStringLiteral("Wanjiru"));
    // Going back to the short name has to give the short height again, so the longer text's height
    // must not be kept either.
    EXPECT_EQ(text->heightForWidth(200), oneLine);
    QFont larger = text->font();
    // pixelSize() is -1 for a font set in points, and doubling that would give an invalid size, so
    // a fixed 28 is used then.
    larger.setPixelSize(larger.pixelSize() > 0 ? larger.pixelSize() * 2 : 28);
    text->setFont(larger);
    // The text and the width are unchanged here, so this shows that a new font alone also discards
    // the kept height.
    EXPECT_GT(text->heightForWidth(200), oneLine);
}

TEST_F(CartListDeskLayoutTest, TheTotalQuantityHasNoTrailingZeros) {
    testing::ScopedSymbol symbol(testing::kenyanShillings());
    openPanel();
    addLines({deskLine(1, "2.5")});
    EXPECT_EQ(panel->totalLabelText(), "Total Amount(2.5)");
    addLines({deskLine(2, "3")});
    // 2.5 + 3 = 5.5: quantities of different goods are added up, with the decimals kept only where
    // they are needed.
    EXPECT_EQ(panel->totalLabelText(), "Total Amount(5.5)");
    send(CartListDeleteSkuItem{1});  // the 2.5 line: new lines go to the top
    EXPECT_EQ(panel->totalLabelText(), "Total Amount(3)");
    EXPECT_EQ(panel->totalAmountText(), "300.00");
}

TEST_F(CartListDeskLayoutTest, CellsSelectAndDeleteTheirLineAndKeepTheirWidgetByLineId) {
    openPanel();
    addLines({deskLine(1, "1"), deskLine(2, "1"), deskLine(3, "1")});
    ASSERT_EQ(shownIds(), (std::vector<int64_t>{3, 2, 1}));
    EXPECT_FALSE(panel->shortcutsView()->isVisible());
    const auto before = panel->cells();

    // a tap on the last cell selects its line
    QTest::mouseClick(before[2], Qt::LeftButton, {}, QPoint(20, 10));
    ASSERT_TRUE(testing::spinPastQueued());
    // The bloc's state and the cell are both checked: the click has to reach the bloc, and the
    // selection has to come back through the render.
    EXPECT_EQ(bloc->state().selectedUuid, bloc->state().items[2].uuid);
    EXPECT_TRUE(panel->cells()[2]->isSelected());
    EXPECT_FALSE(panel->cells()[0]->isSelected());

    // the first line's delete icon removes it; the others keep their widgets
    static_cast<zu_devora_zar::SingleGestureDetector*>(before[0]->trashButton())->tap();
    ASSERT_TRUE(testing::spinPastQueued());
    EXPECT_EQ(shownIds(), (std::vector<int64_t>{2, 1}));
    EXPECT_EQ(panel->cells()[0], before[1]);
    EXPECT_EQ(panel->cells()[1], before[2]);
    EXPECT_TRUE(panel->cells()[1]->isSelected());

    send(CartListClearAllSku{});
    EXPECT_TRUE(panel->cells().empty());
    EXPECT_TRUE(panel->shortcutsView()->isVisible());
}

// The shortcuts a cart's lines hid come back whole once it empties: a window made taller meanwhile
// shows them at the view's new height, and a reader meets every text shown again where it is drawn.
TEST_F(CartListDeskLayoutTest, TheShortcutsBackAfterTheLinesReadAsShownWhereTheyAreDrawn) {
    // Needed before the accessible interface of the view is asked for, as its painted texts are
    // exposed to a reader as children.
    core_module::installAccessibleControls();
    openPanel();
    auto* view = panel->shortcutsView();
    const int heightBefore = view->height();
    // The top of one painted text while the view has its first height, kept to measure how far the
    // text moves.
    const int titleTopBefore = view->paintedTexts()[1].rect.top();
    addLines({deskLine(1, "1"), deskLine(2, "1")});
    ASSERT_FALSE(view->isVisible());
    QAccessibleInterface* own = QAccessible::queryAccessibleInterface(view);
    ASSERT_GT(own->childCount(), 0);
    // A text painted in a hidden view must not be offered to a reader, even though its interface
    // still exists.
    EXPECT_TRUE(own->child(0)->state().invisible);
    // 200 pixels taller than before, made while the shortcuts are hidden, so the view gets no
    // layout of its own until it is shown again.
    panel->resize(CartListDeskLayout::kWidth, 960);

    send(CartListClearAllSku{});
    ASSERT_TRUE(
        testing::spinUntil([&] { return view->isVisible() && view->height() >= heightBefore + 150; }));
    // still in the middle of the view: moved down by half of what it grew
    EXPECT_NEAR(view->paintedTexts()[1].rect.top(), titleTopBefore + (view->height() - heightBefore) / 2, 1);
    const QWidget* viewport = panel->cartScroll()->viewport();
    // In screen coordinates, because QAccessibleInterface::rect() answers in those. Positions left
    // over from the smaller view would be caught by the check against this area.
    const QRect shown(viewport->mapToGlobal(QPoint(0, 0)), viewport->size());
    for (int i = 0; i < own->childCount(); ++i) {
        QAccessibleInterface* text = own->child(i);
        SCOPED_TRACE(text->text(QAccessible::Name).toStdString());
        EXPECT_FALSE(text->state().invisible);
        EXPECT_TRUE(shown.contains(text->rect()));
    }
}

// A scan after a deleted line or a cleared cart is shown in a cell of a line gone: it reads, measures,
// places and pops as a cell made for the new line, and nothing of the line gone shows.
TEST_F(CartListDeskLayoutTest, ANewLineAfterLinesGoneShowsAsInACellMadeForIt) {
    openPanel();
    // The opposite of `plain` in everything a cell could keep: a name that wraps, an attribute,
    // another quantity and another price.
    data_module::SkuItem wrapped = deskLine(1, "3", "250");
    wrapped.name = "A goods with a name long enough to wrap onto a second line of the cart";
    wrapped.specificationAttribute = "Red, XL";
    const data_module::SkuItem plain = deskLine(2, "1");
    // The lines that leave, the way they leave and the line that then arrives. Deleting by the
    // trash is used only where a single line is gone, since just the first cell's trash is tapped.
    struct Case {
        const char* name;
        std::vector<data_module::SkuItem> gone;
        bool byTrash;  // else the cart is cleared
        data_module::SkuItem added;
    };
    const Case cases[] = {
        {"another goods after a deleted line", {wrapped}, true, plain},
        {"the same goods again", {wrapped}, true, wrapped},
        {"a shorter line after a cleared cart", {plain, wrapped}, false, plain},
        {"a longer line after a cleared cart", {wrapped, plain}, false, wrapped},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        addLines(c.gone);
        ASSERT_EQ(panel->cells().size(), c.gone.size());
        SkuDeskCell* first = panel->cells().front();
        // Taken before the line leaves, because a cell that is taken again goes on counting its
        // pops from here.
        const int firstRuns = first->quantityPopRuns();
        if (c.byTrash) {
            static_cast<zu_devora_zar::SingleGestureDetector*>(first->trashButton())->tap();
            ASSERT_TRUE(testing::spinPastQueued());
        } else {
            send(CartListClearAllSku{});
        }
        ASSERT_TRUE(panel->cells().empty());

        addLines({c.added});
        ASSERT_EQ(panel->cells().size(), 1u);
        SkuDeskCell* shown = panel->cells().front();
        const QWidget* list = shown->parentWidget();
        // A reused cell still has the size it had for its former line until the list lays it out,
        // so the comparison waits for the list's width.
        ASSERT_TRUE(
            testing::spinUntil([&] { return shown->isVisible() && shown->width() == list->width(); }));
        // The reference is a new cell for the very item in the state. It is marked as selected
        // because a line just added is the selected one.
        SkuDeskCell fresh({.item = bloc->state().items.front(), .isSelected = true});
        // It stands in no layout, so it is given the size the list would give it; without that its
        // height could not be compared.
        fresh.resize(list->width(), fresh.heightForWidth(list->width()));
        EXPECT_EQ(shown->shownText(), fresh.shownText());
        EXPECT_EQ(shown->accessibleName(), fresh.accessibleName());
        EXPECT_EQ(shown->trashButton()->accessibleName(), fresh.trashButton()->accessibleName());
        EXPECT_EQ(shown->height(), fresh.height());
        EXPECT_EQ(shown->trashButton()->geometry(), fresh.placementAt(list->width()).trash);
        // If the first cell came back, its count has to be one above the earlier one, say 1 to 2.
        // A cell created for the line starts from nothing and must show 1. More would mean a
        // repeated pop, less a missing one.
        EXPECT_TRUE(shown->isSelected());
        // the new line pops once, as a new cell does
        EXPECT_EQ(shown->quantityPopRuns(), shown == first ? firstRuns + 1 : 1);
        int visibleCells = 0;
        // findChildren also returns the cells that wait hidden, so a former line's cell left
        // visible would make this 2.
        for (const auto* cell : panel->findChildren<SkuDeskCell*>()) visibleCells += cell->isVisible();
        EXPECT_EQ(visibleCells, 1);

        send(CartListClearAllSku{});
    }
}

// A line added to an empty cart hides the shortcuts and shows the line at the list's full width, its
// trash in its corner; the total and the tax rows follow each new cart, emptied or not.
TEST_F(CartListDeskLayoutTest, ALineAddedToAnEmptyCartShowsAtTheListsWidthWithNewTotalAndTaxes) {
    testing::ScopedSymbol symbol(testing::kenyanShillings());
    openPanel();
    TaxAmountView* taxes = panel->taxView();
    // Expanded before there is any tax, so the rows are open in both rounds and the box has to
    // keep that choice while it is hidden between them.
    taxes->toggle();
    // Each round gives the lines in the order they are added and the tax rows and total that must
    // come out.
    struct Round {
        const char* name;
        std::vector<std::pair<const char*, const char*>> lines;  // rate, price
        QStringList rows;
        const char* total;
    };
    // The second round has fewer taxes than the first, so rows left over from the two-tax cart
    // would show up in it.
    const Round rounds[] = {
        {"two taxes", {{"16", "116"}, {"8", "108"}}, {"8.00%", "16.00%"}, "224.00"},  // the newest line first
        {"another tax", {{"5", "105"}}, {"5.00%"}, "105.00"},
    };
    for (const auto& round : rounds) {
        SCOPED_TRACE(round.name);
        ASSERT_TRUE(panel->shortcutsView()->isVisible());
        std::vector<data_module::SkuItem> lines;
        for (const auto& [rate, price] : round.lines) {
            // Ids count up from 1 within the round, so its lines are different goods and do not
            // merge into one.
            lines.push_back(deskLine(int64_t(lines.size()) + 1, "1", price));
            lines.back().saleTaxRate = rate;
        }
        addLines(lines);
        EXPECT_FALSE(panel->shortcutsView()->isVisible());
        ASSERT_EQ(panel->cells().size(), lines.size());
        SkuDeskCell* cell = panel->cells().front();
        const QWidget* list = cell->parentWidget();
        ASSERT_TRUE(testing::spinUntil([&] {
            return cell->isVisible() && cell->width() == list->width() &&
                   cell->height() == cell->heightForWidth(list->width());
        })) << cell->width()
            << " in " << list->width();
        EXPECT_EQ(cell->trashButton()->geometry(), cell->placementAt(cell->width()).trash);
        // QRect::right() is the last pixel inside, so this equality puts the trash flush with the
        // cell's right edge.
        EXPECT_EQ(cell->trashButton()->geometry().right(), cell->width() - 1);
        // The prices go into the total as they stand: 116 + 108 = 224.00, with no tax added on
        // top.
        EXPECT_EQ(panel->totalAmountText(), round.total);

        QStringList shownLabels;
        int shownTexts = 0;
        for (auto* text : taxes->rowsBox()->findChildren<core_module::TextView*>()) {
            // Texts of rows no longer in use may still be children of the box, so only those that
            // would show with it are counted.
            if (!text->isVisibleTo(taxes)) continue;
            ++shownTexts;
            // The rate's text ends in a percent sign and the amount's does not, which tells the
            // two texts of a row apart.
            if (text->text().endsWith(QLatin1Char('%'))) shownLabels << text->text();
        }
        EXPECT_EQ(shownLabels, round.rows);
        EXPECT_EQ(shownTexts, 2 * round.rows.size());  // each tax's name and amount
        EXPECT_EQ(taxes->rowsBox()->height(), int(round.rows.size()) * TaxAmountView::kRowHeight);

        send(CartListClearAllSku{});
        EXPECT_TRUE(panel->cells().empty());
        // The box is still expanded, but with no taxes it hides, and the total is back at zero
        // before the next round.
        EXPECT_TRUE(taxes->isHidden());
        EXPECT_EQ(panel->totalAmountText(), "0.00");
    }
}

// A removed line's cell is taken by the next new line (the same goods scanned again, or another):
// it shows and is read by that line's texts alone, at the list's width, and pops as a new line.
TEST_F(CartListDeskLayoutTest, ANewLineInARemovedLinesCellShowsItsOwnLineOnly) {
    testing::ScopedSymbol symbol(testing::kenyanShillings());
    openPanel();
    // Differs from the short lines in name length, attribute and price, so a text or height kept
    // from a neighbouring round would be noticed.
    auto wrapped = deskLine(2, "1", "250");
    wrapped.name = "A much longer name of desk goods that takes a second line in the cart";
    wrapped.specificationAttribute = "500 ml";
    struct Round {
        const char* name;
        data_module::SkuItem line;
    };
    // The order matters, since each round may take the cell left by the round before: first the
    // same goods, then longer ones, then short ones again.
    const Round rounds[] = {
        {"a first line", deskLine(1, "3")},
        {"the same goods again", deskLine(1, "1")},
        {"other goods on two lines", wrapped},
        {"short goods after long ones", deskLine(3, "2", "7")},
    };
    // Compares the cell with the newest item of the bloc's state, so the expected texts follow the
    // line itself, including a quantity that has grown. It also waits for the layout, so the
    // trash's place is read at the final width.
    auto expectShowsTheLine = [&](SkuDeskCell* cell) {
        const auto& line = bloc->state().items.front();
        EXPECT_EQ(cell->nameText(), QString::fromStdString(line.name));
        EXPECT_EQ(cell->quantityText(), QStringLiteral("x") + line.quantity.toString());
        EXPECT_EQ(cell->amountText(),
                  core_module::MoneyFormatter::format(QString::fromStdString(line.lineAmount())));
        // What a reader says must match what is painted; a name kept from the former line would
        // differ here.
        EXPECT_EQ(cell->accessibleName(), cell->shownText());
        EXPECT_TRUE(cell->trashButton()->accessibleName().contains(QString::fromStdString(line.name)));
        const QWidget* list = cell->parentWidget();
        ASSERT_TRUE(testing::spinUntil([&] {
            return cell->isVisible() && cell->width() == list->width() &&
                   cell->height() == cell->heightForWidth(list->width());
        })) << cell->height()
            << " for " << cell->heightForWidth(list->width());
        EXPECT_EQ(cell->trashButton()->geometry(), cell->placementAt(cell->width()).trash);
    };
    for (const auto& round : rounds) {
        SCOPED_TRACE(round.name);
        addLines({round.line});
        ASSERT_EQ(panel->cells().size(), 1u);
        SkuDeskCell* cell = panel->cells().front();
        expectShowsTheLine(cell);
        EXPECT_EQ(cell->isQuantityPopShown(), cell->isSelected());  // a new line pops as it arrives
        EXPECT_EQ(panel->totalAmountText(),
                  core_module::MoneyFormatter::format(QString::fromStdString(bloc->state().totalAmount)));

        // more of it while it shows: the same cell pops; then its trash removes the line mid-pop
        addLines({round.line});
        ASSERT_EQ(panel->cells().size(), 1u);
        ASSERT_EQ(panel->cells().front(), cell);
        expectShowsTheLine(cell);
        EXPECT_TRUE(cell->isQuantityPopShown());
        // The pop is still running at this moment, so the cell is put away in the middle of it,
        // and the next round shows whether any of it is left over.
        static_cast<zu_devora_zar::SingleGestureDetector*>(cell->trashButton())->tap();
        ASSERT_TRUE(testing::spinPastQueued());
        EXPECT_TRUE(panel->cells().empty());
        EXPECT_TRUE(panel->shortcutsView()->isVisible());
    }
}

TEST_F(CartListDeskLayoutTest, TheDateTextIsRebuiltWithItsDebugLineOnlyWhenTheDateChanges) {
    testing::ScopedSymbol symbol(testing::kenyanShillings());
    users->granted.posCashierOrderdate = true;
    // Sent before the panel exists, so the first render already has day 3 and the date text is
    // built once, not once for day 1 and again for day 3.
    send(CartListTimeEvent{deskDay(3)});
    openPanel();
    EXPECT_EQ(panel->dateText()->text(), "03/12/2026");
    EXPECT_EQ(panel->dateRebuilds(), 1);
    EXPECT_EQ(dateLines(), 1);
    // Three states follow without a new date: this note, and those for the added line. The panel
    // renders them while both counters stay at 1.
    send(CartListAddNoteEvent{"not the date"});
    addLines({deskLine(1, "1")});
    EXPECT_EQ(panel->dateRebuilds(), 1);
    EXPECT_EQ(dateLines(), 1);
    send(CartListTimeEvent{deskDay(9)});
    EXPECT_EQ(panel->dateText()->text(), "09/12/2026");
    EXPECT_EQ(panel->dateRebuilds(), 2);
    // The log line and the rebuild go together, so the two counts have to stay equal.
    EXPECT_EQ(dateLines(), 2);
    // Found by its object name, as the panel has no accessor for it here. Renaming the object
    // makes findChild return null, and the cast does not check for that.
    static_cast<zu_devora_zar::SingleGestureDetector*>(panel->dateRow()->findChild<QWidget*>("dateBox"))
        ->tap();
    EXPECT_EQ(called, std::vector<std::string>{"date"});
}

// The action column and the date row are drawn from what they show, not from a list of what they
// depend on kept by hand: with the same rights and date, a new language renames the actions and a
// new company pattern writes the date again, at the next state.
TEST_F(CartListDeskLayoutTest, TheActionsAndTheDateAreDrawnAgainWhenWhatTheyShowChanges) {
    testing::ScopedSymbol symbol(testing::kenyanShillings());
    users->granted.posCashierOrderdate = true;
    users->granted.posCashierSalePerson = true;
    send(CartListTimeEvent{deskDay(3)});
    openPanel();
    EXPECT_EQ(panel->actionTitles(),
              (QStringList{"Add Customer", "Change Quantity", "Promotion", "Sales Person", "Notes"}));
    // Loading also makes French the current language, and the returned texts give the expected
    // titles, so no translation is written out here.
    const auto french = testing::loadTexts("fr");
    send(CartListAddNoteEvent{"en francais"});
    EXPECT_EQ(panel->actionTitles(),
              (QStringList{french.add_customer(), french.change_quantity(), french.promotion(),
                           french.sales_person_t(), french.note_t()}));
    // If the French texts fell back to English, the comparison above would pass without any
    // change; this shows that the title is really a different one.
    EXPECT_NE(panel->actionTitles().at(1), QStringLiteral("Change Quantity"));
    // the salesperson's shortcut still finds its button under its new name
    QApplication::setActiveWindow(panel);
    ASSERT_TRUE(QTest::qWaitForWindowActive(panel));
    called.clear();
    QTest::keyClick(panel, Qt::Key_E, Qt::ControlModifier);
    EXPECT_EQ(called, std::vector<std::string>{"salesPerson"});
    // English is put back for the rest of this test and for the tests after it, since SetUp loads
    // the texts only once.
    testing::loadTexts("en");
    send(CartListAddNoteEvent{"in English"});
    EXPECT_EQ(panel->actionTitles().at(1), QStringLiteral("Change Quantity"));

    EXPECT_EQ(panel->dateText()->text(), "03/12/2026");
    const int rebuilds = panel->dateRebuilds();
    // Only the date pattern differs, so the rebuild counted below comes from the pattern alone
    // while the date is still day 3.
    auto iso = testing::kenyanShillings();
    iso.dateTimeFormat = QStringLiteral("yyyy-MM-dd");
    // Nested inside the first scope, so it ends before `symbol` does.
    testing::ScopedSymbol pattern(iso);
    send(CartListAddNoteEvent{"another pattern"});
    EXPECT_EQ(panel->dateText()->text(), "2026-12-03");
    // Exactly one rebuild more: the state that brings the new pattern writes the date once.
    EXPECT_EQ(panel->dateRebuilds(), rebuilds + 1);
}

// In Arabic the panel runs right to left, while the date and the total each read as one
// left-to-right run: the date's day and year and the amount's decimals never change sides.
TEST_F(CartListDeskLayoutTest, InArabicTheDateAndTheTotalReadLeftToRight) {
    testing::ScopedSymbol symbol(testing::kenyanShillings());
    users->granted.posCashierOrderdate = true;
    testing::loadTexts("ar");
    // Both the language and the direction apply to the whole application and are set before the
    // panel is built. They are set back at the end of the test, because later tests expect English
    // from left to right.
    QApplication::setLayoutDirection(Qt::RightToLeft);
    send(CartListTimeEvent{deskDay(3)});
    openPanel();
    addLines({deskLine(1, "2.5")});
    // U+2066 opens a left-to-right isolate and U+2069 closes it, so the text between them keeps
    // its order inside right-to-left text. The marks are part of the string and so have to be in
    // the expected value.
    const auto isolated = [](const char* text) {
        return QChar(0x2066) + QString::fromUtf8(text) + QChar(0x2069);
    };
    EXPECT_EQ(panel->dateText()->text(), isolated("03/12/2026"));
    // 2.5 pieces at 100 each.
    EXPECT_EQ(panel->totalAmountText(), isolated("250.00"));
    QApplication::setLayoutDirection(Qt::LeftToRight);
    testing::loadTexts("en");
    // Back in English the same formatter adds no marks, so plain comparisons such as "300.00" in
    // other tests hold.
    EXPECT_EQ(core_module::MoneyFormatter::format("250"), QStringLiteral("250.00"));  // bare again
}

TEST_F(CartListDeskLayoutTest, APictureWithLinesAMemberAndASalesperson) {
    testing::ScopedSymbol symbol(testing::kenyanShillings());
    users->granted.posCashierOrderdate = true;
    users->granted.posCashierChangePrice = true;
    users->granted.posCashierSalePerson = true;
    // Taller than the default, to leave room for the date, member and salesperson rows as well as
    // three lines.
    openPanel(820);
    addLines({deskLine(1, "2", "250"), deskLine(2, "1.5", "80"), deskLine(3, "1", "1200")});
    sendMemberAndSalesperson();
    // grab() paints whatever size the cells have at that moment, so every cell must be visible and
    // have a height first.
    ASSERT_TRUE(testing::spinUntil([&] {  // laid out for the picture
        const auto cells = panel->cells();
        return cells.size() == 3u && std::all_of(cells.begin(), cells.end(), [](const QWidget* cell) {
                   return cell->isVisible() && cell->height() > 0;
               });
    }));
    const auto out = pavu_test::binaryDir() / "cart_list_desk_layout.png";
    // The picture is written beside the test binaries for a person to look at. The test only
    // requires that it can be saved and does not compare its pixels.
    ASSERT_TRUE(panel->grab().save(QString::fromStdString(out.string())));
    EXPECT_EQ(panel->cells().size(), 3u);
}

// The shapes of line a cart cell shows, each with what it alone paints or names.
enum class LineShape {
    plain,
    longNamed,
    gift,
    addOn,
    priceDrop,
    bundle,
    offered,
    serial,
    pictured,
    repriced,
    taxed
};

// Starts from 2 pieces at 120 and changes only what the shape needs, so a difference between two
// cells can be traced to that shape.
data_module::SkuItem shapedLine(int64_t id, LineShape shape) {
    data_module::SkuItem line = deskLine(id, "2", "120");
    line.unitName = "pc";
    // Takes the promotion as `auto`, so one helper serves gifts, add-ons and bundles and hands
    // back the same pointer with its own type. Every bundled item is 2 pc.
    const auto bundledOf = [](auto promotion, std::initializer_list<const char*> names) {
        for (const char* name : names) {
            data_module::PromotionBundledItem bundled;
            bundled.name = name;
            bundled.qty = 2;
            bundled.unitName = "pc";
            promotion->bundledItems.push_back(bundled);
        }
        return promotion;
    };
    switch (shape) {
        case LineShape::plain:
            break;
        case LineShape::longNamed:
            line.name += " with a name long enough to take three lines of the cart's narrow name column";
            line.specificationAttribute = "Red, XL, cotton";
            break;
        case LineShape::gift:
            line.promotion =
                bundledOf(std::make_shared<data_module::PromotionGift>(), {"Cup", "Lid", "Straw"});
            break;
        case LineShape::addOn: {
            // Kept in a variable of the concrete type, because the price is set on it before it is
            // stored in the line.
            auto addOn = bundledOf(std::make_shared<data_module::PromotionAddOn>(), {"Sauce"});
            addOn->addPrice = "15";
            line.promotion = addOn;
            break;
        }
        case LineShape::priceDrop: {
            auto drop = std::make_shared<data_module::PromotionPriceDrop>();
            drop->discountRate = 20;
            // 20 percent off 120 is 96, so the rate and the price agree. The rate is also put on
            // the line itself below.
            drop->activePrice = "96";
            line.promotion = drop;
            line.priceDropRate = 20;
            break;
        }
        case LineShape::bundle: {
            auto bundle = bundledOf(std::make_shared<data_module::PromotionBundle>(), {"Fries"});
            bundle->bundledPrice = "150";
            line.promotion = bundle;
            break;
        }
        case LineShape::offered:  // no promotion chosen, four it could take
            // Four flags and no promotion: this is the combination that brings up the strip of
            // offers.
            line.isGiftPurchase = line.isBundle = line.isAddOn = line.isPriceDrop = true;
            break;
        case LineShape::serial:
            line.isSerial = true;
            line.serials = {"SN-1", "SN-2"};
            break;
        case LineShape::pictured:
            // Points to this machine, so the shape depends on no outside server.
            line.imageURL = "https://127.0.0.1:1/goods.png";
            break;
        case LineShape::repriced:
            // The original price stays at 120, so the line carries both an old and a new price.
            line.changedPrice = "99.5";
            break;
        case LineShape::taxed:
            line.saleTaxRate = "16";
            break;
    }
    return line;
}

// English and left to right again when it goes.
struct EnglishAfter {
    // Has to be written out, because declaring the copy constructor below removes the implicit
    // default one.
    EnglishAfter() = default;
    EnglishAfter(const EnglishAfter&) = delete;
    EnglishAfter& operator=(const EnglishAfter&) = delete;
    ~EnglishAfter() {
        QApplication::setLayoutDirection(Qt::LeftToRight);
        testing::loadTexts("en");
    }
};

// A removed line's cell taken by a new line is that line's cell to the cashier and to a screen reader:
// it paints, reads, measures and places as a cell made for the line, whatever the line gone showed
// (a promotion, its goods, the strip of offers, a selection, a running pop), however many went at
// once, and whatever changed while it waited hidden (the language, the direction, the panel hidden).
class CartListDeskSpareCellTest : public CartListDeskLayoutTest {
protected:
    // The panel shows these lines, the one at `selected` chosen; each line of its own uuid.
    void showLines(std::vector<data_module::SkuItem> lines, std::optional<std::size_t> selected) {
        CartListState state;
        // The counter never goes back during a test, so goods shown a second time with the same id
        // still arrive under a new uuid.
        for (auto& line : lines) line.uuid = "line-" + std::to_string(++uuids);
        // Read before the lines are moved into the state on the next statement; afterwards `lines`
        // can no longer be indexed.
        if (selected) state.selectedUuid = lines[*selected].uuid;
        state.items = std::move(lines);
        panel->render(state);
    }
    static std::vector<data_module::SkuItem> linesOf(int64_t firstId,
                                                     std::initializer_list<LineShape> shapes) {
        std::vector<data_module::SkuItem> lines;
        for (auto shape : shapes) lines.push_back(shapedLine(firstId + int64_t(lines.size()), shape));
        return lines;
    }

    // Compares the shown cell with one made for its line in the same list at the same width.
    void expectAsACellMadeForItsLine(SkuDeskCell* cell) {
        QWidget* list = cell->parentWidget();
        ASSERT_TRUE(testing::spinUntil([&] {
            return cell->isVisible() && cell->width() == list->width() &&
                   cell->height() == cell->heightForWidth(list->width());
        })) << cell->width()
            << "x" << cell->height() << " in " << list->width();
        const int width = list->width();
        // The reference is a child of the same list, so it takes its theme, direction and enabled
        // state from the same place as the shown cell. The unique_ptr removes it on return, before
        // expectOnlyTheShownCellsSeen() looks through the panel's cells.
        auto fresh = std::make_unique<SkuDeskCell>(
            SkuDeskCell::Params{.item = cell->item(), .isSelected = cell->isSelected()}, list);
        fresh->resize(width, fresh->heightForWidth(width));
        // Texts are compared as std::string so that a failure prints them readably.
        EXPECT_EQ(cell->shownText().toStdString(), fresh->shownText().toStdString());
        EXPECT_EQ(cell->accessibleName().toStdString(), fresh->accessibleName().toStdString());
        EXPECT_EQ(cell->accessibleDescription().toStdString(), fresh->accessibleDescription().toStdString());
        EXPECT_EQ(cell->toolTip().toStdString(), fresh->toolTip().toStdString());
        EXPECT_EQ(cell->trashButton()->accessibleName().toStdString(),
                  fresh->trashButton()->accessibleName().toStdString());
        EXPECT_EQ(cell->promotionTagText().toStdString(), fresh->promotionTagText().toStdString());
        EXPECT_EQ(cell->promotionItemTexts().join('|').toStdString(),
                  fresh->promotionItemTexts().join('|').toStdString());
        EXPECT_EQ(cell->fillColor(), fresh->fillColor());
        EXPECT_EQ(cell->borderColor(), fresh->borderColor());
        EXPECT_EQ(cell->isEnabled(), fresh->isEnabled());
        EXPECT_EQ(cell->layoutDirection(), fresh->layoutDirection());
        EXPECT_EQ(cell->height(), fresh->height());
        // Compared before waiting for the pops to end: a taken cell has to be popping, or not,
        // just as a new one would be.
        EXPECT_EQ(cell->isQuantityPopShown(), fresh->isQuantityPopShown());
        EXPECT_EQ(cell->trashButton()->geometry(), fresh->placementAt(width).trash);
        // An assertion, because the strip's name, caption and place are read only if both cells
        // have one.
        ASSERT_EQ(cell->isStripShown(), fresh->isStripShown());
        if (cell->isStripShown()) {
            EXPECT_EQ(cell->promotionStrip()->accessibleName().toStdString(),
                      fresh->promotionStrip()->accessibleName().toStdString());
            EXPECT_EQ(cell->stripCaption().text().toStdString(), fresh->stripCaption().text().toStdString());
            EXPECT_EQ(cell->promotionStrip()->geometry(), fresh->placementAt(width).strip);
        }
        // what the cashier sees, once both pops are over
        ASSERT_TRUE(
            testing::spinUntil([&] { return !cell->isQuantityPopShown() && !fresh->isQuantityPopShown(); }));
        // Catches what the getters above do not cover: anything painted from the former line
        // changes some pixel.
        EXPECT_TRUE(cell->grab().toImage() == fresh->grab().toImage()) << cell->shownText().toStdString();
    }

    // Only the shown lines' cells are seen: a hidden cell is invisible to a reader and no two shown
    // controls share a name; at most eight wait hidden.
    void expectOnlyTheShownCellsSeen() {
        // cells dropped beyond the kept ones are gone once the event loop has them: a spin of it here
        // deletes none
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Counts the cells that belong to the panel but show no line.
        std::size_t hidden = 0;
        const auto shownCells = panel->cells();
        for (auto* cell : panel->findChildren<SkuDeskCell*>()) {
            const bool shown = std::find(shownCells.begin(), shownCells.end(), cell) != shownCells.end();
            EXPECT_EQ(cell->isVisible(), shown) << cell->shownText().toStdString();
            if (shown) continue;
            ++hidden;
            // The trash button is a control of its own to a reader, so it is checked beside its
            // cell.
            for (QWidget* part : std::vector<QWidget*>{cell, cell->trashButton()}) {
                QAccessibleInterface* node = QAccessible::queryAccessibleInterface(part);
                ASSERT_TRUE(node);
                EXPECT_TRUE(node->state().invisible) << part->accessibleName().toStdString();
                // An empty rectangle keeps a reader that explores by position from landing on a
                // cell that is not drawn.
                EXPECT_TRUE(node->rect().isEmpty()) << part->accessibleName().toStdString();
            }
        }
        EXPECT_LE(hidden, 8u);
        // The audit covers the whole panel, so it also finds a shown control whose name clashes
        // with another's.
        EXPECT_EQ(pavu_test::accessibilityFaultsOf(*panel), QStringList());
    }

    // Number of the last uuid handed out by showLines().
    int uuids = 0;
};

TEST_F(CartListDeskSpareCellTest, ANewLineInASpareCellShowsAndReadsAsInACellMadeForIt) {
    testing::ScopedSymbol symbol(testing::kenyanShillings());
    using enum LineShape;
    enum class Meanwhile { nothing, french, arabic, panelHidden, otherTheme };  // while the cells wait
    // A case runs in three renders: `gone` fills the cells, `between` empties all or some of them
    // while `meanwhile` happens, and `added` takes them again.
    struct Case {
        const char* name;
        std::vector<data_module::SkuItem> gone;
        std::optional<std::size_t> goneSelected;
        std::vector<data_module::SkuItem> between;  // shown while the cells wait
        Meanwhile meanwhile;
        std::vector<data_module::SkuItem> added;
        std::optional<std::size_t> addedSelected;
    };
    core_module::installAccessibleControls();
    // Goes round the eight shapes in turn, so twelve lines are all eight and then the first four
    // again. With twelve gone, more cells are freed than the eight that may wait hidden.
    const auto many = [](int64_t firstId, std::size_t count) {
        static constexpr LineShape kShapes[] = {plain, gift,      offered, longNamed,
                                                addOn, priceDrop, bundle,  serial};
        std::vector<data_module::SkuItem> lines;
        for (std::size_t i = 0; i < count; ++i)
            lines.push_back(shapedLine(firstId + int64_t(i), kShapes[i % 8]));
        return lines;
    };
    using enum Meanwhile;
    // clang-format off
    const Case cases[] = {
        {"plain lines in the cells of promoted and offered ones", linesOf(1, {gift, addOn, priceDrop, bundle, offered}),
         2, {}, nothing, linesOf(10, {plain, serial, pictured, repriced, taxed}), 0},
        {"promoted and offered lines in the cells of plain ones",
         linesOf(20, {plain, longNamed, serial, pictured, repriced}), 4, {}, nothing,
         linesOf(30, {offered, gift, addOn, priceDrop, bundle}), 0},
        {"short names in the cells of long ones", linesOf(40, {longNamed, longNamed, gift}), std::nullopt, {}, nothing,
         linesOf(50, {plain, taxed, plain}), 1},
        {"the same goods again", linesOf(60, {gift, offered}), 0, {}, nothing, linesOf(60, {gift, offered}), 1},
        {"a line gone beside lines that stay", linesOf(70, {offered, plain, gift}), 0, linesOf(71, {plain, gift}),
         nothing, linesOf(71, {plain, gift, longNamed}), 2},
        {"twelve gone at once, ten new", many(100, 12), 3, {}, nothing, many(200, 10), 0},
        {"French while they wait", linesOf(300, {offered, gift, addOn}), 0, {}, french,
         linesOf(310, {offered, addOn, gift}), 0},
        {"Arabic, right to left, while they wait", linesOf(320, {offered, priceDrop}), 0, {}, arabic,
         linesOf(330, {priceDrop, offered}), 1},
        {"the panel hidden while they wait", linesOf(340, {offered, longNamed}), 1, {}, panelHidden,
         linesOf(350, {gift, offered, plain}), 0},
        {"another theme colour while they wait", linesOf(360, {offered, gift}), 0, {}, otherTheme,
         linesOf(370, {offered, gift}), 0},
    };
    // clang-format on
    openPanel();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        showLines(c.gone, c.goneSelected);
        // The lines have to be really on screen before they go, so the cells that wait carry a
        // full layout and a selection.
        ASSERT_TRUE(testing::spinUntil([&] {  // shown, laid out and popping
            const auto cells = panel->cells();
            return std::all_of(cells.begin(), cells.end(),
                               [](const QWidget* cell) { return cell->isVisible(); });
        }));
        // With an empty `between` every cell is put away at once; otherwise only those of the
        // lines not listed are.
        showLines(c.between, std::nullopt);
        // Declared inside the loop, so it restores at the end of each round, and it is left empty
        // for cases that touch neither language nor direction.
        std::optional<EnglishAfter> english;  // at the case's end, passed or failed
        if (c.meanwhile == french || c.meanwhile == arabic) english.emplace();
        if (c.meanwhile == french) testing::loadTexts("fr");
        if (c.meanwhile == arabic) {
            testing::loadTexts("ar");
            QApplication::setLayoutDirection(Qt::RightToLeft);
        }
        if (c.meanwhile == panelHidden) {
            // The spin between hide and show lets the hiding take effect while the spare cells
            // wait, so that they are taken in a panel that has been shown anew.
            panel->hide();
            ASSERT_TRUE(testing::spinPastQueued());
            panel->show();
        }
        // Nothing sets this theme back, so this case stands last in the list; a case placed after
        // it would run in the new colour.
        if (c.meanwhile == otherTheme)
            core_module::applyAppTheme(core_module::buildAppTheme(QColor::fromRgba(0xFFFF5F00u)), panel);
        showLines(c.added, c.addedSelected);
        // An assertion, because the loop below would check too few lines and still pass if some
        // were missing.
        ASSERT_EQ(panel->cells().size(), c.added.size());
        for (auto* cell : panel->cells()) {
            SCOPED_TRACE(cell->nameText().toStdString());
            expectAsACellMadeForItsLine(cell);
        }
        expectOnlyTheShownCellsSeen();
        // Empties the panel for the next case, whose first lines may then be drawn in cells left
        // over from this one.
        showLines({}, std::nullopt);
    }
}

// A click, a reader's press or the strip on a spare cell acts on the line the cell shows now, at that
// line's place in the cart; a press begun on the line gone does nothing to the new one.
TEST_F(CartListDeskLayoutTest, PressesOnASpareCellActOnTheLineItShowsNow) {
    core_module::installAccessibleControls();  // as the shell does before any page exists
    openPanel();
    // Clicks are sent to positions, so every cell must have its final size before one is made.
    const auto laidOut = [&] {
        return testing::spinUntil([&] {
            const auto cells = panel->cells();
            return std::all_of(cells.begin(), cells.end(), [](const SkuDeskCell* cell) {
                return cell->isVisible() && cell->width() == cell->parentWidget()->width() &&
                       cell->height() == cell->heightForWidth(cell->width());
            });
        });
    };
    // Presses through the accessible action interface, as a screen reader would, and without any
    // pointer position.
    const auto press = [](QWidget* control) {
        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(control);
        ASSERT_TRUE(node && node->actionInterface());
        node->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        ASSERT_TRUE(testing::spinPastQueued());
    };
    addLines({deskLine(1, "1"), deskLine(2, "1")});
    SkuDeskCell* spare = panel->cells().front();
    press(spare->trashButton());
    ASSERT_EQ(shownIds(), std::vector<int64_t>{1});
    auto offered = deskLine(3, "1");
    // The offer gives the taken cell a strip that its former line did not have.
    offered.isBundle = true;
    addLines({offered});
    ASSERT_EQ(shownIds(), (std::vector<int64_t>{3, 1}));
    // Establishes that the cell really was taken again; without this the presses below would test
    // an ordinary new cell.
    ASSERT_EQ(panel->cells().front(), spare);
    ASSERT_TRUE(laidOut());

    QTest::mouseClick(panel->cells()[1], Qt::LeftButton, {}, QPoint(20, 10));
    ASSERT_TRUE(testing::spinPastQueued());
    EXPECT_EQ(bloc->state().selectedUuid, bloc->state().items[1].uuid);
    QTest::mouseClick(spare, Qt::LeftButton, {}, QPoint(20, 10));
    ASSERT_TRUE(testing::spinPastQueued());
    EXPECT_EQ(bloc->state().selectedUuid, bloc->state().items[0].uuid);
    // The same pair again through the reader's press, with the selection moved away first for the
    // same reason.
    press(panel->cells()[1]);
    EXPECT_EQ(bloc->state().selectedUuid, bloc->state().items[1].uuid);
    press(spare);
    EXPECT_EQ(bloc->state().selectedUuid, bloc->state().items[0].uuid);
    ASSERT_TRUE(spare->isStripShown());
    press(spare->promotionStrip());
    // Place 0 and id 3 belong to the line shown now; the former line in this cell had id 2.
    EXPECT_EQ(called, std::vector<std::string>{"skuPromotion 0 3"});
    press(spare->trashButton());
    EXPECT_EQ(shownIds(), std::vector<int64_t>{1});

    // pressed on its delete, the line goes by the keyboard's Delete and a scan takes its cell before
    // the button is let go
    addLines({deskLine(4, "1")});
    SkuDeskCell* pressed = panel->cells().front();
    ASSERT_TRUE(laidOut());
    // The centre of the trash in the panel's coordinates, which are also those of its window since
    // the panel has no parent.
    const QPoint trash = pressed->trashButton()->mapTo(panel, pressed->trashButton()->rect().center());
    // Sent to the window, not the button, so Qt itself finds the widget and remembers it as the
    // one being pressed until the release.
    QTest::mousePress(panel->windowHandle(), Qt::LeftButton, {}, trash);
    // Removes the pressed line by its place at the top, while the mouse button is still down.
    send(CartListDeleteSkuItem{0});
    ASSERT_EQ(shownIds(), std::vector<int64_t>{1});
    addLines({deskLine(5, "1")});
    ASSERT_EQ(panel->cells().front(), pressed);
    ASSERT_TRUE(laidOut());
    // The new line's trash lies exactly under the pointer, so the release below does land on it
    // and the outcome does not depend on a near miss.
    ASSERT_EQ(pressed->trashButton()->mapTo(panel, pressed->trashButton()->rect().center()), trash);
    QTest::mouseRelease(panel->windowHandle(), Qt::LeftButton, {}, trash);
    ASSERT_TRUE(testing::spinPastQueued());
    EXPECT_EQ(shownIds(), (std::vector<int64_t>{5, 1}));
}

TEST(CartStatisticsBottom, WritesLinesAndQuantityAndATapAnywhereCallsBack) {
    // This test has no fixture, so it loads the texts itself.
    static const auto texts = testing::loadTexts("en");
    (void)texts;
    int taps = 0;
    // "2.50" has to come out as 2.5, the same rule the desktop total follows.
    CartStatisticsBottom bottom(
        {.totalQuantity = QuantityElement::from("2.50"), .skuCount = 3, .onTap = [&] { ++taps; }});
    bottom.resize(400, 68);
    bottom.show();
    EXPECT_EQ(bottom.text(), "3 Products, 2.5 QTY");
    EXPECT_EQ(bottom.bar()->height(), 44);
    EXPECT_EQ(bottom.cartIcon()->size(), QSize(24, 24));
    // update() replaces both figures in the bar that is already showing and keeps the callback, as
    // the taps below prove.
    bottom.update(QuantityElement::from(4), 1);
    EXPECT_EQ(bottom.text(), "1 Products, 4 QTY");
    QTest::mouseClick(&bottom, Qt::LeftButton, {}, QPoint(5, 5));
    // The bar lies inside the widget, so two clicks giving exactly 2 also shows that a click on
    // the bar is not counted by both.
    QTest::mouseClick(bottom.bar(), Qt::LeftButton, {}, QPoint(200, 20));
    EXPECT_EQ(taps, 2);
}

}  // namespace
}  // namespace pos_module
