/*
 * Builds the title bar shared by dialogs and sheets, and the close box that other title bars
 * reuse. The header places its title and close box by hand on every resize and paints the divider
 * in the extra row under the bar. A tap on the close box only runs the callback given at
 * construction, so closing is up to the owner.
 */
#include "core_module/src/ui/component/common_dialog_header.h"

#include "core_base/generated/l10n/l10n.h"
#include "core_module/src/design/r.h"
#include "core_module/src/ui/button/tw_elevated_button.h"
#include "core_module/src/ui/common/asset_image.h"
#include "core_module/src/ui/common/text_view.h"

#include <QPainter>

namespace core_module {

// Width and height are both fixed to kDialogCloseSize, so callers that position the box by hand
// can rely on that square.
QWidget* makeDialogCloseButton(const QString& icon, std::function<void()> onTap, QWidget* parent) {
    auto* button = new TWElevatedButton(new AssetImage(icon, {20, 20}, R::color().text2),
                                        {
                                            .onTap = std::move(onTap),
                                            .height = kDialogCloseSize,
                                            .width = kDialogCloseSize,
                                            .color = R::color().backgroundGray,
                                            .borderRadius = R::radius().radius8,
                                        },
                                        parent);
    // The button holds only an icon, so a screen reader would have nothing to read without this
    // name.
    button->setAccessibleName(S::current().close_t());
    return button;
}

CommonDialogHeader::CommonDialogHeader(QString title, Params params, QWidget* parent)
    : QWidget(parent),
      onClose_(std::move(params.onClose)),
      closeRight_(params.closeRight),
      title_(new TextView(std::move(title), R::style().bodyLarge.withColor(R::color().text1).bold(), this)) {
    // One row more than the bar, for the divider painted at y kHeight.
    setFixedHeight(kHeight + 1);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    title_->setMaxLines(1);
    title_->setAlignment(Qt::AlignCenter);
    if (params.showClose) {
        // The callback is read from the member at tap time. With an empty one the button is still
        // shown, and a tap does nothing.
        close_ = makeDialogCloseButton(
            QStringLiteral("images/x_bold.svg"),
            [this] {
                if (onClose_) onClose_();
            },
            this);
    }
}

// Does nothing without a close button or with an empty title. The title is read once, so call this
// again after changing its text.
void CommonDialogHeader::nameCloseByTitle() {
    if (close_ && !title_->text().isEmpty())
        close_->setAccessibleName(S::current().close_t() + QLatin1Char(' ') + title_->text());
}

void CommonDialogHeader::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // 96 narrower than the bar: the title never runs under the close button
    const int titleWidth = std::max(0, width() - 96);
    title_->setGeometry((width() - titleWidth) / 2, 0, titleWidth, kHeight);
    // With a width of 400 and closeRight 16 the box sits at x 344, y 8.
    if (close_)
        close_->setGeometry(width() - closeRight_ - kDialogCloseSize, (kHeight - kDialogCloseSize) / 2,
                            kDialogCloseSize, kDialogCloseSize);
}

void CommonDialogHeader::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(QRect(0, kHeight, width(), 1), R::color().dividerGray);
}

}  // namespace core_module
