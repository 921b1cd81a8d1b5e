#include "erp_module/src/delivery/widget/delivery_list_filter_bottom_sheet.h"

#include "core_base/src/di/di.h"
#include "core_module/src/design/r.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/ui/calendar/pavu_day_picker.h"
#include "core_module/src/ui/common/route_host.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/input/pavu_input_selector.h"
#include "erp_module/generated/l10n/erp_texts.h"
#include "erp_module/src/customer/bloc/customer_events.h"
#include "erp_module/src/customer/screen/customer_routes.h"
#include "erp_module/src/delivery/bloc/delivery_list_filter_snapshot.h"
#include "erp_module/src/goods_picking/bloc/goods_warehouse_bloc.h"
#include "erp_module/src/goods_picking/screen/goods_warehouse_page.h"
#include "erp_module/src/stock_transfer/screen/transfer_stock_filter_bottom_sheet.h"
#include "erp_module/src/ui/erp_filter_date_range_section.h"
#include "erp_module/src/ui/erp_filter_sheet_parts.h"
#include "erp_module/src/ui/pavu_chip_selector.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QPointer>
#include <QStringList>
#include <QVBoxLayout>

namespace erp_module {

namespace {

template <class Entity>
QString deliveryFilterNames(const std::vector<Entity>& records) {
    QStringList names;
    for (const auto& record : records) names << QString::fromStdString(record.name.value_or(std::string()));
    return names.join(QLatin1Char(','));
}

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
                                                             Confirm onConfirm, QWidget* parent)
    : QWidget(parent),
      warehouseBloc_(std::make_shared<GoodsWarehouseBloc>()),
      customers_(snapshot.customers),
      warehouses_(snapshot.warehouse.value_or(std::vector<WarehouseEntity>{})),
      startTime_(snapshot.startTime),
      endTime_(snapshot.endTime),
      shippingStatus_(snapshot.ments),
      invoiceStatus_(snapshot.invoices),
      paymentStatus_(snapshot.nucleus),
      onConfirm_(std::move(onConfirm)) {
    setObjectName(QStringLiteral("DeliveryListFilterBottomSheet"));
    warehouseBloc_->add(GoodsWarehouseLoadData{});
    const erp_module::ErpTexts s;
    auto* body = erpFilterSheetBody(this, 16);

    customerRow_ = selectorRow(s.customer_t(), [this] { selectCustomer(); });
    body->addWidget(customerRow_);
    warehouseRow_ = selectorRow(s.warehouse_t(), [this] { selectWarehouse(); });
    body->addWidget(warehouseRow_);
    body->addWidget(new core_module::TextView(s.date(), core_module::R::style().bodyMedium.bold()));
    dates_ = new TransferStockDateRangeRow([this] { openDatePicker(); });
    body->addWidget(dates_);
    shipping_ = chipGroup(s.shipping_status(), {s.no_shipped(), s.shipped()}, false,
                          &DeliveryListFilterBottomSheet::shippingStatus_);
    body->addWidget(shipping_);
    invoice_ = chipGroup(s.invoice_status(), {s.no_invoiced(), s.partially_invoiced(), s.invoiced()}, true,
                         &DeliveryListFilterBottomSheet::invoiceStatus_);
    body->addWidget(invoice_);
    payment_ = chipGroup(s.payment_status(), {s.unpaid(), s.partially_paid(), s.paid()}, true,
                         &DeliveryListFilterBottomSheet::paymentStatus_);
    body->addWidget(payment_);
    body->addStretch(1);
    render();
}

DeliveryListFilterBottomSheet::~DeliveryListFilterBottomSheet() {
    warehouseBloc_->close();
}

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
    for (std::size_t value = 0; value < labels.size(); ++value)
        items.push_back({labels[value], static_cast<int64_t>(value)});
    QPointer<DeliveryListFilterBottomSheet> self(this);
    return new PavuChipSelector<int64_t>({.title = title,
                                          .items = std::move(items),
                                          .multiSelect = multiSelect,
                                          .onChanged = [self, field](std::vector<int64_t> reported) {
                                              erpAfterChipTap(self, [self, field, reported] {
                                                  if (!self) return;
                                                  (*self).*field = reported;
                                                  self->render();
                                              });
                                          }});
}

