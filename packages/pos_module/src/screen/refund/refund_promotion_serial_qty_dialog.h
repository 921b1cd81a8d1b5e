#pragma once

#include "data_module/src/domain/policy/refund_promotion_serials.h"
#include "data_module/src/entity/order_detail_entity.h"
#include "pos_module/src/screen/refund/refund_qty_dialog_page_state.h"
#include "pos_module/src/screen/refund/refund_serial.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>
#include <vector>

class QVBoxLayout;

namespace pos_module {

class RefundPromotionSerialQtyCubit;
struct RefundPromotionSerialGroup;

// Which serial numbers of the line's promotion items go back with `refundQuantity` main units:
// one group per serial-tracked item, each to be ticked to its required count. Confirm hands the
// selections to `onConfirm` and then returns the root navigator to its first route, which closes
// the opener too; Back and the title bar's controls close only this dialog and call nothing.
class RefundPromotionSerialQtyDialog : public RefundQtyDialogPageState {
    Q_OBJECT
public:
    using OnConfirm = std::function<void(std::vector<data_module::RefundPromotionSerialSelection>)>;

    RefundPromotionSerialQtyDialog(data_module::OrderDetailInfoList line, int64_t refundQuantity,
                                   std::vector<data_module::RefundPromotionSerialSelection> preselected,
                                   OnConfirm onConfirm, QWidget* parent = nullptr);
    ~RefundPromotionSerialQtyDialog() override;

    // Over the root navigator.
    static QCoro::Task<void> open(data_module::OrderDetailInfoList line, int64_t refundQuantity,
                                  std::vector<data_module::RefundPromotionSerialSelection> preselected,
                                  OnConfirm onConfirm);

    RefundPromotionSerialQtyCubit* cubit() const { return cubit_.get(); }
    void search();
    void toggle(int64_t itemId, const std::string& serial);
    void confirm();

    // The tick box of a shown row; none when the row is hidden.
    QWidget* serialCheckbox(int64_t itemId, const std::string& serial) const;
    QWidget* backArrow() const { return backArrow_; }

private:
    void render();
    QWidget* buildGroup(const RefundPromotionSerialGroup& shown);

    data_module::OrderDetailInfoList line_;
    OnConfirm onConfirm_;
    std::shared_ptr<RefundPromotionSerialQtyCubit> cubit_;
    QWidget* groupsHolder_ = nullptr;
    QVBoxLayout* groupsColumn_ = nullptr;
    QWidget* backArrow_ = nullptr;
};

}  // namespace pos_module
