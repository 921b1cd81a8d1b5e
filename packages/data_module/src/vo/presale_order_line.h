#pragma once

namespace data_module {

struct OrderDetailInfoList;

// The line of a presale order: its promotion kind is 5. The order detail tells a presale order by
// it, and the refund selection uses the same test.
bool isPresaleOrderLine(const OrderDetailInfoList& line);

}  // namespace data_module
