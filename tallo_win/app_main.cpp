// The app library's entry: the engine calls PavuAppMain once and hosts the widget it returns; the
// start-up fills it with the root view.
#include <QVBoxLayout>
#include <QWidget>

#include "config_module/src/flavor.h"
#include "data_module/src/sync_worker/sync_worker.h"
#include "engine/app_binding.h"
#include "engine/app_entry.h"
#include "tallo_win/src/start_up.h"
#include "tallo_win/src/sync_worker_bridge.h"

namespace {

// The build's flavor (CMake PAVU_APP_FLAVOR: dev, uat or prod).
config_module::Flavor buildFlavor() {
    const QString flavor = QStringLiteral(PAVU_APP_FLAVOR);
    if (flavor == QLatin1String("prod")) return config_module::Flavor::prod;
    if (flavor == QLatin1String("uat")) return config_module::Flavor::uat;
    return config_module::Flavor::dev;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) QWidget* PavuAppMain(
    const engine::AppEntryContext* context) {
    engine::AppBinding::Install(*context);
    auto* host = new QWidget;
    auto* layout = new QVBoxLayout(host);
    layout->setContentsMargins(0, 0, 0, 0);
    auto bridge = std::make_shared<tallo_win::SyncWorkerBridge>(data_module::SyncWorker::instance());
    tallo_win::runMain(tallo_win::StartUp{.flavor = buildFlavor(), .bridge = std::move(bridge)}, host);
    return host;
}
