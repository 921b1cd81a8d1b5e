/*
 * Puts the sort and filter panel into a CustomPopup and connects its callbacks to the popup's
 * close function. Each time the content is built, a new panel starts from sortParams_, so picks
 * that were not applied are not carried over. setValues keeps these starting picks current for
 * later openings.
 */
#include "core_module/src/ui/popup/pavu_sort_filter_popup.h"

#include "core_module/src/ui/popup/pavu_sort_filter_panel.h"

namespace core_module {

namespace {
// Apply waits for the popup's closing animation, then reports.
QCoro::Task<> closeThenReport(CustomPopup::Close close, std::function<void(PavuSortFilterValues)> onApply,
                              PavuSortFilterValues picks) {
    // close, onApply and picks are by-value parameters kept in the coroutine frame, so they
    // survive the panel being destroyed while the popup closes.
    co_await close();
    if (onApply) onApply(std::move(picks));
}
}  // namespace

// popupParams runs before sortParams_ is constructed, so it may only store the pointer; the
// builder reads sortParams_ when it is called.
PavuSortFilterPopup::PavuSortFilterPopup(QWidget* child, Params params, QWidget* parent)
    : CustomPopup(child, popupParams(this), parent), sortParams_(std::move(params)) {}

CustomPopup::Params PavuSortFilterPopup::popupParams(PavuSortFilterPopup* self) {
    return {
        .contentBuilder = [self](Close close) { return self->buildPanel(std::move(close)); },
        .enabled = true,
        .barrierColor = QColor::fromRgba(kBarrierColor),
        .showArrow = false,
        .contentWidth = PavuSortFilterPanel::kWidth,
        .contentPadding = QMargins(),
        .alignCenter = false,
        .verticalPlacement = PopupVerticalPlacement::automatic,
        .scrollable = false,
    };
}

QWidget* PavuSortFilterPopup::buildPanel(CustomPopup::Close close) {
    panel_ = new PavuSortFilterPanel({
        .sections = sortParams_.sections,
        .values = sortParams_.values,
        .resetValues = sortParams_.resetValues,
        .isSheet = false,
        .onClose = [close] { close(); },
        .onApply =
            [close, onApply = sortParams_.onApply](PavuSortFilterValues picks) {
                return closeThenReport(close, onApply, std::move(picks));
            },
    });
    return panel_;
}

void PavuSortFilterPopup::setValues(PavuSortFilterValues values) {
    // Compared before the move overwrites the old picks. Passing equal picks again leaves the
    // user's unapplied choices in an open panel alone.
    const bool changed = valueKey(values) != valueKey(sortParams_.values);
    sortParams_.values = std::move(values);
    if (changed && panel_) panel_->restart(sortParams_.values);
}

QString PavuSortFilterPopup::valueKey(const PavuSortFilterValues& values) {
    QStringList entries;
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        entries.append(it.key() + QLatin1Char(':') + it.value().toString());
    return entries.join(QLatin1Char('|'));
}

}  // namespace core_module
