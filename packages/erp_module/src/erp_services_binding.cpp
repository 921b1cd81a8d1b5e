/*
 * Registers a lazy factory for the remote config manager in DI and, in the same call, installs the
 * goods sale tax chooser.
 */
#include "erp_module/src/erp_services_binding.h"

#include "core_base/src/di/di.h"
#include "erp_module/src/config/remote_config_manager.h"
#include "erp_module/src/goods_picking/screen/goods_sale_tax_chooser.h"

namespace erp_module {

void ERPServicesBinding::dependencies() {
    core_module::DI::registerLazySingleton<RemoteConfigManager>(
        [] { return std::make_shared<RemoteConfigManager>(); });
    installGoodsSaleTaxChooser();
}

}  // namespace erp_module
