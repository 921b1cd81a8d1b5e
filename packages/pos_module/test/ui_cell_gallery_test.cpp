/*
 * Lays out cart lines, promotion labels, quantity selectors and payment cells in fixed states on
 * one page and saves it as a PNG to look at. Small factories make the sample data, row and column
 * builders put widgets around it, and one grid collects the results. The test sets the theme and
 * the currency symbol before it builds the page, then shows it, fixes the pop animations at chosen
 * moments and only then grabs the image. It asserts the number of desktop cells and that the image
 * is written, but compares no pixels.
 */
#include "pos_module/src/screen/settlement/payment/payment_cell.h"
#include "pos_module/src/screen/settlement/payment/payment_edit_amount_desk_cell.h"
#include "pos_module/src/screen/settlement/payment/payment_edit_online_amount_desk_cell.h"
#include "pos_module/src/ui/cell/price_drop_label.h"
#include "pos_module/src/ui/cell/promotion_cells.h"
#include "pos_module/src/ui/cell/promotion_kind_label.h"
#include "pos_module/src/ui/cell/quantity_selector.h"
#include "pos_module/src/ui/cell/sku_cell.h"
#include "pos_module/src/ui/cell/sku_desk_cell.h"
#include "pos_module/test/pos_test_support.h"

#include "core_module/src/design/app_theme.h"
#include "core_module/src/design/r.h"
#include "core_module/src/ui/common/text_view.h"
#include "tests/support/test_paths.h"

#include <gtest/gtest.h>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <iostream>

using namespace pos_module;
using core_module::R;
using data_module::SkuItem;

