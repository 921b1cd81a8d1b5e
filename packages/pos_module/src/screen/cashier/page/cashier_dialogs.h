#pragma once

#include "pos_module/src/screen/presale_order/presale_order_info_param.h"
#include "pos_module/src/screen/promotion/promotion_parameter.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace pos_module {

struct GoodsStockVo;
struct SerialSelectorQuery;

// The dialogs and pages the cashier's actions open; each left empty takes the application's own.
// A dialog closed without a result answers none.
struct CashierDialogs {
    std::function<QCoro::Task<std::optional<SkuLines>>(int64_t goodsId)> pickSpecification;
    // The mobile grid's chooser, pushed as a page.
    std::function<QCoro::Task<std::optional<SkuLines>>(int64_t goodsId)> pushSpecificationPage;
    std::function<QCoro::Task<std::optional<SkuLines>>(std::shared_ptr<const SerialSelectorQuery>)>
        pickSerials;
    std::function<QCoro::Task<>(PresaleOrderInfoParam)> showPresaleOrderInfo;
    std::function<void(PromotionParameter, PromotionsChosen)> openPromotionPage;
    // The related-promotion dialog of a sub-bundle or sub-add-on goods: the line to add, or none.
    std::function<QCoro::Task<std::optional<data_module::SkuItem>>(data_module::SkuItem)>
        pickRelatedPromotion;
    std::function<QCoro::Task<>(GoodsStockVo, bool hideSpecification)> showStock;
    std::function<void(const QString&)> toast;

    // Fills the empty ones.
    static CashierDialogs withDefaults(CashierDialogs dialogs);
};

}  // namespace pos_module
