/*
 * Declares the invoice filter sheet as a specialisation of ErpFilterSheet for InvoiceFilterData.
 * The base class brings the filter record and the templates that pick and set lists, while this
 * class adds the controls and the render() that fills them. The control pointers are kept so that
 * render() can reach them again and callers can inspect them through the getters.
 */
#pragma once

#include "erp_module/src/invoice/bloc/invoice_filter_data.h"
#include "erp_module/src/ui/erp_filter_sheet.h"

#include <QString>

#include <functional>
#include <optional>

namespace core_module {
class PavuInputSelector;
}  // namespace core_module

namespace erp_module {

// Forward declarations are enough for the pointers held here; code that calls into these widgets
// includes their own headers.
class InvoiceFilterAmountRangeSection;
class InvoiceFilterCheckboxRow;

// "Filter" of the invoice list: customers, date range, salespersons, approval and payment
// status, amount range, creators and overdue only.
class InvoiceFilterBottomSheet : public ErpFilterSheet<InvoiceFilterData> {
    Q_OBJECT
public:
    InvoiceFilterBottomSheet(const std::optional<InvoiceFilterData>& data, Confirm onConfirm,
                             QWidget* parent = nullptr);

    // As a scroll-controlled bottom sheet with the Reset and Confirm footer.
    static void show(const std::optional<InvoiceFilterData>& data, Confirm onConfirm);

    // These run the same step as a tap on the matching row.
    void pickCustomers();
    void pickPersons();
    void pickCreators();
    // The lists are taken by value and moved onward, so a caller done with its vector can move it
    // in.
    void setCustomers(std::vector<CustomerEntity> customers);
    void setPersons(std::vector<EmployeeEntity> persons);
    void setCreators(std::vector<UserElectEntity> creators);

    // The text as shown: names joined by commas, or the "all" text for an empty list.
    QString customerText() const;
    QString personText() const;
    QString creatorText() const;
    QWidget* customerRow() const { return customerRow_; }
    QWidget* personRow() const { return personRow_; }
    QWidget* creatorRow() const { return creatorRow_; }
    PavuChipSelector<int64_t>* statusChips() const { return status_; }
    PavuChipSelector<int64_t>* paymentChips() const { return payment_; }
    InvoiceFilterAmountRangeSection* amountSection() const { return amounts_; }
    InvoiceFilterCheckboxRow* checkboxRow() const { return expire_; }

private:
    QWidget* selectorRow(const QString& label, core_module::PavuInputSelector** field,
                         std::function<void()> onTap);
    // Needs the controls in place, so it must not run before the constructor has made them.
    void render() override;

    QWidget* customerRow_ = nullptr;
    QWidget* personRow_ = nullptr;
    QWidget* creatorRow_ = nullptr;
    // Filled by selectorRow() through its out parameter; each field sits inside the row of the
    // same name.
    core_module::PavuInputSelector* customerField_ = nullptr;
    core_module::PavuInputSelector* personField_ = nullptr;
    core_module::PavuInputSelector* creatorField_ = nullptr;
    PavuChipSelector<int64_t>* status_ = nullptr;
    PavuChipSelector<int64_t>* payment_ = nullptr;
    InvoiceFilterAmountRangeSection* amounts_ = nullptr;
    InvoiceFilterCheckboxRow* expire_ = nullptr;
};

}  // namespace erp_module
