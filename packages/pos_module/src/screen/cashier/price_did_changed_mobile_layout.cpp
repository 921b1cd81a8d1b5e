/*
 * Fills the shared sheet of changed lines with localised heads and the changed prices, taking its
 * lines from the same priceChangedLines() as the desktop page, so both show the same text.
 */
#include "pos_module/src/screen/cashier/price_did_changed_mobile_layout.h"

#include "config_module/src/config.h"
#include "data_module/src/domain/value_object/sku_item.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/screen/cashier/price_did_changed_page.h"

namespace pos_module {

namespace {

ChangedLinesSheet::Table priceChangedTable(const std::vector<data_module::SkuItem>& changed) {
    const auto s = pos_module::PosTexts::current();
    ChangedLinesSheet::Table table;
    // The currency symbol stands in the price head: "Price" with the symbol "$" would read
    // "Price($)".
    table.head = {.name = s.item_name(),
                  .specification = s.specification_t(),
                  .price = s.latest_price() + QStringLiteral("(") +
                           config_module::Config::symbol().currencySymbol + QStringLiteral(")")};
    table.lines = priceChangedLines(changed);
    return table;
}

}  // namespace

// The table is built in full during this call, so the changed items need not outlive it.
PriceDidChangedMobileLayout::PriceDidChangedMobileLayout(const std::vector<data_module::SkuItem>& changed,
                                                         OnAnswer onAnswer, QWidget* parent)
    : ChangedLinesSheet(pos_module::PosTexts::current().price_change(),
                        pos_module::PosTexts::current().the_price_did_changed_tip(),
                        priceChangedTable(changed), std::move(onAnswer), parent) {}

}  // namespace pos_module
