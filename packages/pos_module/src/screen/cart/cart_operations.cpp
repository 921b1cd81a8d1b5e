/*
 * Edits the lines of a cart in place: adding, merging, replacing, removing, and applying
 * promotions. New lines go to the front, and the selection is kept as a line's uuid rather than a
 * position, so inserting or erasing other lines does not move it. addSkuBatch() feeds addSku(),
 * and both the serial path of addSku() and updateSku() go through replaceSkuAt(), where a gift
 * that is no longer earned is taken away. That step may wait for a price, so the cart is held by
 * reference across the wait.
 */
#include "pos_module/src/screen/cart/cart_operations.h"

#include "core_base/src/helper/uuid_text.h"
#include "data_module/src/domain/aggregate/cart_aggregate.h"
#include "data_module/src/domain/value_object/promotion_action.h"

#include <algorithm>
#include <set>
#include <utility>

namespace pos_module::cart {

using data_module::CartAggregate;
using data_module::PromotionGift;
using data_module::PromotionKind;
using data_module::SkuItem;

namespace {

bool cartOperationsValidIndex(const CartAggregate& cart, int64_t index) {
    // The sign is tested before the cast to an unsigned type. Three lines accept 0 to 2, and an
    // empty cart accepts nothing.
    return index >= 0 && static_cast<size_t>(index) < cart.items.size();
}

// The kind test is what makes the downcast valid. The result borrows from the line's promotion and
// must not be used once that promotion is released.
const PromotionGift* cartOperationsGiftOf(const SkuItem& line) {
    if (!line.promotion || line.promotion->kind() != PromotionKind::gift) return nullptr;
    return static_cast<const PromotionGift*>(line.promotion.get());
}

// Both without promotion, or both with a promotion of the same promotion id.
bool cartOperationsSamePromotion(const SkuItem& a, const SkuItem& b) {
    if (!a.promotion || !b.promotion) return !a.promotion && !b.promotion;
    return a.promotion->id == b.promotion->id;
}

// Keeps the first occurrence of each serial and the order of arrival: A, B, A, C becomes A, B, C.
std::vector<std::string> cartOperationsDistinct(std::vector<std::string> serials) {
    std::vector<std::string> out;
    std::set<std::string> seen;
    for (auto& serial : serials)
        if (seen.insert(serial).second) out.push_back(std::move(serial));
    return out;
}

// A copy carrying the promotion (or none).
SkuItem cartOperationsWithPromotion(const SkuItem& line,
                                    std::shared_ptr<const data_module::PromotionAction> promotion,
                                    data_module::SkuItemOverrides overrides) {
    if (promotion) {
        overrides.promotion = std::move(promotion);
        return line.copyWith(overrides);
    }
    // An unset override does not ask for removal, so the promotion is cleared by hand on the copy.
    SkuItem copy = line.copyWith(overrides);
    copy.promotion = nullptr;
    return copy;
}

// The line gets a fresh uuid whatever it carried before, so that the selection matches this line
// alone.
void cartOperationsInsertSelected(CartAggregate& cart, SkuItem line) {
    line.uuid = core_module::newUuidText();
    // Must come before the move below, which empties the line.
    cart.selectedItemUuid = line.uuid;
    cart.items.insert(cart.items.begin(), std::move(line));
}

}  // namespace

// None also covers a selection whose line is gone, for example after clear(), which leaves the
// selected uuid in place.
std::optional<size_t> findItemIndex(const CartAggregate& cart) {
    if (!cart.selectedItemUuid) return std::nullopt;
    for (size_t i = 0; i < cart.items.size(); ++i)
        if (cart.items[i].uuid == *cart.selectedItemUuid) return i;
    return std::nullopt;
}

std::optional<SkuItem> findItem(const CartAggregate& cart) {
    const auto index = findItemIndex(cart);
    if (!index) return std::nullopt;
    // This is a copy, so later edits of the cart do not show in it.
    return cart.items[*index];
}

core_module::QuantityElement totalQuantity(const CartAggregate& cart) {
    auto total = core_module::QuantityElement::from(0);
    for (const auto& line : cart.items) total = total + line.quantity;
    return total;
}

void selectIndex(CartAggregate& cart, int64_t index) {
    if (!cartOperationsValidIndex(cart, index)) return;
    cart.selectedItemUuid = cart.items[static_cast<size_t>(index)].uuid;
}

void removeSkuAt(CartAggregate& cart, int64_t index) {
    if (!cartOperationsValidIndex(cart, index)) return;
    const auto removed = cart.items.begin() + index;
    // Has to be worked out before the erase, which invalidates the iterator. With lines A, B, C
    // and B selected, removing B selects A, while removing C leaves B selected.
    const bool wasSelected = cart.selectedItemUuid && *cart.selectedItemUuid == removed->uuid;
    cart.items.erase(removed);
    if (wasSelected)
        cart.selectedItemUuid =
            cart.items.empty() ? std::nullopt : std::optional<std::string>(cart.items.front().uuid);
    cart.touch();
}

void clear(CartAggregate& cart) {
    cart.items.clear();
    cart.note.clear();
}

void setSkuPromotions(CartAggregate& cart, int64_t index, const Promotions& promotions) {
    if (!cartOperationsValidIndex(cart, index)) return;
    // A copy, because the erasing below would leave a reference dangling and every new line is
    // built from it.
    const SkuItem line = cart.items[static_cast<size_t>(index)];
    // A promotion-free line gives way only when there is something to put in its place; an empty
    // list leaves it in the cart.
    if (!line.promotion && !promotions.empty()) cart.items.erase(cart.items.begin() + index);
    // Also removes the line at the index itself if it carries a promotion. Other promotion-free
    // lines of the same SKU line stay.
    std::erase_if(cart.items, [&](const SkuItem& other) {
        return other.promotion && other.id == line.id && other.goodsId == line.goodsId;
    });
    for (const auto& promotion : promotions) {
        if (!promotion) continue;
        data_module::SkuItemOverrides overrides;
        // Several copies of one line are inserted, and with a shared uuid the selection could not
        // tell them apart.
        overrides.uuid = core_module::newUuidText();
        overrides.promotion = promotion;
        overrides.quantity = line.quantity;
        if (promotion->kind() == PromotionKind::gift) {
            const auto giftQty =
                core_module::QuantityElement::from(static_cast<const PromotionGift&>(*promotion).qty);
            // A gift needs at least its own quantity. With a gift quantity of 3, a line of 1 is
            // raised to 3 and a line of 5 stays at 5.
            if (giftQty > line.quantity) overrides.quantity = giftQty;
        }
        cart.items.insert(cart.items.begin(), line.copyWith(overrides));
    }
    // Each copy was inserted at the front, so promotions P1, P2 end up as P2, P1 and the copy for
    // P2 becomes the selected line.
    cart.selectedItemUuid =
        cart.items.empty() ? std::nullopt : std::optional<std::string>(cart.items.front().uuid);
    cart.touch();
}

SkuItem withoutPromotion(const SkuItem& line) {
    SkuItem copy = line;
    copy.promotion = nullptr;
    // changedPrice is left as it is; a caller that wants it gone resets it, as replaceSkuAt()
    // does.
    copy.isTriggerPresale = false;
    return copy;
}

QCoro::Task<> replaceSkuAt(CartAggregate& cart, size_t index, SkuItem line, PriceLookup lookup) {
    const auto* gift = cartOperationsGiftOf(line);
    // Only a gift line below its threshold goes further. With a gift quantity of 3, a line of 3 is
    // stored as it is and a line of 2 becomes a plain one. An index past the end drops the line
    // silently.
    if (!gift || !(line.quantity < core_module::QuantityElement::from(gift->qty))) {
        if (index < cart.items.size()) cart.items[index] = std::move(line);
        co_return;
    }
    SkuItem plain = withoutPromotion(line);
    // The price given under the gift must not survive it. Without a lookup the line simply has no
    // changed price.
    plain.changedPrice = std::nullopt;
    if (lookup) {
        auto request = lookup(plain.goodsId, plain.id);
        plain.changedPrice = co_await std::move(request);
    }
    if (index >= cart.items.size()) co_return;  // the line went while the price was read
    // Looks for a plain line to absorb, so that one SKU line does not stand in the cart twice
    // without promotion. A plain line of 2 meeting another of 4 becomes 6, and the other is
    // erased.
    std::optional<size_t> other;
    for (size_t i = 0; i < cart.items.size(); ++i)
        if (i != index && !cart.items[i].promotion && cart.items[i].id == plain.id) {
            other = i;
            break;
        }
    if (other) plain.quantity = plain.quantity + cart.items[*other].quantity;
    // Stored before the erase: removing a line at a lower position first would shift the target
    // down by one, and index would point at the wrong line.
    cart.items[index] = std::move(plain);
    if (other) cart.items.erase(cart.items.begin() + static_cast<std::ptrdiff_t>(*other));
}

QCoro::Task<> addSku(CartAggregate& cart, SkuItem line, PriceLookup lookup, bool isAddFromScanCode) {
    cart.touch();
    // Lines without serials merge only if SKU line and promotion both match, and their quantities
    // add up: 2 and 3 give 5. The merged line keeps its position, and the selection is not moved.
    if (!line.isSerial) {
        for (auto& existing : cart.items) {
            if (existing.id != line.id || !cartOperationsSamePromotion(existing, line)) continue;
            existing = existing.copyWith(
                {.originPrice = line.originPrice, .quantity = existing.quantity + line.quantity});
            co_return;
        }
        cartOperationsInsertSelected(cart, std::move(line));
        co_return;
    }
    // Serial lines merge by SKU line id alone, and the existing line takes over the incoming
    // promotion, or loses its own if there is none.
    for (size_t i = 0; i < cart.items.size(); ++i) {
        const SkuItem& existing = cart.items[i];
        if (existing.id != line.id) continue;
        std::vector<std::string> serials;
        // A scan adds to the serials, any other source replaces them. With S1, S2 in the cart and
        // S2, S3 incoming, a scan gives S1, S2, S3 and a picker gives S2, S3.
        if (isAddFromScanCode) serials = existing.serials;
        serials.insert(serials.end(), line.serials.begin(), line.serials.end());
        SkuItem merged = cartOperationsWithPromotion(
            existing, line.promotion,
            {.originPrice = line.originPrice, .serials = cartOperationsDistinct(std::move(serials))});
        auto replacing = replaceSkuAt(cart, i, std::move(merged), std::move(lookup));
        co_await std::move(replacing);
        co_return;
    }
    cartOperationsInsertSelected(cart, std::move(line));
}

QCoro::Task<> addSkuBatch(CartAggregate& cart, int64_t goodsId, bool replace, std::vector<SkuItem> lines,
                          PriceLookup lookup) {
    if (replace) {
        // Promotions are carried over before the old lines are erased below, since afterwards
        // there would be nothing to read them from.
        for (auto& line : lines) {
            const auto match = std::find_if(cart.items.begin(), cart.items.end(),
                                            [&](const SkuItem& existing) { return existing.id == line.id; });
            if (match == cart.items.end() || !match->promotion) continue;
            const auto* gift = cartOperationsGiftOf(*match);
            // With a gift quantity of 3, a new line of 2 does not inherit the gift, while one of 3
            // does.
            if (gift && core_module::QuantityElement::from(gift->qty) > line.quantity) continue;
            line.promotion = match->promotion;
        }
        std::erase_if(cart.items, [goodsId](const SkuItem& existing) { return existing.goodsId == goodsId; });
    }
    for (auto& line : lines) {
        // The lookup is copied for each line because the following ones need it too. Waiting for
        // each addition in turn keeps the order, so the line inserted last ends on top and
        // selected.
        auto adding = addSku(cart, std::move(line), lookup);
        co_await std::move(adding);
    }
    // With no lines to add, addSku() never runs, and this is the only touch that records the
    // removal.
    cart.touch();
}

QCoro::Task<core_module::Either<data_module::CartItemNotFound, SkuItem>> updateSku(CartAggregate& cart,
                                                                                   int64_t index,
                                                                                   SkuItem line,
                                                                                   PriceLookup lookup) {
    using Result = core_module::Either<data_module::CartItemNotFound, SkuItem>;
    if (!cartOperationsValidIndex(cart, index))
        co_return Result(core_module::Left{data_module::CartItemNotFound{}});
    // The answer is the line as it was passed in, copied before the move. The stored line can
    // differ, for instance when replaceSkuAt() takes a gift away or absorbs another line.
    SkuItem answer = line;
    auto replacing = replaceSkuAt(cart, static_cast<size_t>(index), std::move(line), std::move(lookup));
    co_await std::move(replacing);
    cart.touch();
    co_return Result(core_module::Right{std::move(answer)});
}

}  // namespace pos_module::cart
