/*
 * Joins one bloc to a narrow and a wide layout and turns what happens in them into one result.
 * Confirmed lines come from the bloc's callback, while a close from either layout finishes with
 * none. The same page serves the dialog and the route.
 */
#include "pos_module/src/screen/goods/spec/goods_mul_spec_page.h"

#include "pos_module/src/screen/goods/spec/goods_mul_spec_desktop_layout.h"
#include "pos_module/src/screen/goods/spec/goods_mul_spec_route_args.h"
#include "pos_module/src/screen/goods/spec/goods_specification_bloc.h"

namespace pos_module {

// Only onDone is moved out here; pickSerials is a separate member and is still whole when the body
// moves it.
GoodsMulSpecPage::GoodsMulSpecPage(int64_t goodsId, Params params, QWidget* parent)
    : LinesChooserPage(QStringLiteral("GoodsMulSpecPage"), std::move(params.onDone), parent) {
    bloc_ = std::make_unique<GoodsSpecificationBloc>(goodsId);
    bloc_->setOnConfirmed([this](Lines lines) { finish<GoodsMulSpecResult>(std::move(lines)); });
    auto closed = [this] { finish<GoodsMulSpecResult>(std::nullopt); };
    mobile_ = new GoodsMulSpecMobileLayout(*bloc_,
                                           {.onClose = closed, .pickSerials = std::move(params.pickSerials)});
    desktop_ = new GoodsMulSpecDesktopLayout(*bloc_, closed);
    placeLayouts(mobile_, desktop_);
}

GoodsMulSpecPage::~GoodsMulSpecPage() {
    // Both layouts were built on *bloc_, so they are dropped while it still exists, and the bloc
    // is closed after them.
    dropLayouts();
    bloc_->close();
}

QCoro::Task<std::optional<std::vector<data_module::SkuItem>>> showGoodsMulSpecPage(int64_t goodsId) {
    auto shown = showLinesChooser<GoodsMulSpecResult>(
        [goodsId]() -> QWidget* { return new GoodsMulSpecPage(goodsId, {}); });
    co_return co_await std::move(shown);
}

QWidget* buildGoodsMulSpecRoutePage(const core_module::PageRouteInfo& route) {
    const auto args =
        core_module::routeArgs<GoodsMulSpecRouteArgs>(route, GoodsMulSpecRouteArgs::kHasDefault);
    return new GoodsMulSpecPage(args->goodsId, {});
}

}  // namespace pos_module
