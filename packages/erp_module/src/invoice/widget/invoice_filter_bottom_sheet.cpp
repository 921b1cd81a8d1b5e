#include "erp_module/src/invoice/widget/invoice_filter_bottom_sheet.h"

#include "core_module/src/design/r.h"
#include "core_module/src/ui/button/touch_target.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/input/pavu_input_selector.h"
#include "erp_module/generated/l10n/erp_texts.h"
#include "erp_module/src/invoice/widget/invoice_filter_amount_range_section.h"
#include "erp_module/src/invoice/widget/invoice_filter_checkbox_row.h"
#include "erp_module/src/ui/selector/erp_selector_sheets.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QPointer>
#include <QStringList>
#include <QVBoxLayout>

#include <type_traits>

namespace erp_module {

namespace {

template <class Entity>
QString invoiceFilterNames(const std::vector<Entity>& records, const QString& none) {
    QStringList names;
    for (const auto& record : records) {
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

    status_ = multiChoiceChips(s.status(), {{s.pending_approval(), 5}, {s.approved(), 10}, {s.voided(), 25}},
                               &InvoiceFilterData::statusList);
    body->addWidget(status_);
    payment_ = erpSingleChoiceChips<int64_t>(this, s.payment_status(),
                                             {{s.unpaid(), 0}, {s.partially_paid(), 1}, {s.paid(), 2}},
                                             [this](std::optional<int64_t> chosen) {
                                                 data_.nucleus = chosen;
                                                 render();
                                             });
    body->addWidget(payment_);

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
    expire_ = new InvoiceFilterCheckboxRow(
        data_.expire, [this](bool on) { later([on](InvoiceFilterData& data) { data.expire = on; }); });
    body->addWidget(expire_);
    body->addStretch(1);
    render();
}

QWidget* InvoiceFilterBottomSheet::selectorRow(const QString& label, core_module::PavuInputSelector** field,
                                               std::function<void()> onTap) {
    *field = new core_module::PavuInputSelector({.label = label,
                                                 .hintText = erp_module::ErpTexts().select(),
                                                 .onTap = onTap,
                                                 .padding = QMargins(0, 8, 0, 8)});
    // the row is the control assistive technology presses
    auto* tap = new zu_devora_zar::SingleGestureDetector;
    tap->setChild(*field);
    tap->setOnTap(std::move(onTap));
    tap->setAccessibleName(label);
    tap->setMinimumHeight(core_module::kMinTouchTarget);
    return tap;
}

void InvoiceFilterBottomSheet::show(const std::optional<InvoiceFilterData>& data, Confirm onConfirm) {
    showErpFilterSheet<InvoiceFilterBottomSheet>(
        [data, onConfirm] { return new InvoiceFilterBottomSheet(data, onConfirm); });
}

void InvoiceFilterBottomSheet::pickCustomers() {
    QPointer<InvoiceFilterBottomSheet> self(this);
    auto sheet = std::make_shared<CustomerSelectorBottomSheet>(
        CustomerSelectorBottomSheet::Params{.initialValues = data_.customers,
                                            .onMultiSelected =
                                                [self](std::vector<CustomerEntity> chosen) {
                                                    if (self) self->setCustomers(std::move(chosen));
                                                },
                                            .multiSelect = true});
    sheet->show();
}

void InvoiceFilterBottomSheet::pickPersons() {
    QPointer<InvoiceFilterBottomSheet> self(this);
    auto sheet = std::make_shared<EmployeeSelectorBottomSheet>(
        EmployeeSelectorBottomSheet::Params{.initialValues = data_.persons,
                                            .onMultiSelected =
                                                [self](std::vector<EmployeeEntity> chosen) {
                                                    if (self) self->setPersons(std::move(chosen));
                                                },
                                            .multiSelect = true});
    sheet->show();
}

void InvoiceFilterBottomSheet::pickCreators() {
    QPointer<InvoiceFilterBottomSheet> self(this);
    auto sheet = std::make_shared<UserElectSelectorBottomSheet>(
        UserElectSelectorBottomSheet::Params{.initialValues = data_.creators,
                                             .onMultiSelected =
                                                 [self](std::vector<UserElectEntity> chosen) {
                                                     if (self) self->setCreators(std::move(chosen));
                                                 },
                                             .multiSelect = true});
    sheet->show();
}

void InvoiceFilterBottomSheet::setCustomers(std::vector<CustomerEntity> customers) {
    data_.customers = std::move(customers);
    render();
}

void InvoiceFilterBottomSheet::setPersons(std::vector<EmployeeEntity> persons) {
    data_.persons = std::move(persons);
    render();
}

void InvoiceFilterBottomSheet::setCreators(std::vector<UserElectEntity> creators) {
    data_.creators = std::move(creators);
    render();
}

QString InvoiceFilterBottomSheet::customerText() const {
    return customerField_->valueText()->text();
}

QString InvoiceFilterBottomSheet::personText() const {
    return personField_->valueText()->text();
}

QString InvoiceFilterBottomSheet::creatorText() const {
    return creatorField_->valueText()->text();
}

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
    payment_->setSelectedValues(data_.nucleus ? std::vector<int64_t>{*data_.nucleus}
                                              : std::vector<int64_t>{});
    amounts_->setValues(QString::fromStdString(data_.minAmount), QString::fromStdString(data_.maxAmount));
    expire_->setValue(data_.expire);
}

}  // namespace erp_module
