#include "erp_module/src/goods_wizard/widget/multi_units_panel.h"

#include "core_module/src/design/r.h"
#include "core_module/src/helper/text_input_formatters.h"
#include "core_module/src/ui/input/pavu_input_field.h"
#include "core_module/src/ui/input/pavu_input_selector.h"
#include "erp_module/generated/l10n/erp_texts.h"
#include "erp_module/src/goods_wizard/bloc/goods_create_edit_checks.h"
#include "erp_module/src/goods_wizard/widget/wizard_form_controls.h"
#include "erp_module/src/ui/selector/goods_option_selector_sheets.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace erp_module {

namespace {

constexpr int kConversionLineHeight = 40;

QString unitsText(const std::string& text) {
    return QString::fromStdString(text);
}

QString unitsConversionLabel(int index) {
    const auto s = erp_module::ErpTexts::current();
    switch (index) {
        case 0:
            return s.unit_conversion_1();
        case 1:
            return s.unit_conversion_2();
        default:
            return s.unit_conversion_3();
    }
}

}  // namespace

UnitConversionRowLook unitConversionRowLook(int index, bool locked,
                                            const Immutable<GoodsCreateEditOptionData>& baseUnit,
                                            const std::vector<Immutable<GoodsUnitConversionFormData>>& rows) {
    UnitConversionRowLook look;
    const bool empty =
        index >= int(rows.size()) || !rows[std::size_t(index)] || rows[std::size_t(index)]->isEmpty();
    look.editable = !locked || empty;
    look.required = index == 0;
    look.showClear = index != 0 && look.editable;
    if (baseUnit) look.excludedUnitIds.insert(baseUnit->id);
    for (int i = 0; i < int(rows.size()); ++i)
        if (i != index && rows[std::size_t(i)] && rows[std::size_t(i)]->unit)
            look.excludedUnitIds.insert(rows[std::size_t(i)]->unit->id);
    return look;
}

UnitConversionField::UnitConversionField(int index, QWidget* parent)
    : QWidget(parent), index_(index), label_(new FieldLabel(unitsConversionLabel(index), index == 0)) {
    const auto s = erp_module::ErpTexts::current();
    const auto& colors = core_module::R::color();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    auto* labelLine = new QHBoxLayout;
    labelLine->addWidget(label_, 1);
    auto* clearText = new QLabel(s.clear());
    clearText->setStyleSheet(QStringLiteral("QLabel { color: %1; font-size: 14px; }").arg(colors.red.name()));
    clear_ = new zu_devora_zar::SingleGestureDetector;
    clear_->setChild(clearText);
    clear_->setAccessibleName(s.clear() + QStringLiteral(" ") + unitsConversionLabel(index));
    clear_->setCursor(Qt::PointingHandCursor);
    labelLine->addWidget(clear_);
    column->addLayout(labelLine);

    auto* line = new QHBoxLayout;
    line->setSpacing(8);
    selectorHolder_ = new QWidget;
    auto* holder = new QHBoxLayout(selectorHolder_);
    holder->setContentsMargins(0, 0, 0, 0);
    line->addWidget(selectorHolder_, 1);
    line->addWidget(new QLabel(QStringLiteral("=")));
    quantity_ = new core_module::PavuInputField(
        {.hintText = s.qty(), .textAlign = Qt::AlignCenter, .height = kConversionLineHeight});
    quantity_->setAccessibleName(unitsConversionLabel(index) + QStringLiteral(" ") + s.qty());
    quantity_->textBox()->setAccessibleName(quantity_->accessibleName());
    line->addWidget(quantity_, 1);
    baseUnit_ = new QLabel;
    baseUnit_->setObjectName(QStringLiteral("readonlySmallUnit"));
    baseUnit_->setAttribute(Qt::WA_StyledBackground);
    baseUnit_->setWordWrap(true);
    baseUnit_->setFixedHeight(kConversionLineHeight);
    line->addWidget(baseUnit_, 1);
    column->addLayout(line);
}

void UnitConversionField::render(const UnitConversionRowLook& look, const QString& baseUnitName,
                                 const Immutable<GoodsUnitConversionFormData>& row,
                                 const MultiUnitsCallbacks& callbacks) {
    const auto s = erp_module::ErpTexts::current();
    const auto& colors = core_module::R::color();
    look_ = look;
    row_ = row;
    callbacks_ = callbacks;
    label_->setLabel(unitsConversionLabel(index_), look.required);
    clear_->setVisible(look.showClear);
    clear_->setOnTap(look.showClear ? std::function<void()>([this] {
        if (callbacks_.onConversionCleared) callbacks_.onConversionCleared(index_);
    })
                                    : std::function<void()>());
    rebuildSelector(row && row->unit ? unitsText(row->unit->name) : QString(), look.editable);
    const std::string quantity = row ? row->quantity : std::string();
    shownQuantity_ = unitsText(quantity);
    quantity_->rebuild({.value = quantity.empty() ? std::nullopt : std::optional<QString>(shownQuantity_),
                        .onChanged =
                            [this](const QString& next) {
                                if (next == shownQuantity_) return;
                                shownQuantity_ = next;
                                if (callbacks_.onConversionQuantityChanged)
                                    callbacks_.onConversionQuantityChanged(index_, next.toStdString());
                            },
                        .hintText = s.qty(),
                        .enabled = look.editable,
                        .textAlign = Qt::AlignCenter,
                        .height = kConversionLineHeight,
                        .refusal =
                            [](const QString& text) {
                                return goodsUnitConversionQuantityRule().refusalOf(
                                    erp_module::ErpTexts::current().qty(), text);
                            }});
    const bool hasBase = !baseUnitName.isEmpty();
    baseUnit_->setText(hasBase ? baseUnitName : s.unit_of_measure());
    baseUnit_->setStyleSheet(
        QStringLiteral(
            "#readonlySmallUnit { background: %1; color: %2; border-radius: 8px; padding: 0px 8px; "
            "font-size: 13px; }")
            .arg(colors.backgroundGray.name(), (hasBase ? colors.text2 : colors.text3).name()));
}

