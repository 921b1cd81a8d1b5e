/*
 * Listens to a Bluetooth scan and turns each new device into a tappable card, switching from a
 * spinner to the list at the first one. A tap closes the sheet with the device's name and address,
 * which the waiting show() turns back into a device. The scan subscription calls into this widget,
 * so it has to end with it.
 */
#include "pos_module/src/ui/dialog/pavu_bluetooth_device_bottom_sheet.h"

#include "core_base/src/di/di.h"
#include "core_module/src/design/box_style.h"
#include "core_module/src/design/r.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/route_host.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/loading/loading_indicator.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "zq_print_kit/src/zq_print_kit.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QScrollArea>
#include <QStackedLayout>
#include <QStringList>
#include <QVBoxLayout>

#include <algorithm>

namespace pos_module {

namespace {

QWidget* bluetoothSheetBody() {
    auto* body = new QWidget;
    body->setMinimumHeight(160);
    return body;
}

QWidget* bluetoothDeviceCard(const zq_print_kit::BluetoothDevice& device) {
    auto* card = new QWidget;
    core_module::styleWhiteCard(*card, QStringLiteral("BluetoothDeviceCard"), 8);
    auto* column = core_module::columnLayout(card, {16, 12, 16, 12}, 8);
    const auto& style = core_module::R::style();
    column->addWidget(new core_module::TextView(device.name, style.bodyLarge));
    column->addWidget(new core_module::TextView(device.address,
                                                style.bodyMedium.withColor(core_module::R::color().grey200)));
    return card;
}

}  // namespace

// Delegates so that one body widget can go both to the base class and to the stacked layout built
// on it.
PavuBluetoothDeviceBottomSheet::PavuBluetoothDeviceBottomSheet(QWidget* parent)
    : PavuBluetoothDeviceBottomSheet(bluetoothSheetBody(), parent) {}

PavuBluetoothDeviceBottomSheet::PavuBluetoothDeviceBottomSheet(QWidget* body, QWidget* parent)
    : core_module::BottomSheetBox(body, pos_module::PosTexts::current().devices_list(), nullptr, parent) {
    setObjectName(QStringLiteral("PavuBluetoothDeviceBottomSheet"));
    // Page 0 is the spinner and page 1 the list. The first page added is the current one, so the
    // sheet opens on the spinner.
    pages_ = new QStackedLayout(body);
    auto* waiting = new QWidget;
    auto* centre = new QVBoxLayout(waiting);
    centre->addWidget(new core_module::LoadingIndicator, 0, Qt::AlignCenter);
    pages_->addWidget(waiting);
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* rows = new QWidget;
    list_ = core_module::columnLayout(rows, {16, 8, 16, 8}, 8);
    // The stretch stays the last item and holds the cards at the top; discoverDevice relies on it
    // when inserting.
    list_->addStretch();
    scroll->setWidget(rows);
    pages_->addWidget(scroll);
    // malformed scan events arrive as errors: they add nothing and the scan goes on
    streamSubscription_ = zq_print_kit::ZqPrintKit::scanResults().listen(
        [this](const zq_print_kit::BluetoothDevice& device) { discoverDevice(device); },
        [](std::exception_ptr) {});
}

PavuBluetoothDeviceBottomSheet::~PavuBluetoothDeviceBottomSheet() {
    (void)zq_print_kit::ZqPrintKit::stopScan();
    // The callback holds a raw this, so it is cancelled before the members it uses are destroyed.
    streamSubscription_.cancel();
}

void PavuBluetoothDeviceBottomSheet::discoverDevice(const zq_print_kit::BluetoothDevice& device) {
    // BluetoothDevice's own equality decides what counts as the same device; a repeat leaves the
    // first card unchanged.
    if (std::find(devices_.begin(), devices_.end(), device) != devices_.end()) return;
    devices_.push_back(device);
    auto* tap = new zu_devora_zar::SingleGestureDetector;
    tap->setChild(bluetoothDeviceCard(device));
    // A device without a name is announced by its address, so the card is never left unnamed when
    // an address exists.
    tap->setAccessibleName(device.name.isEmpty() ? device.address : device.name);
    tap->setAccessibleDescription(device.address);
    // Captures a copy, because the reference is only valid during this call and the vector may
    // move its elements as it grows.
    tap->setOnTap([this, device] { pick(device); });
    // Inserts just before the stretch: with two cards the count is 3, so the new card goes in at
    // index 2.
    list_->insertWidget(list_->count() - 1, tap);
    pages_->setCurrentIndex(1);
}

void PavuBluetoothDeviceBottomSheet::pick(const zq_print_kit::BluetoothDevice& device) {
    (void)zq_print_kit::ZqPrintKit::stopScan();
    // The result is a list in the order name, address, which show() reads by position; change both
    // together. It is built before the pop, since device refers to the copy held by the tapped
    // card.
    core_module::RouteHost::pop(this, QVariant(QStringList{device.name, device.address}));
}

QCoro::Task<std::optional<zq_print_kit::BluetoothDevice>> PavuBluetoothDeviceBottomSheet::show() {
    auto navigator = core_module::DI::get<core_module::AppNavigator>();
    const auto result =
        co_await navigator->showModalBottomSheet([] { return new PavuBluetoothDeviceBottomSheet; });
    if (!result) co_return std::nullopt;
    const QStringList picked = result->toStringList();
    // A result that is not such a pair counts as nothing picked.
    if (picked.size() != 2) co_return std::nullopt;
    // The state does not travel with the result, so it is 0 here whatever the scan reported.
    co_return zq_print_kit::BluetoothDevice{.name = picked[0], .address = picked[1], .state = 0};
}

}  // namespace pos_module
