/*
 * Normalises the panel's raw input once, in the constructor, so that the getters and the
 * field-by-field comparison work on trimmed texts.
 */
#include "pos_module/src/screen/search_order_filter_data.h"

#include <initializer_list>
#include <utility>

namespace pos_module {

SearchOrderFilterData::SearchOrderFilterData(SearchOrderFilterInput input) : fields_(std::move(input)) {
    for (QString* typed :
         {&fields_.serialNo, &fields_.productName, &fields_.minPrice, &fields_.maxPrice, &fields_.peopleName})
        *typed = typed->trimmed();
    // The exchange empties fields_.number, so two filters typed as "12" and " 12 " compare equal;
    // with kind kRetailOrderNo both give orderNo_ "12" and an empty receiptNo_.
    QString number = std::exchange(fields_.number, QString()).trimmed();
    if (fields_.noKind == kRetailOrderNo)
        orderNo_ = std::move(number);
    else
        receiptNo_ = std::move(number);
}

SearchOrderFilterData SearchOrderFilterData::ofOrderNo(const QString& orderNo) {
    return SearchOrderFilterData(SearchOrderFilterInput{.number = orderNo, .noKind = kRetailOrderNo});
}

const SearchOrderFilterData& SearchOrderFilterData::empty() {
    static const SearchOrderFilterData kEmptySearchOrderFilter;
    return kEmptySearchOrderFilter;
}

}  // namespace pos_module
