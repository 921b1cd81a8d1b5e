#pragma once

#include "erp_module/src/invoice/bloc/invoice_filter_data.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

namespace core_module {
class PavuInputSelector;
struct PavuCalendarResult;
}  // namespace core_module

namespace erp_module {

class InvoiceFilterAmountRangeSection;
class InvoiceFilterCheckboxRow;
class ErpFilterDateRangeSection;
template <class T>
class PavuChipSelector;

// "Filter" of the invoice list: customers, date range, salespersons, approval and payment
// status, amount range, creators and overdue only. It edits a copy; Reset clears the copy and
// stays open, Confirm hands the copy over and closes, any other close changes nothing.
class InvoiceFilterBottomSheet : public QWidget {
    Q_OBJECT
public:
    using Confirm = std::function<void(InvoiceFilterData)>;

    InvoiceFilterBottomSheet(const std::optional<InvoiceFilterData>& data, Confirm onConfirm,
                             QWidget* parent = nullptr);

    // As a scroll-controlled bottom sheet with the Reset and Confirm footer.
    static void show(const std::optional<InvoiceFilterData>& data, Confirm onConfirm);

    const InvoiceFilterData& data() const { return data_; }
    void reset();
    void confirm();
    void pickCustomers();
    void pickPersons();
    void pickCreators();
    void pickDates();
    // A pick of the calendar; none (dismissed) changes nothing.
    void chooseDates(const std::optional<core_module::PavuCalendarResult>& pick);
    void setCustomers(std::vector<CustomerEntity> customers);
    void setPersons(std::vector<EmployeeEntity> persons);
    void setCreators(std::vector<UserElectEntity> creators);

    QString customerText() const;
    QString personText() const;
    QString creatorText() const;
    QWidget* customerRow() const { return customerRow_; }
    QWidget* personRow() const { return personRow_; }
    QWidget* creatorRow() const { return creatorRow_; }
    ErpFilterDateRangeSection* dateSection() const { return dates_; }
    PavuChipSelector<int64_t>* statusChips() const { return status_; }
    PavuChipSelector<int64_t>* paymentChips() const { return payment_; }
    InvoiceFilterAmountRangeSection* amountSection() const { return amounts_; }
    InvoiceFilterCheckboxRow* checkboxRow() const { return expire_; }

private:
    QWidget* selectorRow(const QString& label, core_module::PavuInputSelector** field,
                         std::function<void()> onTap);
    // Runs the change once the tapped control has finished its tap, then redraws.
    void later(std::function<void(InvoiceFilterBottomSheet&)> change);
    void render();

    InvoiceFilterData data_;
    Confirm onConfirm_;
    QWidget* customerRow_ = nullptr;
    QWidget* personRow_ = nullptr;
    QWidget* creatorRow_ = nullptr;
    core_module::PavuInputSelector* customerField_ = nullptr;
    core_module::PavuInputSelector* personField_ = nullptr;
    core_module::PavuInputSelector* creatorField_ = nullptr;
    ErpFilterDateRangeSection* dates_ = nullptr;
    PavuChipSelector<int64_t>* status_ = nullptr;
    PavuChipSelector<int64_t>* payment_ = nullptr;
    InvoiceFilterAmountRangeSection* amounts_ = nullptr;
    InvoiceFilterCheckboxRow* expire_ = nullptr;
};

}  // namespace erp_module
