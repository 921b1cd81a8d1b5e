#include "pos_module/src/screen/search_order_filter_data.h"

namespace pos_module {

SearchOrderFilterData::SearchOrderFilterData(SearchOrderFilterInput input)
    : noKind_(input.noKind),
      memberId_(std::move(input.memberId)),
      memberName_(std::move(input.memberName)),
      createDateText_(std::move(input.createDateText)),
      startCreateDate_(std::move(input.startCreateDate)),
      endCreateDate_(std::move(input.endCreateDate)),
      refundStatus_(std::move(input.refundStatus)),
      refundStatusText_(std::move(input.refundStatusText)),
      syncedOrderStatus_(std::move(input.syncedOrderStatus)),
      orderDateText_(std::move(input.orderDateText)),
      startOrderDate_(std::move(input.startOrderDate)),
      endOrderDate_(std::move(input.endOrderDate)),
      refundType_(std::move(input.refundType)),
      refundTypeText_(std::move(input.refundTypeText)),
      promotionType_(std::move(input.promotionType)),
      promotionTypeText_(std::move(input.promotionTypeText)),
      serialNo_(input.serialNo.trimmed()),
      note_(std::move(input.note)),
      clearData_(input.clearData),
      productName_(input.productName.trimmed()),
      minPrice_(input.minPrice.trimmed()),
      maxPrice_(input.maxPrice.trimmed()),
      peopleName_(input.peopleName.trimmed()),
      paymentStatus_(input.paymentStatus),
      retailOrderStatus_(input.retailOrderStatus) {
    const QString number = input.number.trimmed();
    if (noKind_ == kRetailOrderNo)
        orderNo_ = number;
    else
        receiptNo_ = number;
}

SearchOrderFilterData SearchOrderFilterData::ofOrderNo(const QString& orderNo) {
    return SearchOrderFilterData(SearchOrderFilterInput{.number = orderNo, .noKind = kRetailOrderNo});
}

const SearchOrderFilterData& SearchOrderFilterData::empty() {
    static const SearchOrderFilterData kEmptySearchOrderFilter;
    return kEmptySearchOrderFilter;
}

}  // namespace pos_module
