#include "pos_module/src/helper/utils/is_zero_price.h"

#include "data_module/src/helper/amount_compare.h"

namespace pos_module {

bool isZeroPrice(std::string_view text) {
    // a text that is no decimal counts as 0 in the comparison
    return data_module::compareAmounts(text, std::string_view("0")) == 0;
}

}  // namespace pos_module
