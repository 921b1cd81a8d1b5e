#pragma once

#include "core_module/src/ui/paging/paging_state.h"
#include "data_module/src/entity/page_entity.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace pos_module {

// The steps the redemption lists' paged loads share, on a state with `isLoading`, `errorMessage`
// and its paging state `pageState`.

// A load of `page` under way: page 1 starts the list over.
template <class State>
void startRedemptionPageLoad(State& state, int64_t page) {
    state.isLoading = true;
    state.errorMessage.reset();
    if (page == 1) state.pageState = decltype(state.pageState){};
    state.pageState.isLoading = true;
}

// A load the server refused with `message`: over, the message in the state and in the list.
template <class State>
void failRedemptionPageLoad(State& state, const QString& message) {
    state.isLoading = false;
    state.errorMessage = message;
    state.pageState.isLoading = false;
    state.pageState.error =
        core_module::PagingError{.kind = core_module::PagingError::Kind::apiError, .message = message};
}

// A server page's records with the count of all records; none and 0 without a page.
template <class Item>
struct RedemptionPageRecords {
    std::vector<Item> records;
    int64_t total = 0;
};
template <class Item>
RedemptionPageRecords<Item> redemptionRecordsOf(const std::optional<data_module::PageEntity<Item>>& page) {
    if (!page) return {};
    return {page->data, page->total.value_or(0)};
}

}  // namespace pos_module
