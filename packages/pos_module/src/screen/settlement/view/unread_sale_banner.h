#pragma once

#include "pos_module/src/screen/settlement/unread_sale_lookup.h"

#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QHBoxLayout;
class QLabel;
class QVBoxLayout;

namespace pos_module {

struct SettlementPayState;

// Shown while an interrupted sale of the cart left a record that cannot be read: the sale may
// already be paid. Beside what identifies the cart's sale (its number and when its checkout
// began), the store's last sales of its lines and amount, each with its number and time; the
// cashier says whether it was paid before the cart can be checked out again or is cleared. "It was
// paid" stands beside the sale of the cart's kept number alone; when the number is not kept (a
// record of an earlier build) it stands beside "Not paid" while any such sale is listed.
class UnreadSaleBanner : public QWidget {
public:
    UnreadSaleBanner(std::function<void()> onNotPaid, std::function<void()> onWasPaid,
                     QWidget* parent = nullptr);

    void follow(const SettlementPayState& state);
    QWidget* notPaidButton() const { return notPaidButton_; }
    QWidget* wasPaidButton() const { return wasPaidButton_; }
    QLabel* message() const { return message_; }
    // What identifies the cart's sale: its number, when its checkout began, amount and lines.
    QLabel* identity() const { return identity_; }
    // One per sale shown, newest first; the "none found" line when there is none.
    const std::vector<QLabel*>& saleRows() const { return saleRows_; }
    // The row "It was paid" stands in, -1 when it stands beside "Not paid" or is hidden.
    int wasPaidRow() const { return wasPaidRow_; }

    // "<number>  <time>  <amount>  (waiting for upload | on the server)"
    static QString saleText(const StoreLastSale& sale);
    // "Cart: Order No.: <number>  ·  Order Time: <began>  ·  Order Amount: <amount>  ·  <lines>"
    static QString identityText(const UnreadSaleIdentity& sale);

private:
    QWidget* decisionButton(const QString& text, const QString& name, std::function<void()> onTap);
    // The "none found" line only once the look-up has answered.
    void showSales(const std::vector<StoreLastSale>& sales, bool read);
    // "It was paid" beside the cart's own sale, or beside "Not paid" for none (-1).
    void placeWasPaid(int row);

    QLabel* message_ = nullptr;
    QLabel* identity_ = nullptr;
    QWidget* notPaidButton_ = nullptr;
    QWidget* wasPaidButton_ = nullptr;
    QHBoxLayout* decisions_ = nullptr;
    QVBoxLayout* rows_ = nullptr;
    std::vector<QLabel*> saleRows_;
    std::vector<QWidget*> saleLines_;  // each row's line: its label, and "It was paid" in the own one
    int wasPaidRow_ = -1;
    std::optional<std::vector<StoreLastSale>> shown_;
    std::optional<bool> shownRead_;
};

}  // namespace pos_module
