/*
 * Builds a filter sheet that edits its own copy of a sales list filter, held in `data_`. Each
 * choose method writes the picked value into `data_` and then calls `render()`, which pushes the
 * whole state back into the chips, date boxes and selectors. The highlighted date chip is kept
 * beside the filter in `dateChip_`, so code that changes the dates must also set, re-detect or
 * reset it. Pickers and selectors that open on top report back through callbacks, and those for
 * customers and salespersons hold the sheet by `QPointer` and do nothing once it is gone.
 */
#include "erp_module/src/sales_document/widget/sale_filter_bottom_sheet.h"

#include "core_base/src/di/di.h"
#include "core_base/src/helper/app_date_format.h"
#include "core_module/src/design/r.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/ui/button/touch_target.h"
#include "core_module/src/ui/calendar/pavu_day_picker.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/input/pavu_input_selector.h"
#include "erp_module/generated/l10n/erp_texts.h"
#include "erp_module/src/customer/screen/customer_routes.h"
#include "erp_module/src/ui/selector/erp_selector_sheets.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QStringList>
#include <QVBoxLayout>

#include <memory>

namespace erp_module {

namespace {

// Day first with leading zeros, so 5 March 2024 reads 05/03/2024.
constexpr const char* kSaleFilterDayPattern = "dd/MM/yyyy";
// the days are kept as picked
constexpr ErpFilterDates<SalesListFilter> kSaleFilterDates{&SalesListFilter::startTime,
                                                           &SalesListFilter::endTime};

// A missing time gives an empty string, which blanks the date box on the next render.
QString saleFilterDay(const std::optional<QDateTime>& time) {
    return time ? core_module::displayDateOrEmpty(*time, QString::fromLatin1(kSaleFilterDayPattern))
                : QString();
}

// Joins without a space, so names A and B give "A,B". A missing list and an empty one both give an
// empty string.
template <class T, class Name>
QString saleFilterNames(const std::optional<std::vector<T>>& records, Name name) {
    QStringList names;
    // `value_or` returns a temporary copy; the range-for keeps it alive for the whole loop, so the
    // references stay valid.
    for (const auto& record : records.value_or(std::vector<T>{})) names << name(record);
    return names.join(QStringLiteral(","));
}

// Adds an empty box to the row and returns its text view, which is how `render()` can later write
// the day into it. The stretch of 1 lets the start and end boxes share the free width equally.
core_module::TextView* saleFilterDateBox(QHBoxLayout* row) {
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("saleFilterDateBox"));
    // A plain `QWidget` needs this attribute to paint its style sheet background and border. The
    // id selector keeps the border off the text inside.
    box->setAttribute(Qt::WA_StyledBackground);
    box->setStyleSheet(QStringLiteral(
        "#saleFilterDateBox { background: white; border: 1px solid #E0E0E0; border-radius: 6px; }"));
    box->setFixedHeight(core_module::kMinTouchTarget);
    auto* inner = new QVBoxLayout(box);
    inner->setContentsMargins(8, 0, 8, 0);
    auto* text = new core_module::TextView(
        QString(), core_module::R::style().bodySmall.withColor(core_module::R::color().text1));
    text->setAlignment(Qt::AlignCenter);
    inner->addWidget(text);
    row->addWidget(box, 1);
    return text;
}

// Replaces what `slot` holds by `widget`.
void saleFilterFill(QVBoxLayout* slot, QWidget* widget) {
    // `takeAt` hands over the layout item but leaves the widget in place, so both have to be
    // disposed of here. `deleteLater` keeps the old selector alive until control is back in the
    // event loop, which matters when the refill is reached from that selector's own handler.
    while (auto* item = slot->takeAt(0)) {
        if (item->widget()) item->widget()->deleteLater();
        delete item;
    }
    slot->addWidget(widget);
}

}  // namespace

