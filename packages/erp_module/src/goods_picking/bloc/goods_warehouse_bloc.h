#pragma once

#include "core_base/src/bloc/base_bloc.h"
#include "erp_module/src/entity/warehouse_entity.h"

#include <QCoro/QCoroTask>

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace erp_module {

struct GoodsWarehouseLoadData {
    std::string keyword;
    bool isSearch = false;  // sent by the search field; the load does not read it
    bool operator==(const GoodsWarehouseLoadData&) const = default;
};

struct GoodsWarehouseLoading {
    bool operator==(const GoodsWarehouseLoading&) const = default;
};
struct GoodsWarehouseDataSource {
    std::vector<WarehouseEntity> warehouses;  // in the server's order
    std::optional<WarehouseEntity> defaultWarehouse;
    bool operator==(const GoodsWarehouseDataSource&) const = default;
};

using GoodsWarehouseState = std::variant<GoodsWarehouseLoading, GoodsWarehouseDataSource>;

// The warehouses a picker offers. Without a goods id: the server's search of every warehouse the
// user may choose, with the user's default warehouse; with one: the warehouses holding stock of that
// goods, filtered here by name. A failed request gives an empty list (or no default), never an
// error. A newer load supersedes every older one: an older answer arriving later is dropped, so the
// list always belongs to the last keyword.
class GoodsWarehouseBloc : public core_module::BaseBloc<GoodsWarehouseLoadData, GoodsWarehouseState> {
public:
    explicit GoodsWarehouseBloc(std::optional<int64_t> goodsId = std::nullopt);
    ~GoodsWarehouseBloc() override;

    const std::optional<int64_t>& goodsId() const { return goodsId_; }

    // The named warehouses whose name holds the keyword, without regard to letter case.
    static std::vector<WarehouseEntity> matching(const std::vector<WarehouseEntity>& warehouses,
                                                 const std::string& keyword);

private:
    QCoro::Task<> loadData(const GoodsWarehouseLoadData& event);

    std::optional<int64_t> goodsId_;
    uint64_t loadGeneration_ = 0;
};

}  // namespace erp_module
