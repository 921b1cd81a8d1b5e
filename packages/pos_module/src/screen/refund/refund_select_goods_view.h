#pragma once

#include "data_module/src/entity/order_detail_entity.h"

#include <QWidget>

namespace core_module {
class CustomPopup;
}

namespace pos_module {

// One order line's goods on the refund dialogs: the main product and, under it, the goods that
// came with its promotion, with their quantities and sold serial numbers.
class RefundSelectGoodsView : public QWidget {
    Q_OBJECT
public:
    explicit RefundSelectGoodsView(const data_module::OrderDetailInfoList& line, QWidget* parent = nullptr);

    // The add-on note behind the question mark; none on other lines.
    core_module::CustomPopup* notePopup() const { return notePopup_; }
    // The add-on price as the section title shows it.
    static QString addOnPriceText(const data_module::OrderDetailInfoList& line);

private:
    QWidget* buildMainBlock(const data_module::OrderDetailInfoList& line);
    QWidget* buildBundleSection(const data_module::OrderDetailInfoList& line,
                                const std::vector<data_module::PromotionBundledItem>& items);

    core_module::CustomPopup* notePopup_ = nullptr;
};

}  // namespace pos_module
