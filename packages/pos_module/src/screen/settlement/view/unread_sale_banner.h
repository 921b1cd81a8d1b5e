#pragma once

#include <QWidget>

#include <functional>

class QLabel;

namespace pos_module {

struct SettlementPayState;

// Shown while an interrupted sale of the cart left a record that cannot be read: the sale may
// already be paid. The cashier checks the store's last sales and says it was not paid before the
// cart can be checked out again.
class UnreadSaleBanner : public QWidget {
public:
    explicit UnreadSaleBanner(std::function<void()> onNotPaid, QWidget* parent = nullptr);

    void follow(const SettlementPayState& state);
    QWidget* notPaidButton() const { return notPaidButton_; }
    QLabel* message() const { return message_; }

private:
    QLabel* message_ = nullptr;
    QWidget* notPaidButton_ = nullptr;
};

}  // namespace pos_module
