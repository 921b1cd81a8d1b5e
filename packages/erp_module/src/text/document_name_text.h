#pragma once

// Names of goods and customers. Saved, a name drops its control characters (line breaks, tabs,
// NUL, C1 codes) and the marks that embed, override or isolate the direction of the text after
// them. Shown, a name that holds direction marks (one from the server, say) is set apart as an
// isolate, so it cannot reverse the text around it on a list or a receipt.

#include <QString>

#include <string>

namespace erp_module {

std::string savedNameText(const std::string& name);
QString shownNameText(const QString& name);

}  // namespace erp_module
