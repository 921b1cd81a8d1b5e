#pragma once

// What a receipt left short: the lines whose received quantity is not the shipped one, with the
// difference. The receive page asks with them before it sends; the detail page marks them.

#include "core_base/src/value_object/quantity_element.h"
#include "erp_module/src/entity/order_goods_info_entity.h"

#include <QString>

#include <optional>
#include <vector>

namespace erp_module {

struct TransferLineShortfall {
    QString goodsName;  // "--" without goods data
    core_module::QuantityElement shipped;
    core_module::QuantityElement received;
    core_module::QuantityElement missing;  // shipped less received (below 0: more came than left)
};

// The line's shipped less its received quantity (an absent one counts 0); none when they agree.
std::optional<core_module::QuantityElement> transferLineMissing(const OrderGoodsInfoEntity& line);
// The lines whose received quantity differs from the shipped one, in line order.
std::vector<TransferLineShortfall> transferReceiptShortfalls(const std::vector<OrderGoodsInfoEntity>& lines);
// "Cane Spirit: Shipped Quantity 6, Received Quantity 4, Discrepancy 2" in the current locale.
QString transferShortfallText(const TransferLineShortfall& shortfall);
// The Warning's text before such a receipt: the lines named, then one figure line each.
QString transferShortfallQuestion(const std::vector<TransferLineShortfall>& shortfalls);

}  // namespace erp_module
