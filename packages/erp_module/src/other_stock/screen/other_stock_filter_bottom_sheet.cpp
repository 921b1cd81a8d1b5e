/*
 * Lets the user narrow the list of other-stock documents by party, warehouse, date range, business
 * type and approval status. The sheet works on data_, its own filter value: a picker's result goes
 * through one of the choose methods, which writes data_ and calls render() to redraw the controls
 * from it. The chips write their choice straight into the filter through a callback. The base
 * ErpFilterSheet receives the starting filter and the confirm callback. Pickers may report after
 * the sheet has closed, so their callbacks hold a QPointer and check it.
 */
#include "erp_module/src/other_stock/screen/other_stock_filter_bottom_sheet.h"

#include "config_module/src/config.h"
#include "core_module/src/design/r.h"
#include "core_module/src/ui/button/touch_target.h"
#include "core_module/src/ui/calendar/pavu_day_picker.h"
#include "core_module/src/ui/calendar/show_calendar_view.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/input/pavu_input_selector.h"
#include "data_module/src/helper/date_text.h"
#include "erp_module/generated/l10n/erp_texts.h"
#include "erp_module/src/goods_picking/bloc/goods_warehouse_bloc.h"
#include "erp_module/src/goods_picking/screen/goods_warehouse_page.h"
#include "erp_module/src/ui/erp_filter_sheet_parts.h"
#include "erp_module/src/ui/pavu_chip_selector.h"
#include "erp_module/src/ui/selector/erp_selector_sheets.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QStringList>
#include <QVBoxLayout>

