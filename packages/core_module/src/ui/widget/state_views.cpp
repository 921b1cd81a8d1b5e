/*
 * Two placeholder columns: an error message with a retry button, and an empty-list message with an
 * optional button. Each constructor keeps the callback in a member and gives its button a lambda
 * that calls it at the time of the tap. Texts and colours are read once, at construction.
 */
#include "core_module/src/ui/widget/state_views.h"

#include "core_base/generated/l10n/l10n.h"
#include "core_module/src/design/r.h"
#include "core_module/src/ui/button/tw_elevated_button.h"
#include "core_module/src/ui/button/tw_outline_button.h"
#include "core_module/src/ui/common/asset_image.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/text_view.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace core_module {

ErrorRetryWidget::ErrorRetryWidget(std::function<void()> onRetry, QWidget* parent)
    : QWidget(parent), onRetry_(std::move(onRetry)) {
    const auto& c = R::color();
    const QColor theme = R::colorThemeExtension().colors->theme;
    const S s;
    auto* column = new QVBoxLayout(this);
    // Aligning the layout itself keeps the column at its natural size in the middle; otherwise
    // spare height would be spread among the rows.
    column->setAlignment(Qt::AlignCenter);
    // With no spacing of its own, the column's gaps are exactly the 8, 24 and 32 added by hand.
    column->setSpacing(0);

    auto* oops = new TextView(s.oops(), R::style().bodyLarge.withSize(32).bold().withColor(c.text2));
    oops->setAlignment(Qt::AlignCenter);
    column->addWidget(oops, 0, Qt::AlignHCenter);
    column->addSpacing(8);
    auto* what = new TextView(s.something_went_wrong(), R::style().bodyMedium.withColor(c.text2));
    what->setAlignment(Qt::AlignCenter);
    column->addWidget(what, 0, Qt::AlignHCenter);
    column->addSpacing(24);
    column->addWidget(new AssetImage(QStringLiteral("images/wrong.svg"), {260, 196}, theme), 0,
                      Qt::AlignHCenter);
    column->addSpacing(32);

    auto* content = new QWidget;
    auto* row = rowLayout(content, {}, 8);
    row->addWidget(new AssetImage(QStringLiteral("images/refresh.svg"), {20, 20}, theme));
    row->addWidget(new TextView(s.retry(), R::style().bodyMedium.withColor(theme)));
    retry_ = new TWOutlineButton(content, {
                                              .onTap =
                                                  [this] {
                                                      // Calling an empty std::function throws, so without
                                                      // a callback the button is still shown and a tap
                                                      // does nothing.
                                                      if (onRetry_) onRetry_();
                                                  },
                                              .padding = QMargins(12, 0, 12, 0),
                                              .height = 36,
                                              .color = withOpacity(theme, 0.1),
                                              .borderColor = theme,
                                          });
    column->addWidget(retry_, 0, Qt::AlignHCenter);
}

// Only the callback is moved out of params; its other members are still read in the body.
ListEmptyView::ListEmptyView(Params params, QWidget* parent)
    : QWidget(parent),
      onButtonTap_(std::move(params.onButtonTap)),
      text_(params.text.value_or(S().tip_empty_items())) {
    const auto& scheme = *R::colorThemeExtension().colors;
    auto* column = columnLayout(this, {}, 0);
    // The content hangs from the top, so params.gap alone sets how far down the image starts.
    column->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    column->addSpacing(params.gap);
    column->addWidget(new AssetImage(QStringLiteral("images/order_empty.svg"), {120, 90}), 0,
                      Qt::AlignHCenter);
    column->addSpacing(16);
    auto* message = new TextView(text_, R::style().bodySmall.withColor(QColor::fromRgba(0xFF293056u)));
    message->setAlignment(Qt::AlignCenter);
    column->addWidget(message, 0, Qt::AlignHCenter);
    // The same gap is used twice and is added even when no button follows: with 40 there is 40
    // above the image and 40 below the message.
    column->addSpacing(params.gap);
    // The text decides whether there is a button. A callback alone does not create one, and a text
    // alone gives a button whose tap does nothing.
    if (params.buttonText) {
        button_ = new TWElevatedButton(
            new TextView(*params.buttonText, R::style().bodyMedium.withColor(scheme.theme)),
            {
                .onTap =
                    [this] {
                        if (onButtonTap_) onButtonTap_();
                    },
                .height = 44,
                .width = 176,
                .color = scheme.theme8,
                .border = BoxBorder{scheme.theme, 1},
            });
        column->addWidget(button_, 0, Qt::AlignHCenter);
    }
}

}  // namespace core_module
