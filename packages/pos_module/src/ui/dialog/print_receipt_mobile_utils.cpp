/*
 * Carries one receipt from the request to a connected Bluetooth printer as a chain of awaited
 * steps, several of which can end the flow early. printReceipt fills in missing options, puts up
 * the loading overlay and runs mobilePrintSteps, which finds an address, connects, stores the
 * address and opens the receipt dialog. A step that gives up returns quietly, while one that fails
 * throws; either way printReceipt takes the overlay down before its caller goes on.
 */
#include "pos_module/src/ui/dialog/print_receipt_mobile_utils.h"

#include "core_base/src/di/di.h"
#include "core_module/src/manager/navigator/toast_utils.h"
#include "core_module/src/ui/file_picker/picker/runtime_permissions.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/ui/dialog/pavu_bluetooth_device_bottom_sheet.h"
#include "zq_print_kit/src/zq_print_kit.h"
#include "zq_print_kit/src/zq_print_kit_platform.h"
#include "zq_storage_kit/src/kv_storage_service.h"

#include <QSysInfo>
#include <QTimer>

#include <QCoro/QCoroTimer>

#include <algorithm>
#include <exception>
#include <optional>
#include <stdexcept>

namespace pos_module {

namespace {

using Platform = PrintReceiptMobileUtils::Platform;
using zq_print_kit::ZqPrintKit;

QStringList mobilePrintPermissions(Platform platform) {
    if (platform == Platform::iOS) return {core_module::kBluetoothPermission};
    return {core_module::kBluetoothConnectPermission, core_module::kLocationWhenInUsePermission,
            core_module::kBluetoothScanPermission};
}

std::chrono::milliseconds mobilePrintSteadyNow() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
}

QCoro::Task<std::optional<QString>> savedPrinterAddress() {
    auto storage = core_module::DI::tryGet<zq_storage_kit::KVStorageService>();
    if (!storage) co_return std::nullopt;
    co_return co_await storage->get<QString>(PrintReceiptMobileUtils::kLastPrintAddressKey);
}

// The saved printer when the kit still knows it.
QCoro::Task<std::optional<QString>> knownSavedPrinter() {
    const auto saved = co_await savedPrinterAddress();
    const auto devices = co_await ZqPrintKit::getBluetoothDevices();
    if (!saved || !devices) co_return std::nullopt;
    const bool known =
        std::any_of(devices->begin(), devices->end(),
                    [&](const zq_print_kit::BluetoothDevice& d) { return d.address == *saved; });
    if (!known) co_return std::nullopt;
    co_return saved;
}

// Until the adapter reads as on; "connect time out" after the limit.
QCoro::Task<void> waitForAdapter(std::function<std::chrono::milliseconds()> now) {
    const auto start = now();
    while (true) {
        // Checked once per round and strictly: at 3000 ms another round still runs, at 3001 ms the
        // wait fails. A slow kit call inside a round can stretch the wait beyond the limit.
        if (now() - start > PrintReceiptMobileUtils::kConnectTimeout) {
            core_module::ToastUtils::dismissLoading();
            core_module::ToastUtils::showMsg(QStringLiteral("connect time out"));
            throw std::runtime_error("connect time out");
        }
        if (co_await ZqPrintKit::bluetoothState() == zq_print_kit::ZqPrintKitPlatform::kBluetoothOff)
            co_await ZqPrintKit::enableBluetooth();
        // Read again after the request, so an adapter that is on by now ends the wait without a
        // pause. A state that is neither on nor off requests nothing and waits for the next round.
        if (co_await ZqPrintKit::bluetoothState() == zq_print_kit::ZqPrintKitPlatform::kBluetoothOn)
            co_return;
        // Awaiting the timer gives the thread back to the event loop for 100 ms, where a sleep
        // would freeze the screen.
        QTimer pause;
        pause.setSingleShot(true);
        pause.start(100);
        co_await pause;
    }
}

QCoro::Task<void> mobilePrintSteps(ReceiptOutputParams receipt, std::function<void()> onPrint,
                                   PrintReceiptMobileUtils::Options options) {
    const auto s = pos_module::PosTexts::current();
    co_await core_module::requestPermissions(mobilePrintPermissions(options.platform));
    // Without Bluetooth the flow ends on every platform: Android is asked to turn it on, iOS gets
    // the toast, the desktop gets both. turnOn is not awaited, so the cashier has to start the
    // print again.
    if (!co_await ZqPrintKit::bluetoothEnable()) {
        // a desktop may have no adapter at all: it says so while asking an adapter that is off to start
        if (options.platform != Platform::iOS) (void)ZqPrintKit::turnOn();
        if (options.platform != Platform::android)
            core_module::ToastUtils::showMsg(s.please_check_whether_bluetooth_is_turned_on());
        co_return;
    }
    auto address = co_await knownSavedPrinter();
    if (!address) {
        // The overlay makes way for the picker and is put up again for the connection; leaving the
        // picker without a choice ends the flow before onPrint.
        core_module::ToastUtils::dismissLoading();
        const auto picked = co_await PavuBluetoothDeviceBottomSheet::show();
        if (!picked) co_return;
        address = picked->address;
    }
    core_module::ToastUtils::showLoading(true);
    if (!co_await ZqPrintKit::deviceState(*address)) {
        if (options.platform == Platform::android) co_await waitForAdapter(options.now);
        const auto connected = co_await ZqPrintKit::connect(*address);
        if (connected != true) {
            // the cashier asked for a receipt: say why none comes
            core_module::ToastUtils::showMsg(s.unable_to_open_the_printer());
            co_return;
        }
    }
    // Stored once the connection stands, so a printer that failed to open does not replace the
    // last one that worked.
    if (auto storage = core_module::DI::tryGet<zq_storage_kit::KVStorageService>())
        co_await storage->setValue(PrintReceiptMobileUtils::kLastPrintAddressKey, *address);
    TempCommonDialog::Params params{
        .receipt = std::move(receipt), .isPrint = true, .printerAddress = *address};
    co_await options.openReceiptDialog(std::move(params));
    // Reached when the dialog has closed, which is no proof of a print: the default dialog reports
    // its own failures as a toast and completes normally.
    if (onPrint) onPrint();
}

}  // namespace

MobilePrintPlatform runningMobilePrintPlatform() {
    const QString system = QSysInfo::productType();
    if (system == QLatin1String("ios")) return Platform::iOS;
    if (system == QLatin1String("android")) return Platform::android;
    return Platform::desktop;
}

QCoro::Task<void> PrintReceiptMobileUtils::printReceipt(ReceiptOutputParams receipt,
                                                        std::function<void()> onPrint, Options options) {
    // Calling an empty std::function throws, so both are filled before the steps start.
    if (!options.openReceiptDialog) options.openReceiptDialog = &TempCommonDialog::open;
    if (!options.now) options.now = &mobilePrintSteadyNow;
    core_module::ToastUtils::showLoading(true);
    std::exception_ptr failure;
    try {
        co_await mobilePrintSteps(std::move(receipt), std::move(onPrint), std::move(options));
    } catch (...) {
        // Held back so that success, early return and failure share the one dismissal below, then
        // passed on unchanged.
        failure = std::current_exception();
    }
    core_module::ToastUtils::dismissLoading();
    if (failure) std::rethrow_exception(failure);
}

}  // namespace pos_module
