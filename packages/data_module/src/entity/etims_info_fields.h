#pragma once

// The fields of the server's record of a push to the tax authority (eTIMS), declared once for the
// records of both modules: numbers, buyer, amounts, push status, verification links and signature
// data. Named inside a PAVU_ENTITY body beside an `EtimsTaxEntity` of the same module; each record
// keeps its own converter, and the JSON keys are the field names in this order ("operator" for
// `operatorValue`). The ids saleId and customerId arrive as text; serialNumber is the control
// unit's id ("SCU ID"); etimsUrl is the verification link, offlineUrl the one while it is empty.

#define PAVU_ETIMS_INFO_FIELDS                            \
    PAVU_FIELD(int64_t, id) = 0;                          \
    PAVU_FIELD(int64_t, enterpriseId) = 0;                \
    PAVU_FIELD(int64_t, companyId) = 0;                   \
    PAVU_FIELD(std::string, saleId);                      \
    PAVU_FIELD(int64_t, pavuOrderId) = 0;                 \
    PAVU_FIELD(std::string, moduleCode);                  \
    PAVU_FIELD(Opt<std::string>, invoiceNumber);          \
    PAVU_FIELD(std::string, invoiceCode);                 \
    PAVU_FIELD(JsonValue, invoiceType);                   \
    PAVU_FIELD(std::string, buyerName);                   \
    PAVU_FIELD(std::string, buyerTaxNumber);              \
    PAVU_FIELD(JsonValue, buyerPhone);                    \
    PAVU_FIELD(JsonValue, buyerAddress);                  \
    PAVU_FIELD(double, totalAmount) = 0;                  \
    PAVU_FIELD(double, taxAmount) = 0;                    \
    PAVU_FIELD(double, discountAmount) = 0;               \
    PAVU_FIELD(std::string, paymentMethod);               \
    PAVU_FIELD(std::string, currency);                    \
    PAVU_FIELD(Opt<std::string>, saleDate);               \
    PAVU_FIELD(Opt<std::string>, creditNoteDate);         \
    PAVU_FIELD(Opt<std::string>, offlineUrl);             \
    PAVU_FIELD(Opt<std::string>, receiptUrl);             \
    PAVU_FIELD(std::string, remark);                      \
    PAVU_FIELD_KEY(JsonValue, operatorValue, "operator"); \
    PAVU_FIELD(int64_t, status) = 0;                      \
    PAVU_FIELD(std::string, traderInvoiceNumber);         \
    PAVU_FIELD(std::string, receiptTypeCode);             \
    PAVU_FIELD(std::string, saleDetailUrl);               \
    PAVU_FIELD(Opt<std::string>, serialNumber);           \
    PAVU_FIELD(int64_t, receiptNumber) = 0;               \
    PAVU_FIELD(std::string, customerId);                  \
    PAVU_FIELD(std::string, customerName);                \
    PAVU_FIELD(std::string, customerTin);                 \
    PAVU_FIELD(std::string, customerPhoneNumber);         \
    PAVU_FIELD(std::string, customerEmail);               \
    PAVU_FIELD(Opt<std::string>, internalData);           \
    PAVU_FIELD(Opt<std::string>, receiptSignature);       \
    PAVU_FIELD(Opt<std::string>, etimsUrl);               \
    PAVU_FIELD(JsonValue, originalSaleId);                \
    PAVU_FIELD(JsonValue, statusText);                    \
    PAVU_FIELD(std::string, createTime);                  \
    PAVU_FIELD(std::string, updateTime);                  \
    PAVU_FIELD(int64_t, isDeleted) = 0;                   \
    PAVU_FIELD(Opt<EtimsTaxEntity>, taxSummary)
