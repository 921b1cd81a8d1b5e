#pragma once

// The print data of a document detail: its written map, quantities kept as quantities (encode it
// with erpJsonEncode only). A screen without a detail prints an empty map; a detail that cannot be
// written (a line without its SKU) is the error as a value, so the print action reports it
// instead of printing half a document.

#include "erp_module/src/json/json_convert_content.h"
#include "erp_module/src/tax/sale_line_tax_snapshot.h"

#include <nlohmann/json.hpp>

#include <optional>

namespace erp_module {

// The lines' saved tax breakdowns, which the written map leaves out (the server owns them): the
// print's tax summary counts a line with its parts, as the detail pages do.
template <class Detail>
void addPrintTaxSnapshots(const Detail& detail, Json& map) {
    if constexpr (requires { detail.info->begin()->taxSnapshot; }) {
        if (!detail.info) return;
        const auto found = map.find("info");
        if (found == map.end() || !found->is_array() || found->size() != detail.info->size()) return;
        std::size_t i = 0;
        for (const auto& line : *detail.info) {
            if (line.taxSnapshot && (*found)[i].is_object())
                (*found)[i]["taxSnapshot"] = line.taxSnapshot->toJson();
            ++i;
        }
    }
}

template <EntityType E>
core_module::Either<JsonConvertError, Json> documentPrintData(const std::optional<E>& detail) {
    if (!detail) return core_module::Right<Json>{Json::object()};
    auto written = checkedToJson(*detail);
    if (written.isRight()) addPrintTaxSnapshots(*detail, written.right());
    return written;
}

}  // namespace erp_module
