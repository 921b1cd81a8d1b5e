/*
 * Loads the stock rows of one goods once and then answers toggles from memory. The constructor
 * starts the request; its answer fills allStocks_, and the state gets either all of those rows or
 * the ones of the signed-in store's warehouse. A shared flag tells the suspended request whether
 * the bloc still exists.
 */
#include "pos_module/src/screen/goods/repertory/goods_repertory_bloc.h"

#include "core_base/src/di/di.h"
#include "core_module/src/manager/navigator/toast_utils.h"
#include "pos_module/src/repository/goods_repository.h"
#include "service_module/src/user/user_open_service.h"

namespace pos_module {

namespace {

// 0 without a signed-in store: then no row matches until every store is shown.
int64_t repertoryStoreWarehouseId() {
    const auto users = core_module::DI::tryGet<service_module::UserOpenService>();
    return users ? users->openUser().storeWarehouseId : 0;
}

}  // namespace

GoodsRepertoryBloc::GoodsRepertoryBloc(GoodsStockVo query)
    : BaseBloc(GoodsRepertoryState{}),
      repository_(core_module::DI::tryGet<GoodsRepository>()),
      query_(std::move(query)) {
    if (!repository_) repository_ = std::make_shared<GoodsRepository>();
    disposeBag().add([alive = alive_] { *alive = false; });
    auto loading = load();  // runs on by itself, not as an event
    on<GoodsRepertoryToggleEvent>(&GoodsRepertoryBloc::onToggle);
}

GoodsRepertoryBloc::~GoodsRepertoryBloc() {
    *alive_ = false;
}

QCoro::Task<> GoodsRepertoryBloc::load() {
    // The coroutine keeps its own reference to the flag, so it can still read it after the bloc
    // has been destroyed.
    const auto alive = alive_;
    const auto warehouseId = repertoryStoreWarehouseId();
    auto request = repository_->fetchGoodsStock(query_);
    auto answer = co_await std::move(request);
    // Nothing of the bloc may be touched after the await before this check, since the members may
    // be gone by then.
    if (!*alive) co_return;
    if (answer.isLeft()) {
        core_module::ToastUtils::showMsg(QString::fromStdString(answer.left().message));
        co_return;
    }
    allStocks_ = std::move(answer.right());
    // Read after the await on purpose: a toggle handled while the request was running is respected
    // by the rows chosen here.
    const bool showAll = state().showAll;
    std::vector<data_module::StockEntity> rows;
    for (const auto& row : allStocks_)
        if (showAll || row.warehouseId.value_or(0) == warehouseId) rows.push_back(row);
    emit(state().copyWith({.stocks = std::move(rows)}));
}

// A toggle before the answer finds allStocks_ empty and emits the new flag with no rows; load
// fills them in later.
void GoodsRepertoryBloc::onToggle(const GoodsRepertoryToggleEvent&) {
    const bool showAll = !state().showAll;
    emit(state().copyWith({.showAll = showAll, .stocks = shownRows(showAll)}));
}

std::vector<data_module::StockEntity> GoodsRepertoryBloc::shownRows(bool showAll) const {
    if (showAll) return allStocks_;
    const auto warehouseId = repertoryStoreWarehouseId();
    std::vector<data_module::StockEntity> rows;
    for (const auto& row : allStocks_)
        if (row.warehouseId.value_or(0) == warehouseId) rows.push_back(row);
    return rows;
}

}  // namespace pos_module
