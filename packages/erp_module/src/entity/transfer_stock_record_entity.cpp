/*
 * Defines the codecs of the transfer list's records and maps state codes to states and back. The
 * two switches mirror each other over the codes -1 to 4, so a new state needs a case in both.
 */
#include "erp_module/src/entity/transfer_stock_record_entity.h"

#include "erp_module/src/json/erp_entity_codec.h"

namespace erp_module {

PAVU_DEFINE_ERP_ENTITY(TransferStockRecordUserData)
PAVU_DEFINE_ERP_ENTITY(TransferStockRecordLogistic)
PAVU_DEFINE_ERP_ENTITY(TransferStockRecordFile)
PAVU_DEFINE_ERP_ENTITY(TransferStockRecordField)
PAVU_DEFINE_ERP_ENTITY(TransferStockRecordEntity)

TransferStockStatus transferStockStatusOf(std::optional<int64_t> code) {
    // Checked before the switch, as reading an empty optional is undefined.
    if (!code) return TransferStockStatus::noStatus;
    switch (*code) {
        case -1:
            return TransferStockStatus::draft;
        case 0:
            return TransferStockStatus::submitted;
        case 1:
            return TransferStockStatus::approved;
        case 2:
            return TransferStockStatus::inTransit;
        case 3:
            return TransferStockStatus::completed;
        case 4:
            return TransferStockStatus::rejected;
        // An unknown code such as 5 ends as noStatus, like a missing one. The way back then gives
        // nothing, so the 5 is lost; keep the code itself where it matters.
        default:
            return TransferStockStatus::noStatus;
    }
}

std::optional<int64_t> transferStockStatusCode(TransferStockStatus status) {
    switch (status) {
        case TransferStockStatus::draft:
            return -1;
        case TransferStockStatus::submitted:
            return 0;
        case TransferStockStatus::approved:
            return 1;
        case TransferStockStatus::inTransit:
            return 2;
        case TransferStockStatus::completed:
            return 3;
        case TransferStockStatus::rejected:
            return 4;
        // Listed by name instead of a default, so compiler warnings can point out a state without
        // a case.
        case TransferStockStatus::noStatus:
            break;
    }
    return std::nullopt;
}

}  // namespace erp_module
