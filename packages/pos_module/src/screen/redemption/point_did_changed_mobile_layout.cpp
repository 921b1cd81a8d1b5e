/*
 * Feeds the shared sheet of changed lines with the points-changed title, tip, column heads and
 * rows. The rows come from the same pointChangedLines() as the wide dialog, so both layouts show
 * equal values.
 */
#include "pos_module/src/screen/redemption/point_did_changed_mobile_layout.h"

#include "config_module/src/config.h"
#include "data_module/src/domain/value_object/sku_item.h"
#include "data_module/src/entity/redeem_config_entity.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/screen/redemption/point_did_changed_page.h"

namespace pos_module {

namespace {

// The currency symbol goes into the price head, which ends in "($)" for "$", because the prices in
// the rows carry none.
ChangedLinesSheet::Table pointChangedTable(const std::vector<data_module::SkuItem>& changed,
                                           const std::vector<data_module::RedeemConfigEntity>& configs) {
    const auto s = pos_module::PosTexts::current();
    ChangedLinesSheet::Table table;
    table.head = {.name = s.item_name(),
                  .specification = s.specification_t(),
                  .price = s.price() + QStringLiteral("(") + config_module::Config::symbol().currencySymbol +
                           QStringLiteral(")"),
                  .points = s.points()};
    table.lines = pointChangedLines(changed, configs);
    return table;
}

}  // namespace

// The base class takes the finished table at construction, so it is built in the initializer list;
// the answer callback is passed on without being wrapped.
PointDidChangedMobileLayout::PointDidChangedMobileLayout(
    const std::vector<data_module::SkuItem>& changed,
    const std::vector<data_module::RedeemConfigEntity>& configs, OnAnswer onAnswer, QWidget* parent)
    : ChangedLinesSheet(pos_module::PosTexts::current().points_change(),
                        pos_module::PosTexts::current().the_points_did_changed_tip(),
                        pointChangedTable(changed, configs), std::move(onAnswer), parent) {}

}  // namespace pos_module