void DeliveryListFilterBottomSheet::show(const DeliveryListFilterSnapshot& snapshot, Confirm onConfirm) {
    // the list hears of the choice through onConfirm alone
    showErpFilterSheet<DeliveryListFilterBottomSheet>(
        [snapshot, onConfirm] { return new DeliveryListFilterBottomSheet(snapshot, onConfirm); });
}

DeliveryListFilterSnapshot DeliveryListFilterBottomSheet::choices() const {
    return {customers_, warehouses_, startTime_, endTime_, invoiceStatus_, paymentStatus_, shippingStatus_};
}

void DeliveryListFilterBottomSheet::reset() {
    customers_.reset();
    warehouses_.clear();
    startTime_.reset();
    endTime_.reset();
    shippingStatus_.reset();
    invoiceStatus_.reset();
    paymentStatus_.reset();
    render();
}

void DeliveryListFilterBottomSheet::confirm() {
    auto chosen = std::make_shared<const DeliveryListFilterSnapshot>(choices());
    const auto onConfirm = onConfirm_;
    core_module::RouteHost::pop(this);
    if (onConfirm) onConfirm(std::move(chosen));
}

void DeliveryListFilterBottomSheet::selectCustomer() {
    const auto navigator = core_module::DI::tryGet<core_module::AppNavigator>();
    if (!navigator) return;
    QPointer<DeliveryListFilterBottomSheet> self(this);
    CustomerSelectorRouteArgs args;
    args.selectedMode = CustomerSelectorMode::multi;
    args.selected = customers_;
    args.onSelected = [self](std::vector<CustomerEntity> customers) {
        if (!self) return;
        self->customers_ = std::move(customers);
        self->render();
    };
    auto pushed = navigator->push(customerSelectorRoute(std::move(args)));
    (void)pushed;  // the choice comes through onSelected
}

void DeliveryListFilterBottomSheet::selectWarehouse() {
    std::vector<int64_t> selected;
    for (const auto& warehouse : warehouses_)
        if (warehouse.id) selected.push_back(*warehouse.id);
    QPointer<DeliveryListFilterBottomSheet> self(this);
    // every tick reports the whole choice: it holds however the picker is closed
    GoodsWarehousePage::show({.bloc = warehouseBloc_,
                              .selectedIds = std::move(selected),
                              .multiSelect = true,
                              .onSelectedList = [self](const std::vector<WarehouseEntity>& ticked) {
                                  if (!self) return;
                                  self->warehouses_ = ticked;
                                  self->render();
                              }});
}

void DeliveryListFilterBottomSheet::openDatePicker() {
    QPointer<DeliveryListFilterBottomSheet> self(this);
    pickFilterDateRange(this, startTime_, endTime_, [self](const auto& pick) {
        if (self) self->chooseDates(pick);
    });
}

void DeliveryListFilterBottomSheet::chooseDates(const std::optional<core_module::PavuCalendarResult>& pick) {
    if (!pick) return;
    startTime_ = pick->rangeStartDay;
    endTime_ = pick->rangeEndDay;
    render();
}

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
    const QString customerNames = customers_ ? deliveryFilterNames(*customers_) : QString();
    customerRow_->setChild(deliveryFilterSelector(s.customer_t(), customerNames));
    warehouseRow_->setChild(deliveryFilterSelector(s.warehouse_t(), deliveryFilterNames(warehouses_)));
    dates_->setRange(startTime_, endTime_);
    shipping_->setSelectedValues(shippingStatus_);
    invoice_->setSelectedValues(invoiceStatus_);
    payment_->setSelectedValues(paymentStatus_);
}

}  // namespace erp_module
