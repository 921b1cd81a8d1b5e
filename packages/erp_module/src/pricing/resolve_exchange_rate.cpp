/*
 * Turns either form of a document's rate choice into text through std::visit, so a further
 * alternative in the variant needs an overload in the visitor to compile.
 */
#include "erp_module/src/pricing/resolve_exchange_rate.h"

namespace erp_module {

namespace {

struct ExchangeRateOfOperation {
    std::string operator()(const ExChangeRateCustomOperation& custom) const { return custom.rate; }
    std::string operator()(const ExChangeRateLatestOperation& latest) const {
        return latest.rate ? latest.rate->effectiveRate() : "1";
    }
};

}  // namespace

std::string resolveExchangeRate(const ExChangeRateOperation& rateOperation) {
    return std::visit(ExchangeRateOfOperation{}, rateOperation);
}

}  // namespace erp_module
