#include "data_module/src/entity/redeem_config_entity.h"

#include "core_base/src/helper/calculator_core.h"
#include "data_module/generated/json/json_entity_codec.h"
#include "data_module/src/helper/number_text.h"

#include <cmath>

namespace data_module {

PAVU_DEFINE_ENTITY(RedeemConfigEntity)

int64_t RedeemConfigEntity::pointsFor(const std::string& price, const Opt<RedeemConfigEntity>& config) {
    if (!config) return 0;
    core_module::CalculatorCore ratio(std::to_string(config->pointsRequired), 0);
    ratio.divide(config->deductibleAmount);
    const core_module::CalculatorCore points = core_module::CalculatorCore(price, 0) * ratio;
    const double rounded = std::round(parseNumberText(points.exactText()).value_or(0.0));
    // a count of points beyond the 64-bit range stops at its end instead of an undefined cast
    if (rounded >= 9223372036854775807.0) return INT64_MAX;
    if (rounded <= -9223372036854775808.0) return INT64_MIN;
    return static_cast<int64_t>(rounded);
}

}  // namespace data_module
