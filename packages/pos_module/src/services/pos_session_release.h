#pragma once

#include "service_module/src/pos/pos_service.h"

#include <QCoro/QCoroTask>

#include <optional>

namespace pos_module {

// What the POS module lets go of when the user signs out, each step only when its service is
// registered in DI and each awaited: the cached retail prices and the open carts are written
// (releasePosCaches, both tried), the sync worker stops its scheduled sync before its session
// data is cleared, and the offline package lets go of the store database and its downloads. A
// failed step after the caches ends it with its failure; a cache not written is answered once
// the rest is released; none when all went well.
QCoro::Task<std::optional<service_module::SessionReleaseFailure>> releasePosSessionData();

using service_module::kRetailPriceCacheNotWritten;

// Writes what is kept in memory only: the retail price cache into the store database (emptied
// once written), then the open carts into the cart table, whatever the prices' write did. The
// carts' failure is answered first (they are the user's work), else the prices'.
QCoro::Task<std::optional<service_module::SessionReleaseFailure>> releasePosCaches();

}  // namespace pos_module
