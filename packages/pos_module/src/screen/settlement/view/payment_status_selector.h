#pragma once

#include "data_module/src/domain/value_object/settlement_parameters.h"

#include <QWidget>

#include <functional>

namespace pos_module {

// The settlement values are the pricing domain's.
using data_module::RetailPaymentMode;

// One choice of the payment status: a check box showing the selected flag, then the label. The
// whole row takes the tap, also when already selected.
class PaymentStatusOption : public QWidget {
    Q_OBJECT
public:
    PaymentStatusOption(const QString& label, bool selected, std::function<void()> onTap,
                        QWidget* parent = nullptr);

    bool isSelected() const { return selected_; }
    void tap();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool selected_;
    bool pressed_ = false;
    std::function<void()> onTap_;
};

// "Payment Status": paid in full or partially paid, for a sale that may go on customer credit.
// Desktop style: one grey panel in a row; mobile style: the title above a white card.
class PaymentStatusSelector : public QWidget {
    Q_OBJECT
public:
    struct Params {
        RetailPaymentMode mode = RetailPaymentMode::paid;
        std::function<void(RetailPaymentMode)> onChanged;
        bool mobileStyle = false;
    };

    explicit PaymentStatusSelector(Params params, QWidget* parent = nullptr);

    PaymentStatusOption* paidOption() const { return paid_; }
    PaymentStatusOption* partiallyPaidOption() const { return partiallyPaid_; }
    QWidget* helpIcon() const { return help_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* titleRow(bool bold);
    void report(RetailPaymentMode mode) const;

    Params params_;
    PaymentStatusOption* paid_;
    PaymentStatusOption* partiallyPaid_;
    QWidget* help_ = nullptr;
};

}  // namespace pos_module
