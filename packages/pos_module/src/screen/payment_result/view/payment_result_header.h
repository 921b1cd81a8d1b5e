#pragma once

#include <QString>
#include <QWidget>

#include <string>

namespace pos_module {

// The success card of the result page: the payment icon, "Payment successful!" and the paid
// amount as money in the theme colour, on the light tint of the theme.
class PaymentResultHeader : public QWidget {
    Q_OBJECT
public:
    explicit PaymentResultHeader(const std::string& amount, QWidget* parent = nullptr);
    const QString& amountText() const { return amountText_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString amountText_;
};

}  // namespace pos_module
