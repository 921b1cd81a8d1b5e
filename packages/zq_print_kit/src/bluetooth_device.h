#pragma once

#include <QString>

#include <optional>

namespace engine {
class EncodableValue;
}

namespace zq_print_kit {

// A printer as the print kit reports it. The address is the key by which it is connected and
// remembered; the state is the kit's own code, 0 when not given.
struct BluetoothDevice {
    QString name;
    QString address;
    int state = 0;

    // A map with "name", "address" and "state", each optional. None for a value that is not a map
    // or a field of another type.
    static std::optional<BluetoothDevice> fromJson(const engine::EncodableValue& value);
    engine::EncodableValue toJson() const;
    // A scan event: a map whose "name" and "address" are texts (both required); the state is 0.
    static std::optional<BluetoothDevice> fromScanEvent(const engine::EncodableValue& value);

    // The same printer: the state does not count.
    bool operator==(const BluetoothDevice& other) const {
        return name == other.name && address == other.address;
    }
};

}  // namespace zq_print_kit
