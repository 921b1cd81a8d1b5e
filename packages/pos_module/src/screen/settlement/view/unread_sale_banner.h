#pragma once

#include "pos_module/src/screen/settlement/unread_sale_lookup.h"

#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QLabel;
class QVBoxLayout;

namespace pos_module {

struct SettlementPayState;

// Shown while an interrupted sale of the cart left a record that cannot be read: the sale may
// already be paid. The cashier looks for it among the store's last sales and says whether it was
// paid before the cart can be checked out again or is cleared.
class UnreadSaleBanner : public QWidget {
public:
    UnreadSaleBanner(std::function<void()> onNotPaid, std::function<void()> onWasPaid,
                     QWidget* parent = nullptr);

    void follow(const SettlementPayState& state);
    QWidget* notPaidButton() const { return notPaidButton_; }
    QWidget* wasPaidButton() const { return wasPaidButton_; }
    QLabel* message() const { return message_; }
    // One per sale shown, newest first; the "none found" line when there is none.
    const std::vector<QLabel*>& saleRows() const { return saleRows_; }

    // "<number>  <time>  <amount>  (waiting for upload | on the server)"
    static QString saleText(const StoreLastSale& sale);

private:
    QWidget* decisionButton(const QString& text, const QString& name, std::function<void()> onTap);
    void showSales(const std::vector<StoreLastSale>& sales);

    QLabel* message_ = nullptr;
    QWidget* notPaidButton_ = nullptr;
    QWidget* wasPaidButton_ = nullptr;
    QVBoxLayout* rows_ = nullptr;
    std::vector<QLabel*> saleRows_;
    std::optional<std::vector<StoreLastSale>> shown_;
};

}  // namespace pos_module
