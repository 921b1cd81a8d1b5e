#pragma once

#include "core_module/src/base/base_page_state.h"
#include "pos_module/src/screen/cashier/mobile/goods_list_mobile_layout.h"
#include "pos_module/src/screen/goods/goods_list_bloc.h"

#include <memory>

class QStackedLayout;

namespace core_module {
class PageRouteInfo;
}

namespace pos_module {

// The goods page of `GoodsListRoute`: owns its goods bloc (no page bar: a search reloads the
// endless grid) and shows the narrow layout in a window narrower than kNarrowWidth, an empty
// area in a wider one. The cart bloc it shows is the application's and stays open.
class GoodsListPage : public core_module::BasePageState {
    Q_OBJECT
public:
    static constexpr int kNarrowWidth = 600;

    struct Params {
        GoodsListBloc::Options bloc;
        GoodsListMobileLayout::Params layout;
    };

    explicit GoodsListPage(Params params = {}, QWidget* parent = nullptr);
    ~GoodsListPage() override;

    GoodsListBloc& bloc() const { return *bloc_; }
    GoodsListMobileLayout* mobileLayout() const { return mobile_; }
    // The layout the width chose.
    QWidget* shownLayout() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    std::unique_ptr<GoodsListBloc> bloc_;
    GoodsListMobileLayout* mobile_ = nullptr;
    QWidget* wide_ = nullptr;
    QStackedLayout* stack_ = nullptr;
};

QWidget* buildGoodsListRoutePage(const core_module::PageRouteInfo& route);

}  // namespace pos_module
