#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>
#include <vector>

namespace core_module {
class TWElevatedButton;
}

namespace erp_module {

// The body of a sheet over a list loaded whole: the loading indicator while it loads, the empty
// view ("Nothing to see here.") without rows, else the rows in a scrolled column.
QWidget* wholeListSheetBody(bool loading, const std::vector<QWidget*>& rows);
// The header's "+ Add" button.
core_module::TWElevatedButton* wholeListSheetAddButton(std::function<void()> onTap);

template <class W>
std::vector<QWidget*> wholeListSheetLive(const std::vector<QPointer<W>>& widgets) {
    std::vector<QWidget*> out;
    for (const auto& widget : widgets)
        if (widget) out.push_back(widget);
    return out;
}

}  // namespace erp_module
