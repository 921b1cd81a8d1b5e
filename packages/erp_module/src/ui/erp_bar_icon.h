#pragma once

#include "core_module/src/ui/button/touch_target.h"

namespace erp_module {

// The app bar's 24 px icons (edit, more) sit in a finger's square: the padding around the icon.
inline constexpr int kErpBarIconSide = 24;
inline constexpr int kErpBarIconPadding = (core_module::kMinTouchTarget - kErpBarIconSide) / 2;

}  // namespace erp_module
