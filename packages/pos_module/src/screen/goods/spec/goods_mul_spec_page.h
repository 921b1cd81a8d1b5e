#pragma once

#include "core_module/src/router/app_router.h"
#include "data_module/src/domain/value_object/sku_item.h"
#include "pos_module/src/screen/goods/spec/goods_mul_spec_mobile_layout.h"
#include "pos_module/src/ui/dialog/lines_chooser_page.h"

#include <QCoro/QCoroTask>
#include <QMetaType>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace pos_module {

class GoodsSpecificationBloc;
class GoodsMulSpecDesktopLayout;

// What the chooser closes with when the cashier confirms.
struct GoodsMulSpecResult {
    std::vector<data_module::SkuItem> lines;
};

// The specification chooser page: creates its bloc for the goods, shows it through a responsive
// wrapper (the desktop dialog; the mobile page on narrow screens) and closes the bloc with itself.
class GoodsMulSpecPage : public LinesChooserPage {
    Q_OBJECT
public:
    struct Params {
        // The confirmed lines, or none when closed. Default: the navigator's pop.
        OnDone onDone;
        GoodsMulSpecMobileLayout::SerialPicker pickSerials;  // default: the serial selector dialog
    };

    GoodsMulSpecPage(int64_t goodsId, Params params, QWidget* parent = nullptr);
    ~GoodsMulSpecPage() override;

    GoodsSpecificationBloc& bloc() const { return *bloc_; }
    GoodsMulSpecDesktopLayout* desktopLayout() const { return desktop_; }
    GoodsMulSpecMobileLayout* mobileLayout() const { return mobile_; }

private:
    std::unique_ptr<GoodsSpecificationBloc> bloc_;
    GoodsMulSpecDesktopLayout* desktop_ = nullptr;
    GoodsMulSpecMobileLayout* mobile_ = nullptr;
};

// Opens the chooser as a dialog through the application's navigator (the cashier's grid); completes
// with the confirmed lines, or none when it was closed.
QCoro::Task<std::optional<std::vector<data_module::SkuItem>>> showGoodsMulSpecPage(int64_t goodsId);

// The page builder of "GoodsMulSpecRoute": its GoodsMulSpecRouteArgs are required.
QWidget* buildGoodsMulSpecRoutePage(const core_module::PageRouteInfo& route);

}  // namespace pos_module

Q_DECLARE_METATYPE(pos_module::GoodsMulSpecResult)
