#pragma once

#include "core_module/src/router/route.h"
#include "core_module/src/router/route_args.h"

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
struct RedemptionRouteArgs : core_module::NamedRouteArgs<"RedemptionRouteArgs", true> {
    std::optional<int64_t> customerId;
    std::optional<QString> customerName;
    QString toString() const override;
};

struct RedeemDetailsRouteArgs : core_module::NamedRouteArgs<"RedeemDetailsRouteArgs", false> {
    int64_t id = 0;  // the chosen redemption record
    QString toString() const override;
};

// The narrow page redeeming serial-tracked goods.
struct RedeemSerialRouteArgs : core_module::NamedRouteArgs<"RedeemSerialRouteArgs", false> {
    std::shared_ptr<const data_module::GoodsEntity> item;
    std::shared_ptr<const data_module::MemberEntity> customer;  // null: none chosen yet
    QStringList serials;                                        // numbers chosen before, e.g. by a scan
    QString toString() const override;
};

// The serial numbers of one goods to choose from; the page pops the chosen list (a QStringList).
struct RedeemSerialSelectRouteArgs : core_module::NamedRouteArgs<"RedeemSerialSelectRouteArgs", false> {
    int64_t goodsId = 0;
    QStringList serials;  // ticked when the page opens
    QString toString() const override;
};

}  // namespace pos_module
