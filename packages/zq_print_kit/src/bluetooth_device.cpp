/*
 * Converts Bluetooth devices between the engine's encodable maps and a plain struct. Two readers
 * share the same field helpers but differ in strictness: stored JSON may omit fields, while a scan
 * event must carry both name and address. Either returns no device at all, rather than a partly
 * filled one, when a field it reads has the wrong type.
 */
#include "zq_print_kit/src/bluetooth_device.h"

#include "engine/encodable_value.h"

#include <limits>

namespace zq_print_kit {

namespace {

// A null value is treated like a missing key. The returned pointer refers into the map and is
// valid only as long as that entry is.
const engine::EncodableValue* bluetoothDeviceField(const engine::EncodableMap& map, const char* key) {
    const auto it = map.find(engine::EncodableValue(key));
    if (it == map.end() || it->second.IsNull()) return nullptr;
    return &it->second;
}

// Absent: the fallback; present but not a text: none.
std::optional<QString> bluetoothDeviceText(const engine::EncodableMap& map, const char* key,
                                           std::optional<QString> absent) {
    const auto* value = bluetoothDeviceField(map, key);
    if (!value) return absent;
    const auto* text = std::get_if<std::string>(value);
    if (!text) return std::nullopt;
    return QString::fromStdString(*text);
}

}  // namespace

std::optional<BluetoothDevice> BluetoothDevice::fromJson(const engine::EncodableValue& value) {
    const auto* map = std::get_if<engine::EncodableMap>(&value);
    if (!map) return std::nullopt;
    // A missing name becomes an empty text and is accepted, but a name holding a number rejects
    // the device.
    const auto name = bluetoothDeviceText(*map, "name", QString());
    const auto address = bluetoothDeviceText(*map, "address", QString());
    if (!name || !address) return std::nullopt;
    BluetoothDevice device{.name = *name, .address = *address, .state = 0};
    if (const auto* state = bluetoothDeviceField(*map, "state")) {
        if (!state->IsInteger()) return std::nullopt;
        const auto code = state->LongValue();
        // The range is checked before narrowing: 3000000000 exceeds the 32-bit maximum 2147483647
        // and is refused instead of changing its value.
        if (code < std::numeric_limits<int>::min() || code > std::numeric_limits<int>::max())
            return std::nullopt;
        device.state = int(code);
    }
    return device;
}

std::optional<BluetoothDevice> BluetoothDevice::fromScanEvent(const engine::EncodableValue& value) {
    const auto* map = std::get_if<engine::EncodableMap>(&value);
    if (!map) return std::nullopt;
    // an unnamed device is no device here: the scan reports it as an error
    const auto name = bluetoothDeviceText(*map, "name", std::nullopt);
    const auto address = bluetoothDeviceText(*map, "address", std::nullopt);
    if (!name || !address) return std::nullopt;
    // Any "state" in the event is ignored; a scanned device starts at 0.
    return BluetoothDevice{.name = *name, .address = *address, .state = 0};
}

// Writes all three keys even when they are empty or 0, under the names that fromJson() reads.
engine::EncodableValue BluetoothDevice::toJson() const {
    return engine::EncodableValue(engine::EncodableMap{
        {engine::EncodableValue("name"), engine::EncodableValue(name.toStdString())},
        {engine::EncodableValue("address"), engine::EncodableValue(address.toStdString())},
        {engine::EncodableValue("state"), engine::EncodableValue(int32_t(state))},
    });
}

}  // namespace zq_print_kit
