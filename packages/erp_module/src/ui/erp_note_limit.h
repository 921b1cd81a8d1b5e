#pragma once

namespace erp_module {

// The most characters an ERP document's or line's note takes.
inline constexpr int kErpNoteMaxLength = 500;

}  // namespace erp_module
