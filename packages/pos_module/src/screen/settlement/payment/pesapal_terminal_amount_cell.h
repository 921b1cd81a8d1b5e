#pragma once

#include "pos_module/src/screen/settlement/payment/payment_line.h"

#include <QWidget>

class QLineEdit;

namespace pos_module {

class FormattedInputValidator;

// The payment line of a card-terminal method on the desktop settlement: icon, name, the amount
// field and a close button. Only the cashier's edits are reported; a new amount from the owner
// replaces the text at once, also while the field has the focus.
class PesapalTerminalAmountCell : public QWidget {
    Q_OBJECT
public:
    using Params = PaymentLine;

    static constexpr int kFieldWidth = 120;

    explicit PesapalTerminalAmountCell(Params params, QWidget* parent = nullptr);
    void update(Params params);

    QLineEdit* amountController() const { return field_; }
    QWidget* closeButton() const { return close_; }
    // The field's outline: theme colour 1 wide while current, light grey 0.5 wide otherwise.
    QColor borderColor() const;
    qreal borderWidth() const { return params_.isSelected ? 1.0 : 0.5; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* amountBox();

    Params params_;
    QLineEdit* field_ = nullptr;
    FormattedInputValidator* validator_ = nullptr;
    QWidget* box_ = nullptr;
    QWidget* close_ = nullptr;
};

}  // namespace pos_module
