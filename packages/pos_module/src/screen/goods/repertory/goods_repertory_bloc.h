#pragma once

#include "core_base/src/bloc/base_bloc.h"
#include "pos_module/src/api/vo/goods_stock_vo.h"
#include "pos_module/src/screen/goods/repertory/goods_repertory_event.h"
#include "pos_module/src/screen/goods/repertory/goods_repertory_state.h"

#include <QCoro/QCoroTask>

#include <memory>
#include <vector>

namespace pos_module {

class GoodsRepository;

// The stock of one goods across stores: one request at construction, then the toggle only filters
// the rows already received by the current store's warehouse.
class GoodsRepertoryBloc : public core_module::BaseBloc<GoodsRepertoryEvent, GoodsRepertoryState> {
public:
    explicit GoodsRepertoryBloc(GoodsStockVo query);
    ~GoodsRepertoryBloc() override;

    const GoodsStockVo& query() const { return query_; }
    const std::vector<data_module::StockEntity>& allStocks() const { return allStocks_; }

private:
    QCoro::Task<> load();
    void onToggle(const GoodsRepertoryToggleEvent& event);
    std::vector<data_module::StockEntity> shownRows(bool showAll) const;

    std::shared_ptr<GoodsRepository> repository_;
    GoodsStockVo query_;
    std::vector<data_module::StockEntity> allStocks_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace pos_module
