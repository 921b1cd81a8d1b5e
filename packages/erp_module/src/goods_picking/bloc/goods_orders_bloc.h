#pragma once

#include "core_base/src/base/either.h"
#include "core_base/src/bloc/base_bloc.h"
#include "core_base/src/bloc/data_loading_status.h"
#include "core_base/src/value_object/quantity_element.h"
#include "core_module/src/ui/paging/paging_state.h"
#include "erp_module/src/entity/goods_info_entity.h"
#include "erp_module/src/entity/page_entity.h"
#include "erp_module/src/goods_picking/bloc/goods_info_cache.h"
#include "erp_module/src/goods_picking/bloc/goods_orders_parameter.h"
#include "erp_module/src/pricing/cart_aggregate.h"
#include "zq_http_kit/src/api_error.h"
#include "zq_json_kit/src/state_fields.h"

#include <QCoro/QCoroTask>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace erp_module {

class GoodsRepository;
struct GoodsListVoEntity;
struct SkuEntity;

enum class ListUpdateType { refresh, loadMore };

// A goods category of the picker's column; "All Products" has id 0, the empty category none.
struct CategoryData {
    std::optional<int64_t> id;
    std::string name;
    std::vector<CategoryData> children;

    static CategoryData allProducts();
    static CategoryData none() { return {}; }
    bool operator==(const CategoryData&) const = default;
};

struct BaseCategoryEntity;
// "All Products" first, then the tree's top nodes with their direct children; deeper levels go.
std::vector<CategoryData> goodsOrdersCategories(const std::vector<BaseCategoryEntity>& tree);

// One row of the picker: a goods record with the quantity the cart holds of that goods.
struct SpuItem {
    int64_t goodsId = 0;
    int64_t skuId = 0;
    int64_t goodUnitId = 0;
    int64_t unitNum = 0;
    std::string mainImg;
    std::string name;
    core_module::QuantityElement quantity;
    std::string minPrice;  // divided by the rate
    std::string maxPrice;
    core_module::QuantityElement stock;
    std::string goodUnitName;
    bool isSingleSpec = false;  // one unit, no specification attributes
    std::string rate = "1";

    // The record as a row of a picker with this rate and cart.
    static SpuItem of(const SkuEntity& record, const std::string& rate, const CartAggregate& cart);
    // Stock, unit name and the single-specification mark are not compared.
    bool operator==(const SpuItem& other) const;
};

using GoodsOrdersPagingState = core_module::PagingState<int64_t, SpuItem>;

// A goods page as the pickers take it: its rows, the page to ask next and the list's status.
struct GoodsPickerPage {
    bool success = false;
    core_module::DataLoadingStatus dataStatus = core_module::DataLoadingStatus::failure;
    int64_t nextPage = 1;
    bool hasNextPage = false;
    std::vector<SpuItem> items;
};

// The answer to page `requested`; a failure keeps the rows shown (`rowsShown`) as a success status.
GoodsPickerPage goodsPickerPage(
    const core_module::Either<zq_http_kit::APIError, std::optional<PageEntity<SkuEntity>>>& answer,
    int64_t requested, bool rowsShown, const std::function<SpuItem(const SkuEntity&)>& row);
// A taken page in the list: the only one after a refresh, else after the others.
void goodsPickerAppend(GoodsOrdersPagingState& paging, ListUpdateType type, const GoodsPickerPage& page);

// A picker's first load in `next`: the category tree's first level (a failed tree: all goods alone)
// and, unless a later load owns the list (`page` null), the first page.
template <class State>
void goodsPickerShowFirstLoad(State& next, const std::vector<BaseCategoryEntity>& tree,
                              const GoodsPickerPage* page) {
    next.primaryCategories = goodsOrdersCategories(tree);
    next.primaryCategoryData = next.primaryCategories.front();
    next.pageLoading = false;
    if (!page) return;
    next.dataStatus = page->dataStatus;
    next.pagingState.pages = std::vector<std::vector<SpuItem>>{page->items};
    next.pagingState.keys = {1};
    next.pagingState.isLoading = false;
    next.pagingState.hasNextPage = page->success ? page->hasNextPage : true;
}

// The category a picker's goods query filters by: the sub-category's id, else the first level's,
// else 0.
template <class State>
int64_t goodsPickerCategory(const State& state) {
    if (state.secondaryCategoryData && state.secondaryCategoryData->id)
        return *state.secondaryCategoryData->id;
    if (state.primaryCategoryData && state.primaryCategoryData->id) return *state.primaryCategoryData->id;
    return 0;
}

