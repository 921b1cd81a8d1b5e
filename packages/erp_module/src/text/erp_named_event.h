#pragma once

#include "core_base/src/helper/template_text.h"

#include <QString>

namespace erp_module {

// An event that carries nothing: two of one kind are equal and its text is its name, so a bloc
// declares one in a line:
//   using InvoiceDetailLoadData = ErpNamedEvent<"InvoiceDetailEvent.loadData()">;
template <core_module::TemplateText Name>
struct ErpNamedEvent {
    bool operator==(const ErpNamedEvent&) const = default;
    QString toString() const { return QString::fromUtf8(Name.chars); }
};

}  // namespace erp_module
