#pragma once

#include "core_base/src/base/stream.h"
#include "core_module/src/router/app_router.h"
#include "core_module/src/router/route_args.h"
#include "pos_module/src/screen/member_balance_payment/bloc/member_balance_payment_bloc.h"
#include "pos_module/src/screen/member_balance_payment/layout/member_balance_payment_desk_layout.h"

#include <QWidget>

#include <memory>
#include <optional>

class QStackedLayout;

namespace pos_module {

// The arguments of "MemberBalancePaymentRoute"; the parameters are required.
struct MemberBalancePaymentRouteArgs : core_module::NamedRouteArgs<"MemberBalancePaymentRouteArgs", false> {
    MemberBalancePaymentParameters parameters;
    QString toString() const override;
};

inline constexpr const char* kMemberBalancePaymentRouteName = "MemberBalancePaymentRoute";

core_module::PageRouteInfo memberBalancePaymentRoute(int64_t memberId);
// The "MemberBalancePaymentRoute" row of the POS route table.
core_module::RouteDeclaration memberBalancePaymentRouteDeclaration();

// Pays a member's balance due: the indicator while loading, the retry view after a failure, the
// desk layout once loaded (at every window width). Owns its bloc, closed with the page.
class MemberBalancePaymentPage : public QWidget {
    Q_OBJECT
public:
    struct Options {
        MemberBalancePaymentOptions bloc;
        MemberBalancePaymentDeskLayout::Options layout;
    };

    explicit MemberBalancePaymentPage(MemberBalancePaymentParameters parameters, Options options = {},
                                      QWidget* parent = nullptr);
    ~MemberBalancePaymentPage() override;

    MemberBalancePaymentBloc& bloc() const { return *bloc_; }
    // What shows now: the indicator, the retry view or the layout (null before the first load).
    QWidget* loadingView() const { return loading_; }
    QWidget* retryView() const { return retry_; }
    MemberBalancePaymentDeskLayout* deskLayout() const { return layout_; }

private:
    void render(const MemberBalancePaymentState& state);

    std::unique_ptr<MemberBalancePaymentBloc> bloc_;
    Options options_;
    QStackedLayout* stack_ = nullptr;
    QWidget* loading_ = nullptr;
    QWidget* retry_ = nullptr;
    QWidget* empty_ = nullptr;
    MemberBalancePaymentDeskLayout* layout_ = nullptr;
    core_module::StreamSubscription states_;
};

}  // namespace pos_module
