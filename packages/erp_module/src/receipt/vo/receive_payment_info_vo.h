#pragma once

// The save body of a receipt of payment ("/business/receiptOrder/save") and its payment lines.

#include "core_module/src/ui/file_picker/entity/pavu_file.h"
#include "erp_module/src/entity/bottom_sheet_selector_entity.h"
#include "erp_module/src/entity/sku_relation_entity.h"
#include "erp_module/src/pricing/exchange_rate_operation.h"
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

struct ReceivePaymentInfoVo {
    zq_json_kit::JsonValue customerId;
    int64_t customerType = 0;
    std::string data;                // the remark
    zq_json_kit::JsonValue examine;  // of the edited receipt
    std::optional<ExChangeRateOperation> rateChoice;
    // Only when the receipt is in a foreign currency.
    std::optional<std::string> foreignCurrencyCode;
    std::optional<int64_t> foreignCurrencyId;
    std::vector<core_module::PavuImageEntity> file;
    zq_json_kit::JsonValue id;  // the receipt being edited
    int64_t nucleus = 0;        // of the edited receipt
    zq_json_kit::JsonValue number;
    int64_t orderStatus = 0;  // of the edited receipt
    zq_json_kit::JsonValue peopleId;
    zq_json_kit::JsonValue retailerId;
    QDateTime time;
    std::vector<ReceivePaymentVo> info;

    // The id and the server's own values of the receipt being edited.
    void takeOver(const ReceivePaymentDetailForm& stored);
    // The sum of the lines' money as decimal text.
    std::string total() const;
    // "form" and "info"; "localCurrencyCode" is the company currency of the current currency
    // configuration. now dates a receipt without any rate choice.
    zq_json_kit::Json toJson(const QDateTime& now = QDateTime::currentDateTime()) const;
};

}  // namespace erp_module
