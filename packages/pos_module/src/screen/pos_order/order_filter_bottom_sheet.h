#pragma once

#include "pos_module/src/screen/pos_order/pos_order_bloc.h"

#include <QCoro/QCoroTask>
#include <QMetaType>
#include <QWidget>

#include <optional>

class QVBoxLayout;

namespace core_module {
class PavuInputDropMenu;
class TextView;
}  // namespace core_module

namespace pos_module {

// The order list's "Filter" sheet: the customers (picked in the member list), the payment status
// and the order status; Confirm closes it with the three values.
class OrderFilterBottomSheet : public QWidget {
    Q_OBJECT
public:
    explicit OrderFilterBottomSheet(std::optional<OrderFilterData> filter, QWidget* parent = nullptr);

    // Opens the sheet over the current page; the confirmed filter, or none when it was closed.
    static QCoro::Task<std::optional<OrderFilterData>> show(std::optional<OrderFilterData> filter);

    const OrderFilterData& filter() const { return filter_; }
    QWidget* customerField() const { return customer_; }
    core_module::TextView* customerText() const { return customerText_; }
    core_module::PavuInputDropMenu* paymentStatusMenu() const { return paymentMenu_; }
    core_module::PavuInputDropMenu* orderStatusMenu() const { return statusMenu_; }
    QWidget* confirmButton() const { return confirm_; }

    // The member list in picker mode; a returned list replaces the customers.
    QCoro::Task<> pickCustomers();
    void setPaymentStatus(std::optional<int64_t> status);
    void setOrderStatus(std::optional<int64_t> status);
    void confirm();

private:
    void renderCustomers();
    void rebuildMenus();

    OrderFilterData filter_;
    QWidget* customer_ = nullptr;
    core_module::TextView* customerText_ = nullptr;
    QWidget* paymentSlot_ = nullptr;
    QWidget* statusSlot_ = nullptr;
    core_module::PavuInputDropMenu* paymentMenu_ = nullptr;
    core_module::PavuInputDropMenu* statusMenu_ = nullptr;
    QWidget* confirm_ = nullptr;
    bool closed_ = false;
};

}  // namespace pos_module

Q_DECLARE_METATYPE(pos_module::OrderFilterData)
