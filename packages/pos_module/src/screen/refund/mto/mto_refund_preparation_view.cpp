/*
 * Shows the made-to-order lines of a refund as cards, takes the prepared quantity of each, and
 * offers Continue once the draft is complete. The view owns the current draft; cards own only
 * widgets and report answers upwards. An answer makes a new draft, which is rendered down into the
 * cards, the summary and the footer before the host hears of it. Cards are updated in place, the
 * summary is replaced on each render, and the footer is rebuilt only when Continue switches
 * between enabled and disabled.
 */
#include "pos_module/src/screen/refund/mto/mto_refund_preparation_view.h"

#include "core_module/src/ui/common/box_layouts.h"
#include "pos_module/src/helper/utils/display_text.h"
#include "pos_module/src/screen/refund/mto/prepared_quantity_input.h"
#include "pos_module/src/screen/refund/view/footer_button.h"
#include "pos_module/src/screen/refund/view/status_panel.h"

#include "core_module/src/design/r.h"
#include "core_module/src/ui/common/text_view.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/ui/drop_later.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace pos_module {

using core_module::QuantityElement;
using core_module::R;
using core_module::TextView;

namespace {

constexpr qint64 kMtoOneUnit = 10000;  // a QuantityElement of exactly 1
// Up to 3 lines keep the roomy layout; from 4 on the cards turn compact, the scroll bar stays
// visible and a progress hint appears.
constexpr int kMtoManyLines = 3;
const QColor kMtoGreen = QColor::fromRgba(0xFF008F1Au);
const QColor kMtoGreenGround = QColor::fromRgba(0xFFE5F4E8u);
const QColor kMtoAmber = QColor::fromRgba(0xFFB54708u);
const QColor kMtoAmberGround = QColor::fromRgba(0xFFFFFAEBu);
const QColor kMtoRed = QColor::fromRgba(0xFFFF3B30u);
const QColor kMtoGrey = QColor::fromRgba(0xFF667085u);

// One option of a line refunded at exactly 1: a ring with a dot when chosen.
class MtoOption : public QWidget {
public:
    MtoOption(QString name, QString label, std::function<void()> onTap)
        : label_(std::move(label)), onTap_(std::move(onTap)) {
        setObjectName(name);
        setAccessibleName(label_);
        setProperty("accessibleRole", QStringLiteral("checkBox"));
        setFixedHeight(44);
        setCursor(Qt::PointingHandCursor);
    }
    void setSelected(bool selected) {
        if (selected_ == selected) return;
        selected_ = selected;
        // Mirrors selected_ for readers outside the class; painting does not use it. As it is set
        // only on a change, the property does not exist until the option is first chosen.
        setProperty("checked", selected);
        update();
    }
    bool isSelected() const { return selected_; }
    void press() {
        // Calls a copy, so the callback outlives the call even if the answer leads to this widget
        // being deleted.
        if (auto onTap = onTap_) onTap();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor theme = R::colorThemeExtension().colors->theme;
        p.setPen(QPen(selected_ ? theme : QColor::fromRgba(0xFFD0D5DDu), 1));
        p.setBrush(selected_ ? kMtoGreenGround : QColor(Qt::white));
        // The half-pixel inset keeps the 1 wide border on whole pixels and inside the widget,
        // where it would otherwise be cut at the edges.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
        // Centred vertically: at the fixed height of 44 the ring runs from 14 to 30.
        const QRectF ring(12, height() / 2.0 - 8, 16, 16);
        p.setBrush(Qt::white);
        p.setPen(QPen(selected_ ? theme : QColor::fromRgba(0xFFD0D5DDu), 1.5));
        p.drawEllipse(ring);
        if (selected_) {
            p.setPen(Qt::NoPen);
            p.setBrush(theme);
            // 4 off each side of the 16 wide ring leaves a dot 8 wide.
            p.drawEllipse(ring.adjusted(4, 4, -4, -4));
        }
        p.setPen(R::color().text1);
        p.setFont(R::style().bodyMedium.font());
        // The ring ends at 12 + 16 = 28, so starting at 36 leaves a gap of 8.
        p.drawText(rect().adjusted(36, 0, -8, 0), Qt::AlignVCenter | Qt::AlignLeft, label_);
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        // The tap counts on release and only inside the option, so sliding off before letting go
        // drops it.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) press();
    }

private:
    QString label_;
    std::function<void()> onTap_;
    bool selected_ = false;
};

QString mtoFilled(const QString& text, const QStringList& arguments) {
    return formatWithArgs(text, arguments);
}

}  // namespace

