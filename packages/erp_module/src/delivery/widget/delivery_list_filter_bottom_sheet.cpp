/*
 * Shows the filter sheet of the delivery list and edits a private copy of its filters, data_. The
 * customer and warehouse rows open a picker whose callback writes into that copy and calls render,
 * which puts the copy back into the controls; the date row does the same through chooseDates,
 * while a chip group is tied to its field when it is built. Confirming hands the copy out as a
 * shared constant snapshot. data_.warehouse has to hold a list from the constructor on, because
 * the warehouse picker and render read it without a check.
 */
#include "erp_module/src/delivery/widget/delivery_list_filter_bottom_sheet.h"

#include "core_base/src/di/di.h"
#include "core_module/src/design/r.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/ui/calendar/pavu_day_picker.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/input/pavu_input_selector.h"
#include "erp_module/generated/l10n/erp_texts.h"
#include "erp_module/src/customer/bloc/customer_events.h"
#include "erp_module/src/customer/screen/customer_routes.h"
#include "erp_module/src/goods_picking/bloc/goods_warehouse_bloc.h"
#include "erp_module/src/goods_picking/screen/goods_warehouse_page.h"
#include "erp_module/src/stock_transfer/screen/transfer_stock_filter_bottom_sheet.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QPointer>
#include <QStringList>
#include <QVBoxLayout>

