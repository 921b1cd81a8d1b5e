#pragma once

#include <QWidget>

#include <functional>

namespace pos_module {

// The member profile's balance due: the label, the amount (already formatted as money) and, when
// a pay action is given, a small filled "Pay" button beside it.
class MemberBalanceDueCard : public QWidget {
    Q_OBJECT
public:
    MemberBalanceDueCard(QString amount, std::function<void()> onPay, QWidget* parent = nullptr);

    // Null without a pay action.
    QWidget* payButton() const { return pay_; }
    QString amount() const { return amount_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString amount_;
    QWidget* pay_ = nullptr;
};

}  // namespace pos_module