// An empty `now` is replaced here, so the rest of the class can call `now_()` without checking it.
SaleFilterBottomSheet::SaleFilterBottomSheet(SalesListFilter filterData, SaleFilterConfirm onConfirm,
                                             SaleFilterClock now, QWidget* parent)
    : ErpFilterSheet(std::move(filterData), std::move(onConfirm), parent),
      now_(now ? std::move(now) : SaleFilterClock([] { return QDateTime::currentDateTime(); })) {
    setObjectName(QStringLiteral("SaleFilterBottomSheet"));
    const erp_module::ErpTexts s;
    body_ = erpFilterSheetBody(this, 16);
    QPointer<SaleFilterBottomSheet> self(this);

    // The chip values are the enum's integers; `chooseDateChip` casts them back, so both sides
    // must keep using `SaleDateChip`.
    dateChips_ = new PavuChipSelector<int>(
        {.title = s.date(),
         .items = {{s.yesterday(), int(SaleDateChip::yesterday)},
                   {s.today(), int(SaleDateChip::today)},
                   {s.last_month(), int(SaleDateChip::lastMonth)},
                   {s.this_month(), int(SaleDateChip::thisMonth)}},
         .layout = {.columns = 2},
         .onChanged = [self](std::vector<int> reported) {
             erpAfterChipTap(self, [self, reported] { self->chooseDateChip(reported); });
         }});
    body_->addWidget(dateChips_);
    body_->addWidget(dateRow());

    // The customer and salesperson boxes start empty and keep their place in the body, while
    // `render()` swaps the selector inside them.
    auto* customerBox = new QWidget;
    customerSlot_ = new QVBoxLayout(customerBox);
    customerSlot_->setContentsMargins(0, 0, 0, 0);
    body_->addWidget(customerBox);
    auto* personBox = new QWidget;
    personSlot_ = new QVBoxLayout(personBox);
    personSlot_->setContentsMargins(0, 0, 0, 0);
    body_->addWidget(personBox);

    statusChips_ =
        chipsInto<SaleOrderStatus>({.title = s.order_status(),
                                    .items = {{s.pending_approval(), SaleOrderStatus::pendingApproval},
                                              {s.approved(), SaleOrderStatus::approved},
                                              {s.closed(), SaleOrderStatus::closed},
                                              {s.manually_closed(), SaleOrderStatus::manualClose},
                                              {s.voided(), SaleOrderStatus::voided}},
                                    .multiSelect = true,
                                    .layout = {.itemMinWidth = 80}},
                                   &SalesListFilter::statusList);
    body_->addWidget(statusChips_);
    // The label order is significant here: each label's position becomes its filter value.
    stateChips(s.shipping_status(), {s.no_shipped(), s.partially_shipped(), s.shipped()},
               &SalesListFilter::ments);
    stateChips(s.invoice_status(), {s.no_invoiced(), s.partially_invoiced(), s.invoiced()},
               &SalesListFilter::invoices);
    stateChips(s.payment_status(), {s.unpaid(), s.partially_paid(), s.paid()}, &SalesListFilter::nucleus);
    body_->addStretch(1);

    // Has to come after every widget is built, since `render()` dereferences the chips, date boxes
    // and slots. Detecting first lets a reopened sheet highlight the chip that its incoming dates
    // match.
    dateChip_ = detectDateChip(data_.startTime, data_.endTime, now_());
    render();
}

// Adds one multi-select group whose values are the label indexes: for the payment labels unpaid is
// 0, partially paid 1 and paid 2. Reordering or inserting labels therefore changes what the filter
// stores.
PavuChipSelector<int64_t>* SaleFilterBottomSheet::stateChips(
    QString title, std::vector<QString> labels, std::optional<std::vector<int64_t>> SalesListFilter::*field) {
    std::vector<ChipItem<int64_t>> items;
    for (std::size_t i = 0; i < labels.size(); ++i) items.push_back({labels[i], int64_t(i)});
    auto* chips = chipsInto<int64_t>(
        {.title = std::move(title), .items = std::move(items), .multiSelect = true}, field);
    // Remembers the chips with their filter field, so `render()` can refresh these groups in one
    // loop.
    stateGroups_.emplace_back(chips, field);
    body_->addWidget(chips);
    return chips;
}

// Both date boxes sit inside one tap target, so a tap on either opens the same range picker. This
// also sets `start_` and `end_`, which `render()` needs.
QWidget* SaleFilterBottomSheet::dateRow() {
    auto* row = new QWidget;
    auto* line = core_module::rowLayout(row, {}, 8);
    start_ = saleFilterDateBox(line);
    line->addWidget(
        new core_module::TextView(erp_module::ErpTexts().to(), core_module::R::style().bodySmall));
    end_ = saleFilterDateBox(line);
    auto* tap = new zu_devora_zar::SingleGestureDetector;
    tap->setChild(row);
    tap->setOnTap([this] { openStartDatePicker(); });
    tap->setAccessibleName(erp_module::ErpTexts().date_range());
    return tap;
}

QString SaleFilterBottomSheet::startText() const {
    return start_->text();
}

QString SaleFilterBottomSheet::endText() const {
    return end_->text();
}

// Returns the string kept by the last render, because the selector showing it is replaced on each
// render.
QString SaleFilterBottomSheet::customerText() const {
    return customerText_;
}

QString SaleFilterBottomSheet::personText() const {
    return personText_;
}

// A tap on the chip that is already active, or an empty report, removes both dates; another chip
// sets both. With today active, reporting today clears the range, while reporting yesterday
// replaces it.
void SaleFilterBottomSheet::chooseDateChip(const std::vector<int>& reported) {
    const std::optional<SaleDateChip> chosen =
        reported.empty() ? std::nullopt : std::optional(static_cast<SaleDateChip>(reported.front()));
    if (!chosen || chosen == dateChip_) {
        data_.startTime.reset();
        data_.endTime.reset();
        dateChip_.reset();
    } else {
        // The clock is read at the tap, so a sheet left open past midnight uses the new day.
        const SaleDateRange range = saleDateChipRange(*chosen, now_());
        data_.startTime = range.start;
        data_.endTime = range.end;
        dateChip_ = chosen;
    }
    render();
}

