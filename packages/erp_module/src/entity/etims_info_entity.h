#pragma once

#include "erp_module/src/entity/etims_tax_entity.h"
#include "erp_module/src/json/erp_json_field.h"

#include <cstdint>
#include <optional>
#include <string>

namespace erp_module {

// A sales document's invoice at the tax authority's eTIMS: numbers, buyer, amounts, push status,
// verification links and signature data (the data module has its own class of this name). It
// only ever arrives from the server; the sales documents print from its written map, so the keys
// are the server's.
struct EtimsInfoEntity {
    PAVU_ENTITY(EtimsInfoEntity);
    PAVU_FIELD(int64_t, id) = 0;
    PAVU_FIELD(int64_t, enterpriseId) = 0;
    PAVU_FIELD(int64_t, companyId) = 0;
    PAVU_FIELD(std::string, saleId) = "";  // an id, but sent as text
    PAVU_FIELD(int64_t, pavuOrderId) = 0;
    PAVU_FIELD(std::string, moduleCode) = "";
    PAVU_FIELD(Opt<std::string>, invoiceNumber);
    PAVU_FIELD(std::string, invoiceCode) = "";
    PAVU_FIELD(JsonValue, invoiceType);
    PAVU_FIELD(std::string, buyerName) = "";
    PAVU_FIELD(std::string, buyerTaxNumber) = "";
    PAVU_FIELD(JsonValue, buyerPhone);
    PAVU_FIELD(JsonValue, buyerAddress);
    PAVU_FIELD(double, totalAmount) = 0;
    PAVU_FIELD(double, taxAmount) = 0;
    PAVU_FIELD(double, discountAmount) = 0;
    PAVU_FIELD(std::string, paymentMethod) = "";
    PAVU_FIELD(std::string, currency) = "";
    PAVU_FIELD(Opt<std::string>, saleDate);
    PAVU_FIELD(Opt<std::string>, creditNoteDate);
    PAVU_FIELD(Opt<std::string>, offlineUrl);  // verification link while "etimsUrl" is empty
    PAVU_FIELD(Opt<std::string>, receiptUrl);
    PAVU_FIELD(std::string, remark) = "";
    PAVU_FIELD_KEY(JsonValue, operatorValue, "operator");
    PAVU_FIELD(int64_t, status) = 0;  // push status, see etimsVerificationOf
    PAVU_FIELD(std::string, traderInvoiceNumber) = "";
    PAVU_FIELD(std::string, receiptTypeCode) = "";
    PAVU_FIELD(std::string, saleDetailUrl) = "";
    PAVU_FIELD(Opt<std::string>, serialNumber);  // printed as "SCU ID"
    PAVU_FIELD(int64_t, receiptNumber) = 0;
    PAVU_FIELD(std::string, customerId) = "";  // an id, but sent as text
    PAVU_FIELD(std::string, customerName) = "";
    PAVU_FIELD(std::string, customerTin) = "";
    PAVU_FIELD(std::string, customerPhoneNumber) = "";
    PAVU_FIELD(std::string, customerEmail) = "";
    PAVU_FIELD(Opt<std::string>, internalData);
    PAVU_FIELD(Opt<std::string>, receiptSignature);
    PAVU_FIELD(Opt<std::string>, etimsUrl);  // verification link
    PAVU_FIELD(JsonValue, originalSaleId);
    PAVU_FIELD(JsonValue, statusText);
    PAVU_FIELD(std::string, createTime) = "";  // printed as "Date & Time"
    PAVU_FIELD(std::string, updateTime) = "";
    PAVU_FIELD(int64_t, isDeleted) = 0;
    PAVU_FIELD(Opt<EtimsTaxEntity>, taxSummary);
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
