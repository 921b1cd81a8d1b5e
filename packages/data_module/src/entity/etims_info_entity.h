#pragma once

#include "data_module/generated/json/json_field.h"
#include "data_module/src/entity/etims_record.h"

#include <optional>
#include <string>

namespace data_module {

// The tax summary of an eTIMS push: taxable amount, rate and tax of each band A to E.
struct EtimsTaxEntity : EtimsTaxRecord {
    PAVU_ENTITY_WITH_BASE(EtimsTaxEntity, EtimsTaxRecord);
};

// The server's record of one order's push to the tax authority (eTIMS), as the POS order detail
// reads it. The ERP module reads the same record for its invoices.
struct EtimsInfoEntity : EtimsInfoRecord<EtimsTaxEntity> {
    // The state code of a sale made while offline.
    static constexpr int64_t kOfflineStatus = 5;

    PAVU_ENTITY_WITH_BASE(EtimsInfoEntity, EtimsInfoRecord<EtimsTaxEntity>);

    // The record the payment result page shows for a sale made offline.
    static EtimsInfoEntity offline();
};

// The texts of the eTIMS box of an order detail. Missing or empty values read "--".
namespace etims_box {

inline constexpr const char* kMissing = "--";

// "SCU Invoice No": the serial number, "/" and the invoice number.
std::string scuInvoiceNo(const EtimsInfoEntity& info);
// "SCU ID".
std::string scuId(const EtimsInfoEntity& info);
// "Date & Time": the sale date, or the credit-note date for a refund's detail.
std::string dateTime(const EtimsInfoEntity& info, bool refund);
std::string internalData(const EtimsInfoEntity& info);
std::string receiptSignature(const EtimsInfoEntity& info);
// The link the QR code holds: etimsUrl, else offlineUrl, trimmed; none when both are blank.
std::optional<std::string> qrLink(const EtimsInfoEntity& info);

}  // namespace etims_box

}  // namespace data_module
