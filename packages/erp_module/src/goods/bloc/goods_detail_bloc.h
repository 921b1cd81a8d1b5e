#pragma once

#include "core_base/src/bloc/base_bloc.h"
#include "zq_json_kit/src/state_fields.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <variant>

namespace zq_http_kit {
class ApiService;
}

namespace erp_module {

struct GoodsInfoV3Entity;

// `failed`: the first read failed; the page offers a retry instead of spinning on.
enum class GoodsDetailPageState { loading, init, failed };

// The goods detail. The goods compares by identity: a reload is a new state even when the server
// answers the same goods.
struct GoodsDetailState {
    PAVU_STATE(GoodsDetailState);
    PAVU_FIELD(GoodsDetailPageState, pageState) = GoodsDetailPageState::loading;
    PAVU_FIELD(std::shared_ptr<const GoodsInfoV3Entity>, goodsInfo);
    PAVU_FIELD(std::optional<int64_t>, selectedUnitID);
    PAVU_FIELD(std::optional<QString>, failure);  // the message of the failed first read

    QString toString() const;
};

struct GoodsDetailLoadDataEvent {
    QString toString() const { return QStringLiteral("GoodsDetailLoadDataEvent()"); }
};
struct GoodsDetailUnitChanged {
    int64_t unitId = 0;
    QString toString() const;
};

using GoodsDetailEvent = std::variant<GoodsDetailLoadDataEvent, GoodsDetailUnitChanged>;

// The state after a successful read: the goods, and the first unit of its unit list chosen (the
// form's base unit when the list is empty).
GoodsDetailState goodsDetailLoaded(GoodsDetailState state, std::shared_ptr<const GoodsInfoV3Entity> goods);

// Reads one goods through "/base/goods/crmAppGoodsInfoV3" as soon as it is made.
class GoodsDetailBloc : public core_module::BaseBloc<GoodsDetailEvent, GoodsDetailState> {
public:
    explicit GoodsDetailBloc(int64_t goodsID);
    ~GoodsDetailBloc() override;

    int64_t goodsID() const { return goodsID_; }

private:
    QCoro::Task<> getGoodsInfo(const GoodsDetailLoadDataEvent& event);
    void handleUnitChanged(const GoodsDetailUnitChanged& event);

    int64_t goodsID_;
    std::shared_ptr<zq_http_kit::ApiService> api_;
};

}  // namespace erp_module
