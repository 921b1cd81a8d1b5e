/*
 * Holds the goods grid's state: events reach the handlers registered in the constructor, which
 * query the repository and emit new states. Keyword, category, promotion and sort changes store
 * their value and end in a GoodsListSearchEvent, which moves the attached paginator or, with
 * reloadOnSearch_, adds a refresh. Both page handlers run loadGoods and then showLoadedPage; a
 * page with items adds a price query, whose answer is cached, merged into the shown pages and
 * followed by a timer for the next query. The coroutine handlers hold a weak_ptr to alive_ across
 * each wait, since the bloc may be closed or destroyed before they resume.
 */
#include "pos_module/src/screen/goods/goods_list_bloc.h"

#include "core_base/src/base/app_events.h"
#include "core_base/src/base/app_log.h"
#include "core_base/src/base/event_hub.h"
#include "core_base/src/di/di.h"
#include "core_module/src/ui/paginator/number_paginator_controller.h"
#include "data_module/src/domain/policy/goods_item_either.h"
#include "data_module/src/entity/category_node_entity.h"
#include "data_module/src/entity/goods_entity.h"
#include "data_module/src/entity/offline_serial_vo.h"
#include "data_module/src/entity/serial_entity.h"
#include "data_module/src/helper/try_parse_int.h"
#include "data_module/src/sync_worker/abs_sync_worker.h"
#include "data_module/src/sync_worker/message/main_messages.h"
#include "data_module/src/sync_worker/message/sync_events.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/manager/goods_retail_price_memory_cache.h"
#include "pos_module/src/repository/goods_repository.h"
#include "pos_module/src/repository/pos_session_ids.h"
#include "pos_module/src/screen/goods/goods_price_merge.h"
#include "pos_module/src/screen/goods/goods_sort_values_pull.h"

#include <nlohmann/json.hpp>

#include <set>

