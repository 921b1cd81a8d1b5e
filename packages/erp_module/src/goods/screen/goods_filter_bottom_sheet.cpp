#include "erp_module/src/goods/screen/goods_filter_bottom_sheet.h"

#include "core_module/src/ui/common/route_host.h"
#include "core_module/src/ui/input/pavu_input_selector.h"
#include "erp_module/generated/l10n/erp_texts.h"
#include "erp_module/src/ui/erp_filter_sheet_parts.h"
#include "erp_module/src/ui/pavu_chip_selector.h"
#include "erp_module/src/ui/selector/erp_selector_sheets.h"

#include <QPointer>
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
    : QWidget(parent), data_(std::move(data)), onConfirm_(std::move(onConfirm)) {
    setObjectName(QStringLiteral("GoodsFilterBottomSheet"));
    if (!data_.category) data_.category.emplace();
    if (!data_.brands) data_.brands.emplace();
    body_ = erpFilterSheetBody(this, 12);
    render();
}

void GoodsFilterBottomSheet::show(GoodsFilterBottomSheetData data,
                                  std::function<void(GoodsFilterBottomSheetData)> onConfirm) {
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
    return data_.displayOutOfStock.value_or(false) ? s.hide() : s.display();
}

void GoodsFilterBottomSheet::setStatus(std::vector<int64_t> chosen) {
    data_.status = chosen.empty() ? std::nullopt : std::optional<int64_t>(chosen.front());
    render();
}

void GoodsFilterBottomSheet::setDisplayOutOfStock(bool on) {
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

void GoodsFilterBottomSheet::reset() {
    data_ = GoodsFilterBottomSheetData{std::nullopt, std::nullopt, std::vector<BaseCategoryEntity>{},
                                       std::vector<BrandEntity>{}};
    render();
}

void GoodsFilterBottomSheet::confirm() {
    const auto data = data_;
    const auto onConfirm = onConfirm_;
    core_module::RouteHost::pop(this);
    if (onConfirm) onConfirm(data);
}

void GoodsFilterBottomSheet::selectorCategory() {
    QPointer<GoodsFilterBottomSheet> self(this);
    GoodsCategoryFilterBottomSheet::Params params;
    params.multiSelect = true;
    params.initialValues = data_.category;
    params.onMultiSelected = [self](std::vector<BaseCategoryEntity> chosen) {
        if (self) self->setCategories(std::move(chosen));
    };
    std::make_shared<GoodsCategoryFilterBottomSheet>(params)->show();
}

void GoodsFilterBottomSheet::selectorBrand() {
    QPointer<GoodsFilterBottomSheet> self(this);
    BrandSelectorBottomSheet::Params params;
    params.multiSelect = true;
    params.initialValues = data_.brands;
    params.onMultiSelected = [self](std::vector<BrandEntity> chosen) {
        if (self) self->setBrands(std::move(chosen));
    };
    std::make_shared<BrandSelectorBottomSheet>(params)->show();
}

void GoodsFilterBottomSheet::render() {
    const erp_module::ErpTexts s;
    while (auto* item = body_->takeAt(0)) {
        if (item->widget()) item->widget()->deleteLater();
        delete item;
    }
    QPointer<GoodsFilterBottomSheet> self(this);
    // each change rebuilds the blocks after the tapped control has finished its tap
    const auto later = [self](auto change) {
        QMetaObject::invokeMethod(
            self.data(),
            [self, change] {
                if (self) change(*self);
            },
            Qt::QueuedConnection);
    };
    std::optional<std::vector<int64_t>> status;
    if (data_.status) status = std::vector<int64_t>{*data_.status};
    auto* chips = new PavuChipSelector<int64_t>(
        {.title = s.status(),
         .items = {{s.enable(), 1}, {s.disable(), 0}},
         .selectedValues = status,
         .layout = {.itemMinWidth = 80},
         .onChanged = [later](std::vector<int64_t> chosen) {
             later([chosen](GoodsFilterBottomSheet& sheet) { sheet.setStatus(chosen); });
         }});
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
         .onChanged = [later](bool on) {
             later([on](GoodsFilterBottomSheet& sheet) { sheet.setDisplayOutOfStock(on); });
         }});
    body_->addWidget(outOfStock_);
    body_->addStretch(1);
}

}  // namespace erp_module
