#pragma once

#include <string_view>
#include <vector>

namespace data_module {

// One request of the catalogue, as its row names them: the family map that serves it, its type,
// its answer ("void": none) and its handler.
struct SyncRequestInfo {
    std::string_view map;
    std::string_view message;
    std::string_view result;
    std::string_view handler;
};

// Every request that crosses between the contexts, in the order of the rows.
const std::vector<SyncRequestInfo>& syncRequestCatalogue();

}  // namespace data_module