namespace erp_module {

namespace {

// Records with a missing or empty name add nothing, so the joined text has no stray commas: the
// names "North", none and "South" become "North,South".
template <class Entity>
void otherStockFilterAddNames(QStringList& names, const std::vector<Entity>& records) {
    for (const auto& record : records)
        if (record.name && !record.name->empty()) names << QString::fromStdString(*record.name);
}

// With empty names the hint stands in for the value: the word for "all" followed by the label.
core_module::PavuInputSelector* otherStockFilterSelector(const QString& label, const QString& names) {
    auto* selector = new core_module::PavuInputSelector(
        {.label = label,
         .value = names,
         .hintText = erp_module::ErpTexts().all() + QLatin1Char(' ') + label,
         .textAlign = Qt::AlignRight});
    // the row around it takes the taps, by mouse and through the accessibility interface
    selector->setAttribute(Qt::WA_TransparentForMouseEvents);
    return selector;
}

// The row comes without content. The caller or render() sets its child, and the accessible name is
// given here because that child takes no taps of its own.
zu_devora_zar::SingleGestureDetector* otherStockFilterRow(const QString& name, std::function<void()> onTap) {
    auto* row = new zu_devora_zar::SingleGestureDetector;
    row->setOnTap(std::move(onTap));
    row->setAccessibleName(name);
    row->setMinimumHeight(core_module::kMinTouchTarget);
    return row;
}

core_module::TextView* otherStockDateBox(QHBoxLayout* row, const QString& objectName) {
    auto* box = new QWidget;
    box->setObjectName(objectName);
    // Asks Qt to paint the style sheet's background on this plain QWidget.
    box->setAttribute(Qt::WA_StyledBackground);
    // The rule is bound to the object name, so the border is drawn on the box and not on the text
    // inside it. The two date boxes therefore need names that are valid as style sheet ids.
    box->setStyleSheet(
        QStringLiteral("#%1 { background: white; border: 1px solid #E0E0E0; border-radius: 6px; }")
            .arg(objectName));
    auto* inner = new QVBoxLayout(box);
    inner->setContentsMargins(8, 8, 8, 8);
    auto* text = new core_module::TextView(
        QStringLiteral("--"), core_module::R::style().bodySmall.withColor(core_module::R::color().text1));
    text->setAlignment(Qt::AlignCenter);
    inner->addWidget(text);
    // Both boxes have the same stretch and share the width left over by the word between them.
    row->addWidget(box, 1);
    return text;
}

// The date passes through ISO text to reach the formatter, which applies the configured date
// format. "--" stands both for no date and for a date the formatter answers with an empty text.
QString otherStockFilterDateText(const std::optional<QDate>& date) {
    if (!date) return QStringLiteral("--");
    const QString shown = data_module::displayDateEnUsOrEmpty(date->toString(QStringLiteral("yyyy-MM-dd")),
                                                              config_module::Config::symbol().dateTimeFormat);
    return shown.isEmpty() ? QStringLiteral("--") : shown;
}

// An invalid QDateTime means this end of the range was not picked. The time of day is dropped.
std::optional<QDate> otherStockPickedDay(const QDateTime& picked) {
    if (!picked.isValid()) return std::nullopt;
    return picked.date();
}

// Reads the text off the selector that render() last put into the row; a row with no such child
// gives an empty string.
QString otherStockSelectorText(zu_devora_zar::SingleGestureDetector* row) {
    auto* selector = qobject_cast<core_module::PavuInputSelector*>(row->child());
    return selector ? selector->valueText()->text() : QString();
}

}  // namespace

OtherStockFilterBottomSheet::OtherStockFilterBottomSheet(OtherStockDocumentType type,
                                                         OtherStockFilterData filter, Confirm onConfirm,
                                                         QWidget* parent)
    : ErpFilterSheet(std::move(filter), std::move(onConfirm), parent),
      type_(type),
      warehouseBloc_(std::make_shared<GoodsWarehouseBloc>()) {
    setObjectName(QStringLiteral("OtherStockFilterBottomSheet"));
    // Loading starts with the sheet, not with the first tap on the warehouse row. The same bloc is
    // handed to the picker at each opening.
    warehouseBloc_->add(GoodsWarehouseLoadData{.keyword = std::string(), .isSearch = false});
    const erp_module::ErpTexts s;
    auto* body = erpFilterSheetBody(this, 16);

    // One row serves both kinds of party: vendors for stock-in, customers for stock-out.
    // selectParty() makes the same distinction by type_, and the two must agree.
    partyRow_ =
        otherStockFilterRow(isOtherStockIn(type_) ? s.vendor() : s.customer_t(), [this] { selectParty(); });
    body->addWidget(partyRow_);
    warehouseRow_ = otherStockFilterRow(s.warehouse_t(), [this] { selectWarehouse(); });
    body->addWidget(warehouseRow_);

    body->addWidget(new core_module::TextView(s.date(), core_module::R::style().bodyMedium.bold()));
    auto* dates = new QWidget;
    auto* dateLine = core_module::rowLayout(dates, {}, 8);
    startDate_ = otherStockDateBox(dateLine, QStringLiteral("otherStockStartDate"));
    dateLine->addWidget(new core_module::TextView(s.to(), core_module::R::style().bodySmall));
    endDate_ = otherStockDateBox(dateLine, QStringLiteral("otherStockEndDate"));
    // One tap area covers both date boxes, since the calendar picks the whole range at once. Its
    // child is set only here; render() just changes the two texts.
    auto* dateTap = otherStockFilterRow(s.date(), [this] { pickDateRange(); });
    dateTap->setChild(dates);
    dateRow_ = dateTap;
    body->addWidget(dateRow_);

    // Chips carry the enum as an int. The callback below casts it back, and render() uses the same
    // cast to mark the selected chip.
    std::vector<ChipItem<int>> types;
    for (OtherStockBusinessType value : otherStockBusinessTypesOf(type_))
        types.push_back({otherStockBusinessTypeLabel(value), static_cast<int>(value)});
    // No chosen chip arrives as an empty optional and removes the condition from the filter. The
    // callback gets the data as an argument and captures nothing, so it holds no pointer to the
    // sheet.
    typeChips_ = singleChoiceChips<int>(
        s.other_stock_type(), std::move(types), [](OtherStockFilterData& data, std::optional<int> chosen) {
            data.businessType =
                chosen ? std::optional(static_cast<OtherStockBusinessType>(*chosen)) : std::nullopt;
        });
    body->addWidget(typeChips_);

    std::vector<ChipItem<int>> statuses;
    for (OtherStockApprovalStatus value :
         {OtherStockApprovalStatus::pendingApproval, OtherStockApprovalStatus::approved})
        statuses.push_back({otherStockApprovalStatusLabel(value), static_cast<int>(value)});
    approvalChips_ = singleChoiceChips<int>(
        s.approval_status(), std::move(statuses), [](OtherStockFilterData& data, std::optional<int> chosen) {
            data.approvalStatus =
                chosen ? std::optional(static_cast<OtherStockApprovalStatus>(*chosen)) : std::nullopt;
        });
    body->addWidget(approvalChips_);
    // Takes up the spare height, so the sections stay together at the top.
    body->addStretch(1);
    // Must come last: it writes to the rows, date boxes and chips created above.
    render();
}

OtherStockFilterBottomSheet::~OtherStockFilterBottomSheet() {
    // The picker page may share ownership of this bloc, so it is closed here explicitly rather
    // than left to its destructor.
    warehouseBloc_->close();
}

// The task carries no value; a filter leaves the sheet only through onConfirm.
QCoro::Task<> OtherStockFilterBottomSheet::show(OtherStockDocumentType type, OtherStockFilterData filter,
                                                Confirm onConfirm) {
    auto shown = showErpFilterSheet<OtherStockFilterBottomSheet>(
        [type, filter, onConfirm] { return new OtherStockFilterBottomSheet(type, filter, onConfirm); });
    co_await std::move(shown);
}

void OtherStockFilterBottomSheet::clear() {
    // Resets the data only. The controls follow at the next render().
    data_ = OtherStockFilterData::empty();
}

// Opens the selector for the party kind that fits the document type, with the current choice
// preset. The selected list comes back whole and replaces the old one.
void OtherStockFilterBottomSheet::selectParty() {
    QPointer<OtherStockFilterBottomSheet> self(this);
    if (!isOtherStockIn(type_)) {
        CustomerSelectorBottomSheet::Params params;
        params.initialValues = data_.customers;
        params.multiSelect = true;
        params.onMultiSelected = [self](std::vector<CustomerEntity> chosen) {
            if (self) self->chooseCustomers(std::move(chosen));
        };
        // the filter looks at every customer's documents, not only the user's own customers
        auto sheet = std::make_shared<CustomerSelectorBottomSheet>(std::move(params), 1);
        sheet->show();
        return;
    }
    SupplierSelectorBottomSheet::Params params;
    params.initialValues = data_.suppliers;
    params.multiSelect = true;
    params.onMultiSelected = [self](std::vector<SupplierRecordEntity> chosen) {
        if (self) self->chooseSuppliers(std::move(chosen));
    };
    auto sheet = std::make_shared<SupplierSelectorBottomSheet>(std::move(params));
    sheet->show();
}

// Choosing one kind of party empties the other, so after a choice the filter never asks for
// customers and suppliers together. render() joins both lists into one text and would otherwise
// mix them.
void OtherStockFilterBottomSheet::chooseCustomers(std::vector<CustomerEntity> customers) {
    data_.customers = std::move(customers);
    data_.suppliers.clear();
    render();
}

void OtherStockFilterBottomSheet::chooseSuppliers(std::vector<SupplierRecordEntity> suppliers) {
    data_.suppliers = std::move(suppliers);
    data_.customers.clear();
    render();
}

// Takes the full list, not a change to it: an empty list removes the warehouse condition.
void OtherStockFilterBottomSheet::chooseWarehouses(std::vector<WarehouseEntity> warehouses) {
    data_.warehouses = std::move(warehouses);
    render();
}

void OtherStockFilterBottomSheet::selectWarehouse() {
    QPointer<OtherStockFilterBottomSheet> self(this);
    // every tick reports the whole choice: it holds however the picker is closed
    GoodsWarehousePage::show({.bloc = warehouseBloc_,
                              .selectedIds = data_.warehouseIds(),
                              .multiSelect = true,
                              .onSelectedList = [self](const std::vector<WarehouseEntity>& ticked) {
                                  if (self) self->chooseWarehouses(ticked);
                              }});
}

void OtherStockFilterBottomSheet::pickDateRange() {
    core_module::ShowCalendarViewOptions options;
    options.mode = core_module::PavuCalendarMode::range;
    options.rangeEndDay = data_.endDate;
    // The lambda captures nothing on purpose of lifetime: a coroutine's parameters are copied into
    // its frame, whereas captures would belong to this temporary lambda, which is gone once the
    // statement ends. The method itself returns while the calendar is still open.
    auto picking = [](QPointer<OtherStockFilterBottomSheet> self, std::optional<QDate> start,
                      core_module::ShowCalendarViewOptions options) -> QCoro::Task<> {
        auto calendar = core_module::showCalendarView(self, start, start, options);
        const auto pick = co_await std::move(calendar);
        // The sheet may have closed during the wait, so it is checked again before use.
        if (self) self->chooseDates(pick);
    }(QPointer<OtherStockFilterBottomSheet>(this), data_.startDate, options);
    (void)picking;  // runs on by itself until the calendar closes
}

// No result leaves both dates as they were. A result replaces both: if the filter held May 3 to
// May 9 and the pick has May 12 as start and no valid end, the end date is cleared and shows "--".
void OtherStockFilterBottomSheet::chooseDates(const std::optional<core_module::PavuCalendarResult>& pick) {
    if (!pick) return;
    data_.startDate = otherStockPickedDay(pick->rangeStartDay);
    data_.endDate = otherStockPickedDay(pick->rangeEndDay);
    render();
}

// This and the next three getters return what is on screen, which is the state of the last
// render() and not necessarily of data_.
QString OtherStockFilterBottomSheet::partyText() const {
    return otherStockSelectorText(partyRow_);
}

QString OtherStockFilterBottomSheet::warehouseText() const {
    return otherStockSelectorText(warehouseRow_);
}

QString OtherStockFilterBottomSheet::startDateText() const {
    return startDate_->text();
}

QString OtherStockFilterBottomSheet::endDateText() const {
    return endDate_->text();
}

QWidget* OtherStockFilterBottomSheet::partyRow() const {
    return partyRow_;
}

QWidget* OtherStockFilterBottomSheet::warehouseRow() const {
    return warehouseRow_;
}

// Redraws everything from data_, so a method that changes data_ only has to call this afterwards.
// The party and warehouse rows get a newly built selector each time; a pointer to an earlier one
// must not be kept across calls.
void OtherStockFilterBottomSheet::render() {
    const erp_module::ErpTexts s;
    QStringList parties;
    otherStockFilterAddNames(parties, data_.customers);
    otherStockFilterAddNames(parties, data_.suppliers);
    partyRow_->setChild(otherStockFilterSelector(isOtherStockIn(type_) ? s.vendor() : s.customer_t(),
                                                 parties.join(QLatin1Char(','))));
    QStringList warehouses;
    otherStockFilterAddNames(warehouses, data_.warehouses);
    warehouseRow_->setChild(otherStockFilterSelector(s.warehouse_t(), warehouses.join(QLatin1Char(','))));
    startDate_->setText(otherStockFilterDateText(data_.startDate));
    endDate_->setText(otherStockFilterDateText(data_.endDate));
    // The chips take a list even for a single choice: one value when the filter has one, an empty
    // list to unmark them all.
    typeChips_->setSelectedValues(data_.businessType ? std::vector<int>{static_cast<int>(*data_.businessType)}
                                                     : std::vector<int>{});
    approvalChips_->setSelectedValues(data_.approvalStatus
                                          ? std::vector<int>{static_cast<int>(*data_.approvalStatus)}
                                          : std::vector<int>{});
}

}  // namespace erp_module
