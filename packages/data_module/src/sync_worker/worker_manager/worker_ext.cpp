#include "data_module/src/sync_worker/worker_manager/worker_ext.h"

#include <nlohmann/json.hpp>

#include <random>

namespace data_module {

int64_t nextSyncRandom() {
    std::random_device seed;
    std::mt19937 generator(seed());
    std::uniform_int_distribution<int64_t> draw(0, 89999);
    return draw(generator) + 10000;
}

nlohmann::ordered_json& MapExt::removeNullValues(nlohmann::ordered_json& map) {
    if (!map.is_object()) return map;
    for (auto it = map.begin(); it != map.end();) {
        if (it->is_null()) {
            it = map.erase(it);
        } else {
            ++it;
        }
    }
    return map;
}

}  // namespace data_module
