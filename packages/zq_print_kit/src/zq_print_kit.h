/*
 * Offers the print kit as static calls without state: commands return tasks, whose failures arrive
 * as exceptions when awaited, and found printers come as a stream.
 */
#pragma once

#include "core_base/src/base/stream.h"
#include "zq_print_kit/src/bluetooth_device.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QString>

#include <optional>
#include <vector>

namespace zq_print_kit {

// The print kit as the screens use it; every call goes to ZqPrintKitPlatform::instance() unchanged.
class ZqPrintKit {
public:
    static QCoro::Task<std::optional<std::vector<BluetoothDevice>>> getBluetoothDevices();
    static QCoro::Task<void> turnOn();
    static QCoro::Task<bool> bluetoothEnable();
    static QCoro::Task<std::optional<bool>> connect(QString address);
    static QCoro::Task<bool> deviceState(QString address);
    // Finishing without an exception is the only sign of success, so callers must await the task.
    static QCoro::Task<void> sendData(QString address, QByteArray data);
    static QCoro::Task<void> stopScan();
    static core_module::Stream<BluetoothDevice> scanResults();
    static QCoro::Task<int> bluetoothState();
    static QCoro::Task<bool> enableBluetooth();
};

}  // namespace zq_print_kit