namespace pos_module {

namespace {

using core_module::DI;

// A missing id and "-1", the "All" entry that onLoadCategories puts first, both give nullopt, so
// the goods query carries no category. An id such as "12" becomes 12.
std::optional<int64_t> goodsListCategoryOf(const std::optional<std::string>& id) {
    if (!id || *id == "-1") return std::nullopt;
    return data_module::tryParseInt(std::string_view(*id));
}

// Ids come out in the order of their first item, once each: goodsId 7, 9, 7 gives {7, 9}. Several
// units or SKUs of one goods thus lead to one price request entry.
std::vector<int64_t> goodsListIdsOf(const std::vector<data_module::SkuItem>& items) {
    std::vector<int64_t> ids;
    std::set<int64_t> seen;
    for (const auto& item : items)
        if (seen.insert(item.goodsId).second) ids.push_back(item.goodsId);
    return ids;
}

// Counts a handler as under way until it ends, however it ends.
class GoodsListInFlight {
public:
    // The guard owns a share of the counter, so the decrement in its destructor still has a valid
    // target when the bloc was destroyed during a wait.
    explicit GoodsListInFlight(std::shared_ptr<int> count) : count_(std::move(count)) { ++*count_; }
    ~GoodsListInFlight() { --*count_; }
    // A copy would count down a second time for a single count up, so copying is ruled out.
    GoodsListInFlight(const GoodsListInFlight&) = delete;
    GoodsListInFlight& operator=(const GoodsListInFlight&) = delete;

private:
    std::shared_ptr<int> count_;
};

QString goodsListText(const std::string& text) {
    return QString::fromStdString(text);
}

// The goods ids of in-stock serial numbers of the store holding the keyword; logs what it found.
QCoro::Task<std::vector<int64_t>> goodsListSerialGoodsIds(std::shared_ptr<GoodsRepository> repository,
                                                          std::string keyword, int64_t storeId) {
    core_module::app_log::info(QStringLiteral("keyword: ") + goodsListText(keyword) +
                               QStringLiteral(" 搜索IMEI storeId: ") + QString::number(storeId));
    data_module::OfflineSerialVo query;
    // One page is asked for, so a keyword matching many serial numbers brings in the goods of the
    // first 20 at most.
    query.page = 1;
    query.size = GoodsListBloc::kPageSize;
    query.keyword = keyword;
    query.storeId = storeId;
    auto request = repository->querySerials(query);
    const auto page = co_await std::move(request);
    // A failed lookup yields an empty list and not an error, so loadGoods goes on with the keyword
    // alone.
    if (!page) {
        core_module::app_log::info(QStringLiteral("keyword: ") + goodsListText(keyword) +
                                   QStringLiteral(" 搜索不到有效的IMEI"));
        co_return std::vector<int64_t>{};
    }
    std::vector<int64_t> ids;
    QStringList lines;
    for (const auto& serial : page->data) {
        // A serial number without goods appears in the log as "null" but adds no id. Two serial
        // numbers of one goods add its id twice.
        if (serial.goodsId) ids.push_back(*serial.goodsId);
        lines << QStringLiteral("序列号: ") + goodsListText(serial.number.value_or("")) +
                     QStringLiteral(", goodsID: ") +
                     (serial.goodsId ? QString::number(*serial.goodsId) : QStringLiteral("null"));
    }
    core_module::app_log::info(QStringLiteral("keyword: ") + goodsListText(keyword) +
                               QStringLiteral(" 搜索到的IMEI列表: ") + lines.join(QLatin1Char('\n')));
    co_return ids;
}

}  // namespace

GoodsListBloc::GoodsListBloc() : GoodsListBloc(Options{}) {}

GoodsListBloc::GoodsListBloc(Options options)
    : BaseBloc(GoodsListState{}),
      repository_(DI::tryGet<GoodsRepository>()),
      timers_(std::move(options.timers)) {
    // A repository registered in DI is shared; without one the bloc makes its own. An empty timer
    // factory, as the default constructor passes, falls back to Qt timers.
    if (!repository_) repository_ = std::make_shared<GoodsRepository>();
    if (!timers_) timers_ = zq_extensions_kit::qtDebounceTimer;

    on<GoodsListInitialEvent>(&GoodsListBloc::initial);
    on<GoodsListSyncRunningActivityGoodsEvent>(&GoodsListBloc::onSyncRunningActivityGoods);
    on<GoodsListSearchEvent>(&GoodsListBloc::onSearch);
    on<GoodsListUpdateEvent>(&GoodsListBloc::onUpdateList);
    on<GoodsListLoadCategory>(&GoodsListBloc::onLoadCategories);
    on<GoodsListSelectedCategory>(&GoodsListBloc::onSelectedCategory);
    on<GoodsListSelectedPromotion>(&GoodsListBloc::onSelectedPromotion);
    on<GoodsListAppFilter>(&GoodsListBloc::onAppFilter);
    on<GoodsListUpdatePageEvent>(&GoodsListBloc::onUpdatePageIndex);
    on<GoodsListApplySortFilterEvent>(&GoodsListBloc::onApplySortFilter);
    on<GoodsListQueryPriceEvent>(&GoodsListBloc::onQueryPrice);
    on<GoodsListSortFilterResetEvent>(&GoodsListBloc::onSortReset);

    // Added after the registrations above, so that its handler is in place.
    add(GoodsListInitialEvent{});

    // These listeners capture this directly, so they must be cancelled before the bloc goes;
    // subscriptions_ keeps them for releaseListeners.
    subscriptions_.push_back(core_module::EventHub::on<data_module::RefreshGoodsEvent>().listen(
        [this](const data_module::RefreshGoodsEvent&) { add(GoodsListSearchEvent{keyword_}); }));
    subscriptions_.push_back(core_module::EventHub::on<core_module::AppTabDidChangedEvent>().listen(
        [this](const core_module::AppTabDidChangedEvent& event) {
            if (event.name == "CashierTab") add(GoodsListSortFilterResetEvent{});
        }));
    // Covers a database that connects after initial() was told it was not yet connected.
    subscriptions_.push_back(core_module::EventHub::on<core_module::DatabaseDidConnectedEvent>().listen(
        [this](const core_module::DatabaseDidConnectedEvent&) { refreshAll(); }));
    disposeBag().add([this] { releaseListeners(); });
}

GoodsListBloc::~GoodsListBloc() {
    // an owner that forgot close() must not leave listeners pointing here
    releaseListeners();
}

// Runs from the dispose bag and again from the destructor. The second run finds an empty list and
// a null timer and changes nothing.
void GoodsListBloc::releaseListeners() {
    for (auto& subscription : subscriptions_) subscription.cancel();
    subscriptions_.clear();
    priceTimer_.reset();
}

void GoodsListBloc::attachPaginator(core_module::NumberPaginatorController* controller) {
    // paginator_ is a QPointer, so it turns null when the controller is destroyed and onSearch
    // then takes its other branch.
    paginator_ = controller;
}

// The sort event repeats the current field and direction: it clears the shown pages, pulls the
// sort values again where the field needs them, and ends in a search. The activity event does
// nothing once activitySynced_ is set.
void GoodsListBloc::refreshAll() {
    add(GoodsListUpdateEvent{ListUpdateType::refresh});
    add(GoodsListLoadCategory{});
    add(GoodsListSyncRunningActivityGoodsEvent{});
    add(GoodsListApplySortFilterEvent{sortField_, sortDirection_});
}

QCoro::Task<> GoodsListBloc::initial(const GoodsListInitialEvent&) {
    const GoodsListInFlight inFlight(inFlight_);
    const std::weak_ptr<bool> alive = alive_;
    const auto worker = DI::tryGet<data_module::AbsSyncWorker>();
    // Without a sync worker nothing is loaded here; the first load then waits for
    // DatabaseDidConnectedEvent.
    if (!worker) co_return;
    auto request = worker->sendMessage<bool>(data_module::CheckStoreDbConnectedMessage{});
    const auto answer = co_await std::move(request);
    // The order matters: alive is tested first, so isClosed() is not called on a destroyed bloc.
    if (alive.expired() || isClosed()) co_return;
    if (answer.isRight() && answer.right().value_or(false)) refreshAll();
}

QCoro::Task<> GoodsListBloc::onSyncRunningActivityGoods(const GoodsListSyncRunningActivityGoodsEvent&) {
    const GoodsListInFlight inFlight(inFlight_);
    // activitySyncing_ keeps a second request from starting beside a running one, and
    // activitySynced_ ends the attempts after a non-empty answer. A failed or empty answer leaves
    // activitySynced_ false, so the next refreshAll() asks again.
    if (activitySyncing_ || activitySynced_) co_return;
    const std::weak_ptr<bool> alive = alive_;
    const auto repository = repository_;
    const int64_t storeId = sessionStoreId();
    activitySyncing_ = true;
    auto request = repository->fetchRunningActivityGoods(storeId);
    auto answer = co_await std::move(request);
    // Only destruction stops the handler here. A bloc that is closed but still exists gets its
    // flag reset, and isClosed() is checked later, before the event is added.
    if (alive.expired()) co_return;
    activitySyncing_ = false;
    if (answer.isLeft() || !answer.right().offlineData || answer.right().offlineData->empty()) co_return;
    activitySynced_ = true;
    std::vector<data_module::GoodsEntity> goods(answer.right().offlineData->begin(),
                                                answer.right().offlineData->end());
    auto inserting = repository->insertGoods(storeId, std::move(goods));
    (void)inserting;  // runs on by itself
    if (!isClosed()) add(GoodsListSearchEvent{keyword_});
}

// The shared last step of the filter and sort handlers. With a paginator, loading is left to its
// listeners; without one, attachReload() must have been called, or the keyword is stored and
// nothing is loaded.
void GoodsListBloc::onSearch(const GoodsListSearchEvent& event) {
    keyword_ = event.keyword;
    core_module::app_log::info(QStringLiteral("商品搜索--") + goodsListText(keyword_));
    if (paginator_) {
        paginator_->setCurrentPage(0);
        paginator_->notifyListeners();
    } else if (reloadOnSearch_) {
        add(GoodsListUpdateEvent{ListUpdateType::refresh});
    }
}

// Returns nullopt for a failed query and also when the bloc was destroyed during a wait. Callers
// must therefore check alive_ before they treat nullopt as a failure.
QCoro::Task<std::optional<GoodsPageResult>> GoodsListBloc::loadGoods(int64_t page) {
    const std::weak_ptr<bool> alive = alive_;
    const auto repository = repository_;
    const int64_t storeId = sessionStoreId();
    // Copied because a new search may change keyword_ during the wait; the serial lookup and the
    // goods query must use the same word.
    const std::string keyword = keyword_;

    std::vector<int64_t> serialGoodsIds;
    if (!keyword.empty()) {
        auto serials = goodsListSerialGoodsIds(repository, keyword, storeId);
        serialGoodsIds = co_await std::move(serials);
        // The query below reads categoryId_, the sort members and state(), so the bloc must still
        // exist at this point.
        if (alive.expired()) co_return std::nullopt;
    }

    data_module::GoodsVo query;
    query.page = page;
    query.size = kPageSize;
    query.category = categoryId_;
    query.keyword = keyword;
    query.storeId = storeId;
    query.goodIdList = serialGoodsIds;
    query.activityType = state().promotion;
    query.sortField = data_module::sortFieldText(sortField_);
    query.sortDesc = sortDirection_ == GoodsSortDirection::highToLow;
    const QString queryText = QString::fromStdString(query.toJson().dump());

    auto request = repository->queryGoods(storeId, query);
    const auto found = co_await std::move(request);
    if (alive.expired()) co_return std::nullopt;
    const QString head = QStringLiteral("本地搜索商品, storeId: ") + QString::number(storeId) +
                         QStringLiteral(" 入参: ") + queryText + QStringLiteral(" 响应结果: ");
    if (!found) {
        core_module::app_log::info(head + QStringLiteral("失败"));
        co_return std::nullopt;
    }
    QStringList lines;
    std::vector<data_module::SkuItem> items;
    for (const auto& goods : found->data) {
        const auto& spu = goods.spuData;
        lines << QStringLiteral("商品名称: ") + goodsListText(spu ? spu->name.value_or("") : "") +
                     QStringLiteral(" 商品 goodsID: ") +
                     (spu && spu->goodsId ? QString::number(*spu->goodsId) : QStringLiteral("null"));
        // Goods that cannot be turned into an item are logged but left out of the page, while
        // total stays as the query gave it. With 20 records and 2 such goods, the page holds 18
        // items.
        auto item = data_module::GoodsItemEither::fromGoods(goods);
        if (item.isRight()) items.push_back(std::move(item.right()));
    }
    core_module::app_log::info(head + lines.join(QLatin1Char('\n')));

    GoodsPageResult result;
    result.page = page;
    result.total = found->total.value_or(0);
    // Page 2 of 3 has a next page, page 3 of 3 has none. A missing page count is taken as 0, so
    // there is none either.
    result.hasNextPage = page < found->pages.value_or(0);
    // Prices already cached show at once, before the price query for this page is answered.
    result.items = mergeCachedPrices(DI::tryGet<GoodsRetailPriceMemoryCache>().get(), items);
    co_return result;
}

QCoro::Task<> GoodsListBloc::onUpdateList(const GoodsListUpdateEvent& event) {
    const GoodsListInFlight inFlight(inFlight_);
    const std::weak_ptr<bool> alive = alive_;
    const ListUpdateType type = event.type;
    int64_t page = 1;
    // Loading more continues from the last key: keys {1, 2} ask for page 3, and with no keys it
    // starts at page 1.
    if (type == ListUpdateType::loadMore)
        page = state().pagingState.keys.empty() ? 1 : state().pagingState.keys.back() + 1;
    auto loading = loadGoods(page);
    auto result = co_await std::move(loading);
    if (alive.expired() || isClosed()) co_return;
    showLoadedPage(result, [type](GoodsPagingState& paging, const GoodsPageResult& loaded) {
        // The paging state is the one at the time of the answer. A sort change during the wait may
        // have reset pages, so a loadMore answer must then start a new list, as there is none to
        // append to. pages and keys change together, one key for each list.
        if (type == ListUpdateType::refresh || !paging.pages) {
            paging.pages = std::vector<std::vector<data_module::SkuItem>>{loaded.items};
            paging.keys = {loaded.page};
        } else {
            paging.pages->push_back(loaded.items);
            paging.keys.push_back(loaded.page);
        }
    });
}

void GoodsListBloc::showLoadedPage(
    const std::optional<GoodsPageResult>& result,
    const std::function<void(GoodsPagingState&, const GoodsPageResult&)>& place) {
    // Taken from the state after the wait, so changes emitted meanwhile are kept.
    GoodsPagingState paging = state().pagingState;
    paging.isLoading = false;
    // A failed query ends the loading display and leaves the shown pages, keys and total as they
    // were.
    if (!result) {
        emit(state().copyWith({.pagingState = paging}));
        return;
    }
    place(paging, *result);
    paging.hasNextPage = result->hasNextPage;
    paging.error.reset();
    emit(state().copyWith({.pagingState = paging, .totalSize = result->total}));
    // Asked after the emit, so the goods are on show while their prices are fetched.
    if (!result->items.empty()) add(GoodsListQueryPriceEvent{goodsListIdsOf(result->items)});
}

QCoro::Task<> GoodsListBloc::onLoadCategories(const GoodsListLoadCategory&) {
    const GoodsListInFlight inFlight(inFlight_);
    const std::weak_ptr<bool> alive = alive_;
    const auto repository = repository_;
    auto request = repository->queryCategories(sessionStoreId());
    const auto found = co_await std::move(request);
    if (alive.expired() || isClosed()) co_return;
    std::vector<data_module::CategoryNodeEntity> categories;
    data_module::CategoryNodeEntity all;
    // This id must stay equal to the one goodsListCategoryOf treats as no category.
    all.id = std::string("-1");
    all.name = pos_module::PosTexts::current().all().toStdString();
    categories.push_back(std::move(all));
    // If the query failed, the list is still emitted, with "All" alone.
    if (found) categories.insert(categories.end(), found->begin(), found->end());
    emit(state().copyWith({.categories = std::move(categories)}));
}

void GoodsListBloc::onSelectedCategory(const GoodsListSelectedCategory& event) {
    categoryId_ = goodsListCategoryOf(event.categoryId);
    GoodsListStateOverrides overrides;
    // The old category's pages are dropped before the search.
    overrides.pagingState = freshGoodsPagingState();
    overrides.firstlyCategoryId = event.categoryId;
    emit(state().copyWith(overrides));
    add(GoodsListSearchEvent{keyword_});
}

void GoodsListBloc::onSelectedPromotion(const GoodsListSelectedPromotion& event) {
    GoodsListStateOverrides overrides;
    overrides.promotion = std::optional<int64_t>(event.promotion);
    // The promotion is kept in the state alone and loadGoods reads it there, so the emit must come
    // before the search event.
    emit(state().copyWith(overrides));
    add(GoodsListSearchEvent{keyword_});
}

// Category and promotion go into one emit and one search, so the grid is not loaded for a mix of
// the old and the new choice.
void GoodsListBloc::onAppFilter(const GoodsListAppFilter& event) {
    categoryId_ = goodsListCategoryOf(event.categoryId);
    GoodsListStateOverrides overrides;
    overrides.pagingState = freshGoodsPagingState();
    overrides.promotion = event.promotion;
    overrides.firstlyCategoryId = event.categoryId;
    emit(state().copyWith(overrides));
    add(GoodsListSearchEvent{keyword_});
}

QCoro::Task<> GoodsListBloc::onUpdatePageIndex(const GoodsListUpdatePageEvent& event) {
    const GoodsListInFlight inFlight(inFlight_);
    const std::weak_ptr<bool> alive = alive_;
    // Stored before the wait, so currentPage() gives the requested page even while it loads or
    // when it fails.
    page_ = event.page;
    auto loading = loadGoods(page_);
    auto result = co_await std::move(loading);
    if (alive.expired() || isClosed()) co_return;
    // the pager's page replaces those shown
    showLoadedPage(result, [](GoodsPagingState& paging, const GoodsPageResult& loaded) {
        paging.pages = std::vector<std::vector<data_module::SkuItem>>{loaded.items};
        // The key is 1 whatever page was loaded: page 5 of the pager gives one list with keys {1},
        // and its real number stays in page_.
        paging.keys = {1};
    });
}

QCoro::Task<> GoodsListBloc::onApplySortFilter(const GoodsListApplySortFilterEvent& event) {
    const GoodsListInFlight inFlight(inFlight_);
    const std::weak_ptr<bool> alive = alive_;
    // The members feed loadGoods and the state feeds the display, so both take the new sort.
    sortField_ = event.sortField;
    sortDirection_ = event.sortDirection;
    GoodsPagingState paging = state().pagingState;
    // Stays set through the pull and the search, until showLoadedPage puts it back to false.
    paging.isLoading = true;
    paging.pages.reset();
    paging.keys.clear();
    GoodsListStateOverrides overrides;
    overrides.sortField = event.sortField;
    overrides.sortDirection = event.sortDirection;
    overrides.pagingState = paging;
    emit(state().copyWith(overrides));
    // Sorting by newProducts goes straight to the search; the other fields pull their values
    // first, so that the search comes after them.
    if (event.sortField != data_module::GoodsSortField::newProducts) {
        auto pull = pullGoodsSortValues(repository_, sessionStoreId(), event.sortField);
        co_await std::move(pull);
        if (alive.expired() || isClosed()) co_return;
    }
    add(GoodsListSearchEvent{keyword_});
}

QCoro::Task<> GoodsListBloc::onQueryPrice(const GoodsListQueryPriceEvent& event) {
    const GoodsListInFlight inFlight(inFlight_);
    const std::weak_ptr<bool> alive = alive_;
    const auto repository = repository_;
    auto request = repository->fetchBasicPrices(event.goodsIds, sessionStoreId());
    auto answer = co_await std::move(request);
    if (alive.expired() || isClosed()) co_return;
    if (answer.isLeft() || answer.right().empty()) co_return;
    const auto cache = DI::tryGet<GoodsRetailPriceMemoryCache>();
    if (cache) cache->putAll(std::move(answer.right()));
    // Read again after the wait: the pages now shown may not be those the prices were asked for.
    // They are merged from the cache, which holds the new prices if one is registered.
    GoodsPagingState paging = state().pagingState;
    if (!paging.pages || paging.pages->empty()) co_return;
    for (auto& page : *paging.pages) page = mergeCachedPrices(cache.get(), page);
    emit(state().copyWith({.pagingState = paging}));
    // The interval counts from the latest merged answer: answers at 0 s and 20 s lead to the next
    // query at 80 s. The early returns above leave the timer untouched.
    restartPriceTimer();
}

// Unlike onApplySortFilter, this neither clears the shown pages nor pulls sort values; the old
// goods stay until the search brings new ones.
void GoodsListBloc::onSortReset(const GoodsListSortFilterResetEvent&) {
    sortField_ = data_module::GoodsSortField::sales;
    sortDirection_ = GoodsSortDirection::highToLow;
    GoodsListStateOverrides overrides;
    overrides.sortField = sortField_;
    overrides.sortDirection = sortDirection_;
    emit(state().copyWith(overrides));
    add(GoodsListSearchEvent{keyword_});
}

void GoodsListBloc::restartPriceTimer() {
    // Dropping the old timer first keeps one at most pending.
    priceTimer_.reset();
    const std::weak_ptr<bool> alive = alive_;
    priceTimer_ =
        timers_(std::chrono::duration_cast<std::chrono::milliseconds>(kPriceRefresh), [this, alive] {
            if (alive.expired()) return;
            onPriceTimer();
        });
}

void GoodsListBloc::onPriceTimer() {
    if (isClosed()) return;
    const auto& pages = state().pagingState.pages;
    if (!pages) return;
    std::vector<data_module::SkuItem> all;
    for (const auto& page : *pages) all.insert(all.end(), page.begin(), page.end());
    // One query covers all shown pages: goods {7, 9} and {9, 12} give ids {7, 9, 12}. Its answer
    // restarts the timer in onQueryPrice, which keeps the refresh going; with no ids no query is
    // added.
    const auto ids = goodsListIdsOf(all);
    if (!ids.empty()) add(GoodsListQueryPriceEvent{ids});
}

}  // namespace pos_module
