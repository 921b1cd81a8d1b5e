#pragma once

#include "erp_module/src/receipt/bloc/receive_payment_filter_data.h"
#include "erp_module/src/ui/erp_filter_sheet.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace core_module {
class PavuInputSelector;
}  // namespace core_module

namespace erp_module {

// "Filter" of the payment receipt list: payee with its customers or stores, date range, statuses
// and offset state.
class ReceivePaymentFilterBottomSheet : public ErpFilterSheet<ReceivePaymentFilterData> {
    Q_OBJECT
public:
    ReceivePaymentFilterBottomSheet(const std::optional<ReceivePaymentFilterData>& data, Confirm onConfirm,
                                    QWidget* parent = nullptr);

    // As a scroll-controlled bottom sheet with the Reset and Confirm footer.
    static void show(const std::optional<ReceivePaymentFilterData>& data, Confirm onConfirm);

    // A payee chip's choice; none (the chosen chip tapped again) keeps the payee.
    void choosePayee(std::optional<int64_t> customerType);
    // The customer or store selector of the chosen payee; nothing for every payee.
    void pickStoreOrCustomer();
    void setCustomers(std::vector<CustomerEntity> customers);
    void setStores(std::vector<BottomSheetSelectorEntity> stores);

    // Null while every payee is chosen.
    QWidget* payeeSelectorRow() const;
    QString payeeSelectorText() const;
    PavuChipSelector<int64_t>* payeeChips() const { return payee_; }
    PavuChipSelector<int64_t>* statusChips() const { return status_; }
    PavuChipSelector<int64_t>* offsetChips() const { return offset_; }

private:
    void render() override;

    PavuChipSelector<int64_t>* payee_ = nullptr;
    QWidget* selectorRow_ = nullptr;
    core_module::PavuInputSelector* selectorField_ = nullptr;
    PavuChipSelector<int64_t>* status_ = nullptr;
    PavuChipSelector<int64_t>* offset_ = nullptr;
};

}  // namespace erp_module