namespace {

core_module::TextView* galleryCaption(const QString& text) {
    return new core_module::TextView(text, R::style().titleSmall.withColor(R::color().text2));
}

// Fills the fields particular to a kind in the switch and the shared ones after it. The switch has
// no default, so a new kind needs its own case: without one the pointer is still null when
// retailPrice is written.
std::shared_ptr<const data_module::PromotionAction> galleryPromotion(data_module::PromotionKind kind) {
    std::shared_ptr<data_module::PromotionAction> promotion;
    switch (kind) {
        case data_module::PromotionKind::gift:
            promotion = std::make_shared<data_module::PromotionGift>();
            break;
        case data_module::PromotionKind::addOn: {
            auto addOn = std::make_shared<data_module::PromotionAddOn>();
            addOn->addPrice = "15";
            promotion = addOn;
            break;
        }
        case data_module::PromotionKind::bundle: {
            auto bundle = std::make_shared<data_module::PromotionBundle>();
            bundle->bundledPrice = "130";
            promotion = bundle;
            break;
        }
        case data_module::PromotionKind::presale:
            promotion = std::make_shared<data_module::PromotionPresale>();
            break;
        case data_module::PromotionKind::priceDrop: {
            auto drop = std::make_shared<data_module::PromotionPriceDrop>();
            // The numbers agree with each other: 20 % off the retail price of 120.5 leaves 96.4.
            drop->discountRate = 20;
            drop->activePrice = "96.4";
            promotion = drop;
            break;
        }
    }
    promotion->retailPrice = "120.5";
    // The other four kinds each carry two one-piece items; a price drop is left without.
    if (kind != data_module::PromotionKind::priceDrop) {
        for (const char* name : {"Paper cup", "Straw"}) {
            data_module::PromotionBundledItem bundled;
            bundled.name = name;
            bundled.qty = 1;
            bundled.unitName = "pc";
            promotion->bundledItems.push_back(bundled);
        }
    }
    return promotion;
}

SkuItem galleryLine(const char* name, std::optional<data_module::PromotionKind> kind = std::nullopt) {
    SkuItem item;
    item.id = 1;
    item.name = name;
    item.specificationAttribute = "500 ml";
    item.unitName = "btl";
    // Equal ids put the line in its base unit; mobileRow sets unitId to 9 to get a line in another
    // unit.
    item.unitId = item.baseUnitId = 7;
    item.originPrice = "120.5";
    item.quantity = core_module::QuantityElement::from("2");
    item.isBundle = item.isPriceDrop = item.isGiftPurchase = true;
    if (kind) {
        item.promotion = galleryPromotion(*kind);
        if (*kind == data_module::PromotionKind::priceDrop) item.priceDropRate = 20;
    }
    return item;
}

// Sets the widgets side by side at the top of the row; the closing stretch takes the spare width,
// so they stay at the left. Each widget becomes a child of the row and is deleted with it, so
// callers pass new ones without a parent.
QWidget* galleryRow(std::initializer_list<QWidget*> widgets) {
    auto* row = new QWidget;
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(12);
    for (auto* w : widgets) line->addWidget(w, 0, Qt::AlignTop);
    line->addStretch();
    return row;
}

// The desktop cart lines of one colour scheme, top to bottom.
QWidget* deskColumn(const char* scheme, std::optional<QColor> primary) {
    auto* column = new QWidget;
    // The theme goes to this column alone, which lets three schemes stand on one page. Without a
    // primary colour the column gets the default scheme.
    core_module::applyAppTheme(core_module::buildAppTheme(primary), column);
    column->setFixedWidth(430);
    auto* lines = new QVBoxLayout(column);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(8);
    lines->addWidget(galleryCaption(QString("SkuDeskCell, %1 scheme").arg(scheme)));
    lines->addWidget(new SkuDeskCell(
        {.item = galleryLine("Mango juice: selected, strip of promotions"), .isSelected = true}));
    lines->addWidget(new SkuDeskCell({.item = galleryLine("Mango juice: unselected, strip")}));
    lines->addWidget(
        new SkuDeskCell({.item = galleryLine("Lemon tea with a gift", data_module::PromotionKind::gift),
                         .isSelected = true}));
    lines->addWidget(
        new SkuDeskCell({.item = galleryLine("Iced coffee add-on", data_module::PromotionKind::addOn)}));
    lines->addWidget(
        new SkuDeskCell({.item = galleryLine("Breakfast bundle", data_module::PromotionKind::bundle)}));
    lines->addWidget(new SkuDeskCell(
        {.item = galleryLine("Orange juice price drop", data_module::PromotionKind::priceDrop)}));
    auto* popping = new SkuDeskCell({.item = galleryLine("Water: quantity pop at 40 %")});
    // The test recognises this cell by its object name and freezes its animation midway; each of
    // the three columns has one.
    popping->setObjectName("popping");
    lines->addWidget(popping);
    return column;
}

QWidget* labelsRow() {
    return galleryRow({new BundleLabel(), new AddOnLabel({.showArrow = true}), new GiftLabel(),
                       new PreSaleLabel(), new ZedoLabel(), new PriceDropLabel({.rate = 20}),
                       new PriceDropLabel({.rate = 20, .title = true}),
                       new PromotionAddCartGetMoneyCell("15"), new PromotionGiftGetFreeCell()});
}

QWidget* mobileRow() {
    auto mobile = [](SkuItem item) {
        auto* cell = new SkuCell({.item = std::move(item)});
        cell->setFixedWidth(340);
        return cell;
    };
    auto otherUnit = galleryLine("Mango juice in a case (no ribbon)");
    // Only unitId changes, so 9 no longer equals the baseUnitId of 7, while isPriceDrop stays set.
    otherUnit.unitId = 9;
    return galleryRow({mobile(galleryLine("Mango juice (ribbon)", data_module::PromotionKind::priceDrop)),
                       mobile(galleryLine("Lemon tea", data_module::PromotionKind::gift)),
                       mobile(otherUnit)});
}

QWidget* selectorsRow() {
    const auto q = [](const char* text) { return core_module::QuantityElement::from(text); };
    // Three edge states: 1 is the lowest quantity, 3 equals its max, and 2.5 is a fraction in a
    // disabled selector.
    return galleryRow({new QuantitySelector({.quantity = q("1")}),
                       new QuantitySelector({.quantity = q("3"), .max = QString("3")}),
                       new QuantitySelector({.quantity = q("2.5"), .enable = false})});
}

QWidget* paymentsRow() {
    const service_module::OpenStorePayment cash{.id = 1, .name = "Cash"};
    const service_module::OpenStorePayment online{.id = 2, .name = "M-Pesa", .paymentType = 1};
    // Sub-methods have ids of their own, and a cell's selectedId may name one of them: 32 below
    // picks Mastercard inside Card.
    const service_module::OpenStorePayment card{
        .id = 3, .name = "Card", .children = {{.id = 31, .name = "Visa"}, {.id = 32, .name = "Mastercard"}}};
    auto sized = [](QWidget* w) {
        w->setFixedWidth(360);
        return w;
    };
    auto* methods = new QWidget;
    auto* column = new QVBoxLayout(methods);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(sized(new PaymentCell({.payment = cash, .selectedId = 1})));
    // With the network off this payment shows the no-service state, which cash with the same flag
    // would not.
    column->addWidget(sized(new PaymentCell({.payment = online, .connectedNetwork = false})));
    column->addWidget(sized(new PaymentCell({.payment = card, .selectedId = 32})));
    auto* amounts = new QWidget;
    auto* amountColumn = new QVBoxLayout(amounts);
    amountColumn->setContentsMargins(0, 0, 0, 0);
    amountColumn->addWidget(
        sized(new PaymentEditAmountDeskCell({.payment = cash, .amount = "241.00", .isSelected = true})));
    amountColumn->addWidget(sized(new PaymentEditAmountDeskCell({.payment = card, .amount = "50.00"})));
    amountColumn->addWidget(sized(new PaymentEditOnlineAmountDeskCell(
        {.payment = online,
         .amount = "100.00",
         .country = service_module::OpenCountry{
             .id = 1, .name = "Kenya", .countryCode = "KE", .mobileCode = "+254"}})));
    amountColumn->addStretch();
    return galleryRow({methods, amounts});
}

QWidget* buildCellGallery() {
    auto* page = new QWidget;
    page->setAutoFillBackground(true);
    QPalette palette = page->palette();
    // The value is ARGB, so the leading FF makes the page background opaque.
    palette.setColor(QPalette::Window, QColor::fromRgba(0xFFF2F4F7u));
    page->setPalette(palette);
    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(24, 24, 24, 24);
    grid->setHorizontalSpacing(24);
    grid->setVerticalSpacing(12);
    grid->addWidget(deskColumn("default", std::nullopt), 0, 0, Qt::AlignTop);
    grid->addWidget(deskColumn("red", QColor::fromRgba(0xFFED1C24u)), 0, 1, Qt::AlignTop);
    grid->addWidget(deskColumn("orange", QColor::fromRgba(0xFFFF5F00u)), 0, 2, Qt::AlignTop);
    // Row 0 holds the three columns. Each add() uses two rows, a caption and its content, both
    // across all three grid columns, so the four calls move row from 1 to 9.
    int row = 1;
    auto add = [&](const QString& title, QWidget* content) {
        grid->addWidget(galleryCaption(title), row++, 0, 1, 3);
        grid->addWidget(content, row++, 0, 1, 3);
    };
    add("Promotion labels and cells", labelsRow());
    add("SkuCell (mobile): price drop in the base unit, gift, another unit", mobileRow());
    add("QuantitySelector: at the minimum, at max, disabled", selectorsRow());
    add("PaymentCell: selected, no service, sub-methods / amount cells", paymentsRow());
    // Row 9 is empty and takes the spare height, so the rows above are not pulled apart.
    grid->setRowStretch(row, 1);
    return page;
}

TEST(PosCellGallery, RendersTheCellsInTheirStatesIntoOnePng) {
    // Themes the whole application, for the rows that stand outside the separately themed columns.
    core_module::applyAppTheme(core_module::buildAppTheme(std::nullopt));
    // Declared before the page and therefore destroyed after it, so the symbol stays in force as
    // long as the cells exist.
    pos_module::testing::ScopedSymbol symbol(pos_module::testing::kenyanShillings());
    std::unique_ptr<QWidget> page(buildCellGallery());
    // The columns need 3 x 430 plus 2 x 24 of spacing and 2 x 24 of margin, 1386 in all, which
    // fits the minimum width of 1400; a larger size hint wins.
    page->resize(page->sizeHint().expandedTo(QSize(1400, 600)));
    page->show();
    QCoreApplication::processEvents();
    // lines that arrive selected pop: show them settled, and one pop in its growth
    for (auto* cell : page->findChildren<SkuDeskCell*>()) {
        // Fetched before the updates and used after them, so update() has to keep the same
        // animation object.
        auto* pop = cell->quantityPopAnimation();
        if (cell->objectName() == "popping") {
            // Sets the state to start from, an unselected line with quantity 2. The second update
            // then differs only in the quantity, which becomes 3.
            cell->update({.item = galleryLine("Water: quantity pop at 40 %"), .isSelected = false});
            auto item = cell->item();
            item.quantity = core_module::QuantityElement::from("3");
            cell->update({.item = item});
            // Paused so that the time set next holds until the grab.
            pop->pause();
            // The order of the operators matters: 2 / 5 on its own is 0 in whole numbers, while
            // multiplying first gives 40 % of the duration.
            pop->setCurrentTime(SkuDeskCell::kQuantityPopMs * 2 / 5);
        } else {
            pop->setCurrentTime(SkuDeskCell::kQuantityPopMs);
        }
    }
    // Three columns of seven cells each, so one more line in deskColumn raises the number by
    // three. A wrong count does not stop the test, and the image is still written.
    EXPECT_EQ(page->findChildren<SkuDeskCell*>().size(), 21);
    const QImage image = page->grab().toImage();
    ASSERT_FALSE(image.isNull());
    const auto out = pavu_test::binaryDir() / "pos_cells_gallery.png";
    ASSERT_TRUE(image.save(QString::fromStdString(out.string())));
    std::cout << "gallery: " << out.string() << std::endl;
}

}  // namespace
