#include "core_module/src/ui/wrapper/responsive_wrapper.h"

#include <QVBoxLayout>

namespace core_module {

ResponsiveWrapper::ResponsiveWrapper(QWidget* mobile, QWidget* desktop, QWidget* parent)
    : QWidget(parent), mobile_(mobile), desktop_(desktop) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (mobile_) {
        mobile_->setParent(this);  // owned, never shown
        mobile_->hide();
    }
    if (desktop_) layout->addWidget(desktop_);
}

QWidget* PinnedSliverHeaderDelegate::build() const {
    if (child_) child_->setFixedHeight(static_cast<int>(height_));
    return child_;
}

}  // namespace core_module
