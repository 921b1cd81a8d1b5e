// The points-changed dialog (desktop and narrow sheet), the serial selector's confirmed cells and
// the quantity comparison of the quantity selector.
#include "pos_module/src/screen/redemption/point_did_changed_page.h"

#include "core_base/src/di/di.h"
#include "core_module/src/design/r.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/router/stack_router.h"
#include "core_module/src/ui/button/button_box.h"
#include "core_module/src/ui/common/text_view.h"
#include "data_module/src/domain/value_object/sku_item.h"
#include "data_module/src/entity/redeem_config_entity.h"
#include "pos_module/src/screen/redemption/point_did_changed_mobile_layout.h"
#include "pos_module/src/screen/serial_selector/serial_cell.h"
#include "pos_module/src/ui/cell/is_quantity_at_least.h"
#include "pos_module/src/ui/change_notice_view.h"
#include "pos_module/src/ui/price_change_table_row.h"
#include "pos_module/test/event_loop_wait.h"
#include "pos_module/test/pos_test_support.h"
#include "tests/support/await_task.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QCoreApplication>
#include <QEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>

namespace pos_module {
namespace {

// The price stays text, so a test decides its exact decimals. A line built without a spec carries
// an empty one, which the desktop table shows as "--".
data_module::SkuItem pointChangedLine(int64_t goodsId, const char* name, const char* price,
                                      const char* spec = "") {
    data_module::SkuItem line;
    line.goodsId = goodsId;
    line.name = name;
    line.originPrice = price;
    line.specificationAttribute = spec;
    return line;
}

// The points are charged per deductible amount: 100 points for an amount of 1 turn a price of
// 1250.5 into 125050 points. The rule id is the same in each configuration, so only the spuId,
// matched against a line's goodsId, tells them apart.
data_module::RedeemConfigEntity pointChangedConfig(int64_t spuId, int64_t points, const char* amount) {
    data_module::RedeemConfigEntity config;
    config.spuId = spuId;
    config.ruleId = 9;
    config.pointsRequired = points;
    config.deductibleAmount = amount;
    return config;
}

// The cast is unchecked, so the widget passed in must really be a ButtonBox. A failed assertion
// leaves only this helper: the calling test carries on, and may then wait for an answer that no
// tap has triggered.
void tapPointChangedButton(QWidget* button) {
    ASSERT_TRUE(button);
    ASSERT_TRUE(static_cast<core_module::detail::ButtonBox*>(button)->gestureDetector()->tap())
        << "tap dropped";
}

// PointDidChangedPage::show() is handed neither a parent nor a navigator, so the fixture builds a
// window, a router hosted in it and a navigator registered in DI. Tests then look the dialog up
// among the window's children and read its answer from the awaited result.
class PointDidChangedTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Being static, the texts are loaded once and stay loaded until the process ends, however
        // many tests use the fixture.
        static const auto texts = testing::loadTexts("en");
        (void)texts;
        window.resize(900, 700);
        window.show();
        root->setHost(&window);
        // The home route forms the bottom of the stack, which dialogOpen() relies on when it
        // counts entries.
        navigator = std::make_shared<core_module::AppNavigator>(root);
        (void)navigator->push(core_module::PageRouteInfo(QStringLiteral("HomeRoute")));
        core_module::DI::registerSingleton<core_module::AppNavigator>(navigator);
    }
    // The registration outlives the fixture object unless it is removed, and the next test
    // registers a navigator of its own.
    void TearDown() override { core_module::DI::unregister<core_module::AppNavigator>(); }

    PointDidChangedPage* shown() {
        // A dialog closed earlier in the same test may still be waiting for its deferred deletion.
        // Flushing those events first keeps findChild from returning the old one, which matters
        // where a test opens the dialog twice.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        PointDidChangedPage* dialog = nullptr;
        // The page may appear only after some turns of the event loop. If it never does, the
        // result is null, so callers assert on it before use.
        testing::spinUntil([&] { return (dialog = window.findChild<PointDidChangedPage*>()) != nullptr; });
        return dialog;
    }
    // One entry is the home route, so anything above one means a dialog is still on the stack.
    bool dialogOpen() const { return root->stack().size() > 1; }

