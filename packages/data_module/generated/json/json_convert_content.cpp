// Fills the data module's registry from its entity types (json_convert_content.h).

#include "data_module/generated/json/json_convert_content.h"

namespace data_module::json {

namespace {
template <class... E>
void addAllEntityTypes(JsonConvertClassCollection& registry, EntityTypes<E...>) {
    (registry.add<E>(), ...);
}
}  // namespace

void fillDataModuleRegistry(JsonConvertClassCollection& registry) {
    addAllEntityTypes(registry, DataModuleEntityTypes{});
}

}  // namespace data_module::json
