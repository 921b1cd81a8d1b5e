#pragma once

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

class QWidget;

namespace core_module {
class AppNavigator;
}

namespace user_module {

// Shows a prepared gesture sheet as a modal bottom sheet that neither a tap outside nor a drag
// closes, without size limits, and answers the pattern text it was closed with (none when closed
// without one, or with something that is no text). The navigator takes the sheet.
QCoro::Task<std::optional<QString>> showGestureSheet(core_module::AppNavigator& navigator, QWidget* sheet);

}  // namespace user_module