// A scanned code searches all goods: back to the first category, loading.
template <class State>
void goodsPickerRestartForScan(State& next) {
    next.primaryCategoryData =
        next.primaryCategories.empty() ? std::nullopt : std::optional(next.primaryCategories.front());
    next.secondaryCategoryData = CategoryData::none();
    next.dataStatus = core_module::DataLoadingStatus::loading;
}

// A first-level category chosen: its goods, of every sub-category, loading.
template <class State>
void goodsPickerChoosePrimary(State& next, std::optional<CategoryData> category) {
    next.primaryCategoryData = std::move(category);
    next.secondaryCategoryData = CategoryData::none();
    next.dataStatus = core_module::DataLoadingStatus::loading;
}

// A sub-category chosen: its goods loading.
template <class State>
void goodsPickerChooseSecondary(State& next, std::optional<CategoryData> category) {
    next.secondaryCategoryData = std::move(category);
    next.dataStatus = core_module::DataLoadingStatus::loading;
}

// The program's goods repository; none without an ApiService.
std::shared_ptr<GoodsRepository> goodsPickerRepository();
inline constexpr int64_t kGoodsPickerPageSize = 20;
// A picker's query of page `requested`: the keyword's goods for sale in that category.
GoodsListVoEntity goodsPickerFilter(const std::string& keyword, int64_t category, int64_t requested);

// The browsing events both goods pickers take.
struct GoodsPickerSelectPrimaryCategory {
    CategoryData category;
};
struct GoodsPickerSelectSecondaryCategory {
    CategoryData category;
};
struct GoodsPickerSearchEvent {
    std::string keyword;
};
struct GoodsPickerScanEvent {
    std::string code;
};
struct GoodsPickerRefreshList {};
struct GoodsPickerLoadMoreList {};
struct GoodsPickerListUpdateEvent {
    ListUpdateType type = ListUpdateType::refresh;
};

// The browsing both goods pickers share: a category, a search, a scan, a refresh and a further
// page, each one reloading the list through loadList. The picker registers its other events
// itself.
template <class Event, class State>
class GoodsPickerBloc : public core_module::BaseBloc<Event, State> {
public:
    int64_t page() const { return page_; }
    const std::string& keyword() const { return keyword_; }
    // Page loads whose answer arrived (applied or dropped).
    int settledLoads() const { return settledLoads_; }

protected:
    GoodsPickerBloc() : core_module::BaseBloc<Event, State>(State{}), repository_(goodsPickerRepository()) {
        this->template on<GoodsPickerSelectPrimaryCategory>(&GoodsPickerBloc::onSelectPrimary);
        this->template on<GoodsPickerSelectSecondaryCategory>(&GoodsPickerBloc::onSelectSecondary);
        this->template on<GoodsPickerSearchEvent>(&GoodsPickerBloc::onSearch);
        this->template on<GoodsPickerScanEvent>(&GoodsPickerBloc::onScan);
        this->template on<GoodsPickerRefreshList>(&GoodsPickerBloc::onRefresh);
        this->template on<GoodsPickerLoadMoreList>(&GoodsPickerBloc::onLoadMore);
        this->template on<GoodsPickerListUpdateEvent>(&GoodsPickerBloc::onListUpdate);
    }

    // The first page again (refresh) or the next one.
    virtual QCoro::Task<> loadList(ListUpdateType type) = 0;

    std::shared_ptr<GoodsRepository> repository_;
    int64_t page_ = 1;
    std::string keyword_;
    uint64_t generation_ = 0;
    int settledLoads_ = 0;

private:
    void onSelectPrimary(const GoodsPickerSelectPrimaryCategory& event) {
        auto next = this->state();
        goodsPickerChoosePrimary(next, event.category);
        this->emit(std::move(next));
        this->add(GoodsPickerListUpdateEvent{ListUpdateType::refresh});
    }
    void onSelectSecondary(const GoodsPickerSelectSecondaryCategory& event) {
        auto next = this->state();
        goodsPickerChooseSecondary(next, event.category);
        this->emit(std::move(next));
        this->add(GoodsPickerListUpdateEvent{ListUpdateType::refresh});
    }
    QCoro::Task<> onSearch(const GoodsPickerSearchEvent& event) {
        keyword_ = event.keyword;
        auto loading = loadList(ListUpdateType::refresh);
        co_await std::move(loading);
    }
    void onScan(const GoodsPickerScanEvent& event) {
        keyword_ = event.code;
        page_ = 1;
        auto next = this->state();
        goodsPickerRestartForScan(next);
        this->emit(std::move(next));
        this->add(GoodsPickerSearchEvent{event.code});
    }
    void onRefresh(const GoodsPickerRefreshList&) {
        this->emitWith(&State::dataStatus, core_module::DataLoadingStatus::loading);
        this->add(GoodsPickerListUpdateEvent{ListUpdateType::refresh});
    }
    void onLoadMore(const GoodsPickerLoadMoreList&) {
        auto next = this->state();
        next.pagingState.isLoading = true;
        this->emit(std::move(next));
        this->add(GoodsPickerListUpdateEvent{ListUpdateType::loadMore});
    }
    QCoro::Task<> onListUpdate(const GoodsPickerListUpdateEvent& event) {
        auto loading = loadList(event.type);
        co_await std::move(loading);
    }
};

