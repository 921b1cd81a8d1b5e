/*
 * Keeps a sheet's body in step with its loading state by throwing the old body away and building a
 * new one. A derived sheet calls startLoading, its load() hands the answer to showLoaded, and that
 * clears loading_ and calls showBody, which asks buildRows for fresh widgets. rows_ only watches
 * those widgets; the body owns them.
 */
#include "erp_module/src/ui/whole_list_sheet.h"

#include "core_module/src/design/r.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/dialog_route.h"
#include "core_module/src/ui/component/toast.h"
#include "core_module/src/ui/input/pavu_input_selector.h"
#include "erp_module/src/ui/whole_list_sheet_parts.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QVBoxLayout>

namespace erp_module {

WholeListSheet::WholeListSheet(const QString& objectName, QWidget* parent) : QWidget(parent) {
    setObjectName(objectName);
    core_module::columnLayout(this, {}, 0);  // the parts go in later, through layout()
}

WholeListSheet::~WholeListSheet() {
    reloads_.cancel();
}

// Calls the pure virtual load(), so it must not run from this class's constructor. The body goes
// first so the indicator is up before the request; dropping the task handle doesn't stop the
// coroutine, as QCoro tasks start eagerly.
void WholeListSheet::startLoading() {
    showBody();
    auto loading = load();
    (void)loading;
}

// The cast holds only while the layout installed by the constructor stays in place.
QVBoxLayout* WholeListSheet::column() const {
    return static_cast<QVBoxLayout*>(layout());
}

void WholeListSheet::showLoadFailure(const std::string& message) {
    core_module::showToast(QString::fromStdString(message));
}

// The nearest DialogRoute among the ancestors decides; without one the sheet counts as not popped.
bool WholeListSheet::isPopped() const {
    for (QWidget* around = parentWidget(); around; around = around->parentWidget())
        if (const auto* route = qobject_cast<const core_module::DialogRoute*>(around))
            return route->isPopped();
    return false;
}

std::vector<QWidget*> WholeListSheet::rows() const {
    return wholeListSheetLive(rows_);
}

void WholeListSheet::showBody() {
    delete body_;
    rows_.clear();
    std::vector<QWidget*> rows;
    // While loading, buildRows isn't called, so no row widgets are made that the indicator body
    // would leave without a parent.
    if (!loading_) rows = buildRows();
    rows_.assign(rows.begin(), rows.end());
    body_ = wholeListSheetBody(loading_, rows);
    column()->addWidget(body_, 1);
}

QWidget* WholeListSheet::cardRow(QWidget* content, const QString& objectName, const QString& accessibleName,
                                 std::function<void()> onTap) {
    const auto& colors = core_module::R::color();
    auto* card = new core_module::PavuCard(content, {.padding = QMargins(12, 12, 12, 12),
                                                     .color = colors.backgroundGray,
                                                     .borderRadius = core_module::R::radius().radius8});
    auto* tap = new zu_devora_zar::SingleGestureDetector;
    tap->setObjectName(objectName);
    tap->setChild(card);
    tap->setAccessibleName(accessibleName);
    tap->setOnTap(std::move(onTap));
    return tap;
}

}  // namespace erp_module
