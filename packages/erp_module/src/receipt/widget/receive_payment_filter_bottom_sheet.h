#pragma once

#include "erp_module/src/receipt/bloc/receive_payment_filter_data.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

namespace core_module {
class PavuInputSelector;
struct PavuCalendarResult;
}  // namespace core_module

namespace erp_module {

class ErpFilterDateRangeSection;
template <class T>
class PavuChipSelector;

// "Filter" of the payment receipt list: payee with its customers or stores, date range, statuses
// and offset state. It edits a copy; Reset clears the copy and stays open, Confirm hands the copy
// over and closes, any other close changes nothing.
class ReceivePaymentFilterBottomSheet : public QWidget {
    Q_OBJECT
public:
    using Confirm = std::function<void(ReceivePaymentFilterData)>;

    ReceivePaymentFilterBottomSheet(const std::optional<ReceivePaymentFilterData>& data, Confirm onConfirm,
                                    QWidget* parent = nullptr);

    // As a scroll-controlled bottom sheet with the Reset and Confirm footer.
    static void show(const std::optional<ReceivePaymentFilterData>& data, Confirm onConfirm);

    const ReceivePaymentFilterData& data() const { return data_; }
    void reset();
    void confirm();
    // A payee chip's choice; none (the chosen chip tapped again) keeps the payee.
    void choosePayee(std::optional<int64_t> customerType);
    // The customer or store selector of the chosen payee; nothing for every payee.
    void pickStoreOrCustomer();
    void pickDates();
    // A pick of the calendar; none (dismissed) changes nothing.
    void chooseDates(const std::optional<core_module::PavuCalendarResult>& pick);
    void setCustomers(std::vector<CustomerEntity> customers);
    void setStores(std::vector<BottomSheetSelectorEntity> stores);

    // Null while every payee is chosen.
    QWidget* payeeSelectorRow() const;
    QString payeeSelectorText() const;
    PavuChipSelector<int64_t>* payeeChips() const { return payee_; }
    ErpFilterDateRangeSection* dateSection() const { return dates_; }
    PavuChipSelector<int64_t>* statusChips() const { return status_; }
    PavuChipSelector<int64_t>* offsetChips() const { return offset_; }

private:
    // Runs the change once the tapped control has finished its tap, then redraws.
    void later(std::function<void(ReceivePaymentFilterBottomSheet&)> change);
    void render();

    ReceivePaymentFilterData data_;
    Confirm onConfirm_;
    PavuChipSelector<int64_t>* payee_ = nullptr;
    QWidget* selectorRow_ = nullptr;
    core_module::PavuInputSelector* selectorField_ = nullptr;
    ErpFilterDateRangeSection* dates_ = nullptr;
    PavuChipSelector<int64_t>* status_ = nullptr;
    PavuChipSelector<int64_t>* offset_ = nullptr;
};

}  // namespace erp_module
