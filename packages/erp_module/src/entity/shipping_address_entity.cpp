/*
 * Edits address-book entries, builds them from a document's shipping address and writes them for
 * saving. The id ties these steps together: fromSaleAddress takes it from the source entry,
 * copyWith keeps it, and saveBody leaves it out when it is 0.
 */
#include "erp_module/src/entity/shipping_address_entity.h"

#include "erp_module/src/entity/sale_shipping_address_entity.h"
#include "erp_module/src/json/erp_entity_codec.h"

namespace erp_module {

PAVU_DEFINE_ERP_ENTITY(ShippingAddressEntity)

ShippingAddressEntity ShippingAddressEntity::copyWith(const ShippingAddressChanges& changes) const {
    ShippingAddressEntity copy = *this;
    // Only an absent change keeps the old value; a given empty text or 0 overwrites it.
    if (changes.cityName) copy.cityName = *changes.cityName;
    if (changes.contactName) copy.contactName = *changes.contactName;
    if (changes.contactPhone) copy.contactPhone = *changes.contactPhone;
    if (changes.countryId) copy.countryId = *changes.countryId;
    if (changes.countryName) copy.countryName = *changes.countryName;
    if (changes.customerId) copy.customerId = *changes.customerId;
    if (changes.detailAddress) copy.detailAddress = *changes.detailAddress;
    if (changes.isDefault) copy.isDefault = *changes.isDefault;
    if (changes.provinceName) copy.provinceName = *changes.provinceName;
    return copy;
}

Json ShippingAddressEntity::saveBody() const {
    Json body = toJson();
    // An entry with id 7 is written with its id, while one with id 0 has the key removed
    // altogether.
    if (id == 0) body.erase("id");
    return body;
}

ShippingAddressEntity ShippingAddressEntity::fromSaleAddress(const SaleShippingAddressEntity& address,
                                                             std::optional<int64_t> customerId) {
    ShippingAddressEntity entry;
    // An addressId of 0 carries over as id 0, so saveBody treats such an entry as new. Region,
    // country code and the province and city ids have no field in the entry and are dropped.
    entry.id = address.addressId;
    entry.customerId = customerId.value_or(preset<int64_t>);
    entry.contactName = address.contactName;
    entry.contactPhone = address.contactPhone;
    entry.provinceName = address.provinceName;
    entry.cityName = address.cityName;
    entry.detailAddress = address.detailAddress;
    entry.countryId = address.countryId;
    entry.countryName = address.countryName;
    return entry;
}

}  // namespace erp_module
