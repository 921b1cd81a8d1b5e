// The goods grid's cells rendered offscreen.
#include "pos_module/src/screen/goods/goods_list_desktop_layout.h"
#include "pos_module/src/screen/goods/sku_grid_cell.h"
#include "pos_module/src/screen/goods/sku_grid_desk_layout_cell.h"

#include "core_module/src/ui/common/text_view.h"
#include "pos_module/src/ui/cell/promotion_kind_label.h"
#include "pos_module/test/pos_test_support.h"

#include <QApplication>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <chrono>
#include <optional>

namespace pos_module {
namespace {

using data_module::SkuItem;

// The shared starting goods: equal lowest and top prices, so no range shows, and no tag, serial or
// production setting made here. The name is long enough to overflow a name field, which the
// wrapping and line limit checks rely on. Each caller gets its own copy and changes only what its
// case needs.
SkuItem gridCellGoods() {
    SkuItem goods;
    goods.goodsId = 7;
    goods.id = 70;
    goods.name = "Espresso machine with a very long name that wraps over several lines of the cell";
    goods.originPrice = "12.5";
    goods.maxOriginPrice = "12.5";
    goods.unitName = "pcs";
    return goods;
}

// Tag names are compared as whole lists, so a missing, repeated or misplaced tag fails. The two
// cells differ in two ways: the price drop comes first on mobile but last on desktop, and a sub
// add-on alone gives a tag on mobile only.
TEST(SkuGridCellTags, FollowTheOrderOfEachCellKind) {
    struct Case {
        const char* name;
        std::function<void(SkuItem&)> set;
        QStringList mobile;
        QStringList desktop;
    };
    const std::vector<Case> cases{
        {"none", [](SkuItem&) {}, {}, {}},
        {"all five",
         [](SkuItem& g) { g.isPriceDrop = g.isGiftPurchase = g.isBundle = g.isAddOn = g.isPresale = true; },
         {"priceDropTag", "giftTag", "bundleTag", "addOnTag", "preSaleTag"},
         {"giftTag", "bundleTag", "addOnTag", "preSaleTag", "priceDropTag"}},
        {"sub add-on: mobile only", [](SkuItem& g) { g.isSubAddOn = true; }, {"addOnTag"}, {}},
        {"add-on and sub add-on once",
         [](SkuItem& g) { g.isAddOn = g.isSubAddOn = true; },
         {"addOnTag"},
         {"addOnTag"}},
        {"price drop and pre-sale",
         [](SkuItem& g) { g.isPriceDrop = g.isPresale = true; },
         {"priceDropTag", "preSaleTag"},
         {"preSaleTag", "priceDropTag"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh goods for each case, so flags set by one case don't reach the next.
        auto goods = gridCellGoods();
        c.set(goods);
        SkuGridCell mobile(goods, {});
        EXPECT_EQ(mobile.tagNames(), c.mobile);
        SkuGridDeskLayoutCell desk({goods, std::nullopt, {}, {}});
        EXPECT_EQ(desk.tagNames(), c.desktop);
        // The desktop name gives up its second line when a tag is shown. The limit follows the
        // tags shown, not the flags set: goods with only isSubAddOn have no desktop tag and keep
        // two lines.
        EXPECT_EQ(desk.nameView()->maxLines(), c.desktop.isEmpty() ? 2 : 1);
    }
}

// A narrow grid's cell taken for other goods as the grid scrolls shows those goods: name, price,
// tags, serial badge and the goods its tap passes on, and the same goods again redraw nothing.
TEST(SkuGridCellTags, ACellShownOtherGoodsShowsThemAndTapsWithThem) {
    // The first goods have a price drop and a serial badge that the second lack, so anything left
    // over from them would show up in the checks below.
    auto first = gridCellGoods();
    first.isPriceDrop = true;
    first.isSerial = true;
    std::optional<SkuItem> tapped;
    SkuGridCell cell(first, [&](const SkuItem& goods, QWidget*) { tapped = goods; });
    auto other = gridCellGoods();
    other.id = 71;
    other.name = "Kettle";
    other.originPrice = "30";
    other.isBundle = true;
    cell.show(other);
    EXPECT_EQ(cell.accessibleName(), QStringLiteral("Kettle"));
    EXPECT_EQ(cell.nameView()->text(), QStringLiteral("Kettle"));
    EXPECT_EQ(cell.priceView()->text(), SkuGridCell::priceText(other));
    EXPECT_EQ(cell.tagNames(), QStringList{QStringLiteral("bundleTag")});
    EXPECT_FALSE(cell.isSerialBadgeShown());
    cell.tap();
    ASSERT_TRUE(tapped.has_value());
    EXPECT_EQ(tapped->id, 71);

    // Widgets are compared by pointer: showing equal goods must leave the picture widget in place,
    // while a changed imageURL must replace it.
    QWidget* picture = cell.picture();
    cell.show(other);
    EXPECT_EQ(cell.picture(), picture) << "the same goods keep their widgets";
    other.imageURL = "https://img.example/kettle.png";
    cell.show(other);
    EXPECT_NE(cell.picture(), picture) << "a new picture address makes the picture again";
}

TEST(SkuGridCellTags, ThePriceDropTagShowsTheRate) {
    auto goods = gridCellGoods();
    goods.isPriceDrop = true;
    goods.priceDropRate = 15;
    SkuGridDeskLayoutCell desk({goods, std::nullopt, {}, {}});
    // The tag is found by its object name, the same word that tagNames() lists, so renaming it
    // affects both lookups.
    const auto* tag = desk.findChild<PromotionKindLabel*>(QStringLiteral("priceDropTag"));
    ASSERT_NE(tag, nullptr);
    EXPECT_EQ(tag->text(), QStringLiteral("15% Off"));
}

// Prices are compared by value, not as text: "12.5" and "12.50" give one price. The top price is
// added only when it is higher, so 20 with a top of 12.5 shows just 20. An empty price reads as 0,
// and an empty top adds no range. The nine-digit pair differs only in the fourth decimal, which
// single precision floats would lose.
TEST(SkuGridDeskPriceText, ShowsARangeOnlyBelowTheTopPrice) {
    testing::ScopedSymbol symbol(testing::kenyanShillings());
    struct Case {
        const char* price;
        const char* top;
        QString text;
    };
    const std::vector<Case> cases{
        {"12.5", "20", "KSh12.5 - 20"},
        {"12.5", "", "KSh12.5"},
        {"12.5", "12.5", "KSh12.5"},
        {"12.5", "12.50", "KSh12.5"},
        {"20", "12.5", "KSh20"},
        {"", "3", "KSh0 - 3"},
        {"123456789.0001", "123456789.0002", "KSh123,456,789.0001 - 123,456,789.0002"},
        {"1234.5", "1234.5000", "KSh1,234.5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.price) + " / " + c.top);
        auto goods = gridCellGoods();
        goods.originPrice = c.price;
        goods.maxOriginPrice = c.top;
        EXPECT_EQ(skuGridDeskPriceText(goods), c.text);
    }
}

TEST(SkuGridDeskLayoutCell, ShowsStockOrMadeToOrderAndTheUnit) {
    testing::ScopedSymbol symbol(testing::kenyanShillings());
    auto goods = gridCellGoods();
    // The quantity is shown without its trailing zero: "12.50" becomes 12.5.
    SkuGridDeskLayoutCell withStock({goods, core_module::QuantityElement::from("12.50"), {}, {}});
    EXPECT_EQ(withStock.stockText(), QStringLiteral("Stock: 12.5"));
    EXPECT_EQ(withStock.priceText(), QStringLiteral("KSh12.5/pcs"));
    SkuGridDeskLayoutCell noStock({goods, std::nullopt, {}, {}});
    EXPECT_EQ(noStock.stockText(), QString());
    // A quantity made from no value is not the same input as no quantity at all, yet both must
    // leave the stock text empty rather than show a zero.
    SkuGridDeskLayoutCell unreadable({goods, core_module::QuantityElement::from(std::nullopt), {}, {}});
    EXPECT_EQ(unreadable.stockText(), QString());
    // With both fields set, the production text takes the place of the stock even though a
    // quantity of 3 is passed, and the price loses its "/pcs" ending.
    goods.isMulUnit = true;
    goods.productionMethod = "MADE_TO_ORDER";
    SkuGridDeskLayoutCell made({goods, core_module::QuantityElement::from(3), {}, {}});
    EXPECT_EQ(made.stockText(), QStringLiteral("Made to order"));
    EXPECT_EQ(made.priceText(), QStringLiteral("KSh12.5"));
}

TEST(SkuGridDeskLayoutCell, EveryTapCountsAndTheStoreButtonOfMadeToOrderGoodsIsInert) {
    auto goods = gridCellGoods();
    goods.isSerial = true;
    int taps = 0;
    int stocks = 0;
    SkuGridDeskLayoutCell cell(
        {goods, std::nullopt, [&](const SkuItem&) { ++taps; }, [&](const SkuItem&) { ++stocks; }});
    cell.resize(340, SkuGridDeskLayoutCell::kHeight);
    cell.show();
    // Two clicks in a row at the same point both count; the desktop cell has no pause between
    // taps, unlike SkuGridCell.
    QTest::mouseClick(&cell, Qt::LeftButton, {}, QPoint(150, 20));
    QTest::mouseClick(&cell, Qt::LeftButton, {}, QPoint(150, 20));
    EXPECT_EQ(taps, 2);
    EXPECT_TRUE(cell.isSerialBadgeShown());
    EXPECT_FALSE(cell.storeButton()->accessibleName().isEmpty());
    // drawn from the icon set: the name is no file of the assets
    EXPECT_FALSE(cell.storeButton()->icon().pixmap(QSize(20, 20)).isNull());
    // The button lies inside the cell, but its click must reach only the stock handler: taps stays
    // at 2.
    cell.storeButton()->click();
    EXPECT_EQ(stocks, 1);
    EXPECT_EQ(taps, 2);

    goods.productionMethod = "MADE_TO_ORDER";
    // This cell shares the stocks counter with the one above, so the count staying at 1 proves
    // that its handler, though given, was not called.
    SkuGridDeskLayoutCell made({goods, std::nullopt, {}, [&](const SkuItem&) { ++stocks; }});
    made.resize(340, SkuGridDeskLayoutCell::kHeight);
    made.show();
    made.storeButton()->click();
    EXPECT_EQ(stocks, 1);
    EXPECT_TRUE(made.storeButton()->isVisible());  // keeps its space
    EXPECT_NE(made.storeButton()->graphicsEffect(), nullptr);
}

TEST(SkuGridCell, TapsWithin150MsCountOnce) {
    testing::ScopedSymbol symbol(testing::kenyanShillings());
    auto goods = gridCellGoods();
    goods.originPrice = "1234.5";
    int taps = 0;
    QWidget* picture = nullptr;
    SkuGridCell cell(goods, [&](const SkuItem& tapped, QWidget* context) {
        ++taps;
        picture = context;
        EXPECT_EQ(tapped.goodsId, 7);
    });
    // The test moves this clock by hand. The tap at 1000 counts, the one at 1100 is refused, and
    // the one at 1200 counts: it comes 100 ms after the refused tap but 200 ms after the counted
    // one, so a refused tap does not restart the wait.
    std::chrono::milliseconds now{1000};
    cell.setClock([&] { return now; });
    EXPECT_TRUE(cell.tap());
    now += std::chrono::milliseconds(100);
    EXPECT_FALSE(cell.tap());
    now += std::chrono::milliseconds(100);
    EXPECT_TRUE(cell.tap());
    EXPECT_EQ(taps, 2);
    EXPECT_EQ(picture, cell.picture());
    // The mobile price leaves out the currency symbol, although one is set for this test; the
    // desktop cell's price includes it.
    EXPECT_EQ(cell.priceView()->text(), QStringLiteral("1,234.5/pcs"));
    EXPECT_EQ(cell.nameView()->maxLines(), 4);
    EXPECT_FALSE(cell.isSerialBadgeShown());
    // Without a unit name the slash goes too. The text is worked out from the goods passed in, so
    // the existing cell needs no update.
    goods.unitName.clear();
    EXPECT_EQ(SkuGridCell::priceText(goods), QStringLiteral("1,234.5"));
}

TEST(SkuGridDeskLayoutCell, ANameWrapsToTwoLinesOnlyWithoutTags) {
    auto goods = gridCellGoods();
    SkuGridDeskLayoutCell plain({goods, std::nullopt, {}, {}});
    goods.isBundle = true;
    SkuGridDeskLayoutCell tagged({goods, std::nullopt, {}, {}});
    // Both cells are shown and pending events handled first, so that the layout has given the name
    // views the widths used to count lines below.
    for (auto* cell : {&plain, &tagged}) {
        cell->resize(340, SkuGridDeskLayoutCell::kHeight);
        cell->show();
        QApplication::processEvents();
    }
    const int width = plain.nameView()->width();
    EXPECT_EQ(plain.nameView()->visibleLines(width).size(), 2);
    // The same name at the same cell size now gets one line and is cut short, which shows that the
    // limit comes from the tag and not from a shorter text.
    EXPECT_EQ(tagged.nameView()->visibleLines(tagged.nameView()->width()).size(), 1);
    EXPECT_TRUE(tagged.nameView()->isElided(tagged.nameView()->width()));
}

}  // namespace
}  // namespace pos_module
