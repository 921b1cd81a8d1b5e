/*
 * Groups the SKUs of a goods by specification text and shows one price and stock block per group.
 * The page only arranges the blocks; each block shares ownership of the goods and keeps its own
 * unit choice. A tap on a unit leads to selectUnit(), which stores the id and reruns build(). That
 * method empties the column and derives all rows again from goods_, skus_ and selectedUnit_, so no
 * row needs updating in place.
 */
#include "erp_module/src/goods/screen/goods_price_inventory_page.h"

#include "core_module/src/design/page_bg_view.h"
#include "core_module/src/design/r.h"
#include "core_module/src/ui/app_bar/app_bar_column.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/common/transparent_scroll.h"
#include "core_module/src/ui/input/pavu_input_selector.h"
#include "data_module/src/helper/number_text.h"
#include "erp_module/generated/l10n/erp_texts.h"
#include "erp_module/src/entity/goods_info_v3_entity.h"
#include "erp_module/src/goods/screen/goods_detail_row_view.h"
#include "erp_module/src/goods/screen/goods_detail_texts.h"
#include "erp_module/src/goods/screen/goods_inventory_detail_bottom_sheet.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <set>

namespace erp_module {

namespace {

// The specification texts with their SKUs, in order of first appearance.
std::vector<std::pair<std::string, std::vector<GoodsInfoV3SkuData>>> goodsPriceInventoryGroups(
    const GoodsInfoV3Entity& goods) {
    // A vector with a linear search keeps the order of first appearance, which a sorted map would
    // lose. The texts "Red", "Blue", "Red" give "Red" with two SKUs, then "Blue" with one.
    std::vector<std::pair<std::string, std::vector<GoodsInfoV3SkuData>>> groups;
    for (const auto& sku : goods.skuData) {
        auto group = std::find_if(groups.begin(), groups.end(),
                                  [&](const auto& g) { return g.first == sku.attributeValue; });
        if (group == groups.end()) {
            groups.push_back({sku.attributeValue, {sku}});
        } else {
            group->second.push_back(sku);
        }
    }
    return groups;
}

QString goodsPriceInventoryPerUnit(const QString& price, const QString& unit) {
    return price + QLatin1Char('/') + unit;
}

}  // namespace

GoodsPriceInventoryPage::GoodsDetailPrice::GoodsDetailPrice(QString groupText,
                                                            std::vector<GoodsInfoV3SkuData> skus,
                                                            std::shared_ptr<const GoodsInfoV3Entity> goods,
                                                            QWidget* parent)
    : QWidget(parent), groupText_(std::move(groupText)), skus_(std::move(skus)), goods_(std::move(goods)) {
    const auto units = goods_->unitOptions();
    // The first unit is preselected. Without units the choice stays unset, which build() treats as
    // "accept any unit".
    if (!units.empty()) selectedUnit_ = units.front().goodUnitId;
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // content_ and column_ are created once and outlive the rebuilds; build() replaces only what
    // is inside the column, so both must exist before it is called.
    content_ = new QWidget;
    column_ = core_module::columnLayout(content_, {}, 10);
    outer->addWidget(new core_module::PavuCard(content_, {.padding = QMargins(12, 12, 12, 12)}));
    build();
}

void GoodsPriceInventoryPage::GoodsDetailPrice::selectUnit(int64_t unitId) {
    selectedUnit_ = unitId;
    build();
}

void GoodsPriceInventoryPage::GoodsDetailPrice::build() {
    // built in the constructor or after a tap has finished, so the old rows can go at once
    while (auto* item = column_->takeAt(0)) {
        // takeAt() gives up the layout item but not its widget, so both are deleted here. This
        // also destroys the previous unit buttons, which is why unitButtons_ is reset further
        // down.
        delete item->widget();
        delete item;
    }
    const erp_module::ErpTexts s;
    const auto& goods = *goods_;
    const auto units = goods.unitOptions();
    // The first SKU stands for the whole group in the price, barcode and stock lookups below.
    const int64_t skuId = skus_.empty() ? 0 : skus_.front().skuId;
    // The base unit labels the stock and doesn't depend on the selected unit, so switching units
    // changes the prices but not the stock's unit.
    const auto baseUnit = std::find_if(units.begin(), units.end(), [&](const GoodsInfoV3UnitData& unit) {
        return unit.goodUnitId == goods.form.goodUnitId;
    });
    // a goods without a base unit names its stock by the form's unit name
    const QString baseName =
        QString::fromStdString(baseUnit != units.end() ? baseUnit->name : goods.form.goodUnitName);
    // With a unit selected, both ids must match; without one, the first price record of the SKU is
    // taken.
    const auto ofSkuAndUnit = [&](int64_t sku, int64_t unit) {
        return sku == skuId && (!selectedUnit_ || unit == *selectedUnit_);
    };
    const auto price =
        std::find_if(goods.priceData.begin(), goods.priceData.end(),
                     [&](const GoodsInfoV3PriceData& p) { return ofSkuAndUnit(p.skuId, p.goodUnitId); });
    // Points into the goods held by goods_, so it stays valid during the build. Null means that no
    // price record matches.
    const GoodsInfoV3PriceData* priceRow = price != goods.priceData.end() ? &*price : nullptr;
    const auto* barcode = goods.barcodeMatch(skuId, selectedUnit_);
    // Prices use the unit name of their own record and fall back to the base name when there is no
    // record or its name is empty.
    const QString unit = priceRow && !priceRow->goodUnitName.empty()
                             ? QString::fromStdString(priceRow->goodUnitName)
                             : baseName;

    auto* head = new QWidget;
    auto* headRow = core_module::rowLayout(head, {}, 12);
    headRow->addWidget(new core_module::TextView(groupText_, core_module::R::style().bodyMedium.bold()), 0,
                       Qt::AlignTop);
    unitButtons_ = nullptr;
    // With fewer than two units there is nothing to choose, so a stretch takes the place of the
    // buttons and unitButtons_ stays null.
    if (units.size() >= 2) {
        // The queued call has this block as its context, so Qt drops it if the block is destroyed
        // before it runs.
        unitButtons_ = new GoodsUnitButtons(
            units, selectedUnit_,
            [this](int64_t id) {
                // the tapped button goes with this rebuild: finish its tap first
                QMetaObject::invokeMethod(
                    this, [this, id] { selectUnit(id); }, Qt::QueuedConnection);
            },
            groupText_);
        headRow->addWidget(unitButtons_, 1);
    } else {
        headRow->addStretch(1);
    }
    column_->addWidget(head);

    // The member pointer selects which price to read, so the three prices share one fallback:
    // without a record the formatter receives an empty optional.
    const auto priceOf = [&](std::string GoodsInfoV3PriceData::*field) {
        return goodsDetailPriceText(priceRow ? std::optional<std::string>(priceRow->*field) : std::nullopt);
    };
    // These three rows appear even without a price record; the level and barcode rows after them
    // depend on the data.
    std::vector<QWidget*> rows{
        new GoodsDetailRowView(s.purchase_price(),
                               goodsPriceInventoryPerUnit(priceOf(&GoodsInfoV3PriceData::buyPrice), unit)),
        new GoodsDetailRowView(s.wholesale_price(),
                               goodsPriceInventoryPerUnit(priceOf(&GoodsInfoV3PriceData::sellPrice), unit)),
        new GoodsDetailRowView(
            s.retail_price(), goodsPriceInventoryPerUnit(priceOf(&GoodsInfoV3PriceData::retailPrice), unit))};
    if (priceRow) {
        for (const auto& level : priceRow->levePriceData)
            rows.push_back(new GoodsDetailRowView(
                QString::fromStdString(level.name),
                goodsPriceInventoryPerUnit(goodsDetailPriceText(data_module::numberText(level.price)),
                                           unit)));
    }
    if (barcode && !barcode->barcode.empty())
        rows.push_back(new GoodsDetailRowView(s.barcode_t(), QString::fromStdString(barcode->barcode)));

    // Stock is filtered by SKU only, not by unit. The set counts distinct warehouses: entries of 5
    // and 3 in warehouse 7 and 2 in warehouse 9 give two warehouses and a total of 10, while the
    // sheet still lists three rows.
    std::vector<GoodsStockData> stock;
    std::set<int64_t> warehouses;
    QuantityElement total = QuantityElement::from(0);
    for (const auto& entry : goods.stockData) {
        if (entry.skuId != skuId) continue;
        stock.push_back(entry);
        warehouses.insert(entry.warehouseId);
        total = total + entry.stock;
    }
    // The tap handler copies the entries and the name, since the locals of this build are gone
    // when it runs.
    auto* inventory = new GoodsDetailRowView(
        s.inventory(), goodsDetailInventoryText(static_cast<int64_t>(warehouses.size()), total, baseName),
        [stock, baseName] { GoodsInventoryDetailBottomSheet::show(stock, baseName); });
    // every block has its inventory row
    inventory->setTapName(s.inventory() + QLatin1Char(' ') + groupText_);
    rows.push_back(inventory);
    column_->addWidget(goodsDetailRowBox(rows));
}

GoodsPriceInventoryPage::GoodsPriceInventoryPage(std::shared_ptr<const GoodsInfoV3Entity> goodsInfo,
                                                 QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("GoodsPriceInventoryPage"));
    auto* content = new QWidget;
    auto* column =
        core_module::appBarColumn(content, {.title = erp_module::ErpTexts().price_and_inventory()});

    auto* list = new QWidget;
    auto* blocks = new QVBoxLayout(list);
    blocks->setContentsMargins(16, 12, 16, 24);
    blocks->setSpacing(8);
    // A null goods leaves a page with its title and no blocks.
    if (goodsInfo) {
        // The temporary group list lives until the loop ends, so each SKU vector can be moved out
        // of it into its block.
        for (auto& [text, skus] : goodsPriceInventoryGroups(*goodsInfo)) {
            auto* block = new GoodsDetailPrice(QString::fromStdString(text), std::move(skus), goodsInfo);
            blocks->addWidget(block);
            blocks_.push_back(block);
        }
    }
    blocks->addStretch(1);
    auto* scroll = core_module::transparentScroll(QStringLiteral("goodsPriceInventoryScroll"), list);
    // The stretch factor gives the scroll area the height left below the app bar.
    column->addWidget(scroll, 1);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new core_module::PageBgView(content));
}

}  // namespace erp_module
