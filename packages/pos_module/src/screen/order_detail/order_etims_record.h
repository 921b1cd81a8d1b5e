#pragma once

#include "core_module/src/ui/widget/etims_detail_mobile_box.h"

namespace data_module {
struct EtimsInfoEntity;
}

namespace pos_module {

// What the eTIMS box of an order or refund detail shows of the record: a refund's date is its credit
// note's.
core_module::EtimsBoxRecord orderEtimsRecord(const data_module::EtimsInfoEntity& info, bool refund);

}  // namespace pos_module
