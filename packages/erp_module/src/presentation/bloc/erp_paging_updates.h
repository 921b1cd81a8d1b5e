#pragma once

// How the state of a paged ERP list takes an answer: the only page of a refresh, a further page,
// or a failure (the list control shows it).

#include "core_module/src/ui/paging/paging_state.h"
#include "erp_module/src/infrastructure/entity/page_entity.h"
#include "zq_http_kit/src/api_error.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace erp_module {

inline core_module::PagingError erpPagingError(const zq_http_kit::APIError& error) {
    return {core_module::PagingError::Kind::apiError, QString::fromStdString(error.message)};
}

// A refresh's answer: its page as the only one.
template <class Item>
void erpPagingShowFirst(core_module::PagingState<int64_t, Item>& paging, const PageEntity<Item>& page) {
    paging.pages = std::vector<std::vector<Item>>{page.dataOrEmpty()};
    paging.keys = {1};
    paging.hasNextPage = page.hasNextPage();
    paging.isLoading = false;
    paging.error.reset();
}

// A further page after the loaded ones.
template <class Item>
void erpPagingAppend(core_module::PagingState<int64_t, Item>& paging, int64_t key,
                     const PageEntity<Item>& page) {
    auto pages = paging.pages.value_or(std::vector<std::vector<Item>>{});
    pages.push_back(page.dataOrEmpty());
    paging.pages = std::move(pages);
    paging.keys.push_back(key);
    paging.hasNextPage = page.hasNextPage();
    paging.isLoading = false;
    paging.error.reset();
}

// A failed refresh leaves no rows; a failed further page keeps them.
template <class Item>
void erpPagingFail(core_module::PagingState<int64_t, Item>& paging, const zq_http_kit::APIError& error,
                   bool dropPages) {
    if (dropPages) {
        paging.keys.clear();
        paging.pages = std::vector<std::vector<Item>>{};
    }
    paging.error = erpPagingError(error);
    paging.isLoading = false;
}

}  // namespace erp_module
