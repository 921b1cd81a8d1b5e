/*
 * Edits a copy of the goods list's filter values in a sheet. The setters write into data_ and then
 * call render(), which throws the controls away and builds them again from data_, so data_ is the
 * single source of what is shown. The chips and the switch reach their setters through
 * erpAfterChipTap, while the category and brand fields open pickers through pickMany. clear() only
 * resets the values and draws nothing itself.
 */
#include "erp_module/src/goods/screen/goods_filter_bottom_sheet.h"

#include "core_module/src/ui/input/pavu_input_selector.h"
#include "erp_module/generated/l10n/erp_texts.h"
#include "erp_module/src/ui/selector/erp_selector_sheets.h"

#include <QStringList>
#include <QVBoxLayout>

namespace erp_module {

namespace {

QString goodsFilterJoined(const QStringList& names, const QString& separator) {
    return names.join(separator);
}

}  // namespace

GoodsFilterBottomSheet::GoodsFilterBottomSheet(GoodsFilterBottomSheetData data,
                                               std::function<void(GoodsFilterBottomSheetData)> onConfirm,
                                               QWidget* parent)
    : ErpFilterSheet(std::move(data), std::move(onConfirm), parent) {
    setObjectName(QStringLiteral("GoodsFilterBottomSheet"));
    // A missing list becomes an empty one, the same state clear() leaves behind.
    if (!data_.category) data_.category.emplace();
    if (!data_.brands) data_.brands.emplace();
    // The body must exist before render(), which starts by emptying it.
    body_ = erpFilterSheetBody(this, 12);
    render();
}

void GoodsFilterBottomSheet::show(GoodsFilterBottomSheetData data,
                                  std::function<void(GoodsFilterBottomSheetData)> onConfirm) {
    // The factory holds its own copies of the values and the callback, so it does not depend on
    // the arguments of this call.
    showErpFilterSheet<GoodsFilterBottomSheet>(
        [data, onConfirm] { return new GoodsFilterBottomSheet(data, onConfirm); });
}

QString GoodsFilterBottomSheet::categoryText() const {
    QStringList names;
    for (const auto& category : data_.category.value_or(std::vector<BaseCategoryEntity>{}))
        names << (category.name.isSet() ? QString::fromStdString(*category.name) : QString());
    return goodsFilterJoined(names, QStringLiteral("、"));
}

QString GoodsFilterBottomSheet::brandText() const {
    QStringList names;
    for (const auto& brand : data_.brands.value_or(std::vector<BrandEntity>{}))
        names << QString::fromStdString(brand.name.value_or(""));
    return goodsFilterJoined(names, QStringLiteral(","));
}

QString GoodsFilterBottomSheet::outOfStockText() const {
    const erp_module::ErpTexts s;
    // A switch that was never set counts as off.
    return data_.displayOutOfStock.value_or(false) ? s.hide() : s.display();
}

void GoodsFilterBottomSheet::setStatus(std::vector<int64_t> chosen) {
    // The chips report a list, but the filter holds a single status: {0} becomes 0, and an empty
    // list becomes no status at all.
    data_.status = chosen.empty() ? std::nullopt : std::optional<int64_t>(chosen.front());
    render();
}

void GoodsFilterBottomSheet::setDisplayOutOfStock(bool on) {
    // Switching off stores false, which differs from the unset value that clear() puts back.
    data_.displayOutOfStock = on;
    render();
}

void GoodsFilterBottomSheet::setCategories(std::vector<BaseCategoryEntity> categories) {
    data_.category = std::move(categories);
    render();
}

void GoodsFilterBottomSheet::setBrands(std::vector<BrandEntity> brands) {
    data_.brands = std::move(brands);
    render();
}

void GoodsFilterBottomSheet::clear() {
    // The values are given by position, so they must follow the field order of the struct: status,
    // out-of-stock, category, brands.
    data_ = GoodsFilterBottomSheetData{std::nullopt, std::nullopt, std::vector<BaseCategoryEntity>{},
                                       std::vector<BrandEntity>{}};
}

void GoodsFilterBottomSheet::selectorCategory() {
    pickMany<GoodsCategoryFilterBottomSheet>(&GoodsFilterBottomSheetData::category);
}

void GoodsFilterBottomSheet::selectorBrand() {
    pickMany<BrandSelectorBottomSheet>(&GoodsFilterBottomSheetData::brands);
}

void GoodsFilterBottomSheet::render() {
    const erp_module::ErpTexts s;
    // takeAt() gives up the layout item, which is deleted here, while the widget goes through
    // deleteLater() and survives until control returns to the event loop. The stretch at the end
    // has no widget, hence the test.
    while (auto* item = body_->takeAt(0)) {
        if (item->widget()) item->widget()->deleteLater();
        delete item;
    }
    // each change rebuilds the blocks after the tapped control has finished its tap
    std::optional<std::vector<int64_t>> status;
    // The test is for presence, not for the value: status 0 is a real choice and selects the
    // "disable" chip.
    if (data_.status) status = std::vector<int64_t>{*data_.status};
    auto* chips =
        new PavuChipSelector<int64_t>({.title = s.status(),
                                       .items = {{s.enable(), 1}, {s.disable(), 0}},
                                       .selectedValues = status,
                                       .layout = {.itemMinWidth = 80},
                                       .onChanged = [this](std::vector<int64_t> chosen) {
                                           // The inner closure copies the chosen values because
                                           // the parameter ends with this callback.
                                           erpAfterChipTap(this, [this, chosen] { setStatus(chosen); });
                                       }});
    // This pointer and the three like it below are replaced on each render, so a caller should ask
    // the accessor again after a change instead of keeping the widget.
    statusChips_ = chips;
    body_->addWidget(chips);

    categoryField_ = new core_module::PavuInputSelector(
        {.label = s.category(), .value = categoryText(), .hintText = s.select(), .onTap = [this] {
             selectorCategory();
         }});
    body_->addWidget(categoryField_);
    brandField_ = new core_module::PavuInputSelector(
        {.label = s.brand(), .value = brandText(), .hintText = s.select(), .onTap = [this] {
             selectorBrand();
         }});
    body_->addWidget(brandField_);
    outOfStock_ = new core_module::PavuInputSwitch(
        {.label = s.out_of_stock(),
         .value = data_.displayOutOfStock.value_or(false),
         .text = outOfStockText(),
         .onChanged = [this](bool on) { erpAfterChipTap(this, [this, on] { setDisplayOutOfStock(on); }); }});
    body_->addWidget(outOfStock_);
    // The stretch keeps the controls at the top; the next render removes it along with them.
    body_->addStretch(1);
}

}  // namespace erp_module
