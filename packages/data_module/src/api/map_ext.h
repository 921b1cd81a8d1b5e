#pragma once

#include <nlohmann/json_fwd.hpp>

namespace data_module {

struct MapExt {
    // The map without its entries whose value is null (request bodies leave those keys out).
    static nlohmann::ordered_json removeNullValues(nlohmann::ordered_json map);
};

}  // namespace data_module
