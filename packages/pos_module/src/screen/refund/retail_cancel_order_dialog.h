#pragma once

#include "data_module/src/entity/order_detail_form_entity.h"
#include "pos_module/src/ui/dialog/pos_dialog_frame.h"

#include <QCoro/QCoroTask>

#include <cstdint>
#include <functional>
#include <optional>

namespace pos_module {

class RefundTypeView;

// Confirms cancelling a retail order as a whole and answers the refund type; it sends nothing.
// A credit sale still being paid shows its paid and due amounts and refunds as type 1; any other
// order offers the two refund types.
class RetailCancelOrderDialog : public PosDialogFrame {
    Q_OBJECT
public:
    static constexpr const char* kBodyKey = "retail-cancel-order-dialog";
    static constexpr const char* kCloseKey = "retail-cancel-order-dialog-close";

    // `narrow`: a screen under 600 wide.
    RetailCancelOrderDialog(data_module::OrderDetailEntity orderDetail,
                            std::function<void(int64_t)> onConfirm, bool narrow = false,
                            QWidget* parent = nullptr);

    // Over the root navigator; the chosen refund type, none when closed any other way.
    static QCoro::Task<std::optional<int64_t>> show(data_module::OrderDetailEntity orderDetail);

    int64_t refundType() const { return refundType_; }
    RefundTypeView* typeView() const { return typeView_; }
    void confirm();

private:
    QWidget* buildInfo(bool creditWithBalance) const;

    data_module::OrderDetailEntity orderDetail_;
    std::function<void(int64_t)> onConfirm_;
    int64_t refundType_ = 1;
    RefundTypeView* typeView_ = nullptr;
};

}  // namespace pos_module
