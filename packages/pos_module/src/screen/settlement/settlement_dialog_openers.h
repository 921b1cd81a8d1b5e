#pragma once

#include "data_module/src/domain/value_object/sku_vo_item.h"
#include "data_module/src/entity/member_entity.h"
#include "pos_module/src/screen/settlement/discount/order_discount.h"
#include "pos_module/src/screen/settlement/exemption/exemption_setting_page.h"
#include "pos_module/src/screen/settlement/settlement_pay_event.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace pos_module {

class SettlementPayBloc;

// The dialogs both settlement layouts open for the order discount, the exemption and the points;
// each empty entry opens the application's own.
struct SettlementDialogOpeners {
    std::function<QCoro::Task<std::optional<ExemptionSettingResult>>(
        bool isExempt, std::vector<data_module::SkuVoItem> lines, std::string taxAmount)>
        openExemption;
    std::function<QCoro::Task<std::optional<OrderDiscountData>>(OrderDiscountParameter)> openOrderDiscount;
    std::function<QCoro::Task<std::optional<PointDeductionResult>>(
        data_module::MemberEntity member, std::string actualAmount, int64_t pointsRate,
        int64_t deductionPoints)>
        openPoints;
};

// What both settlement layouts send and say through; each empty entry takes the application's own
// (the bloc, the toast).
struct SettlementLayoutWays : SettlementDialogOpeners {
    std::function<void(SettlementPayEvent)> send;
    std::function<void(const QString&)> toast;
};

// Each opens its dialog with the bloc's values and answers the event its confirmation sends; none
// when it was left without confirming (or, for the points, when the settlement has no customer).
// The bloc must outlive the dialog (its page closes it).
QCoro::Task<std::optional<SettlementPayEvent>> askSettlementExemption(const SettlementPayBloc* bloc,
                                                                      SettlementDialogOpeners openers);
QCoro::Task<std::optional<SettlementPayEvent>> askSettlementOrderDiscount(const SettlementPayBloc* bloc,
                                                                          SettlementDialogOpeners openers);
QCoro::Task<std::optional<SettlementPayEvent>> askSettlementPoints(const SettlementPayBloc* bloc,
                                                                   std::string actualAmount,
                                                                   int64_t deductionPoints,
                                                                   SettlementDialogOpeners openers);

}  // namespace pos_module
