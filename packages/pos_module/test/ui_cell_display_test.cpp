/*
 * Checks the widgets that show an order line, its promotion and its status, by building them with
 * in-memory items and reading back their text, colours, pixels and accessible names. The helpers
 * at the top supply one sample line, one gift promotion and three colour schemes, and the tests
 * change single fields of these to reach a case. Presses go in either as mouse events or through
 * the accessibility interface, and callbacks append to local lists whose order is then compared.
 * Animation is driven by setting its time directly, so results do not hang on the clock. Prices
 * are formatted with the currency symbol that a scoped object sets, so it must be alive before a
 * cell whose price text is checked is built.
 */
#include "pos_module/src/ui/cell/linked_rich_text.h"
#include "pos_module/src/ui/cell/order_status_display.h"
#include "pos_module/src/ui/cell/price_drop_label.h"
#include "pos_module/src/ui/cell/promotion_cells.h"
#include "pos_module/src/ui/cell/promotion_colors.h"
#include "pos_module/src/ui/cell/promotion_kind_label.h"
#include "pos_module/src/ui/cell/sku_cell.h"
#include "pos_module/src/ui/cell/sku_desk_cell.h"
#include "pos_module/src/ui/cell/struck_price_view.h"
#include "pos_module/test/pos_test_support.h"

#include "core_module/src/design/app_theme.h"
#include "core_module/src/design/r.h"
#include "core_module/src/ui/accessibility/accessible_controls.h"
#include "tests/support/accessibility_audit.h"
#include "tests/support/event_wait.h"
#include "tests/support/test_paths.h"

#include <gtest/gtest.h>
#include <QAccessible>
#include <QImage>
#include <QScreen>
#include <QTest>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <iostream>

using namespace pos_module;
using core_module::R;
using data_module::SkuItem;

namespace {

const core_module::TextStyle kCellBase = R::style().bodySmall;
// Differs from the base style in weight and colour, so a span that was given the wrong one of the
// two styles compares unequal.
const core_module::TextStyle kCellLink = R::style().bodySmall.bold().withColor(Qt::blue);

// Three items of quantity 1, in a fixed order. The tests below rely on both: the desk line lists a
// heading plus a name and a quantity per item, 1 + 3 * 2 = 7 texts, and the narrow line a heading
// plus one text per item, 4.
std::shared_ptr<data_module::PromotionAction> cellGift() {
    auto gift = std::make_shared<data_module::PromotionGift>();
    for (const char* name : {"Cup", "Lid", "Straw"}) {
        data_module::PromotionBundledItem b;
        b.name = name;
        b.qty = 1;
        b.unitName = "pc";
        gift->bundledItems.push_back(b);
    }
    return gift;
}

SkuItem cellLine(int64_t id = 1) {
    SkuItem item;
    item.id = id;
    item.name = "Mango juice";
    item.specificationAttribute = "500 ml";
    item.unitName = "btl";
    // The unit equals the base unit here, which the narrow line's ribbon depends on. Tests that
    // need a line sold in another unit set unitId to 9 and leave the base at 7.
    item.unitId = item.baseUnitId = 7;
    item.originPrice = "120.5";
    item.quantity = core_module::QuantityElement::from("2");
    return item;
}

core_module::AppTheme cellScheme(const char* name) {
    // The name is wrapped in a std::string so that its characters are compared, not the pointers.
    // Any name other than these two, "green" included, falls through to the default theme built
    // without a seed colour.
    if (std::string(name) == "red") return core_module::buildAppTheme(QColor::fromRgba(0xFFED1C24u));
    if (std::string(name) == "orange") return core_module::buildAppTheme(QColor::fromRgba(0xFFFF5F00u));
    return core_module::buildAppTheme(std::nullopt);
}

}  // namespace

