#pragma once

#include "core_base/src/base/stream.h"
#include "core_module/src/ui/component/bottom_sheet_box.h"
#include "zq_print_kit/src/bluetooth_device.h"

#include <QCoro/QCoroTask>

#include <optional>
#include <vector>

class QStackedLayout;
class QVBoxLayout;

namespace pos_module {

// "Devices List": the printers a Bluetooth scan finds, one card each in the order found, a device
// found twice listed once; a spinner while none is found. Creating it starts the scan; a tap on a
// card stops the scan and closes the sheet with that device; going away stops the scan too.
class PavuBluetoothDeviceBottomSheet : public core_module::BottomSheetBox {
    Q_OBJECT
public:
    explicit PavuBluetoothDeviceBottomSheet(QWidget* parent = nullptr);
    ~PavuBluetoothDeviceBottomSheet() override;

    // Over the current context; the picked device, none when the sheet was dismissed.
    static QCoro::Task<std::optional<zq_print_kit::BluetoothDevice>> show();

    const std::vector<zq_print_kit::BluetoothDevice>& devices() const { return devices_; }
    bool isScanning() const { return streamSubscription_.isActive(); }

private:
    PavuBluetoothDeviceBottomSheet(QWidget* body, QWidget* parent);
    void discoverDevice(const zq_print_kit::BluetoothDevice& device);
    void pick(const zq_print_kit::BluetoothDevice& device);

    std::vector<zq_print_kit::BluetoothDevice> devices_;
    core_module::StreamSubscription streamSubscription_;
    QStackedLayout* pages_ = nullptr;
    QVBoxLayout* list_ = nullptr;
};

}  // namespace pos_module
