/*
 * Awaits the user service's own reaction to a 403, so the answer leaves after it has finished.
 */
#include "data_module/src/sync_worker/http_403_handler.h"

#include "core_base/src/di/di.h"
#include "service_module/src/user/user_open_service.h"

namespace data_module {

QCoro::Task<> Http403Handler::handle(Http403Message) {
    auto users = core_module::DI::get<service_module::UserOpenService>();
    co_await users->on403();
}

}  // namespace data_module
