#include "data_module/src/api/map_ext.h"

#include <nlohmann/json.hpp>

namespace data_module {

nlohmann::ordered_json MapExt::removeNullValues(nlohmann::ordered_json map) {
    for (auto it = map.begin(); it != map.end();) {
        it = it->is_null() ? map.erase(it) : std::next(it);
    }
    return map;
}

}  // namespace data_module
