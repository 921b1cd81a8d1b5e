/*
 * Fetches the warehouses a picker offers and publishes them as one state. A load event reaches
 * loadData, which shows the loading state, picks one of two coroutines by whether a goods id was
 * given, and emits what it returns. Both coroutines turn a failed request into empty fields, so
 * the state needs no error variant. Overlapping loads are told apart by a generation number.
 */
#include "erp_module/src/goods_picking/bloc/goods_warehouse_bloc.h"

#include "core_base/src/di/di.h"
#include "erp_module/src/entity/default_warehouse_entity.h"
#include "erp_module/src/http/erp_goods_api.h"
#include "zq_http_kit/src/api_service.h"
#include "zq_logger_kit/src/app_logger.h"

#include <QString>

#include <utility>

namespace erp_module {

namespace {

QString goodsWarehouseText(const std::optional<WarehouseEntity>& warehouse) {
    if (!warehouse) return QStringLiteral("null");
    return QStringLiteral("WarehouseEntity(id: %1, name: %2)")
        .arg(warehouse->id ? QString::number(*warehouse->id) : QStringLiteral("null"),
             QString::fromStdString(warehouse->name.value_or("")));
}

QCoro::Task<GoodsWarehouseDataSource> goodsWarehouseLoadAll(std::string keyword) {
    GoodsWarehouseDataSource loaded;
    const auto api = core_module::DI::tryGet<zq_http_kit::ApiService>();
    // Without a registered ApiService the picker gets the same result as from failed requests: no
    // warehouses and no default.
    if (!api) co_return loaded;
    // both requests go out before either answer is awaited
    auto listing = warehouseElect(*api, keyword);
    auto defaulting = getDefaultWarehouse(*api);
    const auto list = co_await std::move(listing);
    const auto byDefault = co_await std::move(defaulting);
    if (list.isRight() && list.right()) loaded.warehouses = list.right()->dataOrEmpty();
    if (byDefault.isRight() && byDefault.right() && byDefault.right()->defaultWhId) {
        // A default exists only when the answer holds its id; a missing name becomes empty text,
        // so a default's name is set in any case.
        WarehouseEntity warehouse;
        warehouse.id = byDefault.right()->defaultWhId;
        warehouse.name = byDefault.right()->defaultWhName.value_or(std::string());
        loaded.defaultWarehouse = std::move(warehouse);
    }
    if (const auto logger = core_module::DI::tryGet<zq_logger_kit::AppLogger>())
        logger->info(QStringLiteral("仓库数量 ") + QString::number(loaded.warehouses.size()) +
                     QStringLiteral(" 默认仓库:") + goodsWarehouseText(loaded.defaultWarehouse));
    co_return loaded;
}

QCoro::Task<GoodsWarehouseDataSource> goodsWarehouseLoadOfGoods(int64_t goodsId, std::string keyword) {
    GoodsWarehouseDataSource loaded;
    const auto api = core_module::DI::tryGet<zq_http_kit::ApiService>();
    if (!api) co_return loaded;
    auto listing = crmAppGoodsWarehouse(*api, goodsId);
    const auto list = co_await std::move(listing);
    // The request takes no keyword, so the name filter runs here on the answer.
    if (list.isRight() && list.right())
        loaded.warehouses = GoodsWarehouseBloc::matching(*list.right(), keyword);
    co_return loaded;
}

}  // namespace

GoodsWarehouseBloc::GoodsWarehouseBloc(std::optional<int64_t> goodsId)
    : BaseBloc(GoodsWarehouseLoading{}), goodsId_(goodsId) {
    on<GoodsWarehouseLoadData>(&GoodsWarehouseBloc::loadData);
}

GoodsWarehouseBloc::~GoodsWarehouseBloc() {
    if (!isClosed()) close();
}

// An empty keyword keeps every named warehouse, as QString::contains finds empty text in any
// string; an unnamed one is dropped even then. For example, "ab" keeps "Lab 2" and drops "Base".
std::vector<WarehouseEntity> GoodsWarehouseBloc::matching(const std::vector<WarehouseEntity>& warehouses,
                                                          const std::string& keyword) {
    const QString wanted = QString::fromStdString(keyword);
    std::vector<WarehouseEntity> kept;
    for (const auto& warehouse : warehouses)
        if (warehouse.name && QString::fromStdString(*warehouse.name).contains(wanted, Qt::CaseInsensitive))
            kept.push_back(warehouse);
    return kept;
}

QCoro::Task<> GoodsWarehouseBloc::loadData(const GoodsWarehouseLoadData& event) {
    // If load 2 starts while load 1 waits, the answer of load 1 finds 1 against 2 and is dropped.
    const uint64_t generation = ++loadGeneration_;
    // After the wait this is tested before loadGeneration_, a member that must not be read once
    // the bloc is gone.
    const auto alive = lifetime();
    // The bloc starts in the loading state, so the first load has nothing to emit here.
    if (!(state() == GoodsWarehouseState(GoodsWarehouseLoading{}))) emit(GoodsWarehouseLoading{});
    const std::string keyword = event.keyword;
    GoodsWarehouseDataSource loaded;
    if (goodsId_) {
        auto loading = goodsWarehouseLoadOfGoods(*goodsId_, keyword);
        loaded = co_await std::move(loading);
    } else {
        auto loading = goodsWarehouseLoadAll(keyword);
        loaded = co_await std::move(loading);
    }
    // a newer load replaces this one: its list is the one that matches the search text
    if (!alive || generation != loadGeneration_) co_return;
    emit(std::move(loaded));
}

}  // namespace erp_module