namespace erp_module {

namespace {

// the days are kept as picked
constexpr ErpFilterDates<DeliveryListFilterSnapshot> kDeliveryFilterDates{
    &DeliveryListFilterSnapshot::startTime, &DeliveryListFilterSnapshot::endTime};

// Both the constructor and clear go through here, which keeps data_.warehouse set. The snapshot is
// taken by value, so the caller's filters stay as they were.
DeliveryListFilterSnapshot deliveryFilterOpened(DeliveryListFilterSnapshot snapshot) {
    // the sheet always hands over a warehouse list, empty when none is chosen
    if (!snapshot.warehouse) snapshot.warehouse.emplace();
    return snapshot;
}

// A record without a name still takes its place, so the names A, none and B read "A,,B". An empty
// list gives an empty text.
template <class Entity>
QString deliveryFilterNames(const std::vector<Entity>& records) {
    QStringList names;
    for (const auto& record : records) names << QString::fromStdString(record.name.value_or(std::string()));
    return names.join(QLatin1Char(','));
}

// The selector only displays: render makes a new one each time, with the names already joined into
// its value.
core_module::PavuInputSelector* deliveryFilterSelector(const QString& label, const QString& names) {
    const erp_module::ErpTexts s;
    auto* selector = new core_module::PavuInputSelector(
        {.label = label, .value = names, .hintText = s.select(), .textAlign = Qt::AlignRight});
    // the row around it takes the taps, by mouse and through the accessibility interface
    selector->setAttribute(Qt::WA_TransparentForMouseEvents);
    return selector;
}

}  // namespace

DeliveryListFilterBottomSheet::DeliveryListFilterBottomSheet(const DeliveryListFilterSnapshot& snapshot,
                                                             Handed onConfirm, QWidget* parent)
    : ErpFilterSheet(
          deliveryFilterOpened(snapshot),
          [onConfirm](DeliveryListFilterSnapshot chosen) {
              // The shared constant snapshot lets the receiver keep the choice after the sheet is
              // gone. An empty onConfirm is allowed and drops the choice.
              if (onConfirm) onConfirm(std::make_shared<const DeliveryListFilterSnapshot>(std::move(chosen)));
          },
          parent),
      warehouseBloc_(std::make_shared<GoodsWarehouseBloc>()) {
    setObjectName(QStringLiteral("DeliveryListFilterBottomSheet"));
    // Loading starts with the sheet, so the warehouses are already on their way when the picker is
    // opened; the picker is handed this same bloc.
    warehouseBloc_->add(GoodsWarehouseLoadData{});
    const erp_module::ErpTexts s;
    auto* body = erpFilterSheetBody(this, 16);

    // The rows are made without content here. render gives them their selector, so they have to
    // exist before it runs.
    customerRow_ = selectorRow(s.customer_t(), [this] { selectCustomer(); });
    body->addWidget(customerRow_);
    warehouseRow_ = selectorRow(s.warehouse_t(), [this] { selectWarehouse(); });
    body->addWidget(warehouseRow_);
    body->addWidget(new core_module::TextView(s.date(), core_module::R::style().bodyMedium.bold()));
    dates_ = new TransferStockDateRangeRow([this] { openDatePicker(); });
    body->addWidget(dates_);
    // The false makes this a single choice, unlike the invoice and payment groups below, which
    // allow several.
    shipping_ = chipGroup(s.shipping_status(), {s.no_shipped(), s.shipped()}, false,
                          &DeliveryListFilterSnapshot::ments);
    body->addWidget(shipping_);
    invoice_ = chipGroup(s.invoice_status(), {s.no_invoiced(), s.partially_invoiced(), s.invoiced()}, true,
                         &DeliveryListFilterSnapshot::invoices);
    body->addWidget(invoice_);
    payment_ = chipGroup(s.payment_status(), {s.unpaid(), s.partially_paid(), s.paid()}, true,
                         &DeliveryListFilterSnapshot::nucleus);
    body->addWidget(payment_);
    body->addStretch(1);
    // Comes last because it writes to the controls made above; it also brings in the filters the
    // sheet was opened with.
    render();
}

DeliveryListFilterBottomSheet::~DeliveryListFilterBottomSheet() {
    // The picker shares this bloc, so it is closed here and not left to whoever drops the last
    // reference.
    warehouseBloc_->close();
}

// Makes the tappable shell only. The accessible name sits on the row itself, so it stays when
// render replaces the child.
zu_devora_zar::SingleGestureDetector* DeliveryListFilterBottomSheet::selectorRow(
    const QString& label, std::function<void()> onTap) {
    auto* row = new zu_devora_zar::SingleGestureDetector;
    row->setOnTap(std::move(onTap));
    row->setAccessibleName(label);
    return row;
}

PavuChipSelector<int64_t>* DeliveryListFilterBottomSheet::chipGroup(const QString& title,
                                                                    std::vector<QString> labels,
                                                                    bool multiSelect, StatusField field) {
    std::vector<ChipItem<int64_t>> items;
    // A chip's value is the position of its label: for the invoice chips, not invoiced is 0,
    // partially invoiced 1 and invoiced 2. Reordering the labels would change what is filtered.
    for (std::size_t value = 0; value < labels.size(); ++value)
        items.push_back({labels[value], static_cast<int64_t>(value)});
    return chipsInto<int64_t>({.title = title, .items = std::move(items), .multiSelect = multiSelect}, field);
}

// The factory captures both arguments by value, so it does not depend on the caller's objects.
void DeliveryListFilterBottomSheet::show(const DeliveryListFilterSnapshot& snapshot, Handed onConfirm) {
    // the list hears of the choice through onConfirm alone
    showErpFilterSheet<DeliveryListFilterBottomSheet>(
        [snapshot, onConfirm] { return new DeliveryListFilterBottomSheet(snapshot, onConfirm); });
}

void DeliveryListFilterBottomSheet::clear() {
    // A plain empty snapshot would leave no warehouse list for render to read, hence the detour
    // through deliveryFilterOpened. The controls are not redrawn here.
    data_ = deliveryFilterOpened({});
}

void DeliveryListFilterBottomSheet::selectCustomer() {
    const auto navigator = core_module::DI::tryGet<core_module::AppNavigator>();
    // Without a registered navigator the tap does nothing.
    if (!navigator) return;
    // The guard lets a choice that arrives after the sheet is gone be dropped in the callback.
    QPointer<DeliveryListFilterBottomSheet> self(this);
    CustomerSelectorRouteArgs args;
    args.selectedMode = CustomerSelectorMode::multi;
    args.selected = data_.customers;
    args.onSelected = [self](std::vector<CustomerEntity> customers) {
        if (!self) return;
        self->data_.customers = std::move(customers);
        self->render();
    };
    auto pushed = navigator->push(customerSelectorRoute(std::move(args)));
    (void)pushed;  // the choice comes through onSelected
}

void DeliveryListFilterBottomSheet::selectWarehouse() {
    // The picker is preselected by id, so a warehouse without one is left out of this list.
    std::vector<int64_t> selected;
    for (const auto& warehouse : *data_.warehouse)
        if (warehouse.id) selected.push_back(*warehouse.id);
    QPointer<DeliveryListFilterBottomSheet> self(this);
    // every tick reports the whole choice: it holds however the picker is closed
    GoodsWarehousePage::show({.bloc = warehouseBloc_,
                              .selectedIds = std::move(selected),
                              .multiSelect = true,
                              .onSelectedList = [self](const std::vector<WarehouseEntity>& ticked) {
                                  if (!self) return;
                                  // Replaces the whole list. Unticking everything stores an empty
                                  // list, not an unset one, so render can go on reading it.
                                  self->data_.warehouse = ticked;
                                  self->render();
                              }});
}

// The pair of member pointers names the two days to edit, and the result comes back through
// chooseDates. The same pair has to be used in both places.
void DeliveryListFilterBottomSheet::openDatePicker() {
    pickDatesOver(kDeliveryFilterDates, &DeliveryListFilterBottomSheet::chooseDates);
}

// Redraws only when takeDates reports that it took the pick.
void DeliveryListFilterBottomSheet::chooseDates(const std::optional<core_module::PavuCalendarResult>& pick) {
    if (takeDates(kDeliveryFilterDates, pick)) render();
}

// Reads the selector on screen and not data_, so it gives what render showed last; the text is
// empty if the row has no selector as its child.
QString DeliveryListFilterBottomSheet::customerText() const {
    auto* selector = qobject_cast<core_module::PavuInputSelector*>(customerRow_->child());
    return selector ? selector->valueText()->text() : QString();
}

QString DeliveryListFilterBottomSheet::warehouseText() const {
    auto* selector = qobject_cast<core_module::PavuInputSelector*>(warehouseRow_->child());
    return selector ? selector->valueText()->text() : QString();
}

void DeliveryListFilterBottomSheet::render() {
    const erp_module::ErpTexts s;
    // The customers may be unset and are checked, while the warehouse list is always set, hence
    // the bare dereference below.
    const QString customerNames = data_.customers ? deliveryFilterNames(*data_.customers) : QString();
    customerRow_->setChild(deliveryFilterSelector(s.customer_t(), customerNames));
    warehouseRow_->setChild(deliveryFilterSelector(s.warehouse_t(), deliveryFilterNames(*data_.warehouse)));
    dates_->setRange(data_.startTime, data_.endTime);
    shipping_->setSelectedValues(data_.ments);
    invoice_->setSelectedValues(data_.invoices);
    payment_->setSelectedValues(data_.nucleus);
}

}  // namespace erp_module
