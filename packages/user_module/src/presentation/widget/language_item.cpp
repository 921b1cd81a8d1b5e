#include "user_module/src/presentation/widget/language_item.h"

#include "core_module/src/design/r.h"
#include "core_module/src/ui/common/asset_image.h"

#include <QPainter>

namespace user_module {

namespace {

constexpr int kLanguageItemHeight = 52;
constexpr int kLanguageItemPadding = 16;
constexpr QSizeF kLanguageCheckSize{20, 20};

QColor themeColor() {
    return core_module::R::colorThemeExtension().colors->theme;
}

void retire(QWidget* mark) {
    mark->hide();
    mark->deleteLater();
}

}  // namespace

LanguageItem::LanguageItem(Params params, QWidget* parent) : QAbstractButton(parent) {
    setText(params.text);
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    check_ = new core_module::AssetImage(kNormalImage, kLanguageCheckSize, std::nullopt, false, this);
    if (params.onTap)
        connect(this, &QAbstractButton::clicked, this, [onTap = std::move(params.onTap)] { onTap(); });
    setSelected(params.selected);
}

void LanguageItem::setSelected(bool selected) {
    setChecked(selected);
    refreshColors();
}

void LanguageItem::refreshColors() {
    // the old mark goes later: this runs while a style change is still being sent to every widget
    if (isSelected()) {
        retire(check_);
        check_ = new core_module::AssetImage(kSelectedImage, kLanguageCheckSize, themeColor(), false, this);
    } else if (check_->path() != kNormalImage) {
        retire(check_);
        check_ = new core_module::AssetImage(kNormalImage, kLanguageCheckSize, std::nullopt, false, this);
    }
    check_->show();
    placeCheck();
    update();
}

QSize LanguageItem::sizeHint() const {
    return {240, kLanguageItemHeight};
}

void LanguageItem::resizeEvent(QResizeEvent*) {
    placeCheck();
}

void LanguageItem::placeCheck() {
    const QSize mark = check_->size();
    check_->move(width() - kLanguageItemPadding - mark.width(), (height() - mark.height()) / 2);
}

void LanguageItem::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const QColor theme = themeColor();
    const qreal radius = 8;
    if (isSelected()) {
        QColor tint = theme;
        tint.setAlphaF(0.08);
        painter.setPen(QPen(theme, 1));
        painter.setBrush(tint);
    } else {
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::white);
    }
    painter.drawRoundedRect(box, radius, radius);

    const core_module::TextStyle style = core_module::R::style().bodyLarge;
    painter.setFont(style.font());
    painter.setPen(isSelected() ? theme : style.color);
    const QRect textBox =
        rect().adjusted(kLanguageItemPadding, 0, -(2 * kLanguageItemPadding + check_->width()), 0);
    painter.drawText(textBox, Qt::AlignVCenter | Qt::AlignLeft, text());
}

}  // namespace user_module
