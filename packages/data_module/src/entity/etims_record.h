#pragma once

// The server's record of a push to the tax authority (eTIMS) and its tax summary, one record for
// the POS and the ERP modules. Each module derives its own EtimsTaxEntity and EtimsInfoEntity from
// these, read and written by its own converter; the JSON keys are the field names in this order
// ("operator" for `operatorValue`).

#include "data_module/generated/json/json_field.h"
#include "data_module/generated/json/json_value.h"

#include <cstdint>
#include <string>

namespace data_module {

// Per band A to E the taxable amount, rate, tax amount and band name, with the catering levy and
// the service charge, every amount and rate a decimal text.
struct EtimsTaxRecord {
    PAVU_FIELDS(EtimsTaxRecord);
    PAVU_FIELD(Opt<int64_t>, id);
    PAVU_FIELD(Opt<std::string>, saleCreditId);
    PAVU_FIELD(Opt<std::string>, taxableAmountA);
    PAVU_FIELD(Opt<std::string>, taxableAmountB);
    PAVU_FIELD(Opt<std::string>, taxableAmountC);
    PAVU_FIELD(Opt<std::string>, taxableAmountD);
    PAVU_FIELD(Opt<std::string>, taxableAmountE);
    PAVU_FIELD(Opt<std::string>, taxRateA);
    PAVU_FIELD(Opt<std::string>, taxRateB);
    PAVU_FIELD(Opt<std::string>, taxRateC);
    PAVU_FIELD(Opt<std::string>, taxRateD);
    PAVU_FIELD(Opt<std::string>, taxRateE);
    PAVU_FIELD(Opt<std::string>, cateringLevyRate);
    PAVU_FIELD(Opt<std::string>, serviceChargeRate);
    PAVU_FIELD(Opt<std::string>, taxAmountA);
    PAVU_FIELD(Opt<std::string>, taxAmountB);
    PAVU_FIELD(Opt<std::string>, taxAmountC);
    PAVU_FIELD(Opt<std::string>, taxAmountD);
    PAVU_FIELD(Opt<std::string>, taxAmountE);
    PAVU_FIELD(Opt<std::string>, cateringLevyAmount);
    PAVU_FIELD(Opt<std::string>, serviceChargeAmount);
    PAVU_FIELD(Opt<std::string>, createTime);
    PAVU_FIELD(Opt<std::string>, updateTime);
    PAVU_FIELD(Opt<int64_t>, isDeleted);
    PAVU_FIELD(Opt<std::string>, taxRateAName);
    PAVU_FIELD(Opt<std::string>, taxRateBName);
    PAVU_FIELD(Opt<std::string>, taxRateCName);
    PAVU_FIELD(Opt<std::string>, taxRateDName);
    PAVU_FIELD(Opt<std::string>, taxRateEName);
};

// Numbers, buyer, amounts, push status, verification links and signature data. TaxSummary is the
// module's own record of EtimsTaxRecord, so that its converter reads the nested summary too. The
// ids saleId and customerId arrive as text; serialNumber is the control unit's id ("SCU ID");
// etimsUrl is the verification link, offlineUrl the one while it is empty.
template <class TaxSummary>
struct EtimsInfoRecord {
    PAVU_FIELDS(EtimsInfoRecord);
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
    PAVU_FIELD_KEY(JsonValue, operatorValue, "operator");
    PAVU_FIELD(int64_t, status) = 0;
    PAVU_FIELD(std::string, traderInvoiceNumber);
    PAVU_FIELD(std::string, receiptTypeCode);
    PAVU_FIELD(std::string, saleDetailUrl);
    PAVU_FIELD(Opt<std::string>, serialNumber);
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
    PAVU_FIELD(Opt<TaxSummary>, taxSummary);
};

}  // namespace data_module
