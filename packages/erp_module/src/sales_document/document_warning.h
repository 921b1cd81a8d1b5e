#pragma once

#include <QString>

class QWidget;

namespace erp_module {

// A one-button "Warning" over `window` (nullptr: the active window), not waited for: the flow that
// shows it has stopped.
void showDocumentWarning(const QString& message, QWidget* window = nullptr);

}  // namespace erp_module
