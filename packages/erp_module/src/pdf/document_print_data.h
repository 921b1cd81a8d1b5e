#pragma once

// The print data of a document detail: its written map, quantities kept as quantities (encode it
// with erpJsonEncode only). A screen without a detail prints an empty map; a detail that cannot be
// written (a line without its SKU) is the error as a value, so the print action reports it
// instead of printing half a document.

#include "erp_module/src/json/json_convert_content.h"

#include <optional>

namespace erp_module {

template <EntityType E>
core_module::Either<JsonConvertError, Json> documentPrintData(const std::optional<E>& detail) {
    if (!detail) return core_module::Right<Json>{Json::object()};
    return checkedToJson(*detail);
}

}  // namespace erp_module
