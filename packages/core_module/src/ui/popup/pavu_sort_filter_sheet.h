#pragma once

#include "core_module/src/ui/popup/pavu_sort_filter_types.h"

#include <QCoro/QCoroTask>

class QWidget;

namespace core_module {

// The sort and filter panel in a modal bottom sheet with a title bar.
class PavuSortFilterSheet {
public:
    // Over the window of `context`; completes with the applied picks, or nothing when the sheet
    // was closed by its close button, the barrier or Escape.
    static QCoro::Task<std::optional<PavuSortFilterValues>> show(QWidget* context,
                                                                 PavuSortFilterValues resetValues,
                                                                 PavuSortFilterValues values,
                                                                 QList<PavuSortFilterSection> sections,
                                                                 std::optional<QString> title = std::nullopt);
};

}  // namespace core_module
