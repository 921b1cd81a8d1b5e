#include "user_module/src/presentation/widget/pin_code_field.h"

#include "core_module/src/design/app_theme.h"
#include "core_module/src/design/r.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

namespace user_module {

namespace {
constexpr int kPinCodeGap = 10;
}  // namespace

QString pinCodeDigits(const QString& text) {
    QString digits;
    for (const QChar c : text) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) digits.append(c);
        if (digits.size() == PinCodeField::kLength) break;
    }
    return digits;
}

PinCodeField::PinCodeField(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    setInputMethodHints(Qt::ImhDigitsOnly);
    setFixedHeight(kBoxSize);
}

QSize PinCodeField::sizeHint() const {
    return {kLength * kBoxSize + (kLength - 1) * kPinCodeGap, kBoxSize};
}

void PinCodeField::setText(const QString& text) {
    apply(pinCodeDigits(text));
}

void PinCodeField::insert(const QString& typed) {
    apply(pinCodeDigits(text_ + pinCodeDigits(typed)));
}

void PinCodeField::backspace() {
    if (!text_.isEmpty()) apply(text_.left(text_.size() - 1));
}

qreal PinCodeField::opacityAt(int index) const {
    return index >= 0 && index < kLength ? opacity_[index] : 0.0;
}

void PinCodeField::apply(QString next) {
    if (next == text_) return;
    const qsizetype before = text_.size();
    text_ = std::move(next);
    // every digit added fades in on its own
    for (qsizetype i = before; i < text_.size(); ++i) {
        opacity_[i] = 0.0;
        auto* fade = new QVariantAnimation(this);
        fade->setDuration(kFadeMs);
        fade->setStartValue(0.0);
        fade->setEndValue(1.0);
        const int index = int(i);
        connect(fade, &QVariantAnimation::valueChanged, this, [this, index](const QVariant& v) {
            opacity_[index] = v.toReal();
            update();
        });
        fade->start(QAbstractAnimation::DeleteWhenStopped);
    }
    update();
    Q_EMIT textChanged(text_);
}

void PinCodeField::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor theme = core_module::R::colorThemeExtension().colors->theme;
    QFont font = p.font();
    font.setPixelSize(24);
    font.setBold(true);
    p.setFont(font);
    for (int i = 0; i < kLength; ++i) {
        const QRectF box(i * (kBoxSize + kPinCodeGap) + 0.5, 0.5, kBoxSize - 1, kBoxSize - 1);
        const bool current = hasFocus() && i == qMin<qsizetype>(text_.size(), kLength - 1);
        p.setPen(QPen(current ? theme : QColor::fromRgba(0xFFD1D1D1), current ? 2 : 1));
        p.setBrush(Qt::white);
        p.drawRoundedRect(box, 6, 6);
        if (i < text_.size()) {
            p.setOpacity(opacity_[i]);
            p.setPen(QColor::fromRgba(0xFF101828));
            p.drawText(box, Qt::AlignCenter, text_.mid(i, 1));
            p.setOpacity(1.0);
        }
    }
}

void PinCodeField::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Paste)) {
        insert(QApplication::clipboard()->text());
        return;
    }
    if (event->key() == Qt::Key_Backspace) {
        backspace();
        return;
    }
    if (!event->text().isEmpty() && !pinCodeDigits(event->text()).isEmpty()) {
        insert(event->text());
        return;
    }
    QWidget::keyPressEvent(event);
}

void PinCodeField::mousePressEvent(QMouseEvent* event) {
    setFocus(Qt::MouseFocusReason);
    update();
    QWidget::mousePressEvent(event);
}

// no paste prompt
void PinCodeField::contextMenuEvent(QContextMenuEvent* event) {
    event->accept();
}

}  // namespace user_module
