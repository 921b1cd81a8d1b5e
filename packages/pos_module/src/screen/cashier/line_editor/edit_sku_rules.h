#pragma once

#include "core_base/src/value_object/quantity_element.h"
#include "pos_module/src/screen/promotion/promotion_serials.h"

#include <QString>

#include <cstdint>
#include <list>
#include <string>
#include <vector>

namespace data_module {
class CartAggregate;
struct SkuItem;
}  // namespace data_module

// The line editor's arithmetic and its lists of serial numbers that may not be chosen, as
// functions of the page's entries.
namespace pos_module::edit_sku {

using Carts = std::list<data_module::CartAggregate>;

// The typed price when not blank, else the line's effective price; an unreadable text is 0.
std::string priceText(const QString& typed, const data_module::SkuItem& line);
// The price text times the quantity, exact, rounded to `decimalDigits` (halves away from zero),
// written without trailing zeros.
std::string subtotal(const std::string& price, core_module::QuantityElement quantity, int decimalDigits);
// The confirmed price: the typed text read as a decimal in its shortest form when not blank,
// else the line's effective price.
std::string confirmedPrice(const QString& typed, const data_module::SkuItem& line);
// What the stepper stores: the value when above 0, else 1.
core_module::QuantityElement steppedQuantity(core_module::QuantityElement value);

// Serials the line's own selection may not offer: its promotion items' choices, every other
// cart's lines (with their promotion items), then the current cart's other lines with theirs.
std::vector<std::string> lineUnavailableSerials(const data_module::SkuItem& line,
                                                const PromotionItemSerials& chosen, const Carts& carts,
                                                const data_module::CartAggregate& current);
// Serials a promotion item's selection may not offer: the other items' choices, every other
// cart's, the current cart's other lines with their promotion items, and the line's own serials.
std::vector<std::string> itemUnavailableSerials(int64_t itemId, const data_module::SkuItem& line,
                                                const PromotionItemSerials& chosen,
                                                const std::vector<std::string>& lineSerials,
                                                const Carts& carts,
                                                const data_module::CartAggregate& current);

}  // namespace pos_module::edit_sku
