#pragma once

// The save body of a receipt of payment ("/business/receiptOrder/save") and its payment lines.

#include "config_module/src/config.h"
#include "core_module/src/ui/file_picker/entity/pavu_file.h"
#include "erp_module/src/entity/bottom_sheet_selector_entity.h"
#include "erp_module/src/entity/sku_relation_entity.h"
#include "erp_module/src/pricing/exchange_rate_operation.h"
#include "erp_module/src/sales_document/vo/sale_document_goods_line.h"
#include "erp_module/src/text/erp_request_date_text.h"
#include "zq_json_kit/src/json_value.h"

#include <QDateTime>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace erp_module {

struct ReceivePaymentDetailForm;

// One payment line: money into one fund account.
struct ReceivePaymentVo {
    std::optional<BottomSheetSelectorEntity> account;
    std::string data;  // the remark
    std::string money = "0";
    std::string settle;
    std::optional<SkuRelationEntity> relation;

    // The same line for another document (account, money, settle and remark kept).
    ReceivePaymentVo withRelation(std::optional<SkuRelationEntity> other) const;
    // "accountId", "data", "money", "settle", "relation".
    zq_json_kit::Json toJson() const;
    bool operator==(const ReceivePaymentVo&) const = default;
};

// The exchange-rate values of a receipt's form.
struct ReceiptExchangeRateValues {
    std::string exchangeRate;
    int64_t magnifyNum = 1;
    std::string exchangeDate;

    bool operator==(const ReceiptExchangeRateValues&) const = default;
};

// From the latest stored rate ("1", 1 and the empty text when it has none), from a typed rate as
// rate x magnification (a rate made from the saved receipt and still in force goes back with the
// receipt's own values), and without any choice "1", 1 and now written "yyyy-MM-dd HH:mm:ss".
ReceiptExchangeRateValues receiptExchangeRateValues(const std::optional<ExChangeRateOperation>& choice,
                                                    const QDateTime& now);

// The rate a saved or built receipt was made with, per single unit, saving its own values back.
ExChangeRateCustomOperation receiptFormRateOperation(const ReceivePaymentDetailForm& form);

// The form's "total": the sum of the lines' money, worked out as the body is written.
struct ReceiptLinesTotal {};

struct ReceivePaymentInfoVo {
    PAVU_SALE_DOCUMENT_BODY(ReceivePaymentInfoVo);
    // The form's keys, in the order sent.
    PAVU_FIELD(zq_json_kit::JsonValue, customerId);
    PAVU_FIELD(int64_t, customerType) = 0;
    PAVU_FIELD(std::string, data);                // the remark
    PAVU_FIELD(zq_json_kit::JsonValue, examine);  // of the edited receipt
    // The rate's values (setRate); without a rate choice 1 to 1, dated as the body is made.
    PAVU_FIELD(std::string, exchangeDate) = erpRequestDateTimeText(QDateTime::currentDateTime());
    PAVU_FIELD(std::string, exchangeRate) = "1";
    // Only when the receipt is in a foreign currency.
    PAVU_FIELD(std::optional<std::string>, foreignCurrencyCode);
    PAVU_FIELD(std::optional<int64_t>, foreignCurrencyId);
    // The company currency of the current currency configuration, as the body is made.
    PAVU_FIELD(std::string, localCurrencyCode) = config_module::Config::symbol().currencyCode.toStdString();
    PAVU_FIELD(int64_t, magnifyNum) = 1;
    PAVU_FIELD(std::vector<core_module::PavuImageEntity>, file);  // sent as the file's name and its url
    PAVU_FIELD(zq_json_kit::JsonValue, id);                       // the receipt being edited
    PAVU_FIELD(int64_t, nucleus) = 0;                             // of the edited receipt
    PAVU_FIELD(zq_json_kit::JsonValue, number);
    PAVU_FIELD(int64_t, orderStatus) = 0;  // of the edited receipt
    PAVU_FIELD(zq_json_kit::JsonValue, peopleId);
    PAVU_FIELD(zq_json_kit::JsonValue, retailerId);
    PAVU_FIELD(QDateTime, time);
    PAVU_FIELD_KEY(ReceiptLinesTotal, linesTotal, "total");

    // Beside the form.
    std::vector<ReceivePaymentVo> info;

    // The id and the server's own values of the receipt being edited.
    void takeOver(const ReceivePaymentDetailForm& stored);
    // The rate values of a choice (receiptExchangeRateValues); now dates a receipt without one.
    void setRate(const std::optional<ExChangeRateOperation>& choice,
                 const QDateTime& now = QDateTime::currentDateTime());
    // The sum of the lines' money as decimal text.
    std::string total() const;
    // "form" and "info".
    zq_json_kit::Json toJson() const;
};

}  // namespace erp_module
