#pragma once

#include "data_module/generated/json/json_field.h"
#include "data_module/src/entity/etims_tax_fields.h"

#include <optional>
#include <string>

namespace data_module {

// The tax summary of an eTIMS push: taxable amount, rate and tax of each band A to E.
struct EtimsTaxEntity {
    PAVU_ENTITY(EtimsTaxEntity);
    PAVU_ETIMS_TAX_FIELDS;
};

// The server's record of one order's push to the tax authority (eTIMS). The ERP module has a
// record of the same name for its invoices; this one is the POS order detail's.
struct EtimsInfoEntity {
    // The state code of a sale made while offline.
    static constexpr int64_t kOfflineStatus = 5;

    PAVU_ENTITY(EtimsInfoEntity);
    PAVU_FIELD(int64_t, id) = 0;
    PAVU_FIELD(int64_t, enterpriseId) = 0;
    PAVU_FIELD(int64_t, companyId) = 0;
    PAVU_FIELD(std::string, saleId);
    PAVU_FIELD(int64_t, pavuOrderId) = 0;
    PAVU_FIELD(std::string, moduleCode);
    PAVU_FIELD(Opt<std::string>, invoiceNumber);
    PAVU_FIELD(std::string, invoiceCode);
    PAVU_FIELD(JsonValue, invoiceType);
    PAVU_FIELD(std::string, buyerName);
    PAVU_FIELD(std::string, buyerTaxNumber);
    PAVU_FIELD(JsonValue, buyerPhone);
    PAVU_FIELD(JsonValue, buyerAddress);
    PAVU_FIELD(double, totalAmount) = 0;
    PAVU_FIELD(double, taxAmount) = 0;
    PAVU_FIELD(double, discountAmount) = 0;
    PAVU_FIELD(std::string, paymentMethod);
    PAVU_FIELD(std::string, currency);
    PAVU_FIELD(Opt<std::string>, saleDate);
    PAVU_FIELD(Opt<std::string>, creditNoteDate);
    PAVU_FIELD(Opt<std::string>, offlineUrl);
    PAVU_FIELD(Opt<std::string>, receiptUrl);
    PAVU_FIELD(std::string, remark);
    PAVU_FIELD_KEY(JsonValue, operator_, "operator");
    PAVU_FIELD(int64_t, status) = 0;
    PAVU_FIELD(std::string, traderInvoiceNumber);
    PAVU_FIELD(std::string, receiptTypeCode);
    PAVU_FIELD(std::string, saleDetailUrl);
    PAVU_FIELD(Opt<std::string>, serialNumber);  // the control unit's id (SCU ID)
    PAVU_FIELD(int64_t, receiptNumber) = 0;
    PAVU_FIELD(std::string, customerId);
    PAVU_FIELD(std::string, customerName);
    PAVU_FIELD(std::string, customerTin);
    PAVU_FIELD(std::string, customerPhoneNumber);
    PAVU_FIELD(std::string, customerEmail);
    PAVU_FIELD(Opt<std::string>, internalData);
    PAVU_FIELD(Opt<std::string>, receiptSignature);
    PAVU_FIELD(Opt<std::string>, etimsUrl);
    PAVU_FIELD(JsonValue, originalSaleId);
    PAVU_FIELD(JsonValue, statusText);
    PAVU_FIELD(std::string, createTime);
    PAVU_FIELD(std::string, updateTime);
    PAVU_FIELD(int64_t, isDeleted) = 0;
    PAVU_FIELD(Opt<EtimsTaxEntity>, taxSummary);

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
