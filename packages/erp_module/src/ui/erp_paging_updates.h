#pragma once

// How the state of a paged ERP list takes an answer: the only page of a refresh, a further page,
// or a failure (the list control shows it); and the answer of the list's amount or statistics.

#include "core_base/src/base/either.h"
#include "core_module/src/ui/component/toast.h"
#include "core_module/src/ui/paging/paging_state.h"
#include "erp_module/src/entity/page_entity.h"
#include "zq_http_kit/src/api_dispose_bag.h"
#include "zq_http_kit/src/api_error.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace erp_module {

inline core_module::PagingError erpPagingError(const zq_http_kit::APIError& error) {
    return {core_module::PagingError::Kind::apiError, QString::fromStdString(error.message)};
}

// The rows of an answer's page, moved out of it into a page of their own: held once, never copied.
template <class Item>
core_module::PagingPage<Item> erpPagingRowsOf(PageEntity<Item>& page) {
    if (!page.data) return {};
    core_module::PagingPage<Item> rows(std::move(*page.data));
    page.data.reset();
    return rows;
}

// A refresh's answer: its page as the only one.
template <class Item>
void erpPagingShowFirst(core_module::PagingState<int64_t, Item>& paging, core_module::PagingPage<Item> rows,
                        bool hasNext) {
    paging.pages.emplace();
    paging.pages->push_back(std::move(rows));
    paging.keys = {1};
    paging.hasNextPage = hasNext;
    paging.isLoading = false;
    paging.error.reset();
}

// A further page after the loaded ones; those stay as they are.
template <class Item>
void erpPagingAppend(core_module::PagingState<int64_t, Item>& paging, int64_t key,
                     core_module::PagingPage<Item> rows, bool hasNext) {
    paging.appendPage(key, std::move(rows), hasNext);
}

// A failed refresh leaves no pages at all, so the list shows the error with its retry rather
// than an empty list; a failed further page keeps the rows.
template <class Item>
void erpPagingFail(core_module::PagingState<int64_t, Item>& paging, const zq_http_kit::APIError& error,
                   bool dropPages) {
    if (dropPages) {
        paging.keys.clear();
        paging.pages.reset();
    }
    paging.error = erpPagingError(error);
    paging.isLoading = false;
}

template <class Item>
using ErpPageAnswer = core_module::Either<zq_http_kit::APIError, std::optional<PageEntity<Item>>>;

// A refresh's own cancel handle: the requests still running under the earlier one end cancelled.
inline std::shared_ptr<zq_http_kit::APIDisposeBag> erpPagingRenewToken(
    std::shared_ptr<zq_http_kit::APIDisposeBag>& token) {
    if (token) token->cancel();
    token = std::make_shared<zq_http_kit::APIDisposeBag>();
    return token;
}

// A refresh starts with no rows, loading, a next page expected.
template <class Item>
void erpPagingStartRefresh(core_module::PagingState<int64_t, Item>& paging) {
    paging.isLoading = true;
    paging.hasNextPage = true;
}

// A load-more starts loading the page after the last loaded; answers that page's key.
template <class Item>
int64_t erpPagingStartMore(core_module::PagingState<int64_t, Item>& paging) {
    paging.isLoading = true;
    return paging.nextPageIndex();
}

// A request cancelled by a newer refresh: that one owns the state, nothing is shown.
template <class Item>
bool erpPagingCancelled(const ErpPageAnswer<Item>& answer) {
    return answer.isLeft() && answer.left().code == zq_http_kit::kCancelledCode;
}

// The page an answer holds, read where it lies (a page of any size is not copied); an empty one
// when the answer held none.
template <class Item>
PageEntity<Item>* erpPagingPageOf(ErpPageAnswer<Item>& answer) {
    thread_local PageEntity<Item> none;
    auto& page = answer.right();
    if (page) return &*page;
    none = {};
    return &none;
}

// A refresh's answer in `paging`; the page taken (it lies in `answer`, its rows moved into
// `paging`: read them there), none for a failure.
template <class Item>
const PageEntity<Item>* erpPagingTakeFirst(core_module::PagingState<int64_t, Item>& paging,
                                           ErpPageAnswer<Item>& answer) {
    if (answer.isLeft()) {
        erpPagingFail(paging, answer.left(), true);
        return nullptr;
    }
    PageEntity<Item>* page = erpPagingPageOf(answer);
    erpPagingShowFirst(paging, erpPagingRowsOf(*page), page->hasNextPage());
    return page;
}

// A further page's answer (page `key`) in `paging`; the page taken (it lies in `answer`, its rows
// moved into `paging`), none for a failure.
template <class Item>
const PageEntity<Item>* erpPagingTakeMore(core_module::PagingState<int64_t, Item>& paging, int64_t key,
                                          ErpPageAnswer<Item>& answer) {
    if (answer.isLeft()) {
        erpPagingFail(paging, answer.left(), false);
        return nullptr;
    }
    PageEntity<Item>* page = erpPagingPageOf(answer);
    erpPagingAppend(paging, key, erpPagingRowsOf(*page), page->hasNextPage());
    return page;
}

// The answer of a list's amount or statistics request: true when it holds the value. A failure
// shows its message, unless a newer refresh cancelled the request.
template <class Value>
bool erpPagingTakeStat(const core_module::Either<zq_http_kit::APIError, Value>& answer) {
    if (answer.isRight()) return true;
    const auto& error = answer.left();
    if (error.code != zq_http_kit::kCancelledCode && !error.message.empty())
        core_module::showToast(QString::fromStdString(error.message));
    return false;
}

}  // namespace erp_module
