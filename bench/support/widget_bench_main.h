// The main of a benchmark of widgets: offscreen unless told otherwise, the app's texts and theme loaded.
#pragma once

#include "core_base/generated/l10n/l10n.h"
#include "core_module/src/design/app_theme.h"

#include <benchmark/benchmark.h>
#include <QApplication>
#include <QCoroTask>

namespace pavu_bench {

inline int runWidgetBenchmarks(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCoro::waitFor(core_module::S::load(core_module::intl::Locale("en")));
    core_module::applyAppTheme(core_module::buildAppTheme(std::nullopt));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace pavu_bench
