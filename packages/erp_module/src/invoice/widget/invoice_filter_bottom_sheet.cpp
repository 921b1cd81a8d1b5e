#include "erp_module/src/invoice/widget/invoice_filter_bottom_sheet.h"

#include "config_module/src/config.h"
#include "core_base/generated/l10n/l10n.h"
#include "core_base/src/helper/app_date_format.h"
#include "core_module/src/design/r.h"
#include "core_module/src/ui/calendar/show_calendar_view.h"
#include "core_module/src/ui/common/route_host.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/input/pavu_input_selector.h"
#include "erp_module/src/invoice/widget/invoice_filter_amount_range_section.h"
#include "erp_module/src/invoice/widget/invoice_filter_checkbox_row.h"
#include "erp_module/src/ui/erp_filter_date_range_section.h"
#include "erp_module/src/ui/erp_filter_sheet_parts.h"
#include "erp_module/src/ui/pavu_chip_selector.h"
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

QString invoiceFilterDate(const std::optional<QDateTime>& date) {
    if (!date) return {};
    // a company without a date format still shows the chosen day
    const QString& pattern = config_module::Config::symbol().dateTimeFormat;
    return pattern.isEmpty() ? core_module::formatAs(*date, core_module::AppDateFormat::format4)
                             : core_module::formatDateOrEmpty(*date, pattern);
}

}  // namespace

InvoiceFilterBottomSheet::InvoiceFilterBottomSheet(const std::optional<InvoiceFilterData>& data,
                                                   Confirm onConfirm, QWidget* parent)
    : QWidget(parent), data_(data.value_or(InvoiceFilterData{})), onConfirm_(std::move(onConfirm)) {
    setObjectName(QStringLiteral("InvoiceFilterBottomSheet"));
    const core_module::S s;
    QVBoxLayout* body = erpFilterSheetBody(this, 16);

    customerRow_ = selectorRow(s.customer_t(), &customerField_, [this] { pickCustomers(); });
    body->addWidget(customerRow_);
    dates_ = new ErpFilterDateRangeSection({}, {}, [this] { pickDates(); });
    body->addWidget(dates_);
    personRow_ = selectorRow(s.sale_person(), &personField_, [this] { pickPersons(); });
    body->addWidget(personRow_);

    status_ = new PavuChipSelector<int64_t>(
        {.title = s.status(),
         .items = {{s.pending_approval(), 5}, {s.approved(), 10}, {s.voided(), 25}},
         .multiSelect = true,
         .layout = {.itemMinWidth = 80},
         .onChanged = [this](std::vector<int64_t> chosen) {
             later([chosen](InvoiceFilterBottomSheet& sheet) { sheet.data_.statusList = chosen; });
         }});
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
    expire_ = new InvoiceFilterCheckboxRow(data_.expire, [this](bool on) {
        later([on](InvoiceFilterBottomSheet& sheet) { sheet.data_.expire = on; });
    });
    body->addWidget(expire_);
    body->addStretch(1);
    render();
}

QWidget* InvoiceFilterBottomSheet::selectorRow(const QString& label, core_module::PavuInputSelector** field,
                                               std::function<void()> onTap) {
    *field = new core_module::PavuInputSelector({.label = label,
                                                 .hintText = core_module::S().select(),
                                                 .onTap = onTap,
                                                 .padding = QMargins(0, 8, 0, 8)});
    // the row is the control assistive technology presses
    auto* tap = new zu_devora_zar::SingleGestureDetector;
    tap->setChild(*field);
    tap->setOnTap(std::move(onTap));
    tap->setAccessibleName(label);
    return tap;
}

void InvoiceFilterBottomSheet::show(const std::optional<InvoiceFilterData>& data, Confirm onConfirm) {
    showErpFilterSheet<InvoiceFilterBottomSheet>(
        [data, onConfirm] { return new InvoiceFilterBottomSheet(data, onConfirm); });
}

void InvoiceFilterBottomSheet::reset() {
    data_ = InvoiceFilterData{};
    render();
}

void InvoiceFilterBottomSheet::confirm() {
    const auto data = data_;
    const auto onConfirm = onConfirm_;
    core_module::RouteHost::pop(this);
    if (onConfirm) onConfirm(data);
}

void InvoiceFilterBottomSheet::later(std::function<void(InvoiceFilterBottomSheet&)> change) {
    QPointer<InvoiceFilterBottomSheet> self(this);
    erpAfterChipTap(this, [self, change = std::move(change)] {
        if (!self) return;
        change(*self);
        self->render();
    });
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

void InvoiceFilterBottomSheet::pickDates() {
    QPointer<InvoiceFilterBottomSheet> self(this);
    pickFilterDateRange(this, data_.startTime, data_.endTime, [self](const auto& pick) {
        if (self) self->chooseDates(pick);
    });
}

void InvoiceFilterBottomSheet::chooseDates(const std::optional<core_module::PavuCalendarResult>& pick) {
    if (!pick) return;
    data_.startTime = core_module::startOfDay(pick->rangeStartDay);
    data_.endTime = core_module::endOfDay(pick->rangeEndDay);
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
    const core_module::S s;
    const auto& text1 = core_module::R::style().bodyMedium.withColor(core_module::R::color().text1);
    customerField_->valueText()->setStyle(text1);
    customerField_->valueText()->setText(invoiceFilterNames(data_.customers, s.all_customers()));
    personField_->valueText()->setStyle(text1);
    personField_->valueText()->setText(invoiceFilterNames(data_.persons, s.all_salesperson()));
    creatorField_->valueText()->setStyle(text1);
    creatorField_->valueText()->setText(invoiceFilterNames(data_.creators, s.all_creators()));
    dates_->setTexts(invoiceFilterDate(data_.startTime), invoiceFilterDate(data_.endTime));
    status_->setSelectedValues(data_.statusList);
    payment_->setSelectedValues(data_.nucleus ? std::vector<int64_t>{*data_.nucleus}
                                              : std::vector<int64_t>{});
    amounts_->setValues(QString::fromStdString(data_.minAmount), QString::fromStdString(data_.maxAmount));
    expire_->setValue(data_.expire);
}

}  // namespace erp_module
