#pragma once

#include "data_module/src/domain/value_object/sku_item.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QStringList>

#include <functional>

namespace core_module {
class TextView;
}

namespace pos_module {

// What a mobile grid cell shows of its goods, compared whole: a cell is drawn again when any of it
// differs (the goods as they are, the price line as the money format gives it now).
struct SkuGridCellView {
    data_module::SkuItem goods;
    QString price;
    bool operator==(const SkuGridCellView&) const = default;
};

// A goods of the mobile grid: picture with its promotion tags, name and price. Taps within 150 ms
// of the last accepted one are ignored; an accepted tap hands over the goods and the picture, the
// start of the add-to-cart flight.
class SkuGridCell : public zu_devora_zar::SingleGestureDetector {
    Q_OBJECT
public:
    using OnTap = std::function<void(const data_module::SkuItem& goods, QWidget* picture)>;

    SkuGridCell(data_module::SkuItem goods, OnTap onTap, QWidget* parent = nullptr);

    // Other goods in the same cell (a grid's cell taken again as it scrolls); nothing is redrawn
    // where what it shows is the same.
    void show(const SkuGridCellView& view);
    void show(data_module::SkuItem goods);
    using QWidget::show;
    static SkuGridCellView viewOf(data_module::SkuItem goods);

    const data_module::SkuItem& goods() const { return goods_; }
    QWidget* picture() const { return picture_; }
    QStringList tagNames() const;
    core_module::TextView* nameView() const { return name_; }
    core_module::TextView* priceView() const { return price_; }
    bool isSerialBadgeShown() const;

    // The price line: the amount without currency symbol or padded decimals, then "/" and the unit.
    static QString priceText(const data_module::SkuItem& goods);

private:
    void draw(const data_module::SkuItem* before);

    data_module::SkuItem goods_;
    QString priceShown_;
    OnTap onTap_;
    QWidget* square_ = nullptr;
    QWidget* picture_ = nullptr;
    QWidget* tags_ = nullptr;  // none when the goods has no tags
    core_module::TextView* name_ = nullptr;
    core_module::TextView* price_ = nullptr;
    QWidget* serialBadge_ = nullptr;
};

}  // namespace pos_module
