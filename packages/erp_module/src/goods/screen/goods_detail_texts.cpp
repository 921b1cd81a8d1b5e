/*
 * Turns goods values into the strings shown on the detail rows and related pages, with a fallback
 * for each missing value, so the widgets need no checks of their own. The functions keep no state,
 * and the unit text depends on goodsDetailCurrentPriceData to find the entry for the selected
 * unit.
 */
#include "erp_module/src/goods/screen/goods_detail_texts.h"

#include "core_base/src/helper/money_formatter.h"
#include "core_base/src/value_object/quantity_element.h"
#include "erp_module/generated/l10n/erp_texts.h"
#include "erp_module/src/entity/goods_info_v3_entity.h"

namespace erp_module {

namespace {

constexpr qsizetype kGoodsWarehouseNameLength = 18;

QString goodsDetailTaxTypeText(const std::optional<TaxTypeEntity>& taxType) {
    return taxType ? QString::fromStdString(taxType->label()) : QStringLiteral("--");
}

}  // namespace

QString goodsDetailSalesTaxText(const GoodsInfoV3FormData& form) {
    // The tax selection wins over the plain tax type when both are set.
    if (form.saleTaxSelectionData) return QString::fromStdString(form.saleTaxSelectionData->label());
    return goodsDetailTaxTypeText(form.saleTaxTypeData);
}

QString goodsDetailPurchaseTaxText(const GoodsInfoV3FormData& form) {
    return goodsDetailTaxTypeText(form.purchaseTaxTypeData);
}

QString goodsDetailUnitText(const GoodsInfoV3Entity& goods, std::optional<int64_t> selectedUnitID) {
    const auto current = goodsDetailCurrentPriceData(goods, selectedUnitID);
    // An entry without a unit name is treated like no entry, and the base unit's name is used.
    if (current && !current->goodUnitName.empty()) return QString::fromStdString(current->goodUnitName);
    return QString::fromStdString(goods.form.goodUnitName);
}

QString goodsDetailInventoryText(int64_t warehouses, const core_module::QuantityElement& total,
                                 const QString& unitName) {
    const erp_module::ErpTexts s;
    return QString::number(warehouses) + QLatin1Char(' ') + s.warehouse_t() + QStringLiteral(", ") +
           s.inventory_total() + QLatin1Char(' ') + total.toString() + QLatin1Char(' ') + unitName;
}

QString goodsDetailPriceText(const std::optional<std::string>& price) {
    // A missing and an empty price both end here, so the formatter is not given an empty string.
    if (!price || price->empty()) return QStringLiteral("0");
    return core_module::MoneyFormatter::format(std::string_view(*price), {.digitsFlag = false});
}

QString goodsWarehouseNameText(const std::string& name) {
    const QString text = QString::fromStdString(name);
    // Counting in UCS-4 takes a character outside the basic plane as one and never cuts it in
    // half. A name of 18 characters is returned whole; one of 20 becomes its first 18 plus "...".
    const auto points = text.toUcs4();
    if (points.size() <= kGoodsWarehouseNameLength) return text;
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(points.constData()),
                             kGoodsWarehouseNameLength) +
           QStringLiteral("...");
}

bool goodsDetailShowsDescription(const std::string& detail) {
    // The comparison is exact: two empty paragraphs in a row still count as a description.
    return !detail.empty() && detail != "<p><br></p>";
}

}  // namespace erp_module
