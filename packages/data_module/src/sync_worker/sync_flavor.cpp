#include "data_module/src/sync_worker/sync_flavor.h"

namespace data_module {

config_module::Flavor currentSyncFlavor() {
    return config_module::F::appFlavor();
}

void setSyncFlavor(config_module::Flavor flavor) {
    config_module::F::setAppFlavor(flavor);
}

std::optional<config_module::Flavor> flavorFromName(std::string_view name) {
    using config_module::Flavor;
    for (Flavor flavor : {Flavor::dev, Flavor::uat, Flavor::prod}) {
        if (config_module::name(flavor).toStdString() == name) return flavor;
    }
    return std::nullopt;
}

}  // namespace data_module