    testing::ScopedSymbol symbol{testing::kenyanShillings()};
    // Members are destroyed in reverse order, so the window, declared before the router that has
    // it as host, outlives the fixture's own references to router and navigator.
    QWidget window;
    std::shared_ptr<core_module::StackRouter> root =
        std::make_shared<core_module::StackRouter>(QStringLiteral("root"));
    std::shared_ptr<core_module::AppNavigator> navigator;
};

TEST_F(PointDidChangedTest, EachChangedLineShowsItsPriceAndThePointsOfItsFirstConfiguration) {
    const std::vector<data_module::SkuItem> changed{pointChangedLine(7, "Kettle", "1250.5", "Red"),
                                                    pointChangedLine(8, "Mug", "3"),
                                                    pointChangedLine(9, "Plate", "12.345")};
    // the first configuration of goods 7 counts; goods 9 has none
    const std::vector<data_module::RedeemConfigEntity> configs{
        pointChangedConfig(7, 100, "1"), pointChangedConfig(8, 10, "3"), pointChangedConfig(7, 1, "1")};
    // Row numbers start at 1 because row 0 is the header. Kettle gives 1250.5 / 1 * 100 = 125050,
    // where the later configuration of 1 point would give 1250.5. Mug gives 3 / 3 * 10 = 10, and
    // Plate, without a configuration, gives 0.
    struct Case {
        std::size_t row;
        const char* name;
        const char* spec;
        const char* price;
        const char* points;
    } cases[] = {
        {1, "Kettle", "Red", "1,250.5", "125050"},
        {2, "Mug", "--", "3", "10"},
        {3, "Plate", "--", "12.345", "0"},
    };
    // The result is kept here and awaited only after the tap, since it is the tap that completes
    // it.
    auto result = PointDidChangedPage::show(changed, configs);
    auto* dialog = shown();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->box()->width(), PointDidChangedPage::kDesktopWidth);
    const auto& rows = dialog->rows();
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0]->cell(2)->text(), "Price");
    EXPECT_EQ(rows[0]->cell(3)->text(), "Points");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(rows[c.row]->columns(), 4);
        EXPECT_EQ(rows[c.row]->cell(0)->text(), c.name);
        EXPECT_EQ(rows[c.row]->cell(1)->text(), c.spec);
        EXPECT_EQ(rows[c.row]->cell(2)->text(), c.price);
        EXPECT_EQ(rows[c.row]->cell(3)->text(), c.points);
    }
    auto* notice = dialog->findChild<ChangeNoticeView*>();
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->message()->text(),
              "The points of the following products have changed. Do you want to continue?");
    tapPointChangedButton(dialog->confirmButton());
    EXPECT_EQ(pavu_test::await(std::move(result)), std::optional<bool>(true));
    EXPECT_FALSE(dialogOpen());
}

TEST_F(PointDidChangedTest, CancelAndTheCloseMarkAnswerNothing) {
    for (const bool viaClose : {false, true}) {
        SCOPED_TRACE(viaClose ? "close mark" : "cancel");
        auto result = PointDidChangedPage::show({pointChangedLine(7, "Kettle", "5")}, {});
        auto* dialog = shown();
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->rows()[1]->cell(3)->text(), "0") << "no configuration gives no points";
        if (viaClose) {
            QWidget* close = dialog->closeButton();
            ASSERT_TRUE(close);
            // Before layout the mark can have an empty rectangle, whose centre would be no usable
            // click position.
            ASSERT_TRUE(testing::spinUntil([&] { return close->isVisible() && !close->rect().isEmpty(); }));
            const QPoint centre = close->rect().center();
            // QTest sends the click straight to the widget it is given, without looking for a
            // child under the point. The child at the centre is therefore found first, as a real
            // click would reach it, and the point is mapped into its coordinates.
            QWidget* target = close->childAt(centre) ? close->childAt(centre) : close;
            QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(close, centre));
        } else {
            tapPointChangedButton(dialog->cancelButton());
        }
        // Both ways out give an empty optional rather than false, so a caller can tell them from a
        // confirmation only by the missing value.
        EXPECT_EQ(pavu_test::await(std::move(result)), std::nullopt);
        EXPECT_FALSE(dialogOpen());
    }
}