// Splitting must keep the text in order and complete, with no empty span where a link opens or
// closes the caption: "A(1). and A(1)." gives exactly three spans. A span's last field is true
// only when it is a link and the caller can take taps, so a caption without a callback still gets
// link styling but stays inert.
TEST(LinkedRichText, CaptionsBecomeSpansAtEveryLiteralLink) {
    struct Case {
        const char* name;
        QString text;
        LinkStyles links;
        bool tappable;
        std::vector<RichTextSpan> spans;
    };
    const Case cases[] = {
        {"only the given number",
         "Short: SO-1 and SO-2",
         {{"SO-1", kCellLink}},
         true,
         {{"Short: ", kCellBase, false}, {"SO-1", kCellLink, true}, {" and SO-2", kCellBase, false}}},
        {"twice",
         "A(1). and A(1).",
         {{"A(1).", kCellLink}},
         true,
         {{"A(1).", kCellLink, true}, {" and ", kCellBase, false}, {"A(1).", kCellLink, true}}},
        {"no regex meaning",
         "AxB A.B",
         {{"A.B", kCellLink}},
         true,
         {{"AxB ", kCellBase, false}, {"A.B", kCellLink, true}}},
        {"no onLink",
         "Gift & Bundle",
         {{"Gift", kCellLink}, {"Bundle", kCellLink}},
         false,
         {{"Gift", kCellLink, false}, {" & ", kCellBase, false}, {"Bundle", kCellLink, false}}},
        {"no links", "plain", {}, true, {{"plain", kCellBase, false}}},
        {"markup stays text", "<b>x</b>", {}, true, {{"<b>x</b>", kCellBase, false}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(linkedSpans(kCellBase, c.text, c.links, c.tappable), c.spans);
    }
}

TEST(LinkedRichText, AClickOnALinkReachesOnLinkOnceAndShowsAHand) {
    // Declared before the view, because the callback holds it by reference and locals are
    // destroyed in reverse order.
    QStringList links;
    std::unique_ptr<LinkedRichText> view(linkedRichText(kCellBase, "Short: SO-1 <b>", {{"SO-1", kCellLink}},
                                                        2, [&](const QString& l) { links << l; }));
    view->resize(400, 40);
    view->show();
    EXPECT_EQ(view->text(), "Short: SO-1 <b>");  // the markup is shown as it is
    // Measured with the base font, as "Short: " is the unlinked part. Six pixels past its end
    // lands inside "SO-1". The height comes from heightForWidth and not from the widget's 40
    // pixels, so the point is in the middle of the text itself.
    const int w = QFontMetrics(kCellBase.font()).horizontalAdvance("Short: ");
    const QPoint onLink(w + 6, view->heightForWidth(400) / 2);
    // The spans are 0 "Short: ", 1 "SO-1" and 2 " <b>". The test stops here if the point misses
    // the link, since the cursor and click checks would then mean nothing.
    ASSERT_EQ(view->spanAt(onLink), 1);
    QTest::mouseMove(view.get(), onLink);
    EXPECT_EQ(view->cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseClick(view.get(), Qt::LeftButton, {}, onLink);
    QTest::mouseClick(view.get(), Qt::LeftButton, {}, QPoint(2, onLink.y()));  // plain text: nothing
    // Comparing the whole list checks the count as well as the value: a second delivery, or one
    // from the plain text, would make it longer.
    EXPECT_EQ(links, QStringList{"SO-1"});

    // Same leading text, font and width as above, so the same point is over the link. Without a
    // callback it must not look clickable.
    std::unique_ptr<LinkedRichText> inert(linkedRichText(kCellBase, "Short: SO-1", {{"SO-1", kCellLink}}));
    inert->resize(400, 40);
    QTest::mouseMove(inert.get(), onLink);
    EXPECT_EQ(inert->cursor().shape(), Qt::ArrowCursor);
}

TEST(LinkedRichText, ScreenReadersReadTheCaptionUnlessItsOwnerNamedIt) {
    std::unique_ptr<LinkedRichText> view(linkedRichText(kCellBase, "Held by SO-1", {{"SO-1", kCellLink}}));
    EXPECT_EQ(view->accessibleName(), "Held by SO-1");
    view->setSpans(linkedSpans(kCellBase, "Held by SO-2", {{"SO-2", kCellLink}}, false));
    EXPECT_EQ(view->accessibleName(), "Held by SO-2");  // follows the text it shows

    // From here the name belongs to the owner, and setSpans may no longer replace it, even though
    // the visible text changes.
    view->setAccessibleName("Goods name");
    view->setSpans(linkedSpans(kCellBase, "Held by SO-3", {}, false));
    EXPECT_EQ(view->accessibleName(), "Goods name");  // the owner's name stays
}

TEST(LinkedRichText, ALongCaptionIsCutAtItsLineLimitWithAnEllipsis) {
    // 400 characters cannot fit in two lines of 200 pixels, so the limit of 2 must cut the text.
    std::unique_ptr<LinkedRichText> view(
        linkedRichText(kCellBase, QString("word ").repeated(80), {}, 2, nullptr, TextOverflow::ellipsis));
    view->resize(200, 100);
    EXPECT_TRUE(view->isElided());
    EXPECT_EQ(view->visibleLineCount(), 2);
}

TEST(OrderStatusDisplay, ColoursAndPaymentLabels) {
    EXPECT_EQ(orderStatusColor(OrderStatus::unfinished), QColor::fromRgba(0xFF008F1Au));
    EXPECT_EQ(orderStatusBackgroundColor(OrderStatus::completed), QColor::fromRgba(0xFFE5F0FFu));
    EXPECT_EQ(orderStatusColor(OrderStatus::canceled), QColor::fromRgba(0xFFCE4C2Cu));
    EXPECT_EQ(orderPaymentStatusLabel(1), "Partially Paid");
    EXPECT_EQ(orderPaymentStatusLabel(2), "Paid");
    // A code outside the known ones and a missing code share the same placeholder.
    EXPECT_EQ(orderPaymentStatusLabel(3), "--");
    EXPECT_EQ(orderPaymentStatusLabel(std::nullopt), "--");
}

TEST(PromotionLabels, KeepTheirKindColoursAndArrows) {
    for (const char* scheme : {"green", "red", "orange"}) {
        SCOPED_TRACE(scheme);
        QWidget root;
        // Applied to the parent before the labels exist, so they are created under the scheme
        // being tested.
        core_module::applyAppTheme(cellScheme(scheme), &root);
        auto* layout = new QVBoxLayout(&root);
        auto* bundle = new BundleLabel();
        auto* addOn = new AddOnLabel({.showArrow = true});
        layout->addWidget(bundle);
        layout->addWidget(addOn);
        // Showing the parent runs the layout, which gives the label the width used for the pixel
        // position below.
        root.show();
        EXPECT_EQ(bundle->color(), PromotionColors::bundle());
        // The middle of the top row is background and not text, so this shows the colour is really
        // painted up to the edge and not just reported by the getter.
        EXPECT_EQ(bundle->grab().toImage().pixelColor(bundle->width() / 2, 0), PromotionColors::bundle());
        EXPECT_TRUE(addOn->showArrow());
        EXPECT_EQ(addOn->text(), "Add On");
    }
    EXPECT_EQ(GiftLabel().color(), QColor::fromRgba(0xFFD204A9u));
    EXPECT_FALSE(PreSaleLabel().showArrow());
    EXPECT_EQ(PreSaleLabel().color(), QColor::fromRgba(0xFFD32F2Fu));
    EXPECT_EQ(PriceDropLabel({.rate = 15}).text(), "15% Off");
    // The title form drops the rate, even though one is given.
    EXPECT_EQ(PriceDropLabel({.rate = 15, .title = true}).text(), "Price Drop");
    pos_module::testing::ScopedSymbol symbol(pos_module::testing::kenyanShillings());
    EXPECT_EQ(PromotionAddCartGetMoneyCell("5").text(), "+5.00 To Get");
}

TEST(SkuDeskCell, SelectionFollowsTheSchemeAndTheStripListsKindsInOrder) {
    pos_module::testing::ScopedSymbol symbol(pos_module::testing::kenyanShillings());
    // The expected fill of a selected line under each scheme. An unselected line is white under
    // all three.
    const std::pair<const char*, QRgb> schemes[] = {
        {"green", 0xFFD7FFDA}, {"red", 0xFFFDE8E9}, {"orange", 0xFFFFEFE6}};
    for (const auto& [scheme, light] : schemes) {
        SCOPED_TRACE(scheme);
        QWidget root;
        core_module::applyAppTheme(cellScheme(scheme), &root);
        auto item = cellLine();
        // Two kinds at once, to pin the caption's order: Bundle comes before Price Drop.
        item.isPriceDrop = item.isBundle = true;
        item.unitId = 9;  // the desktop strip ignores the unit
        auto* cell = new SkuDeskCell({.item = item, .isSelected = true}, &root);
        cell->resize(600, cell->sizeHint().height());
        root.show();
        EXPECT_EQ(cell->fillColor(), QColor::fromRgba(light));
        // Read close to the left edge at mid height, to confirm that the fill is painted as well
        // as reported.
        EXPECT_EQ(cell->grab().toImage().pixelColor(4, cell->height() / 2), QColor::fromRgba(light));
        ASSERT_FALSE(cell->promotionStrip()->isHidden());
        EXPECT_EQ(cell->stripCaption().text(), "Bundle & Price Drop promotion is ongoing...");
        // The caption starts with "Bundle", so its first span carries that kind's colour.
        EXPECT_EQ(cell->stripCaption().spans()[0].style.color, PromotionColors::bundle());
        cell->update({.item = item, .isSelected = false});
        EXPECT_EQ(cell->fillColor(), QColor(Qt::white));
    }
}

TEST(SkuDeskCell, PromotionLineShowsItsLabelItemsAndNoStrip) {
    pos_module::testing::ScopedSymbol symbol(pos_module::testing::kenyanShillings());
    auto item = cellLine();
    // The line still has an offer, but a promotion already chosen takes precedence: the strip is
    // hidden and the tag names the gift, not the bundle.
    item.isBundle = true;
    item.promotion = cellGift();
    SkuDeskCell cell({.item = item});
    cell.resize(600, 200);
    EXPECT_TRUE(cell.promotionStrip()->isHidden());
    EXPECT_EQ(cell.promotionTagText(), "Gift");
    EXPECT_EQ(cell.promotionItemTexts(),
              (QStringList{"Free Get", "Cup", "x1 pc", "Lid", "x1 pc", "Straw", "x1 pc"}));
    // Price and amount are taken from the cell, so this checks only the order of the parts and
    // leaves number formatting to other tests.
    EXPECT_EQ(cell.shownText(), "Mango juice 500 ml " + cell.priceText() + " x2 " + cell.amountText() +
                                    " Free Get Cup x1 pc Lid x1 pc Straw x1 pc");
    // the items make the line taller than a plain one
    SkuDeskCell plain({.item = cellLine()});
    // Both heights are asked for at the same width, so wrapping cannot account for the difference
    // by itself.
    EXPECT_GT(cell.heightForWidth(600), plain.heightForWidth(600));
}

// The line is one button read as the texts it shows; its trash and its strip are buttons of their
// own, each big enough for a finger, and a press through the reader reaches each one's callback.
TEST(SkuDeskCell, AReaderPressesTheLineItsTrashAndItsStrip) {
    // Must come before the accessible interfaces are asked for, as the roles and press actions
    // checked below are read through them.
    core_module::installAccessibleControls();
    QStringList calls;
    auto item = cellLine();
    item.isGiftPurchase = true;
    QWidget root;
    auto* cell = new SkuDeskCell({.item = item,
                                  .onTap = [&](const SkuItem&) { calls << "tap"; },
                                  .onDelete = [&](const SkuItem&) { calls << "delete"; },
                                  .onPromotion = [&](const SkuItem&) { calls << "promotion"; }},
                                 &root);
    cell->resize(600, cell->heightForWidth(600));
    root.resize(600, cell->height());
    root.show();
    // The list is joined and compared with an empty string, so a failure prints the offending
    // controls instead of only a count.
    EXPECT_EQ(pavu_test::smallTouchTargetsOf(root, SkuDeskCell::kControlSize).join('\n').toStdString(), "");
    EXPECT_EQ(pavu_test::accessibilityFaultsOf(root).join('\n').toStdString(), "");
    QAccessibleInterface* line = QAccessible::queryAccessibleInterface(cell);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->role(), QAccessible::Button);
    EXPECT_TRUE(line->text(QAccessible::Name).startsWith("Mango juice 500 ml "));
    EXPECT_TRUE(line->text(QAccessible::Name).contains(" x2 "));
    QStringList children;
    for (int i = 0; i < line->childCount(); ++i) children << line->child(i)->text(QAccessible::Name);
    EXPECT_EQ(children, (QStringList{"Click here Mango juice 500 ml", "Delete Mango juice 500 ml"}));
    // Presses the children in the order listed above, strip then trash, and the line last. That
    // gives the expected "promotion", "delete", "tap", and shows that a child's press does not
    // also reach the line.
    for (int i = 0; i < line->childCount(); ++i)
        line->child(i)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    line->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(calls, (QStringList{"promotion", "delete", "tap"}));
}

// A reader presses the strip of offers however the line came by it: with the cell, or later while the
// cell shows (a chosen promotion taken off a line that has offers).
TEST(SkuDeskCell, AReaderPressesTheStripOfOffersOfALineShown) {
    core_module::installAccessibleControls();  // as the shell does before any page exists
    // as under a screen reader: a part shown is told to it at once
    struct ReaderOn {
        // The initialiser runs before the constructor body, so this holds the state from before
        // the reader was switched on. The destructor puts it back even when an ASSERT leaves the
        // test early, which keeps later tests unaffected.
        const bool was = QAccessible::isActive();
        ReaderOn() { QAccessible::setActive(true); }
        ~ReaderOn() { QAccessible::setActive(was); }
    } reader;
    int asked = 0;
    // Builds the parameters for both the first construction and the update, so the callback is
    // still attached once the strip appears.
    const auto params = [&](const SkuItem& item) {
        return SkuDeskCell::Params{.item = item, .onPromotion = [&](const SkuItem&) { ++asked; }};
    };
    auto item = cellLine();
    // With a promotion chosen the strip starts hidden, although the line has an offer. Removing
    // the promotion below is what brings it up.
    item.promotion = cellGift();
    item.isGiftPurchase = true;
    QWidget list;
    list.resize(480, 300);
    auto* cell = new SkuDeskCell(params(item), &list);
    cell->resize(480, cell->heightForWidth(480));
    list.show();
    // The cell has to be visible before the update, since the case tested is a strip that appears
    // inside a line already on screen.
    ASSERT_TRUE(pavu_test::spinUntil([&] { return cell->isVisible(); }));
    item.promotion = nullptr;
    cell->update(params(item));
    ASSERT_TRUE(cell->isStripShown());
    QAccessibleInterface* strip = QAccessible::queryAccessibleInterface(cell->promotionStrip());
    ASSERT_TRUE(strip);
    EXPECT_EQ(strip->role(), QAccessible::Button);
    EXPECT_EQ(strip->text(QAccessible::Name), "Click here Mango juice 500 ml");
    ASSERT_TRUE(strip->actionInterface());
    strip->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(asked, 1);
}

// A cart shows the strip, the trash and the narrow line's ribbon and pen on many lines: each is
// named with its line's goods and variant, so two of the same goods in two sizes differ too.
TEST(SkuCells, LinesOfferingAPromotionNameTheirControlsApart) {
    core_module::installAccessibleControls();
    pos_module::testing::ScopedSymbol symbol(pos_module::testing::kenyanShillings());
    // The second line differs from the first only by variant and the third only by goods, so a
    // name built from just one of the two would leave a pair alike.
    std::vector<SkuItem> lines{cellLine(1), cellLine(2), cellLine(3)};
    lines[1].specificationAttribute = "1 l";
    lines[2].name = "Passion juice";
    for (auto& line : lines) line.isGiftPurchase = true;
    // Runs the accessibility audit on the shown tree, then collects the names a reader would meet
    // and requires the given ones. Further names are allowed, so adding a control does not break
    // the test unless the audit objects.
    const auto expectApart = [](QWidget& root, const QStringList& mustHave) {
        root.show();
        EXPECT_EQ(pavu_test::accessibilityFaultsOf(root).join('\n').toStdString(), "");
        QStringList names;
        pavu_test::walkShownAccessibles(
            QAccessible::queryAccessibleInterface(&root),
            [&](QAccessibleInterface* node) { names << node->text(QAccessible::Name); });
        for (const auto& name : mustHave) EXPECT_TRUE(names.contains(name)) << name.toStdString();
    };
    {
        SCOPED_TRACE("the desk's lines");
        QWidget root;
        auto* column = new QVBoxLayout(&root);
        // The layout hands the cell to root as its parent, so root deletes it at the end of the
        // block.
        for (const auto& line : lines) column->addWidget(new SkuDeskCell({.item = line}));
        root.resize(600, 600);
        expectApart(root, {"Click here Mango juice 500 ml", "Click here Mango juice 1 l",
                           "Click here Passion juice 500 ml", "Delete Mango juice 1 l"});
    }
    {
        SCOPED_TRACE("the narrow lines");
        QWidget root;
        auto* column = new QVBoxLayout(&root);
        for (const auto& line : lines) column->addWidget(new SkuCell({.item = line}));
        root.resize(360, 700);
        expectApart(root, {"Promotion Mango juice 500 ml", "Promotion Mango juice 1 l",
                           "Edit Passion juice 500 ml", "Delete Mango juice 1 l"});
    }
}

TEST(SkuDeskCell, TapsReachOnlyTheirOwnCallback) {
    QStringList calls;
    auto item = cellLine();
    item.isGiftPurchase = true;
    SkuDeskCell cell({.item = item,
                      .onTap = [&](const SkuItem&) { calls << "tap"; },
                      .onDelete = [&](const SkuItem&) { calls << "delete"; },
                      .onPromotion = [&](const SkuItem&) { calls << "promotion"; }});
    cell.resize(600, cell.sizeHint().height());
    cell.show();
    QTest::mouseClick(cell.trashButton(), Qt::LeftButton);
    QTest::mouseClick(cell.promotionStrip(), Qt::LeftButton);
    // A point on the body of the line, away from the trash and the strip, so only the line's own
    // callback should fire.
    QTest::mouseClick(&cell, Qt::LeftButton, {}, QPoint(300, 12));
    EXPECT_EQ(calls, (QStringList{"delete", "promotion", "tap"}));
}

// The run counter tells a restarted pop from one merely still shown. Starting unselected leaves it
// at 0, selecting the line leaves it there, and changing the quantity from 2 to 3 on the selected
// line makes it 1.
TEST(SkuDeskCell, TheQuantityPopsOnceForANewQuantityOnly) {
    auto item = cellLine();
    SkuDeskCell cell({.item = item, .isSelected = false});
    cell.resize(600, 120);
    EXPECT_EQ(cell.quantityPopRuns(), 0);
    cell.update({.item = item, .isSelected = true});  // selection alone
    EXPECT_EQ(cell.quantityPopRuns(), 0);
    item.quantity = core_module::QuantityElement::from("3");
    cell.update({.item = item, .isSelected = true});
    EXPECT_EQ(cell.quantityPopRuns(), 1);
    EXPECT_TRUE(cell.isQuantityPopShown());
    EXPECT_EQ(cell.quantityText(), "x3");
    // Moves the animation by hand, with no event loop or waiting. At 350 ms the quantity is drawn
    // at one and a half times its size.
    cell.quantityPopAnimation()->setCurrentTime(350);
    EXPECT_DOUBLE_EQ(quantityPopScale(cell.quantityPopAnimation()->currentValue().toDouble()), 1.5);
    EXPECT_DOUBLE_EQ(quantityPopOpacity(0.7), 1.0);
    // Reaching the full duration ends the pop and hides it, without waiting for real time to pass.
    cell.quantityPopAnimation()->setCurrentTime(SkuDeskCell::kQuantityPopMs);
    EXPECT_FALSE(cell.isQuantityPopShown());
    // Deselecting with an unchanged quantity must not start another run.
    cell.update({.item = item, .isSelected = false});
    EXPECT_EQ(cell.quantityPopRuns(), 1);
    SkuDeskCell arrives({.item = item, .isSelected = true});  // a line that arrives selected pops
    EXPECT_EQ(arrives.quantityPopRuns(), 1);
}

// What the window shows of the cell (its backing store), beside the cell painted afresh.
bool cellShownAsPainted(SkuDeskCell& cell) {
    // Both images are converted to one format because QImage equality also compares the format,
    // and RGB32 leaves no alpha to differ.
    const QImage shown =
        cell.screen()->grabWindow(cell.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    const QImage painted = cell.grab().toImage().convertToFormat(QImage::Format_RGB32);
    return shown == painted;
}

TEST(SkuDeskCell, ThePopIsDrawnOverTheQuantityAndGoneOnceItEnds) {
    core_module::applyAppTheme(core_module::buildAppTheme(std::nullopt));
    SkuDeskCell cell({.item = cellLine(), .isSelected = true});  // arrives selected: it pops
    cell.resize(420, cell.heightForWidth(420));
    cell.show();
    // The window's contents can be compared only once it has been exposed and drawn.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&cell));
    auto* pop = cell.quantityPopAnimation();
    // Paused so that only setCurrentTime below moves it. A running pop could advance between the
    // two grabs and make them differ for no fault of the repainting.
    pop->pause();
    // The reference picture: an equal line whose pop has already ended. It takes the tested cell's
    // size because images of different sizes never compare equal.
    const QImage settled = [&] {
        SkuDeskCell still({.item = cellLine(), .isSelected = true});
        still.quantityPopAnimation()->setCurrentTime(SkuDeskCell::kQuantityPopMs);
        still.resize(cell.size());
        return still.grab().toImage();
    }();
    // each step of the pop repaints what it covered: the window never keeps a stale copy
    for (const int at : {SkuDeskCell::kQuantityPopMs * 2 / 5, SkuDeskCell::kQuantityPopMs * 4 / 5,
                         SkuDeskCell::kQuantityPopMs}) {
        SCOPED_TRACE(at);
        pop->setCurrentTime(at);
        // The repaint caused by the new time arrives through the event loop, so the window is
        // compared repeatedly until it catches up or the wait gives up.
        EXPECT_TRUE(pavu_test::spinUntil([&] { return cellShownAsPainted(cell); }));
        // Checks both directions: at two fifths and four fifths of the duration the cell must
        // differ from the settled picture, or no pop was drawn, and at the end it must match, or
        // something of the pop was left behind.
        EXPECT_EQ(cell.grab().toImage() == settled, at == SkuDeskCell::kQuantityPopMs);
    }
    EXPECT_FALSE(cell.isQuantityPopShown());
}

TEST(SkuCells, BadInputGivesTheFallbacks) {
    pos_module::testing::ScopedSymbol symbol(pos_module::testing::kenyanShillings());
    SkuItem item;
    // A quantity that is not a number is shown as zero, and the line still builds.
    item.quantity = core_module::QuantityElement::from("abc");
    item.originPrice = "";
    SkuDeskCell desk({.item = item});
    EXPECT_EQ(desk.quantityText(), "x0");
    // No unit name is set, so nothing follows the slash in the desk's price. The narrow line's
    // price does not end in one.
    EXPECT_TRUE(desk.priceText().endsWith("/"));
    EXPECT_TRUE(desk.promotionStrip()->isHidden());
    SkuCell mobile({.item = item});
    EXPECT_FALSE(mobile.priceText().endsWith("/"));
    EXPECT_FALSE(mobile.showsRibbon());
}

TEST(SkuCells, TheMobileRibbonNeedsTheBaseUnitAndTheGiftSectionListsItsItems) {
    pos_module::testing::ScopedSymbol symbol(pos_module::testing::kenyanShillings());
    auto item = cellLine();
    item.isPriceDrop = true;
    EXPECT_TRUE(SkuCell({.item = item}).showsRibbon());
    // Now 9 against a base unit of 7: the offer is still there, but the ribbon goes.
    item.unitId = 9;
    EXPECT_FALSE(SkuCell({.item = item}).showsRibbon());
    item.promotion = cellGift();
    SkuCell gift({.item = item});
    // The narrow line joins name, quantity and unit into one text per item, where the desk line
    // keeps the name and the quantity apart.
    EXPECT_EQ(gift.sectionTexts(), (QStringList{"Free Get", "Cup X1 /pc", "Lid X1 /pc", "Straw X1 /pc"}));
}

TEST(SkuCells, TheMobilePriceDropSectionStrikesTheFormerPriceThrough) {
    pos_module::testing::ScopedSymbol symbol(pos_module::testing::kenyanShillings());
    auto item = cellLine();
    // The two prices sit on the promotion while the rate sits on the item, and the numbers agree:
    // 120.5 less 20% is 96.4.
    auto drop = std::make_shared<data_module::PromotionPriceDrop>();
    drop->retailPrice = "120.5";
    drop->activePrice = "96.4";
    item.promotion = drop;
    item.priceDropRate = 20;
    SkuCell cell({.item = item});
    cell.resize(360, cell.sizeHint().height());
    cell.show();
    auto* was = cell.findChild<StruckPriceView*>("formerPrice");
    ASSERT_NE(was, nullptr);
    EXPECT_EQ(was->text(), "KSh120.50");
    // The control: same text, style and size but no strike, so any difference in ink along the row
    // comes from the line alone.
    core_module::TextView plain(was->text(), was->style());
    plain.resize(was->size());
    // share of dark pixels along the strike row, over the text's width
    auto inkAlongStrike = [&](QWidget& view) {
        QImage image(was->size(), QImage::Format_ARGB32);
        image.fill(Qt::white);
        view.render(&image);
        const int y = qRound(was->strikeY());
        // The text's width and not the widget's, as blank space to the right of the text would
        // lower the share.
        const int width = qRound(QFontMetricsF(was->style().font()).horizontalAdvance(was->text()));
        int inked = 0;
        // Counts any pixel clearly darker than the white fill, antialiased edges included. One
        // pixel is skipped at each end, so a width of 60 samples x from 1 to 58, which is the 58
        // that the sum is divided by.
        for (int x = 1; x < width - 1; ++x) inked += image.pixelColor(x, y).lightness() < 235;
        return double(inked) / (width - 2);
    };
    // Nearly the whole row must be inked, with a little room left for soft ends of the line.
    EXPECT_GT(inkAlongStrike(*was), 0.95);
    EXPECT_LT(inkAlongStrike(plain), 0.9);  // the glyphs alone leave gaps
}
