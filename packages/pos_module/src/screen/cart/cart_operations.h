#pragma once

#include "core_base/src/base/either.h"
#include "core_base/src/value_object/quantity_element.h"
#include "data_module/src/domain/exception/domain_exception.h"
#include "data_module/src/domain/value_object/sku_item.h"

#include <QCoro/QCoroTask>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace data_module {
class CartAggregate;
struct PromotionAction;
}  // namespace data_module

// The cashier's edits of one cart, in place. "index" is a position in the cart's lines (newest
// first). The cart must outlive a task started here: carts live in CartDataManager's list.
namespace pos_module::cart {

// The retail price of a SKU line of the store's goods (goods id, SKU line id); none when unknown.
using PriceLookup = std::function<QCoro::Task<std::optional<std::string>>(int64_t goodsId, int64_t skuId)>;

using Promotions = std::vector<std::shared_ptr<const data_module::PromotionAction>>;

// The selected line, or none.
std::optional<data_module::SkuItem> findItem(const data_module::CartAggregate& cart);
// The position of the selected line, or none.
std::optional<size_t> findItemIndex(const data_module::CartAggregate& cart);
// The sum of the lines' quantities, 0 for no lines.
core_module::QuantityElement totalQuantity(const data_module::CartAggregate& cart);

// Selects the line at the index; an index outside the lines changes nothing. No touch.
void selectIndex(data_module::CartAggregate& cart, int64_t index);
// Removes the line at the index (outside the lines: nothing); a removed selected line passes the
// selection to the first remaining line. Touches the cart.
void removeSkuAt(data_module::CartAggregate& cart, int64_t index);
// Removes the lines and the note; member, salesperson, time and selection stay. No touch.
void clear(data_module::CartAggregate& cart);
// Puts one copy of the line per promotion at the top, in place of the line (when it had no
// promotion) and of every promotion line of the same SKU line and goods.
void setSkuPromotions(data_module::CartAggregate& cart, int64_t index, const Promotions& promotions);

// The line without its promotion (and no longer triggering a pre-sale).
data_module::SkuItem withoutPromotion(const data_module::SkuItem& line);

// Puts the line at the index. A gift line below the gift's quantity loses the gift: it sells at
// the SKU's retail price and absorbs the promotion-free line of the same SKU line.
QCoro::Task<> replaceSkuAt(data_module::CartAggregate& cart, size_t index, data_module::SkuItem line,
                           PriceLookup lookup);
// Merges the line into an equal line or inserts it at the top, selected. Touches the cart.
QCoro::Task<> addSku(data_module::CartAggregate& cart, data_module::SkuItem line, PriceLookup lookup,
                     bool isAddFromScanCode = false);
// Adds the lines of one goods; with replace, the goods' lines go and their promotions pass to the
// new lines of the same SKU line (not a gift the new quantity no longer reaches). Touches the cart.
QCoro::Task<> addSkuBatch(data_module::CartAggregate& cart, int64_t goodsId, bool replace,
                          std::vector<data_module::SkuItem> lines, PriceLookup lookup);
// Replaces the line at the index and touches the cart; CartItemNotFound past the end.
QCoro::Task<core_module::Either<data_module::CartItemNotFound, data_module::SkuItem>> updateSku(
    data_module::CartAggregate& cart, int64_t index, data_module::SkuItem line, PriceLookup lookup);

}  // namespace pos_module::cart
