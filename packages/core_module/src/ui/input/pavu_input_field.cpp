#include "core_module/src/ui/input/pavu_input_field.h"

#include "core_module/src/design/r.h"
#include "core_module/src/ui/button/touch_target.h"
#include "core_module/src/ui/common/asset_image.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/text_view.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace core_module {

namespace {
const QColor kFieldBorder = QColor::fromRgba(0xFFD1D1D1);

constexpr int kIconButtonWidth = 40;

zu_devora_zar::SingleGestureDetector* inputFieldIconButton(const QString& asset, int padding,
                                                           const QString& name, std::function<void()> onTap) {
    auto* button = new zu_devora_zar::SingleGestureDetector;
    button->setThrottle(false);
    button->layout()->setContentsMargins(padding, padding, padding, padding);
    button->setChild(new AssetImage(asset, {18, 18}));
    // as wide as a finger, as high as the field
    button->setMinimumWidth(kIconButtonWidth);
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    button->setOnTap(std::move(onTap));
    button->setAccessibleName(name);
    return button;
}
}  // namespace

PavuInputField::PavuInputField(Params params, QWidget* parent) : QWidget(parent), params_(std::move(params)) {
    auto* column = columnLayout(this, {}, 0);
    if (params_.label) {
        auto* labelRow = new QHBoxLayout;
        labelRow->setSpacing(0);
        if (params_.labelIcon) {
            labelRow->addWidget(new AssetImage(*params_.labelIcon, {16, 16}, params_.labelIconColor));
            labelRow->addSpacing(R::gap().gap12);
        }
        labelRow->addWidget(new TextView(*params_.label, params_.labelStyle.value_or(R::style().bodyMedium)));
        if (params_.isRequired)
            labelRow->addWidget(
                new TextView(QStringLiteral("*"), R::style().bodyMedium.withColor(R::color().deleteRed)));
        labelRow->addStretch(1);
        column->addLayout(labelRow);
        column->addSpacing(8);
    }

    box_ = new QWidget;
    box_->installEventFilter(this);
    auto* row = new QHBoxLayout(box_);
    // the text line fills its frame, so what a person presses is the box drawn round it
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    if (params_.prefix) row->addWidget(params_.prefix);
    ctl_ = new QLineEdit;
    ctl_->setFrame(false);
    ctl_->setAttribute(Qt::WA_MacShowFocusRect, false);
    const QMargins padding =
        params_.height ? QMargins(params_.contentPadding.left(), 4, params_.contentPadding.right(), 4)
                       : params_.contentPadding;
    ctl_->setTextMargins(padding);
    ctl_->setMinimumHeight(kMinTouchTarget);
    ctl_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);  // as high as a taller frame
    ctl_->setAlignment(params_.textAlign | Qt::AlignVCenter);
    const TextStyle style = params_.textStyle.value_or(R::style().bodyMedium);
    ctl_->setFont(style.font());
    QPalette palette = ctl_->palette();
    palette.setColor(QPalette::Text, style.color);
    palette.setColor(QPalette::PlaceholderText, R::color().text3);
    palette.setColor(QPalette::Base, Qt::transparent);
    ctl_->setPalette(palette);
    if (params_.hintText) ctl_->setPlaceholderText(*params_.hintText);
    ctl_->setAccessibleName(params_.label.value_or(params_.hintText.value_or(QString())));
    if (params_.maxLength) ctl_->setMaxLength(*params_.maxLength);
    ctl_->installEventFilter(this);
    row->addWidget(ctl_, 1);

    clear_ = inputFieldIconButton(QStringLiteral("images/close_fill.svg"), 2, QStringLiteral("Clear"),
                                  [this] { clear(); });
    row->addWidget(clear_);
    eye_ =
        inputFieldIconButton(QStringLiteral("images/open_eye.svg"), 4, QStringLiteral("Show text"), [this] {
            obscure_ = !obscure_;
            applyObscure();
        });
    row->addWidget(eye_);
    if (params_.suffix) row->addWidget(params_.suffix);
    row->addSpacing(R::gap().gap8);
    if (params_.height) box_->setFixedHeight(*params_.height);
    column->addWidget(box_);
    refusal_ = new QLabel;
    refusal_->setObjectName(QStringLiteral("fieldRefusal"));
    refusal_->setWordWrap(true);
    refusal_->setStyleSheet(QStringLiteral("QLabel { color: #E5484D; font-size: 12px; }"));
    refusal_->hide();
    column->addWidget(refusal_);

    text_ = params_.value.value_or(QString());
    hasText_ = !text_.isEmpty();
    obscure_ = params_.obscureText;
    setControllerText(displayText());
    lastValue_ = TextEditingValue::atEnd(ctl_->text());
    applyObscure();
    applyEditable();
    connect(ctl_, &QLineEdit::textEdited, this, [this](const QString& t) { onEdited(t); });
}

QLabel* PavuInputField::refusalLabel() const {
    return refusal_->isVisibleTo(this) ? refusal_ : nullptr;
}

void PavuInputField::showRefusal(const std::optional<QString>& message) {
    refusal_->setText(message.value_or(QString()));
    refusal_->setVisible(message.has_value());
    // a reader hears it with the box
    ctl_->setAccessibleDescription(message.value_or(QString()));
}

QString PavuInputField::displayText() const {
    if (ctl_->hasFocus() || !params_.formatter) return text_;
    return params_.formatter(text_);
}

