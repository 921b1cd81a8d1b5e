/*
 * Builds the filter controls from top to bottom and ties them to data_, the filter record that the
 * base class holds. Control runs in a circle: a tap or a chip changes a member of data_, and
 * render() writes data_ back into the controls. The amount texts are the exception, as they go
 * into data_ without a redraw. Members are named by pointers such as
 * &InvoiceFilterData::customers, which lets the base class templates serve every list.
 */
#include "erp_module/src/invoice/widget/invoice_filter_bottom_sheet.h"

#include "core_module/src/design/r.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/input/pavu_input_selector.h"
#include "erp_module/generated/l10n/erp_texts.h"
#include "erp_module/src/invoice/widget/invoice_filter_amount_range_section.h"
#include "erp_module/src/invoice/widget/invoice_filter_checkbox_row.h"
#include "erp_module/src/ui/selector/erp_selector_sheets.h"

#include <QStringList>
#include <QVBoxLayout>

#include <type_traits>

namespace erp_module {

namespace {

// Joins the names with commas, or gives the "all" text when no record is chosen. A record without
// a name still takes its place: A, a nameless one and C give "A,,C", and a single nameless record
// gives an empty text, not the "all" text.
template <class Entity>
QString invoiceFilterNames(const std::vector<Entity>& records, const QString& none) {
    QStringList names;
    for (const auto& record : records) {
        // decltype of the plain member access yields the declared type, without the const of the
        // loop variable. With extra parentheses it would be a const reference and the test would
        // never match.
        if constexpr (std::is_same_v<decltype(record.name), std::string>)
            names << QString::fromStdString(record.name);
        else
            names << QString::fromStdString(record.name.value_or(""));
    }
    return names.isEmpty() ? none : names.join(QLatin1Char(','));
}

}  // namespace

InvoiceFilterBottomSheet::InvoiceFilterBottomSheet(const std::optional<InvoiceFilterData>& data,
                                                   Confirm onConfirm, QWidget* parent)
    : ErpFilterSheet(data, std::move(onConfirm), parent) {
    setObjectName(QStringLiteral("InvoiceFilterBottomSheet"));
    const erp_module::ErpTexts s;
    QVBoxLayout* body = erpFilterSheetBody(this, 16);

    customerRow_ = selectorRow(s.customer_t(), &customerField_, [this] { pickCustomers(); });
    body->addWidget(customerRow_);
    addDateRange(body);
    personRow_ = selectorRow(s.sale_person(), &personField_, [this] { pickPersons(); });
    body->addWidget(personRow_);

    // The numbers are order status codes: invoiceApprovalTag() gives 5 and 10 the same meanings
    // and shows 25 as voided through its fallback.
    status_ = multiChoiceChips(s.status(), {{s.pending_approval(), 5}, {s.approved(), 10}, {s.voided(), 25}},
                               &InvoiceFilterData::statusList);
    body->addWidget(status_);
    // The codes agree with invoicePaymentTag(). 0 is a real choice, unpaid, so it must not be
    // taken for "nothing chosen".
    payment_ =
        singleChoiceChips(s.payment_status(), {{s.unpaid(), 0}, {s.partially_paid(), 1}, {s.paid(), 2}},
                          &InvoiceFilterData::nucleus);
    body->addWidget(payment_);

    // The handlers write straight to data_ without render(), as the field already shows what was
    // typed.
    amounts_ = new InvoiceFilterAmountRangeSection(
        {.minHint = s.min_t(),
         .maxHint = s.max_t(),
         .minValue = QString::fromStdString(data_.minAmount),
         .maxValue = QString::fromStdString(data_.maxAmount),
         .onMinChanged = [this](const QString& text) { data_.minAmount = text.toStdString(); },
         .onMaxChanged = [this](const QString& text) { data_.maxAmount = text.toStdString(); }});
    body->addWidget(amounts_);
    creatorRow_ = selectorRow(s.created_by(), &creatorField_, [this] { pickCreators(); });
    body->addWidget(creatorRow_);
    // The row does not flip itself: it reports the wanted value and keeps the old one until
    // render() passes data_.expire to setValue().
    expire_ = new InvoiceFilterCheckboxRow(
        data_.expire, [this](bool on) { later([on](InvoiceFilterData& data) { data.expire = on; }); });
    body->addWidget(expire_);
    body->addStretch(1);
    // Has to stay last, since render() dereferences the fields, chips, amounts and check box row
    // made above.
    render();
}

// Two results come back: the row, for the layout, and through the out pointer the field inside it,
// whose text render() sets later.
QWidget* InvoiceFilterBottomSheet::selectorRow(const QString& label, core_module::PavuInputSelector** field,
                                               std::function<void()> onTap) {
    const auto made = erpFilterSelectorRow({.label = label,
                                            .hintText = erp_module::ErpTexts().select(),
                                            .onTap = std::move(onTap),
                                            .padding = QMargins(0, 8, 0, 8)},
                                           label);
    *field = made.field;
    return made.row;
}

void InvoiceFilterBottomSheet::show(const std::optional<InvoiceFilterData>& data, Confirm onConfirm) {
    // Both arguments are captured by value, so the factory does not depend on the caller's objects
    // still being alive when it runs.
    showErpFilterSheet<InvoiceFilterBottomSheet>(
        [data, onConfirm] { return new InvoiceFilterBottomSheet(data, onConfirm); });
}

void InvoiceFilterBottomSheet::pickCustomers() {
    pickMany<CustomerSelectorBottomSheet>(&InvoiceFilterData::customers);
}

void InvoiceFilterBottomSheet::pickPersons() {
    pickMany<EmployeeSelectorBottomSheet>(&InvoiceFilterData::persons);
}

void InvoiceFilterBottomSheet::pickCreators() {
    pickMany<UserElectSelectorBottomSheet>(&InvoiceFilterData::creators);
}

// Each setter names the same member as its pick method, so a list set from code ends up where a
// picked one does.
void InvoiceFilterBottomSheet::setCustomers(std::vector<CustomerEntity> customers) {
    setMany(&InvoiceFilterData::customers, std::move(customers));
}

void InvoiceFilterBottomSheet::setPersons(std::vector<EmployeeEntity> persons) {
    setMany(&InvoiceFilterData::persons, std::move(persons));
}

void InvoiceFilterBottomSheet::setCreators(std::vector<UserElectEntity> creators) {
    setMany(&InvoiceFilterData::creators, std::move(creators));
}

// Reads what is on display, so with no customer chosen this is the "all customers" text, not an
// empty one.
QString InvoiceFilterBottomSheet::customerText() const {
    return customerField_->valueText()->text();
}

QString InvoiceFilterBottomSheet::personText() const {
    return personField_->valueText()->text();
}

QString InvoiceFilterBottomSheet::creatorText() const {
    return creatorField_->valueText()->text();
}

// Redraws every control from data_, so it can be repeated at will. The "all" texts get the same
// text1 colour as chosen names.
void InvoiceFilterBottomSheet::render() {
    const erp_module::ErpTexts s;
    const auto& text1 = core_module::R::style().bodyMedium.withColor(core_module::R::color().text1);
    customerField_->valueText()->setStyle(text1);
    customerField_->valueText()->setText(invoiceFilterNames(data_.customers, s.all_customers()));
    personField_->valueText()->setStyle(text1);
    personField_->valueText()->setText(invoiceFilterNames(data_.persons, s.all_salesperson()));
    creatorField_->valueText()->setStyle(text1);
    creatorField_->valueText()->setText(invoiceFilterNames(data_.creators, s.all_creators()));
    renderDates();
    status_->setSelectedValues(data_.statusList);
    payment_->setSelectedValues(erpChosenValues(data_.nucleus));
    // Amounts equal to the text on display are skipped inside setValues(), so a redraw caused by
    // another control leaves them untouched.
    amounts_->setValues(QString::fromStdString(data_.minAmount), QString::fromStdString(data_.maxAmount));
    expire_->setValue(data_.expire);
}

}  // namespace erp_module