// The card of one draft line; it follows the line's answer in place, so a field being typed in
// stays.
class MtoLineCard : public QFrame {
public:
    // Builds one of two forms, fixed for the life of the card: a pair of options, or a number
    // field with an error text. The pointers of the other form stay null, and render tells the
    // forms apart by them.
    MtoLineCard(const MtoRefundPreparationLine& line, bool fullPage, bool compact,
                std::function<void(std::optional<QuantityElement>)> onAnswer)
        : fullPage_(fullPage) {
        const QString id = QString::number(line.lineId);
        const auto s = pos_module::PosTexts::current();
        setObjectName(QStringLiteral("mto-line-card-") + id);
        // The rule names this card's id so that the border and background stay on the card; an
        // unscoped rule would reach the child widgets too.
        setStyleSheet(
            QStringLiteral(
                "#mto-line-card-%1 { background: white; border: 1px solid #EAECF0; border-radius: 12px; }")
                .arg(id));
        auto* column = new QVBoxLayout(this);
        const int pad = compact ? 10 : 14;
        column->setContentsMargins(pad, pad, pad, pad);
        column->setSpacing(compact ? 6 : 10);
        auto* top = new QHBoxLayout;
        auto* name = new TextView(QString::fromStdString(line.goodsName), R::style().bodyMedium.bold());
        name->setMaxLines(4);
        top->addWidget(name, 1);
        auto* quantity = new TextView(mtoFilled(s.refund_quantity_inline(), {line.refundQuantity.toString()}),
                                      R::style().bodySmall.withColor(kMtoGrey));
        quantity->setMaxLines(2);
        top->addWidget(quantity, 0, Qt::AlignTop);
        column->addLayout(top);

        // Compares the raw value, so only a quantity of exactly 1 gets the options; 0.5 or 2 gets
        // the number field.
        if (line.refundQuantity.value == kMtoOneUnit) {
            auto* options = new QHBoxLayout;
            options->setSpacing(12);
            // The options answer 1 or 0, never none, so a line answered here cannot become
            // unanswered through its own card.
            prepared_ = new MtoOption(QStringLiteral("mto-prepared-") + id, s.prepared(),
                                      [onAnswer] { onAnswer(QuantityElement::from(1)); });
            notPrepared_ = new MtoOption(QStringLiteral("mto-not-prepared-") + id, s.not_prepared(),
                                         [onAnswer] { onAnswer(QuantityElement::from(0)); });
            options->addWidget(prepared_, 1);
            options->addWidget(notPrepared_, 1);
            column->addLayout(options);
        } else {
            auto* row = new QHBoxLayout;
            row->addWidget(new TextView(s.prepared_quantity(), R::style().bodyMedium), 1);
            // Starts without an error whatever the value is; the render at the end of the
            // constructor passes in the real state, which matters when the draft arrives with
            // answers.
            input_ = new PreparedQuantityInput({.lineId = line.lineId,
                                                .value = line.preparedQuantity,
                                                .max = line.refundQuantity,
                                                .hasError = false,
                                                .onChanged = onAnswer});
            input_->setFixedSize(fullPage ? 156 : 180, 44);
            row->addWidget(input_);
            column->addLayout(row);
            error_ = new TextView(QString(), R::style().bodySmall.withColor(kMtoRed));
            error_->setObjectName(QStringLiteral("mto-prepared-error-") + id);
            column->addWidget(error_);
        }
        note_ = new TextView(QString(), R::style().bodySmall.withColor(kMtoGrey));
        note_->setObjectName(QStringLiteral("mto-prepared-note-") + id);
        column->addWidget(note_);
        // Has to come last: render writes to note_ in both forms and to whichever input was
        // created above.
        render(line);
    }

