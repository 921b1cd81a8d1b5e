#pragma once

#include <QString>
#include <QWidget>

#include <cstdint>
#include <vector>

namespace data_module {
struct PromotionBundledItem;
}

namespace pos_module {

// The items of an order line's promotion in the detail's popup: name, serial numbers, quantity
// with unit and total quantity (a bundle's items times the line's count).
class PromotionPopupView : public QWidget {
    Q_OBJECT
public:
    PromotionPopupView(const std::vector<data_module::PromotionBundledItem>& items, int64_t count,
                       int64_t promotionType, QWidget* parent = nullptr);

    // One row of texts per item, in column order.
    static QStringList rowTexts(const data_module::PromotionBundledItem& item, int64_t count,
                                int64_t promotionType);
};

}  // namespace pos_module