QWidget* PavuInputField::clearButton() const {
    return clear_->isVisibleTo(this) ? clear_ : nullptr;
}

QWidget* PavuInputField::eyeButton() const {
    return eye_->isVisibleTo(this) ? eye_ : nullptr;
}

QColor PavuInputField::outlineColor() const {
    if (params_.borderColor) return *params_.borderColor;
    return ctl_->hasFocus() ? R::colorThemeExtension().colors->theme : kFieldBorder;
}

void PavuInputField::setControllerText(const QString& text) {
    if (ctl_->text() == text) return;
    ctl_->setText(text);
    ctl_->setCursorPosition(text.size());
}

void PavuInputField::onFocusChanged() {
    setControllerText(displayText());
    lastValue_ = TextEditingValue::atEnd(ctl_->text());
    update();
}

void PavuInputField::onEdited(const QString& edited) {
    // Without focus the box shows the formatted value, so an edit there (a reader's, through the
    // accessibility interface) is checked against the raw text, and what it keeps shows formatted.
    const bool showsFormatted = params_.formatter && !ctl_->hasFocus();
    const TextEditingValue old = showsFormatted ? TextEditingValue::atEnd(text_) : lastValue_;
    TextEditingValue next{edited, ctl_->cursorPosition()};
    const std::optional<QString> refused = params_.refusal ? params_.refusal(edited) : std::nullopt;
    if (!refused)
        for (const auto& formatter : params_.inputFormatters) next = formatter(old, next);
    showRefusal(refused);
    text_ = next.text;
    if (showsFormatted) {
        setControllerText(displayText());
        lastValue_ = TextEditingValue::atEnd(ctl_->text());
    } else {
        if (next.text != edited) {
            ctl_->setText(next.text);
            ctl_->setCursorPosition(int(next.cursor));
        }
        lastValue_ = next;
    }
    const bool hasText = !text_.isEmpty();
    if (hasText != hasText_) {
        hasText_ = hasText;
        clear_->setVisible(params_.showClear && hasText_);
    }
    if (params_.onChanged) params_.onChanged(text_);
}

void PavuInputField::clear() {
    ctl_->clear();
    lastValue_ = {};
    text_.clear();
    hasText_ = false;
    clear_->setVisible(false);
    if (params_.onClear) params_.onClear();
}

void PavuInputField::applyObscure() {
    ctl_->setEchoMode(obscure_ ? QLineEdit::Password : QLineEdit::Normal);
    eye_->setVisible(params_.obscureText);
    auto* eye = static_cast<zu_devora_zar::SingleGestureDetector*>(eye_);
    eye->setChild(new AssetImage(
        obscure_ ? QStringLiteral("images/open_eye.svg") : QStringLiteral("images/hide_eye.svg"), {18, 18}));
    eye->setAccessibleName(obscure_ ? QStringLiteral("Show text") : QStringLiteral("Hide text"));
}

void PavuInputField::applyEditable() {
    ctl_->setEnabled(params_.enabled);
    ctl_->setReadOnly(params_.readOnly);
    // a read-only field takes no focus, so it has no caret and no selection
    ctl_->setFocusPolicy(params_.readOnly ? Qt::NoFocus : Qt::StrongFocus);
    if (params_.readOnly && ctl_->hasFocus()) ctl_->clearFocus();
    clear_->setVisible(params_.showClear && hasText_);
}

void PavuInputField::rebuild(Params params) {
    const std::optional<QString> oldValue = params_.value;
    const bool formatterChanged = bool(params.formatter) != bool(params_.formatter);
    const bool obscureChanged = params.obscureText != params_.obscureText;
    // widgets given to the first build stay where they are
    params.prefix = params_.prefix;
    params.suffix = params_.suffix;
    params_ = std::move(params);
    applyEditable();
    const bool valueChanged = params_.value != oldValue;
    if (valueChanged && params_.value.value_or(QString()) != text_) {
        text_ = params_.value.value_or(QString());
        hasText_ = !text_.isEmpty();
        setControllerText(displayText());
        lastValue_ = TextEditingValue::atEnd(ctl_->text());
        clear_->setVisible(params_.showClear && hasText_);
        showRefusal(params_.refusal ? params_.refusal(text_) : std::nullopt);
    }
    if ((params_.readOnly || !ctl_->hasFocus()) && (valueChanged || formatterChanged))
        setControllerText(displayText());
    if (obscureChanged) {
        obscure_ = params_.obscureText;
        applyObscure();
    }
}

bool PavuInputField::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ctl_ && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        const bool handled = QWidget::eventFilter(watched, event);
        // after the box has taken the new focus state, so displayText() sees it
        QMetaObject::invokeMethod(
            this, [this] { onFocusChanged(); }, Qt::DirectConnection);
        return handled;
    }
    if (event->type() == QEvent::MouseButtonRelease && params_.onTap) {
        // a disabled box takes no taps: the whole box answers them; an enabled one taps through its text box
        if ((watched == box_ && !params_.enabled) || (watched == ctl_ && params_.enabled)) params_.onTap();
    }
    return QWidget::eventFilter(watched, event);
}

void PavuInputField::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(box_->geometry()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath path;
    path.addRoundedRect(box, 8, 8);
    p.fillPath(path, params_.enabled ? params_.fillColor : params_.disabledFillColor);
    p.setPen(QPen(outlineColor(), 1));
    p.drawPath(path);
}

}  // namespace core_module
