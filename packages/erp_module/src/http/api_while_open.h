#pragma once

#include "core_base/src/bloc/base_bloc.h"

#include <memory>

namespace zq_http_kit {
class ApiService;
}

namespace erp_module {

// What a handler holds before its first request: the bloc's lifetime, asked after each co_await,
// and the API to call, null once the bloc is closed or when no API is registered.
struct OpenBlocApi {
    core_module::BlocAlive alive;
    std::shared_ptr<zq_http_kit::ApiService> api;
};

// const auto [alive, api] = apiWhileOpen(lifetime(), api_);
// if (!api) co_return;
inline OpenBlocApi apiWhileOpen(core_module::BlocAlive alive, std::shared_ptr<zq_http_kit::ApiService> api) {
    if (!alive) api.reset();
    return {std::move(alive), std::move(api)};
}

}  // namespace erp_module
