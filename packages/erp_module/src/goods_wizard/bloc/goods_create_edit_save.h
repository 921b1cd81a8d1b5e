#pragma once

// The body the wizard posts to "/base/goods/save": a pure function of the state and the image
// addresses. An edited goods starts from the record it was loaded from, so what the wizard does
// not edit goes back as it came.

#include "erp_module/src/goods_wizard/bloc/goods_create_edit_state.h"

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <vector>

namespace erp_module {

nlohmann::ordered_json goodsBuildSavePayload(const GoodsCreateEditState& state,
                                             const std::vector<std::string>& imageUrls);

// The number conversions of the body, all on the trimmed text.
namespace goods_save_number {
int64_t integerOr0(const std::string& text);
// Always a floating-point number (16 goes out as 16.0).
nlohmann::ordered_json decimalOr0(const std::string& text);
// An integer text as an integer, another number as a floating-point number, else the integer 0.
nlohmann::ordered_json numberOr0(const std::string& text);
// As numberOr0, but null where that gives 0 for want of a number.
nlohmann::ordered_json numberOrAbsent(const std::string& text);
}  // namespace goods_save_number

}  // namespace erp_module
