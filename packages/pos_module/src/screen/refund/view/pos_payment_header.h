#pragma once

#include <QWidget>

#include <string>

namespace pos_module {

// The amount card of the mobile refund payment: the title over the amount as money, large and
// orange.
class PosPaymentHeader : public QWidget {
    Q_OBJECT
public:
    struct Params {
        QString title;
        std::string amount;
    };

    explicit PosPaymentHeader(Params params, QWidget* parent = nullptr);

    QString amountText() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* amount_ = nullptr;
};

}  // namespace pos_module
