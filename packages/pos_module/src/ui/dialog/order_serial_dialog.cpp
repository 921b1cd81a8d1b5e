/*
 * Shows serial numbers as a read-only, scrolling list inside the centred dialog box. The
 * constructor builds the whole content from the given serials, and opening only hands a builder to
 * the navigator without waiting for the dialog to close.
 */
#include "pos_module/src/ui/dialog/order_serial_dialog.h"

#include "core_base/src/di/di.h"
#include "core_module/src/design/r.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/text_view.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/ui/dialog/centred_dialog_box.h"

#include <QFrame>
#include <QListWidget>
#include <QVBoxLayout>

namespace pos_module {

OrderSerialDialog::OrderSerialDialog(std::optional<std::vector<std::string>> serials, QWidget* parent)
    : QWidget(parent) {
    const auto s = pos_module::PosTexts::current();
    const auto [box, column] =
        centredDialogBox(this, QStringLiteral("orderSerialDialogBox"), s.serial_number());
    box_ = box;
    box_->setFixedWidth(kWidth);
    box_->setMinimumHeight(200);
    column->setContentsMargins(0, 0, 0, 16);

    // Created without a widget; adding it to the box's column at the end gives its contents their
    // parent.
    auto* body = core_module::columnLayout(nullptr, {16, 12, 16, 0}, 0);
    auto* heading = new core_module::TextView(s.serial_number(), core_module::R::style().bodyMedium.bold());
    heading->setObjectName(QStringLiteral("orderSerialHeader"));
    heading->setFixedHeight(kRowHeight);
    heading->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);
    body->addWidget(heading);
    list_ = new QListWidget;
    list_->setObjectName(QStringLiteral("orderSerialList"));
    list_->setAccessibleName(s.serial_number());
    list_->setFrameShape(QFrame::NoFrame);
    list_->setFixedHeight(kListHeight);
    // The view may measure one row and reuse that size, so all rows must keep the same height.
    list_->setUniformItemSizes(true);
    list_->setWordWrap(false);
    // With wrapping and the horizontal scroll bar off, a serial that is too wide ends in an
    // ellipsis.
    list_->setTextElideMode(Qt::ElideRight);
    list_->setSelectionMode(QAbstractItemView::NoSelection);
    list_->setFocusPolicy(Qt::NoFocus);
    list_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // No serials and an empty vector both give an empty list. The temporary vector lives until the
    // loop ends.
    for (const auto& serial : serials.value_or(std::vector<std::string>{})) {
        // Passing the list to the constructor appends the item and makes the list its owner.
        auto* item = new QListWidgetItem(QString::fromStdString(serial), list_);
        item->setSizeHint(QSize(0, kRowHeight));
    }
    body->addWidget(list_);
    column->addLayout(body);
}

void OrderSerialDialog::open(std::optional<std::vector<std::string>> serials) {
    auto navigator = core_module::DI::tryGet<core_module::AppNavigator>();
    // Without a registered navigator the request is dropped silently.
    if (!navigator) return;
    // Captured by value, so the builder can still run after this function has returned.
    auto shown = navigator->showDialog([serials] { return new OrderSerialDialog(serials); });
    (void)shown;  // the dialog runs on by itself
}

}  // namespace pos_module
