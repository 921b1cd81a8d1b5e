#pragma once

namespace erp_module {

// The ERP module's services in DI: RemoteConfigManager, one instance made on first use.
struct ERPServicesBinding {
    static void dependencies();
};

}  // namespace erp_module
