#pragma once

#include <QColor>
#include <QCoro/QCoroTask>
#include <QPointer>
#include <QSizeF>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

namespace core_module {
class TWElevatedButton;
}
namespace zu_devora_zar {
class SingleGestureDetector;
}

namespace erp_module {

// The body of a sheet over a list loaded whole: the loading indicator while it loads, the empty
// view ("Nothing to see here.") without rows, else the rows in a scrolled column.
QWidget* wholeListSheetBody(bool loading, const std::vector<QWidget*>& rows);
// The header's "+ Add" button.
core_module::TWElevatedButton* wholeListSheetAddButton(std::function<void()> onTap);
// A row's icon action, named after what it does to the row ("Edit <name>"): the icon as drawn, in the
// middle of a finger's square that takes the taps.
zu_devora_zar::SingleGestureDetector* wholeListSheetIconButton(const QString& icon, QSizeF iconSize,
                                                               std::optional<QColor> color,
                                                               const QString& name,
                                                               std::function<void()> onTap);

// Shows the built sheet over the current page; its result when it closed with one of type T.
QCoro::Task<std::optional<QVariant>> showWholeListSheet(std::function<QWidget*()> build);
template <class T>
std::optional<T> wholeListSheetResult(const std::optional<QVariant>& result) {
    if (!result || !result->canConvert<T>()) return std::nullopt;
    return result->value<T>();
}

template <class W>
std::vector<QWidget*> wholeListSheetLive(const std::vector<QPointer<W>>& widgets) {
    std::vector<QWidget*> out;
    for (const auto& widget : widgets)
        if (widget) out.push_back(widget);
    return out;
}

}  // namespace erp_module
