#pragma once

#include <QVariant>

#include <optional>

class QWidget;

namespace pos_module {

// Closes a page pushed on the root navigator with its result; without a navigator (a page in a
// window of its own) the page's host closes it.
void popRootPage(QWidget* page, std::optional<QVariant> result = std::nullopt);

}  // namespace pos_module
