#pragma once

#include "data_module/src/domain/value_object/sku_item.h"
#include "pos_module/src/ui/dialog/pos_dialog_frame.h"

#include <QCoro/QCoroTask>

#include <optional>

class QLineEdit;

namespace core_module {
class TextEditingController;
class NumberKeyPad;
}  // namespace core_module

namespace pos_module {

class FormattedInputValidator;

// "Change Quantity": a new quantity for one cart line, typed on the key pad. Confirm on an empty
// field keeps the line's quantity; 0 or less is ignored; a promotion line takes whole numbers only.
class ChangeQuantityDialog : public PosDialogFrame {
    Q_OBJECT
public:
    explicit ChangeQuantityDialog(data_module::SkuItem item, QWidget* parent = nullptr);

    // Over the root navigator: the edited line, or none.
    static QCoro::Task<std::optional<data_module::SkuItem>> open(data_module::SkuItem item);

    // Digits and "."; "" for delete.
    void pressKey(const QString& key);
    void confirm();

    QString quantityText() const;
    QLineEdit* field() const { return field_; }
    core_module::NumberKeyPad* keyPad() const { return keyPad_; }

private:
    data_module::SkuItem item_;
    core_module::TextEditingController* textController_ = nullptr;
    QLineEdit* field_ = nullptr;
    FormattedInputValidator* validator_ = nullptr;
    core_module::NumberKeyPad* keyPad_ = nullptr;
};

// A quantity field of the counter dialogs: no system keyboard, digits and "." only, at most 9
// integer digits and 4 decimals, no sign. It follows `controller` both ways.
QLineEdit* makeCounterQuantityField(core_module::TextEditingController* controller, const QString& hint,
                                    const QString& accessibleName);

}  // namespace pos_module