    void render(const MtoRefundPreparationLine& line) {
        const auto s = pos_module::PosTexts::current();
        // Holds a value only for a complete line, so it doubles as the completeness test below.
        const auto notPrepared = line.notPreparedQuantity();
        if (prepared_) {
            // Both stay unselected while the line has no answer, since none is neither 1 nor 0.
            prepared_->setSelected(line.preparedQuantity && line.preparedQuantity->value == kMtoOneUnit);
            notPrepared_->setSelected(line.preparedQuantity && line.preparedQuantity->value == 0);
            // A not-prepared quantity implies an answer, which is why preparedQuantity can be
            // dereferenced without its own check.
            if (notPrepared) {
                note_->setText(mtoFilled(s.prepared_not_prepared_result(),
                                         {line.preparedQuantity->toString(), notPrepared->toString()}));
                note_->setStyle(R::style().bodySmall.withColor(kMtoGreen));
            } else {
                note_->setText(s.select_option_to_continue());
                note_->setStyle(R::style().bodySmall.withColor(kMtoGrey));
            }
            return;
        }
        // an answer above the refund quantity: the stepper admits no sign
        const bool hasError = line.preparedQuantity && !line.isComplete();
        input_->update(line.preparedQuantity, line.refundQuantity, hasError);
        // Error and note take turns in the same place. On an error the hidden note keeps its old
        // text, which the next valid render overwrites before it matters.
        error_->setVisible(hasError);
        note_->setVisible(!hasError);
        if (hasError) {
            error_->setText(mtoFilled(
                fullPage_ ? s.prepared_quantity_too_large_mobile() : s.prepared_quantity_too_large(),
                {line.refundQuantity.toString()}));
            return;
        }
        // With 3 refunded and 1 prepared this shows 2; without an answer it shows a dash in grey.
        note_->setText(s.not_prepared() + QStringLiteral(": ") +
                       (notPrepared ? notPrepared->toString() : QStringLiteral("\u2014")));
        note_->setStyle(R::style().bodySmall.withColor(notPrepared ? kMtoGreen : kMtoGrey));
    }

private:
    // Kept after construction because render picks the wording of the error by it.
    bool fullPage_;
    // Set together with notPrepared_ or not at all; render checks this one for both.
    MtoOption* prepared_ = nullptr;
    MtoOption* notPrepared_ = nullptr;
    // Set together with error_, and only when the two options are absent.
    PreparedQuantityInput* input_ = nullptr;
    TextView* error_ = nullptr;
    TextView* note_ = nullptr;
};

// draft_ is copied from params_, so params_ must be declared before it in the class. From then on
// draft_ is the live state, and params_.draft stays as it was passed in.
MtoRefundPreparationView::MtoRefundPreparationView(Params params, QWidget* parent)
    : QWidget(parent), params_(std::move(params)), draft_(params_.draft) {
    setObjectName(QStringLiteral("MtoRefundPreparationView"));
    const auto s = pos_module::PosTexts::current();
    auto* outer = core_module::columnLayout(this, {}, 0);

    auto* header = new QWidget;
    auto* headerLayout = new QVBoxLayout(header);
    if (params_.fullPage) {
        header->setFixedHeight(64);
        auto* row = new QHBoxLayout;
        auto* back = new FooterButton({.objectName = QStringLiteral("mto-preparation-back"),
                                       .label = QStringLiteral("\u2039"),
                                       .outlined = true,
                                       .height = 40,
                                       .onTap = [this] {
                                           // Reads draft_ at the time of the tap, so the host gets
                                           // the answers given so far and not the starting draft.
                                           if (params_.onCancel) params_.onCancel(draft_);
                                       }});
        back->setFixedWidth(40);
        back->setAccessibleName(s.back_t());
        row->addWidget(back);
        auto* title = new TextView(s.preparation_status(), R::style().titleMedium.bold());
        title->setAlignment(Qt::AlignCenter);
        row->addWidget(title, 1);
        // As wide as the back button on the other side, so the title stays centred on the page.
        row->addSpacing(40);
        headerLayout->addLayout(row);
    } else {
        headerLayout->setContentsMargins(24, 20, 24, 12);
        headerLayout->addWidget(
            new TextView(s.made_to_order_items().toUpper(),
                         R::style().labelMedium.withColor(R::colorThemeExtension().colors->theme)));
        headerLayout->addWidget(new TextView(s.preparation_status(), R::style().titleLarge.bold()));
    }
    outer->addWidget(header);
    auto* divider = new QFrame;
    divider->setFixedHeight(1);
    divider->setStyleSheet(QStringLiteral("background: #EAECF0;"));
    outer->addWidget(divider);

    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("mto-preparation-body"));
    body->setAttribute(Qt::WA_StyledBackground);
    body->setStyleSheet(QStringLiteral("#mto-preparation-body { background: %1; }")
                            .arg(params_.fullPage ? QStringLiteral("#F5F5F5") : QStringLiteral("white")));
    auto* bodyLayout = new QVBoxLayout(body);
    bodyLayout->setContentsMargins(0, 0, 0, 0);
    list_ = new QScrollArea;
    list_->setObjectName(QStringLiteral("mto-preparation-list"));
    list_->setFrameShape(QFrame::NoFrame);
    list_->setWidgetResizable(true);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The viewport, the scroll area and its content are all left unpainted so that the colour of
    // the body shows between the cards.
    list_->viewport()->setAutoFillBackground(false);
    list_->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    bodyLayout->addWidget(list_);
    outer->addWidget(body, 1);
    // Creates the cards and summarySlot_, which the render at the end of the constructor depends
    // on.
    buildList();

    auto* footer = new QWidget;
    footer->setObjectName(QStringLiteral("mto-preparation-footer"));
    footer->setAttribute(Qt::WA_StyledBackground);
    footer->setStyleSheet(
        QStringLiteral("#mto-preparation-footer { background: white; border-top: 1px solid #EAECF0; }"));
    footerSlot_ = new QVBoxLayout(footer);
    footerSlot_->setContentsMargins(24, 12, 24, 12);
    outer->addWidget(footer);
    // Waits until footerSlot_ exists as well, since it fills the cards, the summary and the footer
    // in one go.
    render();
}

