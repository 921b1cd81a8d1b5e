#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace data_module {

// The stock-check mode of a company, in this order. Callers act on the member; the code is the
// server's value of "mandatoryInventoryVerification", which the company row keeps unchanged.
enum class InventoryVerify { none, always, onlineOnly };

inline constexpr std::array<InventoryVerify, 3> kInventoryVerifyMembers = {
    InventoryVerify::none, InventoryVerify::always, InventoryVerify::onlineOnly};

// 0 off, 1 on at every checkout, 2 on while the network is reachable.
constexpr int64_t inventoryVerifyCode(InventoryVerify mode) {
    switch (mode) {
        case InventoryVerify::none:
            return 0;
        case InventoryVerify::always:
            return 1;
        case InventoryVerify::onlineOnly:
            return 2;
    }
    return 1;
}

// The first member whose code equals `code`; none when no member has it.
constexpr std::optional<InventoryVerify> inventoryVerifyOf(int64_t code) {
    for (const auto mode : kInventoryVerifyMembers) {
        if (inventoryVerifyCode(mode) == code) return mode;
    }
    return std::nullopt;
}

}  // namespace data_module
