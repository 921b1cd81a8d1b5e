/*
 * Loads the categories and goods pages of the transfer picker. The first load starts the category
 * tree and page 1 together and publishes them in one state; later loads go through loadList, which
 * leaves the fetching to loadPage and publishes the outcome. A shared generation number ties an
 * answer to the first-page load it belongs to: a refresh raises it, a further page borrows the
 * current one, and loadPage marks the answer stale when the number has moved on.
 */
#include "erp_module/src/stock_transfer/bloc/transfer_stock_goods_picker_bloc.h"

#include "core_base/src/bloc/state_text.h"
#include "erp_module/src/entity/base_category_entity.h"
#include "erp_module/src/entity/list_vo_entity.h"
#include "erp_module/src/entity/sku_entity.h"
#include "erp_module/src/http/goods_repository.h"
#include "erp_module/src/pricing/cart_aggregate.h"

#include <utility>

namespace erp_module {

namespace {}  // namespace

QString TransferStockGoodsPickerState::toString() const {
    return core_module::stateText(*this, core_module::StateWords{[](const CategoryData& category) {
        return QString::fromStdString(category.name);
    }});
}

struct TransferStockGoodsPickerBloc::ListResult : GoodsPickerPage {
    bool stale = false;  // a newer first-page load owns the list
};

TransferStockGoodsPickerBloc::TransferStockGoodsPickerBloc(TransferStockGoodsPickerParameter parameter)
    : parameter_(std::move(parameter)) {
    on<TransferStockGoodsPickerInitialEvent>(&TransferStockGoodsPickerBloc::onInitial);
}

TransferStockGoodsPickerBloc::~TransferStockGoodsPickerBloc() {
    if (!isClosed()) close();
}

QCoro::Task<TransferStockGoodsPickerBloc::ListResult> TransferStockGoodsPickerBloc::loadPage(
    ListUpdateType type, uint64_t generation) {
    const auto alive = lifetime();
    // A refresh asks for page 1 whatever page_ holds. page_ itself moves on only after a success,
    // so a failed page 3 is asked for as page 3 again.
    const int64_t requested = type == ListUpdateType::refresh ? 1 : page_;
    GoodsListVoEntity filter = goodsPickerFilter(keyword_, goodsPickerCategory(state()), requested);
    if (parameter_.sourceWarehouseId > 0) filter.warehouseId = parameter_.sourceWarehouseId;
    const auto repository = repository_;
    ListResult result;
    if (!repository) co_return result;
    auto request = repository->crmAppGoodsPage(std::move(filter));
    const auto answer = co_await std::move(request);
    // Stale is also the result when the bloc is gone, because nothing below may touch a member
    // then.
    result.stale = true;
    if (!alive) co_return result;
    ++settledLoads_;
    if (generation != generation_) co_return result;
    result.stale = false;
    const CartAggregate noLines;
    static_cast<GoodsPickerPage&>(result) =
        goodsPickerPage(answer, requested, state().pagingState.itemCount() > 0,
                        [&noLines](const SkuEntity& record) { return SpuItem::of(record, "1", noLines); });
    if (result.success) page_ = result.nextPage;
    co_return result;
}

QCoro::Task<> TransferStockGoodsPickerBloc::loadList(ListUpdateType type) {
    const auto alive = lifetime();
    // With generation 3 current, a refresh runs as 4; a further page still waiting under 3 then
    // finds 3 != 4 and is dropped.
    const uint64_t generation = type == ListUpdateType::refresh ? ++generation_ : generation_;
    auto loading = loadPage(type, generation);
    const ListResult result = co_await std::move(loading);
    if (!alive || result.stale) co_return;
    // Read after the wait, so whatever was emitted meanwhile is kept.
    auto next = state();
    next.dataStatus = result.dataStatus;
    auto& paging = next.pagingState;
    if (!result.success) {
        // a failed further page may be asked again from the end of the list
        if (type == ListUpdateType::loadMore) paging.isLoading = false;
        emit(std::move(next));
        co_return;
    }
    goodsPickerAppend(paging, type, result);
    emit(std::move(next));
}

QCoro::Task<> TransferStockGoodsPickerBloc::onInitial(const TransferStockGoodsPickerInitialEvent&) {
    const auto alive = lifetime();
    auto loading = state();
    loading.pageLoading = true;
    emit(std::move(loading));
    const auto repository = repository_;
    if (!repository) co_return;
    const uint64_t generation = ++generation_;
    // both requests run at once
    auto treeRequest = repository->crmAppCategoryTree();
    // QCoro tasks start when called, so this request is under way before the tree is awaited. The
    // generation has to be raised before this call, as loadPage compares against it.
    auto pageLoad = loadPage(ListUpdateType::refresh, generation);
    const auto tree = co_await std::move(treeRequest);
    const ListResult result = co_await std::move(pageLoad);
    if (!alive) co_return;
    auto next = state();
    // A failed tree gives an empty category list. A page that became outdated is passed as null,
    // while the tree is still handed over.
    goodsPickerShowFirstLoad(
        next, tree.isRight() && tree.right() ? *tree.right() : std::vector<BaseCategoryEntity>{},
        result.stale ? nullptr : &result);
    emit(std::move(next));
}

}  // namespace erp_module
