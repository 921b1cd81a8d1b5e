#pragma once

#include "data_module/src/domain/policy/refund_promotion_serials.h"
#include "data_module/src/entity/order_detail_entity.h"
#include "pos_module/src/screen/dialog/pos_dialog_frame.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <vector>

class QCheckBox;

namespace pos_module {

// The sub-products of a bundle or add-on line that carry serial numbers and go back with
// `refundQuantity` of the line: a bundle's always, an add-on's only with the whole line.
std::vector<data_module::PromotionBundledItem> refundPromotionSerialItems(
    const data_module::OrderDetailInfoList& line, int64_t refundQuantity);

// Which serial numbers of the line's sub-products go back: one check box per serial number,
// the preselected ones checked. Confirm closes it and hands the checked numbers per sub-product
// (sub-products without any left out) to `onConfirm`.
class RefundPromotionSerialQtyDialog : public PosDialogFrame {
    Q_OBJECT
public:
    using OnConfirm = std::function<void(std::vector<data_module::RefundPromotionSerialSelection>)>;

    RefundPromotionSerialQtyDialog(data_module::OrderDetailInfoList line, int64_t refundQuantity,
                                   std::vector<data_module::RefundPromotionSerialSelection> preselected,
                                   OnConfirm onConfirm, QWidget* parent = nullptr);

    // Over the root navigator.
    static QCoro::Task<void> open(data_module::OrderDetailInfoList line, int64_t refundQuantity,
                                  std::vector<data_module::RefundPromotionSerialSelection> preselected,
                                  OnConfirm onConfirm);

    void confirm();
    const std::vector<std::pair<int64_t, QCheckBox*>>& serialBoxes() const { return boxes_; }

private:
    OnConfirm onConfirm_;
    std::vector<std::pair<int64_t, QCheckBox*>> boxes_;  // sub-product id, its serial's box
};

}  // namespace pos_module
