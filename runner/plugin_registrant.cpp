#include "runner/plugin_registrant.h"

#include "engine/engine.h"

#if defined(PAVU_HAVE_SYSMETER_PLUGIN)
extern "C" void SysmeterPluginCApiRegisterWithRegistrar(EnginePluginRegistrarRef registrar);
#endif

namespace {

using RegisterFunction = void (*)(EnginePluginRegistrarRef);

struct Registration {
    const char* registrar_name;
    RegisterFunction
        register_function;  // null: no native side in this build, the registrar is only asked for
};

#if defined(PAVU_HAVE_SYSMETER_PLUGIN)
constexpr RegisterFunction kSysmeter = &SysmeterPluginCApiRegisterWithRegistrar;
#else
constexpr RegisterFunction kSysmeter = nullptr;
#endif

constexpr Registration kRegistrations[] = {
    {"ConnectivityPlugin", nullptr},
    {"DesktopLifecyclePlugin", nullptr},
    {"FileSelectorPlugin", nullptr},
    {"FirebaseCorePlugin", nullptr},
    {"WebViewPlugin", nullptr},
    {"DeviceIdentifierPlugin", nullptr},
    {"GeolocatorPlugin", nullptr},
    {"EngineContextPlugin", nullptr},
    {"LocalAuthPlugin", nullptr},
    {"PermissionHandlerPlugin", nullptr},
    {"PrintingPlugin", nullptr},
    {"SentryPlugin", nullptr},  // its registrar is taken; it has no registration function
    {"SharePlugin", nullptr},
    {"DragAndDropPlugin", nullptr},
    {"SysmeterPluginCApi", kSysmeter},
    {"ZqDownloadKitPluginCApi", nullptr},
    {"UrlLauncherPlugin", nullptr},
};

}  // namespace

void RegisterDesktopPlugins(engine::Engine* engine) {
    for (const auto& registration : kRegistrations) {
        EnginePluginRegistrarRef registrar = engine->GetRegistrarForPlugin(registration.registrar_name);
        if (registration.register_function) registration.register_function(registrar);
    }
}
