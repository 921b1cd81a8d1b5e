#pragma once

#include <QCoro/QCoroTask>

#include <cstdint>
#include <functional>
#include <memory>

namespace zq_http_kit {
class ApiService;
}

namespace data_module {

class AppDatabase;

// Rewrites the user's enterprises, companies, stores, links and permissions from the server's
// account snapshot, then stores the snapshot's version. Each table write stands alone; the
// version goes last, so a refresh that stops early asks for the same version next time.
// True when the refresh reached its end (also when the request failed or nothing was new);
// false for a body that is no account answer; throws when a user-scoped write fails or "info"
// is no JSON object. The client is the ApiService of the calling context's DI.
QCoro::Task<bool> syncUserAllInfo(std::shared_ptr<AppDatabase> database, int64_t userId,
                                  bool forceRefresh = false);
// `stopped`, when given, is asked once the answer is in: true ends the refresh with false and
// nothing written (the data worker that was stopped meanwhile).
QCoro::Task<bool> syncUserAllInfo(std::shared_ptr<AppDatabase> database,
                                  std::shared_ptr<zq_http_kit::ApiService> api, int64_t userId,
                                  bool forceRefresh, std::function<bool()> stopped = {});

}  // namespace data_module
