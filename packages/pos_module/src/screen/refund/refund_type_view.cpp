/*
 * Offers the two refund types as a pair of tappable options with round tick icons and reports a
 * tap through onChanged. Two values are kept apart: selected_ is what is drawn, given_ is what the
 * owner last passed in. A tap moves only selected_, while setRefundType moves both, and each
 * change ends in render(), which redraws both options.
 */
#include "pos_module/src/screen/refund/refund_type_view.h"

#include "core_module/src/design/r.h"
#include "core_module/src/ui/button/touch_target.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/input/pavu_input_selector.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/ui/cell/cell_icon.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QHBoxLayout>

namespace pos_module {
namespace {

constexpr int kRefundTypeHeight = core_module::kMinTouchTarget;
const QColor kRefundTypeBackground = QColor::fromRgba(0xFFF6F6F6u);
const QColor kRefundTypeUnselected = QColor::fromRgba(0xFF101828u);

}  // namespace

RefundTypeView::RefundTypeView(Params params, QWidget* parent)
    : QWidget(parent),
      params_(std::move(params)),
      selected_(params_.refundType.value_or(kReturnAndRefund)),
      given_(params_.refundType) {
    setObjectName(QStringLiteral("RefundTypeView"));
    const auto s = pos_module::PosTexts::current();
    auto* row = new QWidget;
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(12, 0, 12, 0);
    const QString labels[2] = {s.return_and_refund(), s.refund_only()};
    for (int i = 0; i < 2; ++i) {
        auto* content = new QWidget;
        auto* option = core_module::rowLayout(content, {}, 8);
        icons_[i] = new CellIcon(QStringLiteral("images/circle_checkbox_normal.svg"), QSizeF(18, 18));
        option->addWidget(icons_[i]);
        option->addWidget(new core_module::TextView(labels[i], core_module::R::style().bodyMedium));
        auto* area = new zu_devora_zar::SingleGestureDetector;
        area->setChild(content);
        area->setAccessibleName(labels[i]);
        if (params_.tapClock) area->setClock(params_.tapClock);
        // Types count from 1 and the arrays from 0: index 0 is type 1, return and refund, and
        // index 1 is type 2, refund only.
        const int64_t type = i + 1;
        area->setOnTap([this, type] { tap(type); });
        options_[i] = area;
        line->addWidget(area);
        // The stretch sits between the options and pushes them to opposite ends of the row.
        if (i == 0) line->addStretch(1);
    }
    row->setFixedHeight(kRefundTypeHeight);
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(params_.margin);
    outer->addWidget(new core_module::PavuCard(
        row, {.padding = {}, .color = params_.color.value_or(kRefundTypeBackground), .borderRadius = 6}));
    render();
}

void RefundTypeView::setRefundType(std::optional<int64_t> refundType) {
    // Compared with given_, not selected_, so an owner repeating its old value does not undo a
    // tap: given 1, tapped 2, then 1 again keeps 2. onChanged is not called from here.
    if (refundType == given_) return;
    given_ = refundType;
    selected_ = refundType.value_or(kReturnAndRefund);
    render();
}

zu_devora_zar::SingleGestureDetector* RefundTypeView::option(int64_t type) const {
    // Any type other than kRefundOnly yields the first option.
    return type == kRefundOnly ? options_[1] : options_[0];
}

void RefundTypeView::tap(int64_t type) {
    // The new choice is drawn before the owner hears of it. Tapping the option already chosen
    // reports it again.
    selected_ = type;
    render();
    if (params_.onChanged) params_.onChanged(selected_);
}

void RefundTypeView::render() {
    const QColor theme = core_module::R::colorThemeExtension().colors->theme;
    for (int i = 0; i < 2; ++i) {
        // A value other than 1 or 2 leaves both options unselected.
        const bool on = selected_ == i + 1;
        icons_[i]->setPath(on ? QStringLiteral("images/circle_checkbox_selected.svg")
                              : QStringLiteral("images/circle_checkbox_normal.svg"));
        icons_[i]->setColor(on ? theme : kRefundTypeUnselected);
        options_[i]->setProperty("selected", on);
    }
}

}  // namespace pos_module