struct GoodsOrdersState {
    PAVU_STATE(GoodsOrdersState);
    PAVU_FIELD(core_module::DataLoadingStatus, dataStatus) = core_module::DataLoadingStatus::initial;
    PAVU_FIELD(std::vector<CategoryData>, primaryCategories);
    PAVU_FIELD(std::optional<CategoryData>, primaryCategoryData);
    PAVU_FIELD(std::optional<CategoryData>, secondaryCategoryData);
    PAVU_FIELD(bool, pageLoading) = false;
    PAVU_FIELD(int64_t, spuItemLength) = 0;
    PAVU_FIELD(core_module::QuantityElement, skuItemLength);
    PAVU_FIELD(std::string, totalPrice) = "0";
    PAVU_FIELD(GoodsOrdersPagingState, pagingState);

    QString toString() const;
};

struct GoodsOrdersInitialEvent {};
// Only for single-specification rows.
struct GoodsOrdersUpdateQuantity {
    SpuItem spuItem;
    core_module::QuantityElement quantity;
};
// Lines from the specification sheet.
struct GoodsOrdersAddSkuList {
    int64_t goodsId = 0;
    std::vector<SkuItem> skuList;
};
// The cart list's confirmed lines replace them all.
struct GoodsOrdersUpdateSkuList {
    std::vector<SkuItem> skuList;
};

using GoodsOrdersEvent =
    std::variant<GoodsOrdersInitialEvent, GoodsPickerSelectPrimaryCategory,
                 GoodsPickerSelectSecondaryCategory, GoodsPickerSearchEvent, GoodsPickerScanEvent,
                 GoodsPickerRefreshList, GoodsPickerLoadMoreList, GoodsPickerListUpdateEvent,
                 GoodsOrdersUpdateQuantity, GoodsOrdersAddSkuList, GoodsOrdersUpdateSkuList>;

// The goods picker: categories, pages of goods for the chosen category, keyword or scanned code,
// and the working set of document lines in a cart. Every reload (category, search, scan, refresh)
// is numbered and supersedes the loads before it: their answers are dropped. The cart list's
// confirmation (SalesOrdersCartListConfirmSuccessEvent) replaces the lines while it is open.
class GoodsOrdersBloc : public GoodsPickerBloc<GoodsOrdersEvent, GoodsOrdersState> {
public:
    explicit GoodsOrdersBloc(GoodsOrdersParameter parameter);
    ~GoodsOrdersBloc() override;

    const GoodsOrdersParameter& parameter() const { return parameter_; }
    const CartAggregate& cart() const { return cart_; }

private:
    struct ListResult;

    QCoro::Task<> onInitial(const GoodsOrdersInitialEvent& event);
    QCoro::Task<> onUpdateQuantity(const GoodsOrdersUpdateQuantity& event);
    void onAddSkuList(const GoodsOrdersAddSkuList& event);
    void onUpdateSkuList(const GoodsOrdersUpdateSkuList& event);

    QCoro::Task<ListResult> loadPage(ListUpdateType type, uint64_t generation);
    QCoro::Task<> loadList(ListUpdateType type) override;
    void merge(GoodsOrdersState& next, ListUpdateType type, const ListResult& result) const;
    // A reload's number: every load started before it is superseded.
    uint64_t startReload();
    // The rows (of one goods, or all) with their quantities from the cart, and the cart's totals.
    GoodsOrdersState withCart(GoodsOrdersState next, std::optional<int64_t> goodsId) const;

    GoodsOrdersParameter parameter_;
    CartAggregate cart_;
    GoodsInfoCache goodsInfo_;
};

}  // namespace erp_module
