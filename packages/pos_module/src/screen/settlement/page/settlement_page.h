#pragma once

#include "core_module/src/router/app_router.h"
#include "pos_module/src/screen/settlement/settlement_pay_bloc.h"

#include <QWidget>

#include <memory>

namespace pos_module {

class SettlementDeskLayout;
class SettlementMobileLayout;

// Where a sale is paid: provides one SettlementPayBloc made from the parameter for its lifetime
// (closed with the page) and shows the wide or the narrow screen over it.
class SettlementPage : public QWidget {
    Q_OBJECT
public:
    explicit SettlementPage(const SettlementParameter& param, SettlementPayBlocOptions options = {},
                            QWidget* parent = nullptr);
    ~SettlementPage() override;

    SettlementPayBloc& bloc() const { return *bloc_; }
    SettlementDeskLayout* deskLayout() const { return desk_; }
    SettlementMobileLayout* mobileLayout() const { return mobile_; }

private:
    std::unique_ptr<SettlementPayBloc> bloc_;
    SettlementDeskLayout* desk_ = nullptr;
    SettlementMobileLayout* mobile_ = nullptr;
};

// The "SettlementRoute" row of the POS route table: builds SettlementPage from SettlementRouteArgs.
core_module::RouteDeclaration settlementRouteDeclaration();

}  // namespace pos_module
