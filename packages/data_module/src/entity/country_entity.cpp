/*
 * Defines the country entity and its conversion to the type that service_module takes.
 */
#include "data_module/src/entity/country_entity.h"

#include "data_module/generated/json/json_entity_codec.h"
#include "service_module/src/user/open_user.h"

namespace data_module {

PAVU_DEFINE_ENTITY(CountryEntity)

service_module::OpenCountry CountryEntity::toOpenCountry() const {
    const auto text = [](const Opt<std::string>& value) {
        return QString::fromStdString(value.value_or(""));
    };
    // After this, a missing id and an id of 0 can no longer be told apart.
    return {.id = id.value_or(0),
            .name = text(name),
            .countryCode = text(countryCode),
            .mobileCode = text(mobileCode)};
}

}  // namespace data_module
