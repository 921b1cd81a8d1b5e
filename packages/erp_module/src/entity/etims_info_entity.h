#pragma once

#include "data_module/src/entity/etims_record.h"
#include "erp_module/src/entity/etims_tax_entity.h"
#include "erp_module/src/json/erp_json_field.h"

#include <cstdint>
#include <optional>
#include <string>

namespace erp_module {

// A sales document's invoice at the tax authority's eTIMS: the eTIMS record the POS orders hold,
// read by this module's converter. It only ever arrives from the server; the sales documents print
// from its written map, so the keys are the server's. Push status: etimsVerificationOf.
struct EtimsInfoEntity : data_module::EtimsInfoRecord<EtimsTaxEntity> {
    PAVU_ENTITY_WITH_BASE(EtimsInfoEntity, data_module::EtimsInfoRecord<EtimsTaxEntity>);
};

// The push statuses the sales documents act on; the others are carried unchanged.
inline constexpr int64_t kEtimsStatusPending = 2;
inline constexpr int64_t kEtimsStatusVerified = 4;
inline constexpr int64_t kEtimsStatusVerifiedOffline = 8;

// What a printed sales document shows of its eTIMS record.
struct EtimsVerification {
    enum class Kind {
        none,     // nothing
        pending,  // the pending-verification note
        block,    // the verification block: QR code and the signature lines
    };
    Kind kind = Kind::none;
    // The rest only for a block.
    std::string qrUrl;
    std::string dateTime;
    std::optional<std::string> serialNumber;
    std::optional<std::string> invoiceNumber;
    std::optional<std::string> internalData;
    std::optional<std::string> receiptSignature;

    bool operator==(const EtimsVerification&) const = default;
};

// Status 2: the pending note. Status 4 and 8: the block, its QR code of "etimsUrl", or of
// "offlineUrl" when that is empty or absent. Any other status: nothing.
EtimsVerification etimsVerificationOf(const EtimsInfoEntity& record);

}  // namespace erp_module
