/*
 * Defines the codecs of a transfer document's parts and the ways to copy them. copy goes through
 * JSON, while both copyWith methods copy the object and overwrite what the changes hold. An absent
 * change means "keep", so copyWith cannot make a present field absent.
 */
#include "erp_module/src/entity/transfer_stock_order_detail_entity.h"

#include "data_module/src/helper/number_text.h"
#include "erp_module/src/json/erp_entity_codec.h"

#include <nlohmann/json.hpp>

namespace erp_module {

PAVU_DEFINE_ERP_ENTITY(TransferStockOrderDetailFormUserData)
PAVU_DEFINE_ERP_ENTITY(TransferStockOrderDetailCost)
PAVU_DEFINE_ERP_ENTITY(TransferStockOrderDetailForm)
PAVU_DEFINE_ERP_ENTITY(TransferStockOrderDetailEntity)

void TransferStockOrderDetailCost::afterRead(TransferStockOrderDetailCost& cost, const Json& map) {
    // Runs on the raw map to tell a number from text. Only a number is converted, through double;
    // a rate sent as text stays as the field read it, with its digits intact.
    const auto rate = map.find("exchangeRate");
    if (rate != map.end() && rate->is_number())
        cost.exchangeRate = data_module::numberText(rate->get<double>());
}

TransferStockOrderDetailForm TransferStockOrderDetailForm::copyWith(
    const TransferStockOrderDetailFormChanges& changes) const {
    TransferStockOrderDetailForm copy = *this;
    if (changes.examine) copy.examine = changes.examine;
    if (changes.carrierId) copy.carrierId = changes.carrierId;
    return copy;
}

TransferStockOrderDetailEntity TransferStockOrderDetailEntity::copy() const {
    return fromJson(toJson());
}

TransferStockOrderDetailEntity TransferStockOrderDetailEntity::copyWith(
    const TransferStockOrderDetailChanges& changes) const {
    TransferStockOrderDetailEntity copy = *this;
    // The header is replaced whole, not merged. To change one of its fields, make the new header
    // with the form's own copyWith first.
    if (changes.form) copy.form = changes.form;
    if (changes.info) copy.info = changes.info;
    if (changes.ignoreZeroQuantityGoods) copy.ignoreZeroQuantityGoods = changes.ignoreZeroQuantityGoods;
    return copy;
}

}  // namespace erp_module
