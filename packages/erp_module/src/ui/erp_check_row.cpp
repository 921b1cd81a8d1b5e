/*
 * A row of two icons and a text in which exactly one icon is visible at a time. Mouse releases and
 * assistive presses both end in press(), which only calls the owner's handler. The mark changes
 * when the owner answers with setChecked().
 */
#include "erp_module/src/ui/erp_check_row.h"

#include "core_module/src/design/r.h"
#include "core_module/src/ui/common/asset_image.h"
#include "core_module/src/ui/common/text_view.h"

#include <QHBoxLayout>
#include <QMouseEvent>

#include <utility>

namespace erp_module {

namespace {
constexpr QSizeF kErpCheckRowIconSize{20, 20};
}  // namespace

ErpCheckRow::ErpCheckRow(Params params, QWidget* parent)
    : QWidget(parent), text_(std::move(params.text)), onTap_(std::move(params.onTap)) {
    // Reads text_ because params.text was moved from in the initializer list.
    setAccessibleName(text_);
    setCursor(Qt::PointingHandCursor);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, params.verticalPadding, 0, params.verticalPadding);
    row->setSpacing(8);
    selected_ = new core_module::AssetImage(std::move(params.selectedIcon), kErpCheckRowIconSize,
                                            core_module::R::colorThemeExtension().colors->theme);
    unselected_ = new core_module::AssetImage(std::move(params.unselectedIcon), kErpCheckRowIconSize,
                                              params.unselectedColor);
    row->addWidget(selected_);
    row->addWidget(unselected_);
    row->addWidget(new core_module::TextView(text_, core_module::R::style().bodyMedium), 1);
    // Both icons are in the row by now, so this hides the selected one before the first show.
    setChecked(false);
}

// Never calls onTap_, so the owner may call it from inside its tap handler without a loop.
void ErpCheckRow::setChecked(bool checked) {
    checked_ = checked;
    selected_->setVisible(checked);
    unselected_->setVisible(!checked);
}

void ErpCheckRow::press() {
    if (onTap_) onTap_();
}

void ErpCheckRow::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        event->accept();  // so the release comes here
    else
        QWidget::mousePressEvent(event);
}

void ErpCheckRow::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mouseReleaseEvent(event);
    // A press dragged off the row and released outside it does nothing.
    if (rect().contains(event->position().toPoint())) press();
    event->accept();
}

}  // namespace erp_module
