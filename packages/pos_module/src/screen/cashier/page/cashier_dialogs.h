#pragma once

#include "core_base/src/value_object/quantity_element.h"
#include "data_module/src/domain/value_object/local_date_time.h"
#include "data_module/src/domain/value_object/sku_item.h"
#include "data_module/src/entity/employee_entity.h"
#include "data_module/src/entity/member_entity.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace data_module {
struct PromotionAction;
}

namespace pos_module {

struct GoodsStockVo;
struct SerialSelectorQuery;

// What the pre-sale order page is opened with: the lines to sell and the cart's customer,
// salesperson, order date and note.
struct PresaleOrderInfoParam {
    std::vector<data_module::SkuItem> lines;
    std::optional<data_module::MemberEntity> member;
    std::optional<data_module::EmployeeEntity> salesPerson;
    data_module::LocalDateTime time;
    std::string note;
};

// What the promotion chooser of one cart line is opened with.
struct PromotionParameter {
    std::string uuid;
    int64_t goodsId = 0;
    int64_t skuId = 0;
    int64_t unitId = 0;
    core_module::QuantityElement quantity;
    std::vector<std::shared_ptr<const data_module::PromotionAction>> promotions;
    bool isSerial = false;
};

using PromotionsChosen =
    std::function<void(std::vector<std::shared_ptr<const data_module::PromotionAction>>)>;
using SkuLines = std::vector<data_module::SkuItem>;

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
