/*
 * Opens the panel as a bottom dialog route and turns the result of that route into the picks.
 * Apply pops the route with the picks wrapped in a QVariant, the close button pops it without a
 * value, and show waits for either.
 */
#include "core_module/src/ui/popup/pavu_sort_filter_sheet.h"

#include "core_module/src/design/app_theme.h"
#include "core_module/src/ui/common/dialog_route.h"
#include "core_module/src/ui/common/route_host.h"
#include "core_module/src/ui/popup/pavu_sort_filter_panel.h"

#include <QPointer>

namespace core_module {

namespace {
QCoro::Task<> sortFilterSheetPop(QPointer<QWidget> panel, PavuSortFilterValues picks) {
    // The panel may be gone by now; then there is no route left to pop.
    if (panel) RouteHost::pop(panel, QVariant(picks));
    co_return;
}
}  // namespace

QCoro::Task<std::optional<PavuSortFilterValues>> PavuSortFilterSheet::show(
    QWidget* context, PavuSortFilterValues resetValues, PavuSortFilterValues values,
    QList<PavuSortFilterSection> sections, std::optional<QString> title) {
    // the buttons pop the sheet the panel sits in, known only once it is made
    auto self = std::make_shared<QPointer<QWidget>>();
    // Both callbacks share self, which is filled after construction. It holds a QPointer, so it
    // reads as null once the panel is deleted.
    auto* panel = new PavuSortFilterPanel({
        .sections = std::move(sections),
        .values = std::move(values),
        .resetValues = std::move(resetValues),
        .title = std::move(title),
        .isSheet = true,
        .onClose =
            [self] {
                if (*self) RouteHost::pop(*self);
            },
        .onApply = [self](PavuSortFilterValues picks) { return sortFilterSheetPop(*self, std::move(picks)); },
    });
    *self = panel;
    QWidget* window = context ? context->window() : nullptr;
    const QColor barrier = buildAppTheme(std::nullopt).bottomSheet.modalBarrierColor;
    const auto result = co_await DialogRoute::open(panel, DialogRoute::Placement::bottom, barrier, window);
    // Closing gives nullopt instead of an empty map, because an empty map is a valid set of picks
    // with nothing chosen.
    if (!result) co_return std::nullopt;
    co_return result->toMap();
}

}  // namespace core_module
