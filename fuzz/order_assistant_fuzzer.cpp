// The order assistant's answer over outside JSON: the orders read (the first only), its goods
// counted and held to the price rules, each line's values taken.
#include "erp_module/src/json/erp_module_json_convert.h"
#include "erp_module/src/order_assistant/api/order_assistant_api.h"
#include "erp_module/src/order_assistant/vo/order_assistant_reading.h"
#include "fuzz/fuzz_input.h"
#include "zq_json_kit/src/json_depth.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    erp_module::initErpJsonConvert();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto value = zq_json_kit::parseJsonText(pavu_fuzz::textOf(data, size));
    if (value.is_discarded()) return 0;
    pavu_fuzz::tolerating([&] {
        const auto orders = erp_module::orderAssistantOrders(value);
        if (!orders) return;
        const auto first = erp_module::orderAssistantFirstOrder(*orders);
        if (!first) return;
        (void)erp_module::orderAssistantGoodsCounts(*first);
        (void)erp_module::orderAssistantWarehouse(*first);
        const auto kept = erp_module::orderAssistantKeepIdentified(*first);
        if (!kept.goodVOs) return;
        for (const auto& goods : *kept.goodVOs) {
            (void)erp_module::orderAssistantLine(goods, first->priceGradeId);
            (void)erp_module::orderAssistantLine(goods, std::nullopt);
        }
    });
    return 0;
}
