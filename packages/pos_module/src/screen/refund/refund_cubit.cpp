#include "pos_module/src/screen/refund/refund_cubit.h"

#include "data_module/src/entity/order_detail_form_entity.h"
#include "data_module/src/helper/try_parse_int.h"

namespace pos_module {

std::map<int64_t, std::vector<data_module::RefundPromotionSerialSelection>>
RefundCubit::groupPromotionSerials(const data_module::OrderDetailEntity* sale,
                                   const std::map<int64_t, std::string>& refundQuantities) {
    std::map<int64_t, std::vector<data_module::RefundPromotionSerialSelection>> grouped;
    if (!sale || !sale->infoList) return grouped;
    for (const auto& line : *sale->infoList) {
        if (!line.id) continue;
        const auto entry = refundQuantities.find(*line.id);
        const int64_t quantity = entry == refundQuantities.end()
                                     ? 0
                                     : data_module::tryParseInt(std::string_view(entry->second)).value_or(0);
        if (quantity <= 0) continue;
        auto selections = data_module::refundPromotionSerialSelections(line, quantity);
        // a later line with the same id replaces an earlier one
        if (!selections.empty()) grouped[*line.id] = std::move(selections);
    }
    return grouped;
}

}  // namespace pos_module
