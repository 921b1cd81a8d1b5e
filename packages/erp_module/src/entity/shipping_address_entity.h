#pragma once

#include "erp_module/src/json/erp_json_field.h"

#include <cstdint>
#include <optional>
#include <string>

namespace erp_module {

struct SaleShippingAddressEntity;

// The fields ShippingAddressEntity::copyWith replaces; the id and the carrier name are always copied.
struct ShippingAddressChanges {
    std::optional<std::string> cityName;
    std::optional<std::string> contactName;
    std::optional<std::string> contactPhone;
    std::optional<int64_t> countryId;
    std::optional<std::string> countryName;
    std::optional<int64_t> customerId;
    std::optional<std::string> detailAddress;
    std::optional<int64_t> isDefault;
    std::optional<std::string> provinceName;
};

// One entry of a customer's address book. "id" 0 is an address not saved yet; the texts start
// empty, which the address editor relies on to tell an untouched address.
struct ShippingAddressEntity {
    PAVU_ENTITY(ShippingAddressEntity);
    PAVU_FIELD(int64_t, customerId) = preset<int64_t>;
    PAVU_FIELD(int64_t, id) = preset<int64_t>;
    PAVU_FIELD(std::string, carrierName) = preset<std::string>;
    PAVU_FIELD(std::string, contactName) = preset<std::string>;
    PAVU_FIELD(std::string, contactPhone) = preset<std::string>;
    PAVU_FIELD(std::string, provinceName) = preset<std::string>;
    PAVU_FIELD(std::string, cityName) = preset<std::string>;
    PAVU_FIELD(std::string, detailAddress) = preset<std::string>;
    PAVU_FIELD(int64_t, countryId) = preset<int64_t>;
    PAVU_FIELD(std::string, countryName) = preset<std::string>;
    PAVU_FIELD(int64_t, isDefault) = preset<int64_t>;  // 1: the customer's default address

    ShippingAddressEntity copyWith(const ShippingAddressChanges& changes = {}) const;

    // The body of the address editor's save: the written map, without "id" for a new address.
    Json saveBody() const;

    // The address-book entry a sales order's address was taken from, for the order's customer;
    // carrier name and default mark keep their presets.
    static ShippingAddressEntity fromSaleAddress(const SaleShippingAddressEntity& address,
                                                 std::optional<int64_t> customerId);
};

}  // namespace erp_module
