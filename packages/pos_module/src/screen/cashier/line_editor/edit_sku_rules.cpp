/*
 * Works out what the line editor shows and confirms for one cart line: its price, its subtotal and
 * the serial numbers its pickers must leave out. The functions work from their arguments and keep
 * no state, so the caller passes in its current entries each time. The two serial lists are put
 * together from the same append helpers and differ in which of the edited line's own choices go
 * in. They are plain concatenations: a serial found twice is listed twice.
 */
#include "pos_module/src/screen/cashier/line_editor/edit_sku_rules.h"

#include "core_base/src/helper/calculator_core.h"
#include "core_base/src/helper/decimal.h"
#include "data_module/src/domain/aggregate/cart_aggregate.h"
#include "data_module/src/domain/value_object/sku_item.h"

#include <optional>

namespace pos_module::edit_sku {
namespace {

void editSkuAppendSerials(std::vector<std::string>& into, const std::vector<std::string>& serials) {
    into.insert(into.end(), serials.begin(), serials.end());
}

// Every line of the carts other than the current one: its serials, then every item of its promotion.
void editSkuAppendOtherCarts(std::vector<std::string>& into, const Carts& carts,
                             const data_module::CartAggregate& current) {
    for (const auto& cart : carts) {
        // Carts are told apart by uuid. The current cart is left out here because its lines need
        // the finer test in editSkuAppendOtherLines, which spares the line being edited.
        if (cart.uuid == current.uuid) continue;
        for (const auto& line : cart.items) {
            editSkuAppendSerials(into, line.serials);
            if (!line.promotion) continue;
            for (const auto& item : line.promotion->bundledItems)
                if (item.serial) editSkuAppendSerials(into, *item.serial);
        }
    }
}

void editSkuAppendOtherLines(std::vector<std::string>& into, const data_module::SkuItem& line,
                             const data_module::CartAggregate& current) {
    for (const auto& other : current.items) {
        // The edited line is skipped, or the serials it already holds would be blocked in its own
        // picker.
        if (other.uuid == line.uuid) continue;
        editSkuAppendSerials(into, other.serials);
        editSkuAppendSerials(into, promotionSerials(other));
    }
}

// The chosen serials of the line's promotion items, in item order; `skipId` leaves one item out.
void editSkuAppendChosen(std::vector<std::string>& into, const data_module::SkuItem& line,
                         const PromotionItemSerials& chosen, std::optional<int64_t> skipId) {
    if (!line.promotion) return;
    for (const auto& item : line.promotion->bundledItems) {
        // An item being chosen for must not block its own present choice. An item without an entry
        // in `chosen` adds nothing.
        if (skipId && item.id == *skipId) continue;
        if (const auto entry = chosen.find(item.id); entry != chosen.end())
            editSkuAppendSerials(into, entry->second);
    }
}

}  // namespace

std::string priceText(const QString& typed, const data_module::SkuItem& line) {
    const QString trimmed = typed.trimmed();
    return trimmed.isEmpty() ? line.effectivePrice() : trimmed.toStdString();
}

std::string subtotal(const std::string& price, core_module::QuantityElement quantity, int decimalDigits) {
    core_module::CalculatorCore total(price, decimalDigits);
    total.multiply(quantity.toJson());
    // Rounding works on the exact product, so no earlier rounding shifts the result. With 2
    // digits, 2.50 times 3 gives 7.50, and the last step writes it as 7.5.
    const auto rounded =
        core_module::roundedDecimalText(core_module::parseDecimalOrZero(total.exactText()), decimalDigits);
    return core_module::decimalText(core_module::parseDecimalOrZero(rounded));
}

std::string confirmedPrice(const QString& typed, const data_module::SkuItem& line) {
    const QString trimmed = typed.trimmed();
    if (trimmed.isEmpty()) return line.effectivePrice();
    // Text that cannot be read as a number becomes 0 here, not the effective price; only blank
    // text falls back to that.
    return core_module::decimalText(core_module::parseDecimalOrZero(trimmed.toStdString()));
}

core_module::QuantityElement steppedQuantity(core_module::QuantityElement value) {
    // A null quantity counts like 0 or a negative one: 0 and -2 both become 1.
    if (value.isNull || value.value <= 0) return core_module::QuantityElement::from(1);
    return value;
}

std::vector<std::string> lineUnavailableSerials(const data_module::SkuItem& line,
                                                const PromotionItemSerials& chosen, const Carts& carts,
                                                const data_module::CartAggregate& current) {
    std::vector<std::string> unavailable;
    // Takes the choices held in `chosen`, not the serials stored in the line's promotion, so
    // unconfirmed picks count too.
    editSkuAppendChosen(unavailable, line, chosen, std::nullopt);
    editSkuAppendOtherCarts(unavailable, carts, current);
    editSkuAppendOtherLines(unavailable, line, current);
    return unavailable;
}

std::vector<std::string> itemUnavailableSerials(int64_t itemId, const data_module::SkuItem& line,
                                                const PromotionItemSerials& chosen,
                                                const std::vector<std::string>& lineSerials,
                                                const Carts& carts,
                                                const data_module::CartAggregate& current) {
    std::vector<std::string> unavailable;
    editSkuAppendChosen(unavailable, line, chosen, itemId);
    editSkuAppendOtherCarts(unavailable, carts, current);
    editSkuAppendOtherLines(unavailable, line, current);
    // The line's serials come as an argument because the edited selection may differ from
    // line.serials, which editSkuAppendOtherLines skips.
    editSkuAppendSerials(unavailable, lineSerials);
    return unavailable;
}

}  // namespace pos_module::edit_sku
