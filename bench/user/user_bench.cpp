#include "service_module/src/user/open_user_permission.h"
#include "user_module/src/manager/user_manager.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

// What a large account's information holds: every known code, and codes of other products.
std::vector<std::string> permissionCodes(std::size_t count) {
    std::vector<std::string> codes;
    for (const char* code : user_module::UserPermission::codes()) codes.emplace_back(code);
    for (std::size_t i = codes.size(); i < count; ++i)
        codes.push_back("erpReport_" + std::to_string(i) + "_see");
    std::shuffle(codes.begin(), codes.end(), std::mt19937(7));
    codes.resize(count);
    return codes;
}

user_module::UserManager sessionWithCodes(std::size_t count) {
    user_module::UserManager session;
    data_module::UserInfoEntity info;
    info.permissions = permissionCodes(count);
    auto done = session.setUserInfo(std::move(info));  // nothing to wait for without a sync worker
    (void)done;
    return session;
}

// Every reader builds it afresh, so one build must stay far below a frame.
void BM_UserManagerPermissionFrom300Codes(benchmark::State& state) {
    const auto session = sessionWithCodes(300);
    for (auto _ : state) {
        auto permission = session.permission();
        benchmark::DoNotOptimize(permission);
    }
}
BENCHMARK(BM_UserManagerPermissionFrom300Codes);

// What other modules read through UserOpenService.
void BM_OpenUserPermissionFrom300Codes(benchmark::State& state) {
    const auto session = sessionWithCodes(300);
    for (auto _ : state) {
        auto open = session.permission().toOpen();
        benchmark::DoNotOptimize(open);
    }
}
BENCHMARK(BM_OpenUserPermissionFrom300Codes);

}  // namespace