MtoRefundPreparationView::~MtoRefundPreparationView() = default;

// Builds the whole scroll content anew from draft_. It leaves the summary slot empty, so a render
// has to follow.
void MtoRefundPreparationView::buildList() {
    const auto s = pos_module::PosTexts::current();
    const bool many = draft_.lines().size() > kMtoManyLines;
    list_->setVerticalScrollBarPolicy(many ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded);
    auto* content = new QWidget;
    content->setAutoFillBackground(false);
    auto* column = core_module::columnLayout(content, {24, 16, 24, 16}, many ? 8 : 12);
    column->addWidget(new StatusPanel(
        {.objectName = QStringLiteral("mto-preparation-guidance"),
         .background = kMtoGreenGround,
         .titleColor = kMtoGreen,
         .title = params_.fullPage ? s.made_to_order_items_only() : s.confirm_prepared_before_refund(),
         .message = s.ingredients_return_only_not_prepared()}));
    // The old cards go away with the old content below, so their pointers must not stay in the
    // map.
    cards_.clear();
    int index = 0;
    for (const auto& line : draft_.lines()) {
        // Copied for the callback: `line` refers into draft_, which the first answer replaces.
        const int64_t id = line.lineId;
        auto* card =
            new MtoLineCard(line, params_.fullPage, many,
                            [this, id](std::optional<QuantityElement> prepared) { answer(id, prepared); });
        // render finds a card by its line id, so ids have to be unique; with a repeated id only
        // the last card would be updated.
        cards_[id] = card;
        column->addWidget(card);
        // The index counts only in the long layout. With 5 lines the hint follows the third card
        // and is filled with 3 and 5; it is part of the content and does not change while
        // scrolling.
        if (many && ++index == kMtoManyLines) {
            auto* hint = new TextView(
                formatWithArgs(s.mto_items_scroll_progress(),
                               {QString::number(kMtoManyLines), QString::number(draft_.lines().size())}),
                R::style().bodySmall.withColor(kMtoGrey));
            hint->setObjectName(QStringLiteral("mto-preparation-list-progress"));
            hint->setAlignment(Qt::AlignCenter);
            column->addWidget(hint);
            column->addSpacing(100);
        }
    }
    // A layout of its own lets renderSummary swap the panel without touching the cards above it.
    summarySlot_ = new QVBoxLayout;
    summarySlot_->setContentsMargins(0, 0, 0, 0);
    column->addLayout(summarySlot_);
    // Takes up the spare height, so a short list stays at the top and its cards are not stretched.
    column->addStretch(1);
    // QScrollArea deletes the widget it held before, and with it the former cards and summary
    // panel.
    list_->setWidget(content);
    // The former panel was a child of the content just replaced; without this reset renderSummary
    // would pass on a dangling pointer.
    summary_ = nullptr;
}

