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

class TitleValueCell;

// "Change Price": a new unit price for one cart line, typed on the key pad. Confirm checks the
// company's zero-price and lowest-price rules and closes with the line carrying the typed price
// as `changedPrice`; the close button and Back close with nothing.
class ChangePriceDialog : public PosDialogFrame {
    Q_OBJECT
public:
    static constexpr int kWidth = 760;

    explicit ChangePriceDialog(data_module::SkuItem item, QWidget* parent = nullptr);

    // Over the root navigator: the edited line, or none.
    static QCoro::Task<std::optional<data_module::SkuItem>> open(data_module::SkuItem item);

    // The key pad's keys: digits and ".", "" for delete; quick amounts with isAdd.
    void pressKey(const QString& key, bool isAdd = false);
    QCoro::Task<void> confirm();

    QString priceText() const;
    const QString& totalAmount() const { return totalAmount_; }
    QLineEdit* priceField() const;
    core_module::NumberKeyPad* keyPad() const { return keyPad_; }
    TitleValueCell* totalCell() const { return totalCell_; }

private:
    void modifiedUnitPriceDidChanged();
    std::string currentPrice() const;

    data_module::SkuItem item_;
    core_module::TextEditingController* modifiedPriceController_ = nullptr;
    QWidget* priceFieldBox_ = nullptr;
    TitleValueCell* totalCell_ = nullptr;
    core_module::NumberKeyPad* keyPad_ = nullptr;
    QString totalAmount_ = QStringLiteral("0");
    bool confirming_ = false;
};

}  // namespace pos_module