TEST_F(PointDidChangedTest, ManyRowsScrollInsideTheListWhileTheButtonsStayVisible) {
    std::vector<data_module::SkuItem> changed;
    for (int i = 0; i < 30; ++i) changed.push_back(pointChangedLine(i, "Goods", "1"));
    auto result = PointDidChangedPage::show(changed, {});
    auto* dialog = shown();
    ASSERT_TRUE(dialog);
    // The list reaches its fixed height only once layout has run. A scroll range above zero then
    // shows that the 30 rows overflow inside the list instead of stretching it.
    ASSERT_TRUE(
        testing::spinUntil([&] { return dialog->list()->height() == PointDidChangedPage::kListHeight; }));
    ASSERT_TRUE(testing::spinUntil([&] { return dialog->list()->verticalScrollBar()->maximum() > 0; }));
    const QRect visibleArea = dialog->rect();
    for (QWidget* button : {dialog->cancelButton(), dialog->confirmButton()}) {
        EXPECT_TRUE(button->isVisible());
        EXPECT_EQ(button->height(), PointDidChangedPage::kButtonHeight);
        // The button's rectangle is moved into dialog coordinates, because its own position is
        // relative to its direct parent. It has to lie wholly inside the dialog.
        EXPECT_TRUE(visibleArea.contains(QRect(button->mapTo(dialog, QPoint()), button->size())));
    }
    // The picture goes to the system's temporary directory under a fixed name, replacing the last
    // one. No expectation depends on it.
    dialog->grab().save(
        QString::fromStdString((std::filesystem::temp_directory_path() / "point_did_changed.png").string()));
    tapPointChangedButton(dialog->cancelButton());
    EXPECT_EQ(pavu_test::await(std::move(result)), std::nullopt);
}

TEST_F(PointDidChangedTest, TheNarrowSheetStripesFromIndexZeroAndAnswersFalseOrTrue) {
    const std::vector<data_module::SkuItem> changed{pointChangedLine(7, "Kettle", "1250.5", "Red"),
                                                    pointChangedLine(8, "Mug", "3"),
                                                    pointChangedLine(9, "Plate", "2")};
    for (const bool checkOut : {true, false}) {
        SCOPED_TRACE(checkOut ? "check out" : "return to cart");
        // Declared before the narrow window, so the list is still alive when the window destroys
        // the sheet whose callback refers to it.
        std::vector<bool> answers;
        QWidget narrow;
        narrow.resize(375, 700);
        // The sheet is built directly, without the navigator, and answers through the callback.
        // The narrow window is its parent and deletes it at the end of each round.
        auto* sheet = new PointDidChangedMobileLayout(
            changed, {pointChangedConfig(7, 2, "1")}, [&answers](bool answer) { answers.push_back(answer); },
            &narrow);
        sheet->setGeometry(0, 100, 375, 600);
        narrow.show();
        const auto& rows = sheet->rows();
        ASSERT_EQ(rows.size(), 4u);
        EXPECT_EQ(rows[0]->cell(2)->text(), "Price(KSh)");
        EXPECT_EQ(rows[0]->cell(3)->text(), "Points");
        EXPECT_TRUE(rows[0]->roundsTop());
        // 1250.5 / 1 * 2 = 2501.
        EXPECT_EQ(rows[1]->cell(3)->text(), "2501");
        // The stripes count data lines and leave out the header: Kettle is index 0 and white, Mug
        // index 1 and gray, Plate index 2 and white again.
        EXPECT_EQ(rows[1]->background(), core_module::R::color().backgroundWhite);
        EXPECT_EQ(rows[2]->background(), core_module::R::color().backgroundGray);
        EXPECT_EQ(rows[3]->background(), core_module::R::color().backgroundWhite);
        // Only the last line rounds its bottom corners, as the header alone is checked for rounded
        // top ones.
        EXPECT_FALSE(rows[2]->roundsBottom());
        EXPECT_TRUE(rows[3]->roundsBottom());
        auto* notice = sheet->findChild<ChangeNoticeView*>();
        ASSERT_TRUE(notice);
        EXPECT_EQ(notice->message()->text(),
                  "The points of the following products have changed. Do you want to continue?");
        EXPECT_EQ(sheet->returnButton()->accessibleName(), "Return to Cart");
        tapPointChangedButton(checkOut ? sheet->checkOutButton() : sheet->returnButton());
        ASSERT_TRUE(testing::spinUntil([&] { return !answers.empty(); }));
        // Comparing the whole list also catches a second answer from the same tap. Returning to
        // the cart answers false here, unlike the desktop cancel, which gives no value.
        EXPECT_EQ(answers, std::vector<bool>{checkOut});
    }
}

