// The serial-number guard of the checkout: a bundle or add-on line is not sold while its
// serial-tracked items lack their serial numbers.
#include "data_module/src/domain/aggregate/cart_aggregate.h"
#include "data_module/src/domain/value_object/promotion_action.h"
#include "data_module/src/domain/value_object/sku_item.h"
#include "pos_module/src/screen/cashier/bloc/cart_list_bloc.h"
#include "pos_module/src/screen/promotion/promotion_serials.h"

#include <algorithm>

namespace pos_module {
namespace {

bool serialGuardLinePasses(const data_module::SkuItem& line) {
    const auto& promotion = line.promotion;
    if (!promotion) return true;
    const auto kind = promotion->kind();
    if (kind != data_module::PromotionKind::bundle && kind != data_module::PromotionKind::addOn) return true;
    const auto& items = promotion->bundledItems;
    // a count of 0 is met by a zero requirement; no serial number at all still never passes
    const bool anyWithout = std::any_of(items.begin(), items.end(), [](const auto& item) {
        return item.isSerial.value_or(false) && (!item.serial || item.serial->empty());
    });
    if (anyWithout) return false;
    return !findPromotionSerialShortfall({promotion}, line.quantity);
}

}  // namespace

int64_t firstUnmatchedSerialLine(const std::vector<data_module::SkuItem>& lines) {
    for (size_t index = 0; index < lines.size(); ++index)
        if (!serialGuardLinePasses(lines[index])) return static_cast<int64_t>(index);
    return -1;
}

int64_t CartListBloc::firstUnmatchedSerialIndex() const {
    const std::vector<data_module::SkuItem> lines = cart().items;  // the cart may change under a caller
    return firstUnmatchedSerialLine(lines);
}

}  // namespace pos_module
