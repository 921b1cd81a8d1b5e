/*
 * Forwards the screens' calls to the platform installed at the moment of each call, keeping no
 * state of its own. Commands are coroutines that await the platform's task, so its results and
 * exceptions reach the caller as they are; a scan is handed over as a stream.
 */
#include "zq_print_kit/src/zq_print_kit.h"

#include "zq_print_kit/src/zq_print_kit_platform.h"

namespace zq_print_kit {

// Each call holds its platform for the whole call: the platform may be replaced meanwhile.

QCoro::Task<std::optional<std::vector<BluetoothDevice>>> ZqPrintKit::getBluetoothDevices() {
    const auto platform = ZqPrintKitPlatform::instance();
    co_return co_await platform->getBluetoothDevices();
}

QCoro::Task<void> ZqPrintKit::turnOn() {
    const auto platform = ZqPrintKitPlatform::instance();
    co_await platform->turnOn();
}

QCoro::Task<bool> ZqPrintKit::bluetoothEnable() {
    const auto platform = ZqPrintKitPlatform::instance();
    co_return co_await platform->bluetoothEnable();
}

// An empty result is passed on as such: the kit answered something other than a Boolean.
QCoro::Task<std::optional<bool>> ZqPrintKit::connect(QString address) {
    const auto platform = ZqPrintKitPlatform::instance();
    co_return co_await platform->connect(std::move(address));
}

QCoro::Task<bool> ZqPrintKit::deviceState(QString address) {
    const auto platform = ZqPrintKitPlatform::instance();
    co_return co_await platform->deviceState(std::move(address));
}

QCoro::Task<void> ZqPrintKit::sendData(QString address, QByteArray data) {
    const auto platform = ZqPrintKitPlatform::instance();
    co_await platform->sendData(std::move(address), std::move(data));
}

QCoro::Task<void> ZqPrintKit::stopScan() {
    const auto platform = ZqPrintKitPlatform::instance();
    co_await platform->stopScan();
}

// Waits for nothing and holds nothing itself: the stream keeps its platform, so a platform set
// later does not redirect a stream already given out.
core_module::Stream<BluetoothDevice> ZqPrintKit::scanResults() {
    return ZqPrintKitPlatform::instance()->scanResults();
}

QCoro::Task<int> ZqPrintKit::bluetoothState() {
    const auto platform = ZqPrintKitPlatform::instance();
    co_return co_await platform->bluetoothState();
}

QCoro::Task<bool> ZqPrintKit::enableBluetooth() {
    const auto platform = ZqPrintKitPlatform::instance();
    co_return co_await platform->enableBluetooth();
}

}  // namespace zq_print_kit
