#pragma once

#include "core_module/src/router/route.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <optional>

namespace data_module {
struct GoodsEntity;
struct MemberEntity;
}  // namespace data_module

namespace pos_module {

// The arguments of the points-mall routes.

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
