#pragma once

#include <QVariant>

#include <functional>
#include <optional>

class QWidget;

namespace core_module {

// How the shared controls go back or close the dialog or sheet they sit in. The application's
// navigator installs its own steps at start; until then a control closes the dialog window
// it is in, and a window that is no dialog cannot pop.
class RouteHost {
public:
    using Pop = std::function<void(QWidget* from, std::optional<QVariant> result)>;
    using CanPop = std::function<bool(const QWidget* from)>;

    static void install(Pop pop, CanPop canPop);
    static void pop(QWidget* from, std::optional<QVariant> result = std::nullopt);
    static bool canPop(const QWidget* from);
};

}  // namespace core_module
