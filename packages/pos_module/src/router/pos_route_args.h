#pragma once

#include "core_module/src/router/app_router.h"
#include "pos_module/src/screen/pos_route_args_text.h"
#include "pos_module/src/screen/stock/inventory_report_parameter.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace data_module {
struct GoodsEntity;
struct MemberEntity;
}  // namespace data_module

// The argument classes of the POS routes whose pages are still to come; a page that exists keeps
// its class beside it, so that no page includes the router. Each is named after its route with "Args";
// `kHasDefault` says whether it has a default object (all fields optional or defaulted), used when the route
// object carries none. `key` is the page identity.
namespace pos_module {

// The page builder of a route with arguments: the pushed argument object of class Args, its
// default object when it has one, else the missing-parameter error naming Args.
template <class Args, class Build>
core_module::PageBuilder posArgsPage(Build build) {
    return [build = std::move(build)](const core_module::PageRouteInfo& route) {
        const auto args = core_module::routeArgs<Args>(route, Args::kHasDefault);
        return build(*args);
    };
}

// A route object carrying its arguments.
template <class Args>
core_module::PageRouteInfo posRoute(const char* routeName, Args args) {
    return core_module::PageRouteInfo(QString::fromLatin1(routeName),
                                      std::make_shared<const Args>(std::move(args)));
}

// The movements of a card of the narrow report list.
struct InventoryReportDetailRouteArgs : core_module::RouteArgs {
    static constexpr const char* kClassName = "InventoryReportDetailRouteArgs";
    static constexpr bool kHasDefault = true;
    std::optional<QString> key;
    std::optional<InventoryReportParameter> parameter;
    QString className() const override { return kClassName; }
    QString toString() const override;
};

struct PosRefundDetailRouteArgs : core_module::RouteArgs {
    static constexpr const char* kClassName = "PosRefundDetailRouteArgs";
    static constexpr bool kHasDefault = true;
    std::optional<QString> key;
    std::optional<QString> id;  // the chosen refund record's order relation id
    QString className() const override { return kClassName; }
    QString toString() const override;
};

struct PosRefundEditRouteArgs : core_module::RouteArgs {
    static constexpr const char* kClassName = "PosRefundEditRouteArgs";
    static constexpr bool kHasDefault = false;
    std::optional<QString> key;
    QString id;                              // the sale order's id
    std::optional<QStringList> goodsQtyMap;  // order lines preselected with their full quantity
    std::optional<QString> serverTime;       // a date-time text; absent or unreadable: now
    QString className() const override { return kClassName; }
    QString toString() const override;
};

struct PosOrderDetailRouteArgs : core_module::RouteArgs {
    static constexpr const char* kClassName = "PosOrderDetailRouteArgs";
    static constexpr bool kHasDefault = false;
    QString id;  // the sale order's id
    std::optional<QString> key;
    QString className() const override { return kClassName; }
    QString toString() const override;
};

struct ReceiptEditRouteArgs : core_module::RouteArgs {
    static constexpr const char* kClassName = "ReceiptEditRouteArgs";
    static constexpr bool kHasDefault = false;
    std::optional<QString> key;
    int64_t id = 0;  // the goods-receipt document
    QString className() const override { return kClassName; }
    QString toString() const override;
};

struct ReceiptDetailRouteArgs : core_module::RouteArgs {
    static constexpr const char* kClassName = "ReceiptDetailRouteArgs";
    static constexpr bool kHasDefault = false;
    std::optional<QString> key;
    int64_t id = 0;  // the goods-receipt document
    QString className() const override { return kClassName; }
    QString toString() const override;
};

struct OrderVerificationRouteArgs : core_module::RouteArgs {
    static constexpr const char* kClassName = "OrderVerificationRouteArgs";
    static constexpr bool kHasDefault = false;
    std::optional<QString> key;
    bool showAllStatus = false;  // true from the all-records entry
    QString className() const override { return kClassName; }
    QString toString() const override;
};

struct OrderVerificationDetailRouteArgs : core_module::RouteArgs {
    static constexpr const char* kClassName = "OrderVerificationDetailRouteArgs";
    static constexpr bool kHasDefault = false;
    int64_t id = 0;  // the channel order
    bool canEditor = false;
    std::optional<QString> key;
    QString className() const override { return kClassName; }
    QString toString() const override;
};

// The redemption goods list; `customerName` names the preselected member (shown in the text).
struct RedemptionRouteArgs : core_module::RouteArgs {
    static constexpr const char* kClassName = "RedemptionRouteArgs";
    static constexpr bool kHasDefault = true;
    std::optional<QString> key;
    std::optional<int64_t> customerId;
    std::optional<QString> customerName;
    QString className() const override { return kClassName; }
    QString toString() const override;
};

struct RedeemDetailsRouteArgs : core_module::RouteArgs {
    static constexpr const char* kClassName = "RedeemDetailsRouteArgs";
    static constexpr bool kHasDefault = false;
    int64_t id = 0;  // the chosen redemption record
    std::optional<QString> key;
    QString className() const override { return kClassName; }
    QString toString() const override;
};

// The narrow page redeeming serial-tracked goods.
struct RedeemSerialRouteArgs : core_module::RouteArgs {
    static constexpr const char* kClassName = "RedeemSerialRouteArgs";
    static constexpr bool kHasDefault = false;
    std::optional<QString> key;
    std::shared_ptr<const data_module::GoodsEntity> item;
    std::shared_ptr<const data_module::MemberEntity> customer;  // null: none chosen yet
    QStringList serials;                                        // numbers chosen before, e.g. by a scan
    QString className() const override { return kClassName; }
    QString toString() const override;
};

// The serial numbers of one goods to choose from; the page pops the chosen list (a QStringList).
struct RedeemSerialSelectRouteArgs : core_module::RouteArgs {
    static constexpr const char* kClassName = "RedeemSerialSelectRouteArgs";
    static constexpr bool kHasDefault = false;
    std::optional<QString> key;
    int64_t goodsId = 0;
    QStringList serials;  // ticked when the page opens
    QString className() const override { return kClassName; }
    QString toString() const override;
};

}  // namespace pos_module
