#pragma once

#include "pos_module/src/screen/cashier/mobile/goods_list_mobile_layout.h"
#include "pos_module/src/screen/goods/goods_list_bloc.h"
#include "pos_module/src/ui/width_layouts_page.h"

#include <memory>

namespace core_module {
class PageRouteInfo;
}

namespace pos_module {

// The goods page of `GoodsListRoute`: owns its goods bloc (no page bar: a search reloads the
// endless grid) and shows the narrow layout in a window narrower than kNarrowWidth, an empty
// area in a wider one. The cart bloc it shows is the application's and stays open.
class GoodsListPage : public WidthLayoutsPage<QWidget, GoodsListMobileLayout> {
    Q_OBJECT
public:
    struct Params {
        GoodsListBloc::Options bloc;
        GoodsListMobileLayout::Params layout;
    };

    explicit GoodsListPage(Params params = {}, QWidget* parent = nullptr);
    ~GoodsListPage() override;

    GoodsListBloc& bloc() const { return *bloc_; }

private:
    std::unique_ptr<GoodsListBloc> bloc_;
};

QWidget* buildGoodsListRoutePage(const core_module::PageRouteInfo& route);

}  // namespace pos_module
