/*
 * Builds a row with a cancel and a confirm button from optional texts and two callbacks. The texts
 * are settled once in the constructor, and each serves both as the visible label and as the
 * accessible name. The callbacks move into the buttons, so the footer keeps no state beyond the
 * two button pointers.
 */
#include "erp_module/src/ui/bottom_sheet_footer.h"

#include "core_module/src/design/r.h"
#include "core_module/src/ui/button/tw_elevated_button.h"
#include "core_module/src/ui/button/tw_outline_button.h"
#include "core_module/src/ui/common/text_view.h"
#include "erp_module/generated/l10n/erp_texts.h"

#include <QHBoxLayout>

namespace erp_module {

namespace {

constexpr int kBottomSheetFooterButtonHeight = 45;

core_module::TextView* bottomSheetFooterLabel(const QString& text, const QColor& color) {
    auto* label =
        new core_module::TextView(text, core_module::R::style().bodyLarge.withColor(color).withWeight(700));
    label->setAlignment(Qt::AlignCenter);
    return label;
}

}  // namespace

BottomSheetFooter::BottomSheetFooter(Params params, QWidget* parent) : QWidget(parent) {
    const erp_module::ErpTexts s;
    const auto& colors = core_module::R::color();
    // Only an absent text falls back to the default; an empty one that was given is used as it is.
    const QString cancelText = params.cancelText.value_or(s.cancel_t());
    const QString confirmText = params.confirmText.value_or(s.confirm_t());
    auto* row = new QHBoxLayout(this);
    // the desktop has no bottom system inset
    row->setContentsMargins(16, 14, 16, 14);
    row->setSpacing(8);
    cancel_ = new core_module::TWOutlineButton(bottomSheetFooterLabel(cancelText, colors.text1),
                                               {.onTap = std::move(params.onCancel),
                                                .height = kBottomSheetFooterButtonHeight,
                                                .borderColor = colors.moduleGray});
    // The button gets a label widget instead of a text of its own, so its name for screen readers
    // is set separately.
    cancel_->setAccessibleName(cancelText);
    confirm_ = new core_module::TWElevatedButton(
        bottomSheetFooterLabel(confirmText, Qt::white),
        {.onTap = std::move(params.onConfirm), .height = kBottomSheetFooterButtonHeight});
    confirm_->setAccessibleName(confirmText);
    // Equal stretch factors share the width evenly, even when one text is longer; the layout also
    // makes this widget the buttons' parent.
    row->addWidget(cancel_, 1);
    row->addWidget(confirm_, 1);
}

}  // namespace erp_module
