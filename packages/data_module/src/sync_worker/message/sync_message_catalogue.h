#pragma once

#include <string_view>
#include <vector>

namespace data_module {

// One request of the catalogue: the family map that serves it, its type, its answer and the
// handler that a later change registers for it.
struct SyncRequestInfo {
    std::string_view map;
    std::string_view message;
    std::string_view result;
    std::string_view handler;
};

// Every request that crosses between the contexts, by family, in the order of the catalogue.
const std::vector<SyncRequestInfo>& syncRequestCatalogue();

}  // namespace data_module
