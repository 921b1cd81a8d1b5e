#pragma once

#include "erp_module/src/entity/sale_order_status.h"
#include "erp_module/src/sales_document/bloc/sales_events.h"
#include "erp_module/src/sales_document/widget/sale_filter_dates.h"
#include "erp_module/src/ui/erp_filter_sheet.h"

#include <QDateTime>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

class QVBoxLayout;

namespace core_module {
struct PavuCalendarResult;
class TextView;
}  // namespace core_module

namespace erp_module {

// The sheet works on the list's filter; its search text passes through untouched.
using SaleFilterConfirm = std::function<void(SalesListFilter)>;
using SaleFilterClock = std::function<QDateTime()>;

// The sales list's filter sheet: a date chip or calendar range, customers, salespersons, order
// statuses and the shipping, invoice and payment states. It works on a copy and hands it over
// only on Confirm; dismissing it changes nothing.
class SaleFilterBottomSheet : public ErpFilterSheet<SalesListFilter> {
    Q_OBJECT
public:
    // `now` defaults to the wall clock.
    SaleFilterBottomSheet(SalesListFilter filterData, SaleFilterConfirm onConfirm, SaleFilterClock now = {},
                          QWidget* parent = nullptr);

    std::optional<SaleDateChip> dateChip() const { return dateChip_; }
    QString startText() const;
    QString endText() const;
    QString customerText() const;
    QString personText() const;
    PavuChipSelector<int>* dateChips() const { return dateChips_; }
    PavuChipSelector<SaleOrderStatus>* statusChips() const { return statusChips_; }

    void chooseDateChip(const std::vector<int>& reported);
    void chooseRange(const std::optional<core_module::PavuCalendarResult>& pick);
    void chooseCustomers(std::vector<CustomerEntity> customers);
    void choosePersons(std::vector<EmployeeEntity> persons);
    void openStartDatePicker();
    void selectCustomer();
    void selectSalePerson();

private:
    PavuChipSelector<int64_t>* stateChips(QString title, std::vector<QString> labels,
                                          std::optional<std::vector<int64_t>> SalesListFilter::*field);
    QWidget* dateRow();
    void render() override;
    void clear() override;

    SaleFilterClock now_;
    std::optional<SaleDateChip> dateChip_;
    QVBoxLayout* body_ = nullptr;
    PavuChipSelector<int>* dateChips_ = nullptr;
    PavuChipSelector<SaleOrderStatus>* statusChips_ = nullptr;
    std::vector<std::pair<PavuChipSelector<int64_t>*, std::optional<std::vector<int64_t>> SalesListFilter::*>>
        stateGroups_;
    core_module::TextView* start_ = nullptr;
    core_module::TextView* end_ = nullptr;
    QVBoxLayout* customerSlot_ = nullptr;
    QVBoxLayout* personSlot_ = nullptr;
    QString customerText_;
    QString personText_;
};

// Opens the sheet as a modal bottom sheet; does not wait for it.
void showSaleFilterBottomSheet(SalesListFilter filterData, SaleFilterConfirm onConfirm,
                               SaleFilterClock now = {});

}  // namespace erp_module
