/*
 * Turns the push status of an eTIMS record into what a printed sales document shows.
 */
#include "erp_module/src/entity/etims_info_entity.h"

#include "erp_module/src/json/erp_entity_codec.h"

namespace erp_module {

PAVU_DEFINE_ERP_ENTITY(EtimsInfoEntity)

EtimsVerification etimsVerificationOf(const EtimsInfoEntity& record) {
    if (record.status == kEtimsStatusPending) return {.kind = EtimsVerification::Kind::pending};
    if (record.status != kEtimsStatusVerified && record.status != kEtimsStatusVerifiedOffline) return {};
    // An empty etimsUrl counts as absent, for status 4 and 8 alike. With neither address the block
    // is still returned, its qrUrl empty.
    const bool online = record.etimsUrl && !record.etimsUrl->empty();
    // Designated initializers must keep the declaration order of EtimsVerification.
    return {
        .kind = EtimsVerification::Kind::block,
        .qrUrl = online ? *record.etimsUrl : record.offlineUrl.value_or(""),
        .dateTime = record.createTime,
        .serialNumber = record.serialNumber,
        .invoiceNumber = record.invoiceNumber,
        .internalData = record.internalData,
        .receiptSignature = record.receiptSignature,
    };
}

}  // namespace erp_module
