#pragma once

#include "config_module/src/flavor.h"

#include <QCoro/QCoroTask>

#include <memory>

class QWidget;

namespace tallo_win {

class SyncBridge;

// The first start phase. mainCommon runs in the guarded scope and starts startApp, which fills
// `host` with the root view once the services are up.
struct StartUp {
    config_module::Flavor flavor = config_module::Flavor::prod;
    std::shared_ptr<SyncBridge> bridge;  // the sync worker's messages
    bool configureWindow = true;         // title, minimum size and showing over the window channel
};

// `main`: sets the flavor and runs mainCommon guarded; returns at once.
void runMain(StartUp startUp, QWidget* host);
QCoro::Task<> mainCommon(StartUp startUp, QWidget* host);
QCoro::Task<> startApp(StartUp startUp, QWidget* host);

}  // namespace tallo_win
