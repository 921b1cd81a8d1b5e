/*
 * Builds a chip from two separate tap areas, the pill and the close mark, laid side by side on a
 * painted ground. Setting a text updates both the cut label and the names that assistive tools
 * read. The full text is kept beside the shown one, so a new width limit can be applied by setting
 * the text again.
 */
#include "pos_module/src/screen/cashier/mobile/cart_chip.h"

#include "core_module/src/design/r.h"
#include "core_module/src/design/text_color.h"
#include "core_module/src/ui/button/touch_target.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/ui/cell/cell_icon.h"
#include "pos_module/src/ui/cell/rounded_fill.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QHBoxLayout>
#include <QLabel>

namespace pos_module {

namespace {

// The pill's own white ground with rounded ends.
class CartChipPillGround : public QWidget {
public:
    using QWidget::QWidget;

protected:
    // Half the height as radius makes the ends full half circles at whatever height the layout
    // gives.
    void paintEvent(QPaintEvent*) override { paintRoundedFill(*this, Qt::white, height() / 2.0); }
};

}  // namespace

CartChip::CartChip(Params params, QWidget* parent) : QWidget(parent), kind_(params.kind) {
    using core_module::R;
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);

    auto* ground = new CartChipPillGround;
    ground->setMinimumHeight(core_module::kMinTouchTarget);
    auto* pillRow = new QHBoxLayout(ground);
    pillRow->setContentsMargins(8, 4, 10, 4);
    pillRow->setSpacing(4);
    pillRow->addWidget(new CellIcon(params.icon, QSizeF(16, 16), R::color().text2));
    label_ = new QLabel;
    core_module::setTextColor(*label_, R::color().text1);
    pillRow->addWidget(label_);
    pill_ = new zu_devora_zar::SingleGestureDetector;
    pill_->setChild(ground);
    pill_->setOnTap(std::move(params.onTap));
    row->addWidget(pill_);

    close_ = new zu_devora_zar::SingleGestureDetector;
    close_->setChild(new CellIcon(QStringLiteral("images/ic_red_xthin.svg"), QSizeF(14, 14)));
    close_->setFixedSize(core_module::kMinTouchTarget, core_module::kMinTouchTarget);
    close_->setAccessibleName(pos_module::PosTexts::current().delete_());
    close_->setOnTap(std::move(params.onClose));
    row->addWidget(close_);
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    // Gives both tap areas their accessible names from `kind_` at once. It needs the label and
    // both detectors, so it comes last.
    setText(QString(), 0);
}

void CartChip::setText(const QString& text, int maxTextWidth) {
    text_ = text;
    // A negative limit is raised to 0. The limit covers the text alone, without icon, margins or
    // close mark.
    label_->setText(label_->fontMetrics().elidedText(text, Qt::ElideRight, std::max(0, maxTextWidth)));
    const QString name = text.trimmed().isEmpty() ? kind_ : text;
    close_->setAccessibleName(pos_module::PosTexts::current().delete_() + QLatin1Char(' ') + name);
    pill_->setAccessibleName(name);
    // The description holds the uncut text, since the label may show only its beginning.
    close_->setAccessibleDescription(text);
}

QString CartChip::shownText() const {
    return label_->text();
}

void CartChip::paintEvent(QPaintEvent*) {
    paintRoundedFill(*this, core_module::R::color().tipsBackgroundRed, height() / 2.0);
}

}  // namespace pos_module
