#include "erp_module/src/goods_picking/widget/goods_quantity_selector.h"

#include "core_module/src/design/r.h"
#include "core_module/src/helper/text_input_formatters.h"
#include "core_module/src/helper/typed_number_rule.h"
#include "core_module/src/ui/component/toast.h"
#include "erp_module/generated/l10n/erp_texts.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>

#include <vector>

namespace erp_module {

namespace {

// The sign's face, drawn in the middle of its finger-sized button.
constexpr int kQuantityFaceSide = 28;
const char* const kQuantityLargest = "999999999";

// A square button face with a minus or plus sign, drawn in the theme colour.
class GoodsQuantitySign : public QWidget {
public:
    GoodsQuantitySign(bool plus, const GoodsQuantitySelector* owner) : plus_(plus), owner_(owner) {
        setFixedSize(kQuantityFaceSide, kQuantityFaceSide);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QColor theme = core_module::R::colorThemeExtension().colors->theme;
        QColor white(Qt::white);
        theme.setAlpha(owner_->buttonAlpha());
        white.setAlpha(owner_->buttonAlpha());
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        QPainterPath path;
        path.addRoundedRect(box, 4, 4);
        p.fillPath(path, plus_ ? theme : white);
        p.setPen(QPen(theme, 1));
        p.drawPath(path);
        p.setPen(QPen(plus_ ? white : theme, 2));
        const QPointF centre = box.center();
        p.drawLine(centre - QPointF(6, 0), centre + QPointF(6, 0));
        if (plus_) p.drawLine(centre - QPointF(0, 6), centre + QPointF(0, 6));
    }

private:
    bool plus_;
    const GoodsQuantitySelector* owner_;
};

std::vector<core_module::InputFormatter> goodsQuantityFormatters() {
    const core_module::QtyTextInputFormatter shape{.integerDigits = 9, .decimalDigits = 4};
    return {core_module::decimalInputFormatter(),
            [shape](const core_module::TextEditingValue& o, const core_module::TextEditingValue& n) {
                return shape.formatEditUpdate(o, n);
            },
            core_module::MaxNumLimitInputFormatter{QString::fromLatin1(kQuantityLargest)}};
}

// An empty or unreadable text counts as 0.
core_module::QuantityElement goodsQuantityOf(const QString& text) {
    return {core_module::QuantityElement::from(text).value, false};
}

// What the field takes as typed; anything else stays as typed, told, and reported as it reads
// ("-3" as -3, "1e30" out of range, "abc" as no number) for the document's save to refuse.
const core_module::TypedNumberRule kGoodsQuantityRule{
    .integerDigits = 9, .decimalDigits = 4, .maximum = QString::fromLatin1(kQuantityLargest)};

}  // namespace

GoodsQuantitySelector::GoodsQuantitySelector(Params params, QWidget* parent)
    : QWidget(parent), params_(std::move(params)), quantity_(params_.quantity) {
    setObjectName(QStringLiteral("GoodsQuantitySelector"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);  // the buttons' room around their faces keeps the field apart
    const auto button = [this](bool plus) {
        auto* tap = new zu_devora_zar::SingleGestureDetector;
        tap->setThrottle(false);  // a stepper counts every press
        auto* face = new GoodsQuantitySign(plus, this);
        tap->setChild(face);
        tap->layout()->setAlignment(face, Qt::AlignCenter);
        tap->setFixedSize(kButtonSide, kButtonSide);
        tap->setOnTap([this, plus] { plus ? increase() : decrease(); });
        return tap;
    };
    minus_ = button(false);
    row->addWidget(minus_);
    field_ = new QLineEdit;
    field_->setAlignment(Qt::AlignCenter);
    field_->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    field_->installEventFilter(this);
    row->addWidget(field_, 1, Qt::AlignVCenter);
    plus_ = button(true);
    row->addWidget(plus_);
    setText(quantity_.toString());
    connect(field_, &QLineEdit::textEdited, this, [this](const QString& text) { edited(text); });
    applyNames();
    applyEnable();
}

void GoodsQuantitySelector::applyNames() {
    const auto named = [this](const char* control) {
        const QString plain = QString::fromLatin1(control);
        return params_.rowName.isEmpty() ? plain : plain + QLatin1Char(' ') + params_.rowName;
    };
    minus_->setAccessibleName(named("Decrease"));
    field_->setAccessibleName(named("Quantity"));
    plus_->setAccessibleName(named("Increase"));
}

void GoodsQuantitySelector::rebuild(Params params) {
    // the owner's echo of a refused text keeps the text as typed
    const bool echo = refusal_ && params.quantity == quantity_;
    const bool changed = !echo && params.quantity.value != params_.quantity.value;
    params_ = std::move(params);
    if (changed) {
        quantity_ = params_.quantity;
        setText(quantity_.toString());
        showRefusal(std::nullopt);
    }
    applyNames();
    applyEnable();
}

int GoodsQuantitySelector::buttonAlpha() const {
    return params_.enable ? 255 : kDisabledAlpha;
}

void GoodsQuantitySelector::decrease() {
    if (!params_.enable) return;
    quantity_ = quantity_ - core_module::QuantityElement::from(1);
    if (quantity_ <= core_module::QuantityElement::from(0))
        quantity_ = core_module::QuantityElement::from(params_.allowZero ? 0 : 1);
    report();  // the text follows when the owner passes the value back
}

void GoodsQuantitySelector::increase() {
    if (!params_.enable) return;
    quantity_ = quantity_ + core_module::QuantityElement::from(1);
    report();
}

void GoodsQuantitySelector::edited(const QString& text) {
    if (!kGoodsQuantityRule.takes(text)) {
        refuseTyped(text);
        return;
    }
    showRefusal(std::nullopt);
    const core_module::TextEditingValue typed{text, field_->cursorPosition()};
    const core_module::TextEditingValue kept =
        core_module::applyInputFormatters(goodsQuantityFormatters(), lastValue_, typed);
    if (kept.text != text) {
        field_->setText(kept.text);
        field_->setCursorPosition(int(kept.cursor));
    }
    lastValue_ = kept;
    quantity_ = goodsQuantityOf(kept.text);
    report();
}

void GoodsQuantitySelector::refuseTyped(const QString& text) {
    lastValue_ = {text, field_->cursorPosition()};
    // no reading of a refused text goes on: "1.5e3" is not 1500, 12 decimals are not rounded to 4
    quantity_ = core_module::QuantityElement::beyondRange();
    showRefusal(kGoodsQuantityRule.refusal(erp_module::ErpTexts::current().quantity()));
    report();
}

void GoodsQuantitySelector::showRefusal(std::optional<QString> message) {
    const bool newly = message && !refusal_;
    refusal_ = std::move(message);
    field_->setAccessibleDescription(refusal_.value_or(QString()));
    field_->setStyleSheet(refusal_ ? QStringLiteral("QLineEdit { color: #E5484D; }") : QString());
    if (newly) core_module::showToast(*refusal_);
}

bool GoodsQuantitySelector::tellsRefusalIn(const QWidget* area) {
    for (const auto* stepper : area->findChildren<GoodsQuantitySelector*>()) {
        if (!stepper->refusal_) continue;
        core_module::showToast(*stepper->refusal_);
        return true;
    }
    return false;
}

void GoodsQuantitySelector::focusLeft() {
    // a text the field does not take stays as typed until the user mends it
    if (refusal_) return;
    QString text = field_->text();
    if (text.isEmpty()) text = QStringLiteral("0");
    if (!params_.allowZero && goodsQuantityOf(text).value == 0) text = QStringLiteral("1");
    if (text != field_->text()) setText(text);
    quantity_ = goodsQuantityOf(text);
    report();
}

void GoodsQuantitySelector::setText(const QString& text) {
    field_->setText(text);
    lastValue_ = core_module::TextEditingValue::atEnd(text);
}

void GoodsQuantitySelector::report() {
    if (params_.onChanged) params_.onChanged(quantity_);
}

void GoodsQuantitySelector::applyEnable() {
    field_->setEnabled(params_.enable);
    minus_->setEnabled(params_.enable);
    plus_->setEnabled(params_.enable);
    minus_->update();
    plus_->update();
}

bool GoodsQuantitySelector::eventFilter(QObject* watched, QEvent* event) {
    if (watched == field_ && event->type() == QEvent::FocusOut) focusLeft();
    return QWidget::eventFilter(watched, event);
}

}  // namespace erp_module
