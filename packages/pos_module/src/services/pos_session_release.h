#pragma once

#include "service_module/src/pos/pos_service.h"

#include <QCoro/QCoroTask>

#include <optional>

namespace pos_module {

// What the POS module lets go of when the user signs out, each step only when its service is
// registered in DI and each awaited: the sync worker stops its scheduled sync before its session
// data is cleared. The first failed step ends it with its failure; none when all went well.
// Then the offline package lets go of the store database and its downloads. The price cache and
// cart steps join here with the services that own them.
QCoro::Task<std::optional<service_module::SessionReleaseFailure>> releasePosSessionData();

}  // namespace pos_module
