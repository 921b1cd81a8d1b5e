#pragma once

// Names of goods and customers. Saved, a name drops its control characters (line breaks, tabs,
// NUL, C1 codes) and the marks that embed, override, isolate or set the direction of the text
// (LRM, RLM, ALM too); what is left must show at least one character and hold at most
// kErpNameMaxLength. Shown, a name that holds direction marks (one from the server, say) is set apart as an
// isolate, so it cannot reverse the text around it on a list or a receipt.

#include <QString>

#include <string>

namespace erp_module {

// The most characters a saved name holds (code points).
inline constexpr int kErpNameMaxLength = 200;

std::string savedNameText(const std::string& name);

// Why a name may not be saved, read from its saved form.
enum class NameFault { none, nothingShown, tooLong };
NameFault savedNameFault(const std::string& name);
// The message of a fault, for the field named `label`; `missing` when nothing would show.
QString nameFaultText(NameFault fault, const QString& label, const QString& missing);
QString shownNameText(const QString& name);

}  // namespace erp_module
