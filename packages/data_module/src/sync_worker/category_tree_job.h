#pragma once

#include <QCoro/QCoroTask>

#include <cstdint>
#include <functional>
#include <memory>

namespace zq_http_kit {
class ApiService;
}

namespace data_module {

class StoreDatabase;

// What the category pull reads of its worker's context.
struct CategoryJobContext {
    std::shared_ptr<zq_http_kit::ApiService> api;  // the sync context's client
    int64_t storeId = 0;
    // Read again once the answer is in: the store may have been left meanwhile (null then).
    std::function<std::shared_ptr<StoreDatabase>()> storeDatabase;
    // True once the worker is dead.
    std::function<bool()> stopped;
};

// The category worker's job: asks for the store's category tree once and stores it. False when
// the request failed, the answer is no tree of categories (null or the wrong shape), the worker
// stopped meanwhile (nothing stored: the stored tree stays) or the save failed; true otherwise,
// also without a store database.
QCoro::Task<bool> pullCategoryTree(CategoryJobContext context);

}  // namespace data_module
