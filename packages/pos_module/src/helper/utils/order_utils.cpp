#include "pos_module/src/helper/utils/order_utils.h"

#include "core_module/src/helper/calculator_core.h"
#include "data_module/src/domain/value_object/sku_vo_item.h"

namespace pos_module {

namespace {

constexpr int kOrderUtilsScale = 9;

std::string orderUtilsAdd(const std::string& sum, const std::string& amount) {
    const auto exact = core_module::CalculatorCore(sum, kOrderUtilsScale).add(amount).exactText();
    return core_module::roundDecimalText(exact, kOrderUtilsScale);
}

}  // namespace

std::string OrderUtils::addTaxableAmount(const std::string& sum, const data_module::SkuVoItem& item) {
    std::string children = "0";
    for (const auto& child : item.sub) children = orderUtilsAdd(children, child.taxableAmount);
    return orderUtilsAdd(orderUtilsAdd(sum, children), item.taxableAmount);
}

}  // namespace pos_module
