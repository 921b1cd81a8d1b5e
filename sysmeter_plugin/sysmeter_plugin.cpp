/*
 * Connects the app's method channel to the platform's readings. Registration installs a handler
 * that passes each call to answerMethod, and the type held by the returned variant decides which
 * reply goes out. All of it runs inside the handler, so the first cpuUsage call holds up the
 * calling thread while it waits between its two samples.
 */
#include "sysmeter_plugin/sysmeter_plugin.h"

#include <string>
#include <variant>

#include "engine/method_channel.h"
#include "engine/standard_method_codec.h"
#include "sysmeter_plugin/metrics_backend.h"
#include "sysmeter_plugin/sysmeter_plugin_c_api.h"
#include "sysmeter_plugin/system_figures.h"

namespace system_monitor {

namespace {

constexpr char kChannelName[] = "system_monitor";

// Gathers the lambdas' call operators in one visitor. An exact match wins, but without the int32_t
// lambda a MiB figure would convert to double and still compile.
template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

}  // namespace

void SysmeterPlugin::HandleMethodCall(const engine::MethodCall& call,
                                      std::unique_ptr<engine::MethodResult> result) {
    // Null when the argument is of another type, which answerMethod turns into INVALID_ARGUMENT
    // where a path is needed.
    const auto* path = std::get_if<std::string>(call.arguments());
    const MethodAnswer answer = answerMethod(platformMetricsBackend(), call.method_name(), path);
    std::visit(Overloaded{
                   [&](double load) { result->Success(engine::EncodableValue(load)); },
                   [&](int32_t mib) { result->Success(engine::EncodableValue(mib)); },
                   [&](const FigureError& error) { result->Error(error.code, error.message); },
                   [&](NotImplemented) { result->NotImplemented(); },
               },
               answer);
}

}  // namespace system_monitor

void SysmeterPluginCApiRegisterWithRegistrar(EnginePluginRegistrarRef ref) {
    engine::PluginRegistrar* registrar = engine::PluginRegistrarFromRef(ref);
    if (registrar == nullptr) return;  // no engine behind the handle: nothing to serve

    const engine::MethodChannel channel(registrar->messenger(), system_monitor::kChannelName,
                                        &engine::StandardMethodCodec::GetInstance());
    auto plugin = std::make_unique<system_monitor::SysmeterPlugin>();
    // the registrar keeps the plug-in as long as the engine, and so as long as the handler can be called
    channel.SetMethodCallHandler([plugin = plugin.get()](const engine::MethodCall& call,
                                                         std::unique_ptr<engine::MethodResult> result) {
        plugin->HandleMethodCall(call, std::move(result));
    });
    // Comes after the handler is set: the move leaves the local pointer null, while the address
    // captured above stays good.
    registrar->AddPlugin(std::move(plugin));
}
