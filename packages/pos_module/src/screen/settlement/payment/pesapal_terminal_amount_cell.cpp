/*
 * Shows a terminal payment as a logo, a name, an amount box and a close button. The box is a small
 * widget of its own that asks the cell for its border at each paint, so a change of selection
 * needs a repaint of the box. Typed amounts go straight to the owner, and the owner's amounts
 * return through update(), which leaves the text alone when it already matches. The close button
 * reads params_ through a pointer, so that member has to stay in place for the life of the cell.
 */
#include "pos_module/src/screen/settlement/payment/pesapal_terminal_amount_cell.h"

#include "core_module/src/ui/common/box_layouts.h"
#include "pos_module/src/ui/cell/rounded_fill.h"
#include "pos_module/src/ui/formatted_input_validator.h"

#include "core_module/src/design/r.h"
#include "core_module/src/helper/image_utils.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/input/primary_text_field.h"
#include "pos_module/generated/l10n/pos_texts.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>

namespace pos_module {

using core_module::R;

namespace {

// The white box around the amount field, outlined as the cell says.
class TerminalAmountBox : public QWidget {
public:
    // The cell is passed both as the source of the border and, in amountBox(), as the parent, so
    // it outlives the pointer kept here.
    TerminalAmountBox(const PesapalTerminalAmountCell* cell, QWidget* parent)
        : QWidget(parent), cell_(cell) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const qreal w = cell_->borderWidth();
        p.setPen(QPen(cell_->borderColor(), w));
        p.setBrush(Qt::white);
        // Half the pen width is taken off each side to keep the stroke inside the widget: a width
        // of 2 insets the path by 1.
        p.drawRoundedRect(QRectF(rect()).adjusted(w / 2, w / 2, -w / 2, -w / 2), 4, 4);
    }

private:
    const PesapalTerminalAmountCell* cell_;
};

}  // namespace

PesapalTerminalAmountCell::PesapalTerminalAmountCell(Params params, QWidget* parent)
    : QWidget(parent), params_(std::move(params)) {
    auto* row = core_module::rowLayout(this, {12, 8, 8, 8}, 8);
    row->addWidget(core_module::ImageUtils::networkImage(
        params_.payment.icon, {.height = 26,
                               .key = QStringLiteral("pesapal-terminal-logo"),
                               .placeholder = QStringLiteral("images/payment_placeholder.svg"),
                               .width = 26}));
    row->addWidget(new core_module::TextView(params_.payment.name, R::style().bodyMedium, this), 1);
    // amountBox() reads params_, which the initialiser list has already filled, and sets box_,
    // field_ and validator_ for the other methods.
    row->addWidget(amountBox());
    close_ = paymentLineCloseButton(&params_, this);
    row->addWidget(close_);
}

QWidget* PesapalTerminalAmountCell::amountBox() {
    box_ = new TerminalAmountBox(this, this);
    box_->setFixedWidth(kFieldWidth);
    box_->setMinimumHeight(36);
    auto* inner = new QHBoxLayout(box_);
    inner->setContentsMargins(1, 1, 1, 1);
    field_ = new core_module::PrimaryTextField(
        {.showBorder = false, .textAlign = Qt::AlignRight | Qt::AlignVCenter});
    field_->setAccessibleName(pos_module::PosTexts::current().amount());
    field_->setInputMethodHints(Qt::ImhFormattedNumbersOnly);  // no on-screen keyboard is asked for
    inner->addWidget(field_);
    // These are the same formatters as in PaymentAmountField, so an amount follows the same rules
    // in both kinds of cell.
    validator_ = new FormattedInputValidator(field_, paymentAmountFormatters());
    validator_->setTextUnfiltered(params_.amount);
    field_->installEventFilter(this);
    // textEdited: only what the cashier types, never the text the cell sets itself
    connect(field_, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (params_.onAmountChanged) params_.onAmountChanged({params_.payment, text});
    });
    return box_;
}

void PesapalTerminalAmountCell::update(Params params) {
    // The text is replaced only if the amount differs from both the owner's last one and the
    // field. When "12" becomes "125" by typing and the owner sends "125" back, the field already
    // matches and the caret stays where it was. Both comparisons need the old params, so they come
    // before the move.
    const bool newAmount = params.amount != params_.amount && params.amount != field_->text();
    params_ = std::move(params);
    if (newAmount) {
        validator_->setTextUnfiltered(params_.amount);
        // An amount from the owner is set even while the field has focus, so the caret is put at
        // the end, ready for further typing: after "100" it stands at 3.
        field_->setCursorPosition(int(field_->text().size()));
    }
    // The border follows isSelected, which may have changed without a new amount, so the box is
    // repainted on each update.
    box_->update();
}

QColor PesapalTerminalAmountCell::borderColor() const {
    return params_.isSelected ? R::colorThemeExtension().colors->theme : R::color().moduleGray;
}

bool PesapalTerminalAmountCell::eventFilter(QObject* watched, QEvent* event) {
    // The filter only observes the focus event: the owner hears of the selection, then the event
    // is passed on and the field still takes focus as usual.
    if (watched == field_ && event->type() == QEvent::FocusIn && params_.onSelect)
        params_.onSelect(params_.payment);
    return QWidget::eventFilter(watched, event);
}

void PesapalTerminalAmountCell::paintEvent(QPaintEvent*) {
    paintRoundedFill(*this, R::color().grey400, R::radius().radius8);
}

}  // namespace pos_module