// Does not call onChanged, so a host that sets a draft gets no echo of it.
void MtoRefundPreparationView::setDraft(MtoRefundPreparationDraft draft) {
    const bool sameLines = draft.lines().size() == draft_.lines().size();
    draft_ = std::move(draft);
    if (!sameLines) buildList();
    render();
}

// Runs inside the callback of the card that was answered, so it must not rebuild the list: that
// would delete the sender in mid-call. The host is told last, when the view already shows the new
// draft.
void MtoRefundPreparationView::answer(int64_t lineId, std::optional<QuantityElement> prepared) {
    draft_ = draft_.withPrepared(lineId, prepared);
    render();
    if (params_.onChanged) params_.onChanged(draft_);
}

void MtoRefundPreparationView::render() {
    for (const auto& line : draft_.lines())
        if (const auto found = cards_.find(line.lineId); found != cards_.end()) found->second->render(line);
    // Both work from the whole draft, since one answer can complete it or make it incomplete
    // again.
    renderSummary();
    renderFooter();
}

void MtoRefundPreparationView::renderSummary() {
    const auto s = pos_module::PosTexts::current();
    dropLater(summary_);
    const bool complete = draft_.isComplete();
    // The total is read only for a complete draft, because it leaves out incomplete lines and
    // would come out too low. Lines of 3 with 1 prepared and of 1 with 0 prepared give 2 + 1 = 3.
    summary_ = new StatusPanel({.objectName = QStringLiteral("mto-preparation-summary"),
                                .background = complete ? kMtoGreenGround : kMtoAmberGround,
                                .titleColor = complete ? kMtoGreen : kMtoAmber,
                                .title = complete ? formatWithArgs(s.ingredients_for_items_returned(),
                                                                   {draft_.notPreparedTotal().toString()})
                                                  : s.applies_to_both_refund_types(),
                                .message = complete ? s.prepared_ingredients_not_returned()
                                                    : s.same_preparation_rule_both_refund_types()});
    summarySlot_->addWidget(summary_);
}

void MtoRefundPreparationView::renderFooter() {
    const bool enabled = draft_.isComplete();
    // Keeps the buttons while nothing changes for them, so typing does not replace them on each
    // keystroke. The null check lets the first call through, when continueEnabled_ does not yet
    // describe a button.
    if (continue_ && enabled == continueEnabled_) return;
    continueEnabled_ = enabled;
    dropLayoutItemsLater(footerSlot_);
    const auto s = pos_module::PosTexts::current();
    // Stays empty for an incomplete draft, so Continue is still shown but has no action attached.
    std::function<void()> onContinue;
    if (enabled)
        onContinue = [this] {
            // Takes draft_ at tap time. That is what allows the button to be kept when a later
            // answer changes the quantities but leaves the draft complete.
            if (params_.onContinue) params_.onContinue(draft_);
        };
    continue_ = new FooterButton({.objectName = QStringLiteral("mto-preparation-continue"),
                                  .label = s.continue_t(),
                                  .height = params_.fullPage ? 52 : 44,
                                  .onTap = std::move(onContinue)});
    // The full page has its way out in the header's back button, so the footer holds Continue
    // alone at full width.
    if (params_.fullPage) {
        footerSlot_->addWidget(continue_);
        return;
    }
    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    row->addStretch(1);
    auto* cancel = new FooterButton({.objectName = QStringLiteral("mto-preparation-cancel"),
                                     .label = s.cancel_t(),
                                     .outlined = true,
                                     .height = 44,
                                     .onTap = [this] {
                                         // Passes the draft on even when incomplete, so the caller
                                         // can offer the answers again as the previous draft of
                                         // the next attempt.
                                         if (params_.onCancel) params_.onCancel(draft_);
                                     }});
    cancel->setFixedWidth(112);
    continue_->setFixedWidth(136);
    row->addWidget(cancel);
    row->addWidget(continue_);
    footerSlot_->addLayout(row);
}

}  // namespace pos_module
