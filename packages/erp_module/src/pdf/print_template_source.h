#pragma once

// From the print configurations of one kind of document to the template of its PDF.

#include "core_base/src/base/either.h"
#include "erp_module/src/entity/print_template_entity.h"
#include "erp_module/src/entity/print_template_record_entity.h"

#include <optional>
#include <string>
#include <string_view>

namespace erp_module {

// Why a stored template cannot be used; the print and share actions show the message and print
// or share nothing.
struct PrintTemplateFailure {
    std::string message;
    bool operator==(const PrintTemplateFailure&) const = default;
};

using PrintTemplateResult = core_module::Either<PrintTemplateFailure, PrintTemplateEntity>;

// The first record marked default, else the first; nothing for an empty list.
std::optional<PrintTemplateRecordEntity> choosePrintTemplateRecord(
    const List<PrintTemplateRecordEntity>& records);

// The template text of the chosen record; nothing (no template: nothing printed or shared) for an
// empty list or a chosen record without "templateValue".
std::optional<std::string> chosenTemplateValue(const List<PrintTemplateRecordEntity>& records);

// The template the text encodes. Text that is not JSON, or JSON that is not an object, is a
// failure value; nothing throws.
PrintTemplateResult decodePrintTemplate(std::string_view templateValue);

}  // namespace erp_module
