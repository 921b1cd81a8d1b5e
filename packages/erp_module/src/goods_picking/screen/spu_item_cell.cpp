#include "erp_module/src/goods_picking/screen/spu_item_cell.h"

#include "core_base/src/helper/decimal.h"
#include "core_base/src/helper/money_formatter.h"
#include "core_module/src/design/r.h"
#include "core_module/src/ui/common/text_view.h"
#include "erp_module/generated/l10n/erp_texts.h"

#include <utility>

namespace erp_module {

namespace {

constexpr int kSpuItemCellImage = 80;
constexpr int kSpuItemCellTapSize = 40;

QString spuItemCellMoney(const std::string& amount) {
    return core_module::MoneyFormatter::format(std::string_view(amount), {.digitsFlag = false});
}

}  // namespace

QString SpuItemCell::priceText(const SpuItem& spuItem) {
    const std::string& min = spuItem.minPrice;
    const std::string& max = spuItem.maxPrice;
    if (!min.empty() &&
        core_module::compare(core_module::parseDecimalOrZero(min), core_module::parseDecimalOrZero(max)) == 0)
        return spuItemCellMoney(min);
    if (!min.empty() && !max.empty())
        return spuItemCellMoney(min) + QStringLiteral("-") + spuItemCellMoney(max);
    return spuItemCellMoney(min.empty() ? max : min);
}

SpuItemCell::SpuItemCell(SpuItem spuItem, Params params, QWidget* parent)
    : GoodsPickerRow(std::move(spuItem),
                     {.name = QStringLiteral("SpuItemCell"),
                      .prefix = QStringLiteral("spuItem"),
                      .imageSize = kSpuItemCellImage,
                      .bottomStyle = core_module::R::style().bodyMedium.bold().withColor(
                          core_module::R::colorThemeExtension().colors->theme),
                      .addTapSize = kSpuItemCellTapSize,
                      .selectStyle = QStringLiteral("color: %1; font-weight: bold;")},
                     parent),
      params_(std::move(params)) {
    renderTexts();
    renderControl();
}

SpuItemCell::~SpuItemCell() {
    // a focused field reports on its way out; nobody hears it now
    params_ = {};
    dropSelector();
}

void SpuItemCell::openGoods() {
    if (params_.onTapInfo) params_.onTapInfo(spuItem());
}

void SpuItemCell::setSpuItem(SpuItem spuItem) {
    setSpuItemOnly(std::move(spuItem));
    renderTexts();
    renderControl();
}

void SpuItemCell::renderTexts() {
    const erp_module::ErpTexts s;
    const SpuItem& row = spuItem();
    showName();
    lineText()->setText(s.inventory() + QStringLiteral(":") + row.stock.toString() + QLatin1Char(' ') +
                        QString::fromStdString(row.goodUnitName));
    bottomText()->setText(priceText(row));
}

void SpuItemCell::reportQuantity(core_module::QuantityElement quantity) {
    if (!quantitySelector() || !params_.onChangedQuantity) return;
    params_.onChangedQuantity(spuItem(), quantity, imageKey());
}

void SpuItemCell::renderControl() {
    const SpuItem& row = spuItem();
    const bool selecting = row.isSingleSpec && row.quantity > 0;
    if (row.isSingleSpec && !selecting) {
        showAdd([this] {
            if (params_.onAddGoods) params_.onAddGoods(spuItem(), imageKey());
        });
        return;
    }
    if (selecting) {
        showSelector({.quantity = row.quantity,
                      .onChanged = [this](core_module::QuantityElement q) { reportQuantity(q); }});
        return;
    }
    showSelect(row.quantity);
}

}  // namespace erp_module
