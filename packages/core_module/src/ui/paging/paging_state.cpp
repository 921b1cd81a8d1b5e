/*
 * Reduces a paging snapshot to the one status a view shows, and chooses the text for a failure.
 */
#include "core_module/src/ui/paging/paging_state.h"

#include "core_base/generated/l10n/l10n.h"

namespace core_module {

PagingStatus pagingStatus(const PagingSnapshot& s) {
    if (!s.hasPages) return s.error ? PagingStatus::firstPageError : PagingStatus::loadingFirstPage;
    // The order decides: no items wins over an error or a next page, and a missing next page wins
    // over an error.
    if (s.itemCount == 0) return PagingStatus::noItemsFound;
    if (!s.hasNextPage) return PagingStatus::completed;
    return s.error ? PagingStatus::subsequentPageError : PagingStatus::ongoing;
}

QString pagingErrorText(const std::optional<PagingError>& error) {
    if (error && error->kind != PagingError::Kind::other && !error->message.trimmed().isEmpty())
        return error->message;
    return S().no_network_please_try_again_later();
}

}  // namespace core_module