// ---- the serial selector's confirmed cells ----

TEST(SerialCellTest, AMissingSerialIsRedAndSaysSoAndEachDeleteReportsItsEntry) {
    static const auto texts = testing::loadTexts("en");
    (void)texts;
    std::vector<std::pair<QString, bool>> deleted;
    // The cells are stack objects with this widget as parent. Declared after it, they are
    // destroyed first and detach themselves, so the parent never tries to delete them.
    QWidget list;
    SerialCell present(
        {.serialNo = "SN-1", .exists = true}, [&] { deleted.emplace_back("SN-1", true); }, &list);
    SerialCell missing(
        {.serialNo = "SN-9", .exists = false}, [&] { deleted.emplace_back("SN-9", false); }, &list);
    EXPECT_EQ(present.number()->style().color, core_module::R::color().text2);
    // The note is not merely hidden for an existing serial: there is no widget at all, so its
    // accessor must be checked for null.
    EXPECT_EQ(present.missingNote(), nullptr);
    EXPECT_EQ(missing.number()->style().color, core_module::R::color().red);
    ASSERT_TRUE(missing.missingNote());
    EXPECT_EQ(missing.missingNote()->text(), "Does not exist");
    EXPECT_EQ(missing.missingNote()->style().color, core_module::R::color().red);
    // The cells are tapped in the opposite order to their creation, so the recorded order shows
    // that each button runs its own cell's callback.
    ASSERT_TRUE(static_cast<zu_devora_zar::SingleGestureDetector*>(missing.deleteButton())->tap());
    ASSERT_TRUE(static_cast<zu_devora_zar::SingleGestureDetector*>(present.deleteButton())->tap());
    const std::vector<std::pair<QString, bool>> expected{{"SN-9", false}, {"SN-1", true}};
    EXPECT_EQ(deleted, expected);
}

// ---- the quantity comparison ----

TEST(IsQuantityAtLeastTest, ComparesAtFourDecimalsWhateverTheRightSideIs) {
    const auto five = core_module::QuantityElement::from("5");
    EXPECT_TRUE(isQuantityAtLeast(five, std::string("5")));
    // 0.0001 is the smallest step that still counts at four decimals, so 5 falls short of 5.0001.
    // The right sides in this test are text, a double, integers and another quantity element.
    EXPECT_FALSE(isQuantityAtLeast(five, 5.0001));
    EXPECT_TRUE(isQuantityAtLeast(five, std::string("5.00004")));   // reads as 5.0000
    EXPECT_FALSE(isQuantityAtLeast(five, std::string("5.00005")));  // reads as 5.0001
    EXPECT_TRUE(isQuantityAtLeast(five, core_module::QuantityElement::from("4.9999")));
    EXPECT_FALSE(isQuantityAtLeast(five, 6));
    EXPECT_TRUE(isQuantityAtLeast(five, int64_t{5}));
}

}  // namespace
}  // namespace pos_module
