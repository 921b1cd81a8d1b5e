#pragma once

#include "core_module/src/helper/text_input_formatters.h"

#include <QWidget>

#include <functional>
#include <vector>

class QLineEdit;

namespace pos_module {

class FormattedInputValidator;

// The rules of a payment amount: digits only for a currency without decimals, else digits and
// "."; then the amount pattern of the currency's decimals.
std::vector<core_module::InputFormatter> paymentAmountFormatters();

// The amount field of the payment amount cells: right-aligned, outlined in the theme colour when
// selected, digits only for a currency without decimals, else at most 9 integer digits and the
// currency's decimals, no sign. It reports focus gained and every change of its text (typed or
// set), and a caret move alone reports the text once more. An amount from the owner replaces
// the text only while the field has no focus.
class PaymentAmountField : public QWidget {
    Q_OBJECT
public:
    struct Params {
        QString amount;
        QString method;  // the payment method's name, which tells the split's fields apart
        bool isSelected = false;
        std::function<void()> onFocus;
        std::function<void(const QString&)> onChanged;
    };

    explicit PaymentAmountField(Params params, QWidget* parent = nullptr);

    void update(Params params);
    QLineEdit* textController() const;
    bool isSelected() const { return params_.isSelected; }
    QColor outlineColor() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void amountDidChanged();

    Params params_;
    QLineEdit* field_;
    FormattedInputValidator* validator_;
    QString reportedText_;
    int reportedCursor_ = 0;
};

}  // namespace pos_module
