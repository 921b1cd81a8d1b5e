#pragma once

#include "erp_module/src/json/erp_json_field.h"

#include <string>

namespace erp_module {

// The totals a document list's query answers, each a decimal amount as text: every amount in the
// document currency, then in the local currency. The delivery and the other stock lists read them
// alike.
struct DocumentListTotals {
    PAVU_FIELDS(DocumentListTotals);
    PAVU_FIELD(Opt<std::string>, total);
    PAVU_FIELD(Opt<std::string>, localTotal);
    PAVU_FIELD(Opt<std::string>, actual);
    PAVU_FIELD(Opt<std::string>, localActual);
    PAVU_FIELD(Opt<std::string>, money);
    PAVU_FIELD(Opt<std::string>, localMoney);
    PAVU_FIELD(Opt<std::string>, cost);
    PAVU_FIELD(Opt<std::string>, localCost);
    PAVU_FIELD(Opt<std::string>, amount);
    PAVU_FIELD(Opt<std::string>, localAmount);
    PAVU_FIELD(Opt<std::string>, discount);
    PAVU_FIELD(Opt<std::string>, localDiscount);
};

}  // namespace erp_module