void SaleFilterBottomSheet::chooseRange(const std::optional<core_module::PavuCalendarResult>& pick) {
    if (!takeDates(kSaleFilterDates, pick)) return;
    // A calendar range can equal a chip's range: picking 1 to 31 March during March highlights
    // this month. A range matching none leaves no chip highlighted.
    dateChip_ = detectDateChip(data_.startTime, data_.endTime, now_());
    render();
}

void SaleFilterBottomSheet::chooseCustomers(std::vector<CustomerEntity> customers) {
    // Replaces the whole earlier choice. An empty pick leaves an empty list in the filter rather
    // than no list.
    data_.customers = std::move(customers);
    render();
}

void SaleFilterBottomSheet::choosePersons(std::vector<EmployeeEntity> persons) {
    data_.persons = std::move(persons);
    render();
}

void SaleFilterBottomSheet::openStartDatePicker() {
    pickDatesOver(kSaleFilterDates, &SaleFilterBottomSheet::chooseRange);
}

// Without a registered navigator the tap does nothing. The selector runs in single mode, yet still
// takes and returns a list, the same form the filter holds.
void SaleFilterBottomSheet::selectCustomer() {
    const auto navigator = core_module::DI::tryGet<core_module::AppNavigator>();
    if (!navigator) return;
    QPointer<SaleFilterBottomSheet> self(this);
    CustomerSelectorRouteArgs args;
    args.selectedMode = CustomerSelectorMode::single;
    args.selected = data_.customers;
    // The sheet may be destroyed while the selector route is open, hence the check before the
    // choice is applied.
    args.onSelected = [self](std::vector<CustomerEntity> chosen) {
        if (self) self->chooseCustomers(std::move(chosen));
    };
    auto pushed = navigator->push(customerSelectorRoute(std::move(args)));
    (void)pushed;
}

void SaleFilterBottomSheet::selectSalePerson() {
    QPointer<SaleFilterBottomSheet> self(this);
    // Unlike customers, several salespersons may be chosen; the present ones are passed in as the
    // starting selection.
    auto sheet = std::make_shared<EmployeeSelectorBottomSheet>(EmployeeSelectorBottomSheet::Params{
        .initialValues = data_.persons.value_or(std::vector<EmployeeEntity>{}),
        .onMultiSelected =
            [self](std::vector<EmployeeEntity> chosen) {
                if (self) self->choosePersons(std::move(chosen));
            },
        .multiSelect = true});
    sheet->show();
}

void SaleFilterBottomSheet::clear() {
    // an empty status choice, not none: the list sends it as such
    data_ = SalesListFilter{};
    data_.statusList = std::vector<SaleOrderStatus>{};
    // The chip lives outside `data_`, so resetting the filter alone would leave it highlighted,
    // and the next tap on it would clear the dates instead of setting them.
    dateChip_.reset();
}

// Redraws everything from `data_` and `dateChip_`, so callers need not track which part changed. A
// missing list shows as no selected chips.
void SaleFilterBottomSheet::render() {
    const erp_module::ErpTexts s;
    dateChips_->setSelectedValues(dateChip_ ? std::vector<int>{int(*dateChip_)} : std::vector<int>{});
    start_->setText(saleFilterDay(data_.startTime));
    end_->setText(saleFilterDay(data_.endTime));
    statusChips_->setSelectedValues(data_.statusList.value_or(std::vector<SaleOrderStatus>{}));
    for (const auto& [chips, field] : stateGroups_)
        chips->setSelectedValues((data_.*field).value_or(std::vector<int64_t>{}));

    // A customer without a name still takes a place in the list: A followed by a nameless one
    // reads "A,".
    customerText_ = saleFilterNames(
        data_.customers, [](const CustomerEntity& c) { return QString::fromStdString(c.name.value_or("")); });
    personText_ = saleFilterNames(data_.persons,
                                  [](const EmployeeEntity& e) { return QString::fromStdString(e.name); });
    // The selectors get their text at construction, so a changed choice is shown by building new
    // ones.
    saleFilterFill(customerSlot_,
                   new core_module::PavuInputSelector({.label = s.customer(),
                                                       .value = customerText_,
                                                       .hintText = s.select(),
                                                       .onTap = [this] { selectCustomer(); }}));
    saleFilterFill(personSlot_,
                   new core_module::PavuInputSelector({.label = s.sale_person(),
                                                       .value = personText_,
                                                       .hintText = s.select(),
                                                       .onTap = [this] { selectSalePerson(); }}));
}

void showSaleFilterBottomSheet(SalesListFilter filterData, SaleFilterConfirm onConfirm, SaleFilterClock now) {
    // The factory captures copies, so it does not depend on the caller's arguments still existing
    // when it runs.
    showErpFilterSheet<SaleFilterBottomSheet>(
        [filterData, onConfirm, now] { return new SaleFilterBottomSheet(filterData, onConfirm, now); });
}

}  // namespace erp_module
