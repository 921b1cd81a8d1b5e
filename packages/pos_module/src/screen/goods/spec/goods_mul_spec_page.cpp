#include "pos_module/src/screen/goods/spec/goods_mul_spec_page.h"

#include "core_base/src/di/di.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/ui/common/route_host.h"
#include "core_module/src/ui/wrapper/responsive_wrapper.h"
#include "pos_module/src/screen/goods/spec/goods_mul_spec_desktop_layout.h"
#include "pos_module/src/screen/goods/spec/goods_mul_spec_route_args.h"
#include "pos_module/src/screen/goods/spec/goods_specification_bloc.h"

#include <QVBoxLayout>

namespace pos_module {

GoodsMulSpecPage::GoodsMulSpecPage(int64_t goodsId, Params params, QWidget* parent)
    : QWidget(parent), params_(std::move(params)) {
    setObjectName(QStringLiteral("GoodsMulSpecPage"));
    bloc_ = std::make_unique<GoodsSpecificationBloc>(goodsId);
    bloc_->setOnConfirmed([this](std::vector<data_module::SkuItem> lines) { done(std::move(lines)); });
    mobile_ = new GoodsMulSpecMobileLayout(
        *bloc_, {.onClose = [this] { done(std::nullopt); }, .pickSerials = params_.pickSerials});
    desktop_ = new GoodsMulSpecDesktopLayout(*bloc_, [this] { done(std::nullopt); });
    wrapper_ = new core_module::ResponsiveWrapper(mobile_, desktop_);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(wrapper_);
}

GoodsMulSpecPage::~GoodsMulSpecPage() {
    // the layouts go before the bloc they listen to
    delete wrapper_;
    wrapper_ = nullptr;
    bloc_->close();
}

void GoodsMulSpecPage::done(std::optional<std::vector<data_module::SkuItem>> lines) {
    if (done_) return;
    done_ = true;
    if (params_.onDone) {
        params_.onDone(std::move(lines));
        return;
    }
    std::optional<QVariant> result;
    if (lines) result = QVariant::fromValue(GoodsMulSpecResult{std::move(*lines)});
    if (auto navigator = core_module::DI::tryGet<core_module::AppNavigator>()) {
        navigator->pop(std::move(result), true);
        return;
    }
    core_module::RouteHost::pop(this, std::move(result));
}

QCoro::Task<std::optional<std::vector<data_module::SkuItem>>> showGoodsMulSpecPage(int64_t goodsId) {
    auto navigator = core_module::DI::get<core_module::AppNavigator>();
    auto shown = navigator->showDialog([goodsId]() -> QWidget* { return new GoodsMulSpecPage(goodsId, {}); },
                                       std::nullopt, false);
    const auto result = co_await std::move(shown);
    if (!result || !result->canConvert<GoodsMulSpecResult>()) co_return std::nullopt;
    co_return result->value<GoodsMulSpecResult>().lines;
}

QWidget* buildGoodsMulSpecRoutePage(const core_module::PageRouteInfo& route) {
    const auto args =
        core_module::routeArgs<GoodsMulSpecRouteArgs>(route, GoodsMulSpecRouteArgs::kHasDefault);
    return new GoodsMulSpecPage(args->goodsId, {});
}

}  // namespace pos_module
