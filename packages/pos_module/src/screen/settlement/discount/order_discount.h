#pragma once

#include "core_base/src/value_object/quantity_element.h"
#include "data_module/src/domain/value_object/settlement_parameters.h"
#include "data_module/src/domain/value_object/sku_item.h"

#include <QMetaType>
#include <QString>

#include <optional>
#include <string>
#include <vector>

namespace pos_module {

using data_module::DiscountType;

// What the settlement hands the order discount page.
struct OrderDiscountParameter {
    std::string orderAmount = "0";  // the largest discount and the base of the rate
    std::string discountAmount = "0";
    std::optional<std::string> discountRate;
    bool isExempt = false;
    std::vector<data_module::SkuItem> skuItems;
    core_module::QuantityElement totalQuantity;
    DiscountType discountType = DiscountType::percent;
};

// What the page answers on Confirm.
struct OrderDiscountData {
    std::string discountAmount;
    std::string discountRate;  // the rate field trimmed; may be empty
    DiscountType discountType = DiscountType::percent;
    bool operator==(const OrderDiscountData&) const = default;
};

// One computation of the page.
struct OrderDiscountItem {
    std::string afterDiscountAmount;  // at the currency's places
    std::string totalAmount;          // tax included, at 9 places
};

// The page's state logic, shared by the desk and the mobile layout.
class OrderDiscountState {
public:
    explicit OrderDiscountState(OrderDiscountParameter parameter);

    const OrderDiscountParameter& parameter() const { return parameter_; }
    DiscountType discountType() const { return discountType_; }
    const QString& amountText() const { return amountText_; }
    const QString& percentText() const { return percentText_; }
    // Empty until the first computation.
    const std::string& afterDiscountAmount() const { return afterDiscountAmount_; }
    bool isExceeded() const { return isExceeded_; }

    void setAmountText(const QString& text);
    void setPercentText(const QString& text);
    void setDiscountType(DiscountType type);
    // The rate's amount at 9 places; an empty field falls back to the rate applied so far.
    std::string percentToAmount() const;
    // None while the amount is above the limit.
    std::optional<OrderDiscountData> confirm() const;
    // Typing into a field: the text is taken when the typing rules allow it; answers what the field
    // shows afterwards (the previous text when refused).
    QString typeAmount(const QString& text, int decimalDigits, bool isDesk);
    QString typeRate(const QString& text);

private:
    void amountDidChange(std::optional<std::string> discountText = std::nullopt);
    void percentDidChange();

    OrderDiscountParameter parameter_;
    DiscountType discountType_;
    QString amountText_;
    QString percentText_;
    std::string afterDiscountAmount_;
    bool isExceeded_ = false;
};

// Whether the amount text (unreadable counts as 0) is above the pre-tax total, compared exactly.
bool isDiscountExceeded(const QString& amountText, const std::string& preTaxTotal);

// The desk keypad's rules: the field after `key` ("0".."9", ".", "" for delete, or a quick-add
// number with `isAdd`); none when the key changes nothing.
std::optional<QString> applyDiscountAmountKey(const QString& text, const QString& key, int decimalDigits,
                                              const std::string& bound, bool isAdd = false);
std::optional<QString> applyDiscountRateKey(const QString& text, const QString& key, bool isAdd = false);

// Typing rules: whether the field may take `text` (the previous text stays otherwise).
bool acceptsDiscountAmountInput(const QString& text, int decimalDigits, bool isDesk);
bool acceptsDiscountRateInput(const QString& text);

}  // namespace pos_module

Q_DECLARE_METATYPE(pos_module::OrderDiscountData)
