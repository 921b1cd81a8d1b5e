#pragma once

#include "core_base/src/bloc/base_bloc.h"
#include "data_module/src/domain/aggregate/goods_spec_aggregate.h"
#include "pos_module/src/screen/goods/spec/goods_specification_event.h"
#include "pos_module/src/screen/goods/spec/goods_specification_state.h"

#include <QCoro/QCoroTask>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace pos_module {

class GoodsRepository;

// The cashier's specification chooser: one goods from the store database, the unit and attribute
// choice resolved to a SKU, its stock from the server, the quantity or serial lines, and the cart
// lines a confirm hands back. Handlers run as events arrive; one may finish after later ones.
class GoodsSpecificationBloc
    : public core_module::BaseBloc<GoodsSpecificationEvent, GoodsSpecificationState> {
public:
    using ConfirmedHandler = std::function<void(std::vector<data_module::SkuItem>)>;

    explicit GoodsSpecificationBloc(int64_t goodsId);
    ~GoodsSpecificationBloc() override;

    int64_t goodsId() const { return goodsId_; }
    const data_module::GoodsSpecAggregate& aggregate() const { return aggregate_; }
    // Receives the confirmed lines; the page pops itself with them.
    void setOnConfirmed(ConfirmedHandler handler) { onConfirmed_ = std::move(handler); }
    // Whether a handler still waits for the store database or the server.
    bool isWorking() const { return *inFlight_ > 0; }

private:
    QCoro::Task<> onLoadData(const GoodsSpecificationLoad& event);
    QCoro::Task<> onLoadStock(const GoodsSpecificationQueryStock& event);
    void onSelectUnit(const GoodsSpecificationUnit& event);
    void onSelectAttribute(const GoodsSpecificationAttribute& event);
    void onUpdateQuantity(const GoodsSpecificationQuantityEvent& event);
    void onUpdateSerials(const GoodsSpecificationSerials& event);
    void onDeleteSerial(const GoodsSpecificationDeleteSerial& event);
    void onTogglePresaleItem(const GoodsSpecificationTogglePresaleItem& event);
    QCoro::Task<> onConfirm(const GoodsSpecificationConfirmEvent& event);

    const GoodsSpecificationDataSource* dataSource() const;
    // The state after a new resolution of the choice.
    void emitChoice();

    int64_t goodsId_;
    std::shared_ptr<GoodsRepository> repository_;
    data_module::GoodsSpecAggregate aggregate_;
    ConfirmedHandler onConfirmed_;
    // Handlers check it after every wait: the bloc may be gone when the answer comes.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    // Handlers under way; shared, as a handler may end after the bloc.
    std::shared_ptr<int> inFlight_ = std::make_shared<int>(0);
};

}  // namespace pos_module
