#pragma once

#include <QVariant>

#include <optional>

class QWidget;

namespace core_module {

// Closes the dialog or page `from` sits in, with its result: the navigator's root pop when there
// is a navigator, else the route host's. The pop may end `from`: nothing of it is read afterwards.
void popRootDialog(QWidget* from, std::optional<QVariant> result = std::nullopt);

}  // namespace core_module
