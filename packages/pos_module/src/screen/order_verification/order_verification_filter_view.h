#pragma once

#include "pos_module/src/screen/order_verification/order_channel_status.h"
#include "pos_module/src/ui/filter_field_box.h"
#include "zq_extensions_kit/src/function_ext.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;

namespace core_module {
class PavuInputDropMenu;
class PrimaryTextField;
}  // namespace core_module

namespace pos_module {

// The seven values of one search, as the card holds them.
struct OrderVerificationFilterValues {
    QString externalNo;
    QString customerName;
    QString phone;
    std::optional<OrderChannelStatus> status;
    std::optional<QDateTime> startDate;
    std::optional<QDateTime> endDate;
    QString salesOrderNo;
};

using OrderVerificationSearchCallback = std::function<void(const OrderVerificationFilterValues&)>;

// The filter card over the channel order list: three text fields, the status menu, and on a second
// row (shown by "Filter") the date range and the sales order number. Typing searches 500 ms after
// the last key; the menu, the dates and refresh search at once.
class OrderVerificationFilterView : public QWidget {
    Q_OBJECT
public:
    explicit OrderVerificationFilterView(OrderVerificationSearchCallback onSearch,
                                         zq_extensions_kit::DebounceOptions debounce = {},
                                         QWidget* parent = nullptr);

    OrderVerificationFilterValues values() const;
    core_module::PrimaryTextField* externalOrderField() const { return externalOrder_; }
    core_module::PrimaryTextField* customerNameField() const { return customerName_; }
    core_module::PrimaryTextField* phoneField() const { return phone_; }
    core_module::PrimaryTextField* salesOrderField() const { return salesOrder_; }
    core_module::PavuInputDropMenu* statusMenu() const { return statusMenu_; }
    QLabel* statusText() const { return statusText_; }
    QLabel* dateText() const { return dates_.text; }
    QWidget* dateField() const { return dates_.field; }
    QWidget* clearDatesButton() const { return dates_.clear; }
    QWidget* filterButton() const { return filter_; }
    QWidget* refreshButton() const { return refresh_; }
    QWidget* secondRow() const { return secondRow_; }

    // Choosing a menu item by its id ("0" All ... "3" Completed).
    void chooseStatus(const QString& itemId);
    // A range from the calendar; none clears both dates.
    void chooseDates(std::optional<QDateTime> start, std::optional<QDateTime> end);

private:
    void onSearch();
    void render();
    QCoro::Task<> pickDates();
    core_module::PrimaryTextField* textField(const QString& hint, std::optional<int> maxLength);

    OrderVerificationSearchCallback onSearch_;
    std::function<void()> onSearchDebounce_;
    core_module::PrimaryTextField* externalOrder_ = nullptr;
    core_module::PrimaryTextField* customerName_ = nullptr;
    core_module::PrimaryTextField* phone_ = nullptr;
    core_module::PrimaryTextField* salesOrder_ = nullptr;
    core_module::PavuInputDropMenu* statusMenu_ = nullptr;
    QLabel* statusText_ = nullptr;
    FilterDateField dates_;
    QWidget* filter_ = nullptr;
    QWidget* refresh_ = nullptr;
    QWidget* secondRow_ = nullptr;
    std::optional<OrderChannelStatus> status_;
    std::optional<QDateTime> startDate_;
    std::optional<QDateTime> endDate_;
};

}  // namespace pos_module
