#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstdint>

namespace data_module {

// A fresh random number from 10000 to 99999: the mark that ties together the log lines of one
// run of a pull.
int64_t nextSyncRandom();

struct MapExt {
    // Removes every entry whose value is null and answers the same map (request bodies leave
    // out what they do not know). Anything but an object is answered unchanged.
    static nlohmann::ordered_json& removeNullValues(nlohmann::ordered_json& map);
};

}  // namespace data_module
