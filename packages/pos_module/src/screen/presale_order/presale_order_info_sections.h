#pragma once

#include "core_base/src/value_object/quantity_element.h"
#include "data_module/src/domain/value_object/sku_item.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <string>

namespace core_module {
class TextView;
}

namespace pos_module {

class QuantitySelector;

// Which look the two shared sections of the pre-sale order page take.
enum class PresaleOrderInfoLayoutMode { desktop, mobile };

// One pre-sale line: its picture, name, specification, unit price and a quantity stepper.
class PresaleOrderInfoSkuSection : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMobileImage = 64;
    static constexpr int kDesktopImage = 76;

    PresaleOrderInfoSkuSection(const data_module::SkuItem& line, PresaleOrderInfoLayoutMode mode,
                               std::function<void(core_module::QuantityElement)> onQuantity,
                               QWidget* parent = nullptr);

    QuantitySelector* quantitySelector() const { return selector_; }
    // "12.5/piece": the effective unit price with all its digits, then the unit when there is one.
    QString priceText() const;

    static QString unitPriceText(const data_module::SkuItem& line);

private:
    QuantitySelector* selector_ = nullptr;
    core_module::TextView* price_ = nullptr;
    core_module::TextView* unit_ = nullptr;
};

// The deposit to pay now and the balance due later, in the currency's format ("--" reads as 0).
class PresaleOrderInfoAmountSection : public QWidget {
    Q_OBJECT
public:
    PresaleOrderInfoAmountSection(PresaleOrderInfoLayoutMode mode, const std::string& depositToPay,
                                  const std::string& balanceDue, QWidget* parent = nullptr);

    QString depositText() const;
    QString balanceText() const;

private:
    core_module::TextView* deposit_ = nullptr;
    core_module::TextView* balance_ = nullptr;
};

}  // namespace pos_module
