#pragma once

#include "core_base/src/base/stream.h"
#include "core_base/src/bloc/base_bloc.h"
#include "pos_module/src/screen/goods/goods_list_event.h"
#include "pos_module/src/screen/goods/goods_list_state.h"
#include "zq_extensions_kit/src/function_ext.h"

#include <QCoro/QCoroTask>
#include <QPointer>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace core_module {
class NumberPaginatorController;
}

namespace pos_module {

class GoodsRepository;

// One page query's outcome; none is a failed query.
struct GoodsPageResult {
    int64_t page = 1;
    int64_t total = 0;
    bool hasNextPage = false;
    std::vector<data_module::SkuItem> items;
};

// The cashier's goods grid: pages of 20 goods from the local store database, filtered, sorted and
// priced from the server. One per grid screen; the owner closes it.
class GoodsListBloc : public core_module::BaseBloc<GoodsListEvent, GoodsListState> {
public:
    static constexpr int64_t kPageSize = 20;
    static constexpr std::chrono::seconds kPriceRefresh{60};

    struct Options {
        zq_extensions_kit::DebounceTimerFactory timers;  // default: Qt timers
    };

    GoodsListBloc();
    explicit GoodsListBloc(Options options);
    ~GoodsListBloc() override;

    // The desktop page's page bar; a search moves it to its first page and notifies it.
    void attachPaginator(core_module::NumberPaginatorController* controller);
    // The endless grid's stand-in for a page bar: a search (and so a chip, a filter or a sort
    // change) reloads page 1 by itself.
    void attachReload() { reloadOnSearch_ = true; }
    // Loads page 1, the categories, the running-activity goods and the sort values again.
    void refreshAll();

    const std::string& keyword() const { return keyword_; }
    int64_t currentPage() const { return page_; }
    bool hasPriceTimer() const { return priceTimer_ != nullptr; }
    // Whether a handler still waits for the store database or the server.
    bool isWorking() const { return *inFlight_ > 0; }

private:
    QCoro::Task<> initial(const GoodsListInitialEvent& event);
    QCoro::Task<> onSyncRunningActivityGoods(const GoodsListSyncRunningActivityGoodsEvent& event);
    void onSearch(const GoodsListSearchEvent& event);
    QCoro::Task<> onUpdateList(const GoodsListUpdateEvent& event);
    QCoro::Task<> onLoadCategories(const GoodsListLoadCategory& event);
    void onSelectedCategory(const GoodsListSelectedCategory& event);
    void onSelectedPromotion(const GoodsListSelectedPromotion& event);
    void onAppFilter(const GoodsListAppFilter& event);
    QCoro::Task<> onUpdatePageIndex(const GoodsListUpdatePageEvent& event);
    QCoro::Task<> onApplySortFilter(const GoodsListApplySortFilterEvent& event);
    QCoro::Task<> onQueryPrice(const GoodsListQueryPriceEvent& event);
    void onSortReset(const GoodsListSortFilterResetEvent& event);

    QCoro::Task<std::optional<GoodsPageResult>> loadGoods(int64_t page);
    // A loaded page into the state, placed among the shown pages by `place`; its prices are asked.
    void showLoadedPage(const std::optional<GoodsPageResult>& result,
                        const std::function<void(GoodsPagingState&, const GoodsPageResult&)>& place);
    void restartPriceTimer();
    void onPriceTimer();
    void releaseListeners();

    std::shared_ptr<GoodsRepository> repository_;
    zq_extensions_kit::DebounceTimerFactory timers_;
    std::string keyword_;
    int64_t page_ = 1;
    std::optional<int64_t> categoryId_;
    data_module::GoodsSortField sortField_ = data_module::GoodsSortField::sales;
    GoodsSortDirection sortDirection_ = GoodsSortDirection::highToLow;
    QPointer<core_module::NumberPaginatorController> paginator_;
    bool reloadOnSearch_ = false;
    std::unique_ptr<zq_extensions_kit::DebounceTimer> priceTimer_;
    bool activitySyncing_ = false;
    bool activitySynced_ = false;
    std::vector<core_module::StreamSubscription> subscriptions_;
    // Handlers check it after every wait: the bloc may be gone when the answer comes.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    // Handlers under way; shared, as a handler may end after the bloc.
    std::shared_ptr<int> inFlight_ = std::make_shared<int>(0);
};

}  // namespace pos_module
