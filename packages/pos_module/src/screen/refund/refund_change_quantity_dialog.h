#pragma once

#include "core_base/src/value_object/quantity_element.h"
#include "data_module/src/domain/policy/refund_promotion_serials.h"
#include "data_module/src/entity/order_detail_entity.h"
#include "pos_module/src/ui/dialog/pos_dialog_frame.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>
#include <vector>

class QLineEdit;

namespace core_module {
class TextEditingController;
class NumberKeyPad;
}  // namespace core_module

namespace pos_module {

// How much of one order line goes back. More than `maxQuantity` resets the field to "0"; a
// promotion line takes whole numbers only; a bundle returned in part first asks which
// sub-products (with their serial numbers) go back. Reports through its two callbacks.
class RefundChangeQuantityDialog : public PosDialogFrame {
    Q_OBJECT
public:
    static constexpr int kWidth = 820;

    struct Params {
        std::function<void(core_module::QuantityElement)> onQuantityChanged;
        QString title;
        QString label;
        core_module::QuantityElement quantity;
        core_module::QuantityElement maxQuantity;
        data_module::OrderDetailInfoList line;
        std::vector<data_module::RefundPromotionSerialSelection> selectedSubProducts;
        std::function<void(std::vector<data_module::RefundPromotionSerialSelection>)> onSubProductsChanged;
    };

    explicit RefundChangeQuantityDialog(Params params, QWidget* parent = nullptr);

    // Over the root navigator.
    static QCoro::Task<void> open(Params params);

    bool isPromotionLine() const;
    bool needsSubProductSelection(const core_module::QuantityElement& quantity) const;

    // Digits and "."; "" for delete.
    void pressKey(const QString& key);
    void confirm();

    QString quantityText() const;
    QLineEdit* field() const { return field_; }
    QWidget* confirmButton() const { return confirm_; }
    QString confirmLabel() const;
    std::optional<int> columnHeight() const { return columnHeight_; }
    QWidget* goodsView() const { return goodsView_; }

private:
    void quantityDidChanged();
    void measureColumn();
    void refreshConfirmLabel();

    Params params_;
    core_module::TextEditingController* textController_ = nullptr;
    QLineEdit* field_ = nullptr;
    QWidget* column_ = nullptr;
    QWidget* goodsView_ = nullptr;
    QWidget* confirm_ = nullptr;
    QWidget* confirmText_ = nullptr;
    std::optional<int> columnHeight_;
};

}  // namespace pos_module
