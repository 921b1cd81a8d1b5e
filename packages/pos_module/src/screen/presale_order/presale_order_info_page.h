#pragma once

#include "core_module/src/base/base_page_state.h"
#include "core_module/src/router/app_router.h"
#include "core_module/src/router/route_args.h"
#include "pos_module/src/screen/presale_order/presale_order_info_bloc.h"
#include "pos_module/src/screen/presale_order/presale_order_info_content.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace pos_module {

class PresaleOrderInfoDeskLayout;
class PresaleOrderInfoMobileLayout;

// The arguments of "PresaleOrderInfoRoute": the page's input.
struct PresaleOrderInfoRouteArgs : core_module::NamedRouteArgs<"PresaleOrderInfoRouteArgs", false> {
    PresaleOrderInfoParam param;
    // "PresaleOrderInfoRouteArgs{key: null, param: Instance of 'PresaleOrderInfoParam'}"
    QString toString() const override;
};

inline constexpr const char* kPresaleOrderInfoRouteName = "PresaleOrderInfoRoute";

// The "PresaleOrderInfoRoute" row of the POS route table; nothing pushes it.
core_module::RouteDeclaration presaleOrderInfoRouteDeclaration();

// The confirmation of a pre-sale order before its deposit is paid. Owns its bloc (closed with the
// page) and shows the desk dialog in a wide window and the mobile layout in a narrow one, both over
// that bloc.
class PresaleOrderInfoPage : public core_module::BasePageState {
    Q_OBJECT
public:
    // Below this width the mobile layout shows.
    static constexpr int kNarrowWidth = 600;

    struct Options {
        PresaleOrderInfoChoosers choosers;
        PresaleOrderInfoBloc::Options bloc;
    };

    explicit PresaleOrderInfoPage(PresaleOrderInfoParam param, Options options = {},
                                  QWidget* parent = nullptr);
    ~PresaleOrderInfoPage() override;

    // Over the cashier as a dialog that a tap outside does not close; completes when it has closed.
    static QCoro::Task<> show(PresaleOrderInfoParam param);

    const std::shared_ptr<PresaleOrderInfoBloc>& bloc() const { return bloc_; }
    // The layout shown now; the other is null.
    PresaleOrderInfoDeskLayout* deskLayout() const { return desk_; }
    PresaleOrderInfoMobileLayout* mobileLayout() const { return mobile_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    bool wantsMobile() const;
    void rebuildLayout();
    // Closes the page without a result.
    void onCancel();

    PresaleOrderInfoParam param_;
    PresaleOrderInfoChoosers choosers_;
    std::shared_ptr<PresaleOrderInfoBloc> bloc_;
    PresaleOrderInfoDeskLayout* desk_ = nullptr;
    PresaleOrderInfoMobileLayout* mobile_ = nullptr;
};

}  // namespace pos_module
