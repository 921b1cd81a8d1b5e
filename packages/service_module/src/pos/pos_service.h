#pragma once

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

namespace service_module {

// Why a step of the POS module's release at sign-out failed.
struct SessionReleaseFailure {
    QString type;
    QString text;
    QString stackTrace;

    bool operator==(const SessionReleaseFailure&) const = default;
};

// The failure's type when only the retail price cache was not written: the prices are pulled
// again, nothing the user made is lost, so the user is not told.
inline constexpr const char* kRetailPriceCacheNotWritten = "RetailPriceCacheNotWritten";

// What the POS module offers the others; its operations come with the module that implements it.
class POSOpenService {
public:
    virtual ~POSOpenService() = default;

    // Lets go of the signed-out store's caches, carts, scheduled sync and offline database before
    // the session is cleared. The first failing step ends it; none when every step succeeded.
    virtual QCoro::Task<std::optional<SessionReleaseFailure>> releaseSessionData() = 0;

    // Writes the cached retail prices to the store database, then the open carts (whatever the
    // prices' write did), before the program ends. The first failure; none when both succeeded.
    virtual QCoro::Task<std::optional<SessionReleaseFailure>> releaseCaches() = 0;
};

// The screens of the POS module that others open.
class POSUIService {
public:
    virtual ~POSUIService() = default;
};

}  // namespace service_module
