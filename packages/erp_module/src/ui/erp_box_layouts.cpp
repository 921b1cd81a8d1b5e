/*
 * Both layouts come from one template, so columns and rows differ only in direction.
 */
#include "erp_module/src/ui/erp_box_layouts.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace erp_module {

namespace {

template <class Box>
Box* erpBox(QWidget* holder, int spacing) {
    // Building the layout with the holder installs it there, so the holder must not have a layout
    // yet.
    auto* box = new Box(holder);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(spacing);
    return box;
}

}  // namespace

QVBoxLayout* erpColumn(QWidget* holder, int spacing) {
    return erpBox<QVBoxLayout>(holder, spacing);
}

QHBoxLayout* erpRow(QWidget* holder, int spacing) {
    return erpBox<QHBoxLayout>(holder, spacing);
}

}  // namespace erp_module
