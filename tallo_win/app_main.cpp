// The app library's entry: the engine calls PavuAppMain once and hosts the widget it returns; the
// start-up fills it with the root view.
#include <QVBoxLayout>
#include <QWidget>

#include "config_module/src/flavor.h"
#include "engine/app_binding.h"
#include "engine/app_entry.h"
#include "tallo_win/src/start_up.h"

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
    tallo_win::runMain(tallo_win::StartUp{.flavor = buildFlavor()}, host);
    return host;
}
