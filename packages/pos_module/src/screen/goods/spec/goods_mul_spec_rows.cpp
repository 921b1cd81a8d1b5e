/*
 * Turns a ready state into the parts that both layouts show: rows of chips, a quantity selector
 * and a price text. Nothing here keeps state; the callbacks only add events to the bloc, which
 * must therefore outlive the widgets and rows made here.
 */
#include "pos_module/src/screen/goods/spec/goods_mul_spec_rows.h"

#include "core_base/src/helper/money_formatter.h"
#include "core_base/src/helper/text_direction.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/screen/goods/spec/goods_specification_bloc.h"
#include "pos_module/src/ui/cell/quantity_selector.h"

#include "core_module/src/ui/common/flow_layout.h"

#include <QPushButton>

namespace pos_module {

std::vector<GoodsSpecChipRow> goodsSpecChipRows(const GoodsSpecificationDataSource& state,
                                                GoodsSpecificationBloc& bloc) {
    std::vector<GoodsSpecChipRow> rows;
    for (const auto& group : state.groupAttributes) {
        GoodsSpecChipRow row{.title = QString::fromStdString(group.name) + QLatin1Char(':')};
        for (const auto& attribute : group.attributes)
            row.chips.emplace_back(QString::fromStdString(attribute.name), attribute.selected);
        // The callback keeps its own copy of the attributes, in the order of the chips, so index 2
        // still means the third chip after the state has been replaced.
        row.onTap = [&bloc, attributes = group.attributes](std::size_t i) {
            bloc.add(GoodsSpecificationAttribute{attributes[i]});
        };
        rows.push_back(std::move(row));
    }
    GoodsSpecChipRow units{.title = pos_module::PosTexts::current().unit_t() + QLatin1Char(':')};
    for (const auto& unit : state.units)
        units.chips.emplace_back(QString::fromStdString(unit.name), unit.selected);
    units.onTap = [&bloc, all = state.units](std::size_t i) { bloc.add(GoodsSpecificationUnit{all[i]}); };
    rows.push_back(std::move(units));
    return rows;
}

QWidget* goodsSpecChipFlow(const GoodsSpecChipRow& row,
                           QPushButton* (*chipOf)(const QString& text, bool selected)) {
    auto* values = new QWidget;
    auto* flow = new core_module::FlowLayout(8, 8, values);
    for (std::size_t i = 0; i < row.chips.size(); ++i) {
        auto* chip = chipOf(row.chips[i].first, row.chips[i].second);
        // onTap is copied into the handler, so the row may be a temporary that ends before any
        // click. With the chip as context, the connection ends with the chip.
        QObject::connect(chip, &QPushButton::clicked, chip, [onTap = row.onTap, i] { onTap(i); });
        flow->addWidget(chip);
    }
    return values;
}

QuantitySelector* goodsSpecQuantitySelector(const GoodsSpecificationDataSource& state,
                                            GoodsSpecificationBloc& bloc) {
    return new QuantitySelector({.quantity = state.quantity,
                                 .onChanged =
                                     [&bloc](core_module::QuantityElement value) {
                                         // The new value only goes to the bloc, which applies the
                                         // same lower limit of 1 again.
                                         bloc.add(GoodsSpecificationQuantityEvent{value});
                                     },
                                 .min = core_module::QuantityElement::from(1)});
}

QString goodsSpecPriceText(const data_module::GoodsSpecInfo& info) {
    // A price without its unit, or a unit without its price, gives an empty text rather than half
    // of one.
    if (!info.retailPrice || !info.unitName) return {};
    return core_module::leftToRightRun(core_module::MoneyFormatter::format(
                                           QString::fromStdString(*info.retailPrice), {.digitsFlag = false}) +
                                       QLatin1Char('/') + QString::fromStdString(*info.unitName));
}

}  // namespace pos_module
