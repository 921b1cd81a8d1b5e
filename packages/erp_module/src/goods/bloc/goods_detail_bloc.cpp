/*
 * Loads one goods and tracks which of its units is selected. The constructor queues the first
 * read, and later load events, from a retry or after an edit, run through the same coroutine. A
 * failure becomes a failed state only while no goods has been loaded; after that, errors appear as
 * a toast and the shown goods stays. A unit change keeps the same goods pointer, whereas each
 * successful read creates a new one, and listeners can tell the two apart by comparing pointers.
 */
#include "erp_module/src/goods/bloc/goods_detail_bloc.h"

#include "core_base/src/bloc/state_text.h"
#include "core_base/src/di/di.h"
#include "core_module/src/ui/component/toast.h"
#include "erp_module/src/entity/goods_info_v3_entity.h"
#include "erp_module/src/http/api_while_open.h"
#include "erp_module/src/http/erp_goods_info_v3_api.h"
#include "zq_http_kit/src/api_service.h"

namespace erp_module {

namespace {

QString goodsDetailPageStateText(GoodsDetailPageState state) {
    switch (state) {
        case GoodsDetailPageState::loading:
            return QStringLiteral("loading");
        case GoodsDetailPageState::init:
            return QStringLiteral("init");
        case GoodsDetailPageState::failed:
            return QStringLiteral("failed");
    }
    // Reached only by a value outside the enumerators; leaving out a default case lets the
    // compiler warn when a new one is added.
    return {};
}

}  // namespace

QString GoodsDetailState::toString() const {
    return core_module::stateText(
        *this, core_module::StateWords{[](GoodsDetailPageState page) {
                                           return QStringLiteral("GoodsDetailPageState.") +
                                                  goodsDetailPageStateText(page);
                                       },
                                       [](const std::shared_ptr<const GoodsInfoV3Entity>& goods) {
                                           return goods ? QStringLiteral("Instance of 'GoodsInfoV3Entity'")
                                                        : QStringLiteral("null");
                                       }});
}

QString GoodsDetailUnitChanged::toString() const {
    return QStringLiteral("GoodsDetailUnitChanged(%1)").arg(unitId);
}

// The goods must not be null. Its units and form are read before the pointer is moved into the
// state. The selection is set anew on every load, so a unit picked before a reload gives way to
// the first one in the list.
GoodsDetailState goodsDetailLoaded(GoodsDetailState state, std::shared_ptr<const GoodsInfoV3Entity> goods) {
    const auto units = goods->unitOptions();
    state.selectedUnitID = units.empty() ? goods->form.goodUnitId : units.front().goodUnitId;
    state.pageState = GoodsDetailPageState::init;
    state.goodsInfo = std::move(goods);
    state.failure.reset();
    return state;
}

// The service is looked up once and kept. Without one registered the pointer is null.
GoodsDetailBloc::GoodsDetailBloc(int64_t goodsID)
    : BaseBloc(GoodsDetailState{}),
      goodsID_(goodsID),
      api_(core_module::DI::tryGet<zq_http_kit::ApiService>()) {
    on<GoodsDetailLoadDataEvent>(&GoodsDetailBloc::getGoodsInfo);
    on<GoodsDetailUnitChanged>(&GoodsDetailBloc::handleUnitChanged);
    add(GoodsDetailLoadDataEvent{});
}

GoodsDetailBloc::~GoodsDetailBloc() {
    if (!isClosed()) close();
}

QCoro::Task<> GoodsDetailBloc::getGoodsInfo(const GoodsDetailLoadDataEvent&) {
    const auto [alive, api] = apiWhileOpen(lifetime(), api_);
    if (!api) co_return;
    // A retry returns to loading and clears the old message before asking again. The first read is
    // already in loading, and a reload of shown goods emits nothing here, so the page keeps its
    // content meanwhile.
    if (state().pageState == GoodsDetailPageState::failed) {
        auto retrying = state();
        retrying.pageState = GoodsDetailPageState::loading;
        retrying.failure.reset();
        emit(std::move(retrying));
    }
    auto request = crmAppGoodsInfoV3(*api, goodsID_);
    const auto result = co_await std::move(request);
    // The bloc may have closed during the wait, so this comes before any use of its state.
    if (!alive) co_return;
    if (result.isLeft()) {
        const QString message = QString::fromStdString(result.left().message);
        core_module::showToast(message);
        // a goods once shown stays shown; a first read that failed offers a retry
        if (state().goodsInfo) co_return;
        auto next = state();
        next.pageState = GoodsDetailPageState::failed;
        next.failure = message;
        emit(std::move(next));
        co_return;
    }
    // A successful answer without data becomes a default goods rather than a failure, which keeps
    // the pointer non-null for goodsDetailLoaded.
    auto goods = std::make_shared<const GoodsInfoV3Entity>(result.right().value_or(GoodsInfoV3Entity{}));
    emit(goodsDetailLoaded(state(), std::move(goods)));
}

// Emits a state that differs in the selected unit alone; no request is made.
void GoodsDetailBloc::handleUnitChanged(const GoodsDetailUnitChanged& event) {
    emitWith(&GoodsDetailState::selectedUnitID, event.unitId);
}

}  // namespace erp_module