void UnitConversionField::rebuildSelector(const QString& value, bool enabled) {
    const auto s = erp_module::ErpTexts::current();
    const auto& colors = core_module::R::color();
    const QString accessible = unitsConversionLabel(index_);
    if (selector_ && selector_->property("shownValue").toString() == value &&
        selector_->property("shownEnabled").toBool() == enabled)
        return;
    delete selector_;
    auto style = core_module::R::style().bodyMedium;
    selector_ = new core_module::PavuInputSelector(
        {.value = value.isEmpty() ? std::nullopt : std::optional<QString>(value),
         .hintText = s.select_t(),
         .valueStyle = style.withColor(enabled ? colors.text1 : colors.text3),
         .hintStyle = style.withColor(colors.text3),
         .onTap = enabled ? std::function<void()>([this] { openUnitSheet(); }) : std::function<void()>(),
         .textAlign = Qt::AlignLeft});
    selector_->setProperty("shownValue", value);
    selector_->setProperty("shownEnabled", enabled);
    selector_->setAccessibleName(accessible);
    selector_->setFixedHeight(kConversionLineHeight);
    selectorHolder_->layout()->addWidget(selector_);
}

void UnitConversionField::tapUnitSelector() {
    if (look_.editable) openUnitSheet();
}

void UnitConversionField::openUnitSheet() {
    GoodsUnitSelectorBottomSheet::Params params;
    if (row_ && row_->unit) {
        GoodsUnitData current;
        current.goodUnitId = row_->unit->id;
        current.name = row_->unit->name;
        params.initialValue = current;
    }
    const int index = index_;
    auto pick = callbacks_.onConversionUnitChanged;
    params.onSelected = [index, pick](std::optional<GoodsUnitData> unit) {
        if (unit && pick) pick(index, *unit);
    };
    std::make_shared<GoodsUnitSelectorBottomSheet>(std::move(params), look_.excludedUnitIds)->show();
}

QWidget* UnitConversionField::clearButton() const {
    return clear_->isVisibleTo(this) ? clear_ : nullptr;
}

QString UnitConversionField::unitText() const {
    return selector_ ? selector_->property("shownValue").toString() : QString();
}

QString UnitConversionField::baseUnitText() const {
    return baseUnit_->text();
}

MultiUnitsPanel::MultiUnitsPanel(QWidget* parent)
    : QWidget(parent),
      title_(new FieldLabel(erp_module::ErpTexts::current().multi_units(), false)),
      switch_(new FigmaSwitch) {
    setObjectName(QStringLiteral("multiUnitsPanel"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(
        QStringLiteral("#multiUnitsPanel { background: white; border: 1px solid %1; border-radius: 8px; }")
            .arg(core_module::R::color().moduleGray.name()));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(12);
    auto* header = new QHBoxLayout;
    header->addWidget(title_, 1);
    header->addWidget(switch_);
    switch_->setAccessibleName(erp_module::ErpTexts::current().multi_units());
    column->addLayout(header);
    for (int i = 0; i < kGoodsUnitConversionRows; ++i) {
        auto* divider = new PanelDivider;
        auto* row = new UnitConversionField(i);
        column->addWidget(divider);
        column->addWidget(row);
        dividers_.push_back(divider);
        rows_.push_back(row);
    }
}

void MultiUnitsPanel::render(bool enableMultiUnits, bool locked,
                             const Immutable<GoodsCreateEditOptionData>& baseUnit,
                             const std::vector<Immutable<GoodsUnitConversionFormData>>& rows,
                             MultiUnitsCallbacks callbacks) {
    callbacks_ = std::move(callbacks);
    title_->setMuted(locked);
    switch_->render(enableMultiUnits,
                    locked ? nullptr : FigmaSwitch::OnChanged(callbacks_.onMultiUnitsChanged));
    const QString baseName = baseUnit ? unitsText(baseUnit->name) : QString();
    for (int i = 0; i < kGoodsUnitConversionRows; ++i) {
        dividers_[std::size_t(i)]->setVisible(enableMultiUnits);
        rows_[std::size_t(i)]->setVisible(enableMultiUnits);
        if (!enableMultiUnits) continue;
        const auto row = i < int(rows.size()) ? rows[std::size_t(i)] : nullptr;
        rows_[std::size_t(i)]->render(unitConversionRowLook(i, locked, baseUnit, rows), baseName, row,
                                      callbacks_);
    }
}

bool MultiUnitsPanel::showsRows() const {
    return rows_.front()->isVisibleTo(this);
}

}  // namespace erp_module
