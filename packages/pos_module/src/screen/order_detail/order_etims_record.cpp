/*
 * Maps an eTIMS record field by field to the one the box takes. Values pass on as they are,
 * without placeholder text; only the date depends on the refund flag.
 */
#include "pos_module/src/screen/order_detail/order_etims_record.h"

#include "data_module/src/entity/etims_info_entity.h"

namespace pos_module {

core_module::EtimsBoxRecord orderEtimsRecord(const data_module::EtimsInfoEntity& info, bool refund) {
    return {.serialNumber = info.serialNumber,
            .invoiceNumber = info.invoiceNumber,
            .dateTime = refund ? info.creditNoteDate : info.saleDate,
            .internalData = info.internalData,
            .receiptSignature = info.receiptSignature};
}

}  // namespace pos_module
