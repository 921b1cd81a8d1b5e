#pragma once

#include "core_base/src/value_object/quantity_element.h"
#include "data_module/src/domain/value_object/sku_item.h"

#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class QToolButton;

namespace core_module {
class TextView;
}

namespace pos_module {

// The price of a desktop grid cell: "KSh12.5 - 20" for a price range (prices compared as exact
// decimals, unreadable ones as 0), else the currency amount of the price.
QString skuGridDeskPriceText(const data_module::SkuItem& goods);

// A goods of the desktop grid: picture, name, promotion tags, stock and price with the store
// button. Every tap on the cell counts; made-to-order goods keep an inert, invisible store button.
class SkuGridDeskLayoutCell : public QWidget {
    Q_OBJECT
    Q_CLASSINFO("accessibleRole", "button")
public:
    using GoodsCallback = std::function<void(const data_module::SkuItem&)>;
    struct Params {
        data_module::SkuItem goods;
        std::optional<core_module::QuantityElement> stock;
        GoodsCallback onTap;
        GoodsCallback onStock;
    };

    static constexpr int kMaxWidth = 350;
    static constexpr int kHeight = 104;

    explicit SkuGridDeskLayoutCell(Params params, QWidget* parent = nullptr);
    // Shows another value of the same goods in this cell: a grid refilled by a sync keeps the cell
    // a cashier is pressing, and its focus.
    void setParams(Params params);

    const data_module::SkuItem& goods() const { return params_.goods; }
    QStringList tagNames() const { return tagNames_; }
    core_module::TextView* nameView() const { return name_; }
    // "Made to order", "Stock: 12.5" or empty.
    QString stockText() const;
    // The price and, for a goods of one unit, "/" and the unit.
    QString priceText() const;
    QToolButton* storeButton() const { return store_; }
    bool isMadeToOrder() const;
    bool isSerialBadgeShown() const;
    // One tap on the cell, as a click does.
    Q_INVOKABLE void tap();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void build();
    void showValues();

    Params params_;
    QStringList tagNames_;
    core_module::TextView* name_ = nullptr;
    core_module::TextView* stock_ = nullptr;
    core_module::TextView* price_ = nullptr;
    QToolButton* store_ = nullptr;
    QWidget* serialBadge_ = nullptr;
};

}  // namespace pos_module
