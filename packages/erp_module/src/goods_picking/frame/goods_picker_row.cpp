/*
 * Builds a goods row once and afterwards changes its texts and the control at its right end. The
 * constructor leaves the text views empty; showName() fills the name, and the subclass fills the
 * other two through lineText() and bottomText(). showAdd(), showSelector() and showSelect() share
 * one slot, control_: if the wanted control is already there it stays, otherwise clearControl()
 * empties the slot first. The guarded pointers add_, selector_ and select_ are the record of which
 * control is up, so at most one of them is set.
 */
#include "erp_module/src/goods_picking/frame/goods_picker_row.h"

#include "core_module/src/design/r.h"
#include "core_module/src/ui/common/asset_image.h"
#include "core_module/src/ui/common/text_view.h"
#include "erp_module/generated/l10n/erp_texts.h"
#include "erp_module/src/ui/erp_goods_picture.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <utility>

namespace erp_module {

namespace {

// Side of the add circle in pixels; half of it is the corner radius, so 26 gives a radius of 13
// and a full circle.
constexpr int kGoodsPickerAddSize = 26;
// Width of the number field alone; showSelector() turns it into the width of the whole selector.
constexpr int kGoodsPickerQuantityFieldWidth = 56;

}  // namespace

GoodsPickerRow::GoodsPickerRow(SpuItem spuItem, Look look, QWidget* parent)
    : QWidget(parent), spuItem_(std::move(spuItem)), look_(std::move(look)) {
    setObjectName(look_.name);
    const auto& style = core_module::R::style();
    const auto& colors = core_module::R::color();
    const QString cardName = look_.prefix + QStringLiteral("Card");
    auto* card = new QWidget;
    card->setObjectName(cardName);
    card->setAttribute(Qt::WA_StyledBackground);
    // The rule is bound to the card's object name, so the white background does not cascade to the
    // widgets inside the card.
    card->setStyleSheet(QStringLiteral("#%1 { background: white; }").arg(cardName));
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(12, 12, 12, 12);
    row->setSpacing(10);
    image_ = erpGoodsPicture(QString::fromStdString(spuItem_.mainImg), look_.imageSize);
    // Kept at the top, so the picture does not slide down when the name wraps to up to four lines.
    row->addWidget(image_, 0, Qt::AlignTop);
    auto* column = new QVBoxLayout;
    column->setSpacing(4);
    name_ = new core_module::TextView(QString(), style.bodyMedium.bold());
    name_->setMaxLines(4);
    column->addWidget(name_);
    line_ = new core_module::TextView(QString(), style.bodySmall.withColor(colors.text2));
    column->addWidget(line_);
    auto* bottom = new QHBoxLayout;
    bottom_ = new core_module::TextView(QString(), look_.bottomStyle);
    // The stretch gives the text the spare width and so keeps the control at the right edge.
    bottom->addWidget(bottom_, 1);
    control_ = new QHBoxLayout;
    control_->setContentsMargins(0, 0, 0, 0);
    bottom->addLayout(control_);
    column->addLayout(bottom);
    row->addLayout(column, 1);

    auto* tap = new zu_devora_zar::SingleGestureDetector;
    tap->setChild(card);
    // openGoods() is pure virtual and is reached when a tap comes, not during construction, so the
    // subclass's override runs.
    tap->setOnTap([this] { openGoods(); });
    tap_ = tap;
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(tap);
}

// setSpuItemOnly() does not touch the widgets, so a new name appears after this is called.
void GoodsPickerRow::showName() {
    name_->setText(QString::fromStdString(spuItem_.name));
    tap_->setAccessibleName(QString::fromStdString(spuItem_.name));
}

void GoodsPickerRow::clearControl() {
    // Copies of the pointers, because the members are nulled before the widgets are dealt with.
    // The badge is not listed: it is a child of the "Select" box and dies with it.
    const QList<QPointer<QWidget>> controls = {add_, selector_.data(), select_};
    // dropped first: the selector reports once more as its field loses the focus, and that
    // report belongs to a control that is gone
    add_ = nullptr;
    selector_ = nullptr;
    select_ = nullptr;
    badge_ = nullptr;
    for (const QPointer<QWidget>& control : controls) {
        if (!control) continue;
        // Deletion waits for the event loop; hiding at once keeps the old control from taking room
        // beside its successor.
        control->hide();
        control->deleteLater();  // it may be the sender of the change that brought us here
    }
}

// Deletes at once, so it must not run from inside one of the selector's own callbacks. Without a
// selector it does nothing, and the guarded pointer is null afterwards.
void GoodsPickerRow::dropSelector() {
    delete selector_.data();
}

void GoodsPickerRow::showAdd(std::function<void()> onTap) {
    // The `onTap` of a repeated call is dropped and the first one stays in force, so the callback
    // should look up the row's item when it runs instead of capturing a copy.
    if (add_) return;
    clearControl();
    const auto& theme = core_module::R::colorThemeExtension().colors->theme;
    const QString circleName = look_.prefix + QStringLiteral("Add");
    auto* circle = new QWidget;
    circle->setObjectName(circleName);
    circle->setAttribute(Qt::WA_StyledBackground);
    circle->setStyleSheet(QStringLiteral("#%1 { background: %2; border-radius: %3px; }")
                              .arg(circleName, theme.name())
                              .arg(kGoodsPickerAddSize / 2));
    circle->setFixedSize(kGoodsPickerAddSize, kGoodsPickerAddSize);
    auto* centre = new QHBoxLayout(circle);
    centre->setContentsMargins(0, 0, 0, 0);
    centre->addWidget(new core_module::AssetImage(QStringLiteral("images/add.svg"), {16, 16}, Qt::white), 0,
                      Qt::AlignCenter);
    auto* tap = new zu_devora_zar::SingleGestureDetector;
    tap->setChild(circle);
    // With an addTapSize of 44, for example, the 26 pixel circle has 9 pixels on each side that
    // also take the tap.
    if (look_.addTapSize > 0) {
        // the circle stays small; the finger's target does not
        tap->setMinimumSize(look_.addTapSize, look_.addTapSize);
        tap->layout()->setAlignment(circle, Qt::AlignCenter);
    }
    tap->setAccessibleName(erp_module::ErpTexts().add() + QLatin1Char(' ') +
                           QString::fromStdString(spuItem_.name));
    tap->setOnTap(std::move(onTap));
    add_ = tap;
    control_->addWidget(tap);
}

// The result tells the caller whether the widget is new. A selector already up takes the new
// params in place, so a refresh caused by its own change does not destroy it.
bool GoodsPickerRow::showSelector(GoodsQuantitySelector::Params params) {
    if (selector_) {
        selector_->rebuild(std::move(params));
        return false;
    }
    clearControl();
    selector_ = new GoodsQuantitySelector(std::move(params));
    selector_->setFixedWidth(GoodsQuantitySelector::widthAround(kGoodsPickerQuantityFieldWidth));
    control_->addWidget(selector_);
    return true;
}

// The box is built on the first call, and the badge is brought up to date on every call. Both are
// created and cleared together, so the badge exists whenever the box does.
void GoodsPickerRow::showSelect(const core_module::QuantityElement& count) {
    if (!select_) {
        clearControl();
        const auto& theme = core_module::R::colorThemeExtension().colors->theme;
        auto* box = new QWidget;
        auto* layout = new QHBoxLayout(box);
        // The top and right margins leave a free corner for the badge, which is placed by hand and
        // is not in the layout.
        layout->setContentsMargins(0, 8, 8, 0);
        auto* label = new QLabel(erp_module::ErpTexts().select());
        if (!look_.selectName.isEmpty()) label->setObjectName(look_.selectName);
        label->setStyleSheet(look_.selectStyle.arg(theme.name()));
        layout->addWidget(label);
        badge_ = new QLabel(box);
        badge_->setObjectName(look_.prefix + QStringLiteral("Badge"));
        badge_->setAlignment(Qt::AlignCenter);
        badge_->setStyleSheet(
            QStringLiteral("color: white; background: %1; border-radius: 8px; padding: 0 4px;")
                .arg(core_module::R::color().red.name()));
        select_ = box;
        control_->addWidget(box);
    }
    badge_->setText(count.toString());
    badge_->adjustSize();
    // Needs adjustSize() first, since the badge's width follows its digits. A box hint of 60 and a
    // badge of 18 put it at x = 42, flush right; the hint serves because a new box may not have
    // been laid out yet.
    badge_->move(select_->sizeHint().width() - badge_->width(), 0);
    badge_->setVisible(count > 0);
}

}  // namespace erp_module
