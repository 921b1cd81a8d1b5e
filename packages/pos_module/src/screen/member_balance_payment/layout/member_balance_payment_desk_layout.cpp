/*
 * Draws the wide balance payment page from bloc states and turns the cashier's taps and keys into
 * bloc events. The constructor builds the fixed widgets once and then follows the bloc; each
 * render keeps the state in shown_ and refreshes the balance rows, the chosen method's line, the
 * method list and the pad. Actions come back through send, so a new amount shows up only once the
 * bloc has produced a state with it. Pad actions compute from the bloc's current state, while taps
 * on methods are resolved against shown_. The customer number is the exception: it stays in its
 * field until confirm passes it on.
 */
#include "pos_module/src/screen/member_balance_payment/layout/member_balance_payment_desk_layout.h"

#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/input/text_editing_controller.h"
#include "data_module/src/entity/store_payment_kind.h"
#include "pos_module/src/screen/settlement/desk/settlement_desk_support.h"
#include "pos_module/src/screen/settlement/payment/payment_cell.h"
#include "pos_module/src/screen/settlement/payment/payment_edit_amount_desk_cell.h"
#include "pos_module/src/ui/expansion_controller.h"
#include "pos_module/src/ui/painted_box.h"

#include "config_module/src/config.h"
#include "core_base/src/helper/money_formatter.h"
#include "core_base/src/helper/string_ext.h"
#include "core_module/src/design/r.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/component/number_key_pad.h"
#include "pos_module/generated/l10n/pos_texts.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace pos_module {

using core_module::R;
using core_module::TextView;

namespace {

constexpr int kBalanceSelectBoxHeight = 47;
constexpr int kBalanceDifferenceHeight = 50;

// The view has no parent yet, so the caller must add it to a layout, whose widget then owns it.
TextView* memberBalanceCutText(const QString& text, const core_module::TextStyle& style) {
    auto* view = new TextView(text, style);
    view->setMaxLines(2);
    return view;
}

// A missing name becomes "--" while a phone is still appended: an empty name with phone "555"
// reads "--/555", and no summary at all reads "--".
QString memberBalanceCustomer(const std::optional<MemberBalancePaymentSummary>& summary) {
    const QString name = summary ? summary->customerName : QString();
    QString text = name.isEmpty() ? QStringLiteral("--") : name;
    if (summary && !summary->customerPhone.isEmpty()) text += QStringLiteral("/") + summary->customerPhone;
    return text;
}

}  // namespace

// The bloc is held by reference and must outlive this widget.
MemberBalancePaymentDeskLayout::MemberBalancePaymentDeskLayout(MemberBalancePaymentBloc& bloc,
                                                               Options options, QWidget* parent)
    : PaymentDeskFrame(QStringLiteral("MemberBalancePaymentDeskLayout"), parent),
      bloc_(bloc),
      options_(std::move(options)) {
    QWidget* card = buildCard();
    placeColumns(card, buildRightPanel());
    // Comes last because rendering writes into infoValues_ and selectionColumn_ without checking
    // them, so both columns must already exist.
    followStates(this, bloc_);
}

MemberBalancePaymentDeskLayout::~MemberBalancePaymentDeskLayout() = default;

// ---- building ----

QWidget* MemberBalancePaymentDeskLayout::buildCard() {
    const auto s = pos_module::PosTexts::current();
    // The base class name is needed here: this class's own buildCard hides the inherited one.
    const Card card = PaymentDeskFrame::buildCard([this] { leave(); });
    card.column->addWidget(new TextView(s.amount_to_pay(), R::style().titleMedium.bold()), 0,
                           Qt::AlignHCenter);
    headerAmount_ = new TextView(QString(), R::style().displaySmall.bold().withColor(R::color().chestnut30));
    card.column->addWidget(headerAmount_, 0, Qt::AlignHCenter);

    auto* body = new QWidget;
    body->setAutoFillBackground(false);
    auto* bodyColumn = core_module::columnLayout(body, {}, 10);

    auto* info = new PaintedBox(R::color().backgroundGray, std::nullopt, 8);
    auto* infoColumn = core_module::columnLayout(info, {16, 12, 16, 12}, 8);
    // The order of these labels fixes the indexes of infoValues_, which renderInfo fills by
    // position: 0 customer, 1 total, 2 paid, 3 balance due. Reorder or insert a row in both places
    // together.
    for (const QString& label : {s.customer(), s.total_amount(), s.total_amount_paid(), s.balance_due()}) {
        auto* line = new QHBoxLayout;
        line->addWidget(memberBalanceCutText(label, R::style().bodyMedium.withColor(R::color().text2)), 1);
        auto* value = memberBalanceCutText(QString(), R::style().bodyMedium);
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        line->addWidget(value, 1);
        infoValues_.push_back(value);
        infoColumn->addLayout(line);
    }
    bodyColumn->addWidget(info);

    // Starts empty; renderSelection refills it for each state. The stretch added after it keeps
    // its content at the top when the card is taller.
    selectionColumn_ = core_module::columnLayout(nullptr, {}, 10);
    bodyColumn->addLayout(selectionColumn_);
    bodyColumn->addStretch(1);
    addCentredScroll(card, body, kLineColumnMaxWidth);
    return card.widget;
}

QWidget* MemberBalancePaymentDeskLayout::buildRightPanel() {
    auto* panel = new PaintedBox(R::color().backgroundWhite, R::color().moduleGray, 0, this);
    panel->setFixedWidth(kRightPanelWidth);
    auto* column = addMethodsColumn(panel, false);
    auto* padCard = new PaintedBox(R::color().backgroundGray, std::nullopt, 8, panel);
    auto* padColumn = new QVBoxLayout(padCard);
    padColumn->setContentsMargins(8, 0, 8, 8);
    padColumn->addWidget(buildPadPanel({.white = false}));
    column->addWidget(padCard);
    return panel;
}

// ---- rendering ----

void MemberBalancePaymentDeskLayout::render(const MemberBalancePaymentState& state) {
    // Stored before any widget is refreshed, because the cell callbacks and tapMethod read shown_
    // instead of capturing the state they were built from.
    shown_ = state;
    renderInfo(state);
    renderSelection(state);
    renderMethods(state);
    renderPad(state);
}

void MemberBalancePaymentDeskLayout::renderInfo(const MemberBalancePaymentState& state) {
    // Before a summary is loaded the defaults apply, so the amounts are formatted from "0" instead
    // of being left blank. The customer row gets the optional itself and falls back to "--".
    const auto summary = state.summary.value_or(MemberBalancePaymentSummary{});
    headerAmount_->setText(core_module::formatCurrency(summary.totalBalanceDue));
    infoValues_[0]->setText(memberBalanceCustomer(state.summary));
    infoValues_[1]->setText(core_module::formatCurrency(summary.totalAmount));
    infoValues_[2]->setText(core_module::formatCurrency(summary.totalAmountPaid));
    infoValues_[3]->setText(core_module::formatCurrency(summary.totalBalanceDue));
}

// Empties the column and fills it again for each state. Deleting a layout item does not delete its
// widget, so the amount or online cell survives the clearing and renderLine can put the same one
// back. The prompt box and the difference bar hold no input and are simply made anew.
void MemberBalancePaymentDeskLayout::renderSelection(const MemberBalancePaymentState& state) {
    while (selectionColumn_->count() > 0) delete selectionColumn_->takeAt(0);
    // Loops over the addresses of the members so that each one can be reset to null. The old
    // widget is hidden at once, since deleteLater takes effect only back in the event loop and it
    // would otherwise stay visible outside the layout.
    for (QWidget** transient : {&selectBox_, &difference_}) {
        if (!*transient) continue;
        (*transient)->hide();
        (*transient)->deleteLater();
        *transient = nullptr;
    }
    // Both labels are children of the difference bar and go away with it, so the pointers must not
    // outlive it.
    differenceLabel_ = nullptr;
    differenceAmount_ = nullptr;
    if (!state.selectedPayment) {
        const auto s = pos_module::PosTexts::current();
        auto* box = new PaintedBox(R::color().tipsBackgroundRed, std::nullopt, 8);
        box->setFixedHeight(kBalanceSelectBoxHeight);
        auto* row = new QHBoxLayout(box);
        auto* text =
            new TextView(s.please_select_payment_method(), R::style().bodyMedium.withColor(R::color().red));
        text->setAlignment(Qt::AlignCenter);
        row->addWidget(text);
        selectBox_ = box;
        selectionColumn_->addWidget(box);
        // A widget added to a parent that is already visible needs an explicit show.
        box->show();
        // Still called without a method, so that the previous method's cell is removed.
        renderLine(state);
        return;
    }
    // With a balance of 100 and a method that is not online, 120 gives a green bar with change of
    // 20, 80 gives a red bar with 20 remaining, and 100 gives no bar. With an online method, 120
    // gives no bar either.
    const auto difference = memberBalanceDifference(state);
    if (!std::holds_alternative<data_module::PaymentEqual>(difference)) {
        const auto s = pos_module::PosTexts::current();
        const bool change = std::holds_alternative<data_module::PaymentChange>(difference);
        const QColor ink = change ? R::color().green : R::color().red;
        auto* bar =
            new PaintedBox(change ? R::color().green1 : R::color().tipsBackgroundRed, std::nullopt, 8);
        bar->setFixedHeight(kBalanceDifferenceHeight);
        auto* row = new QHBoxLayout(bar);
        row->setContentsMargins(16, 0, 16, 0);
        differenceLabel_ = memberBalanceCutText(change ? s.change_t() : s.remaining_t(),
                                                R::style().bodyLarge.withColor(ink));
        differenceAmount_ =
            memberBalanceCutText(core_module::formatCurrency(data_module::paymentResultAmount(difference)),
                                 R::style().bodyLarge.bold().withColor(ink));
        row->addWidget(differenceLabel_, 1);
        row->addWidget(differenceAmount_);
        difference_ = bar;
        selectionColumn_->addWidget(bar);
        bar->show();
    }
    renderLine(state);
}

// Shows the line of the chosen method: an amount cell or an online cell, dropping the other kind.
// It expects a column already cleared by renderSelection and adds the cell below any difference
// bar.
void MemberBalancePaymentDeskLayout::renderLine(const MemberBalancePaymentState& state) {
    // Takes the pointer by reference so the member itself becomes null; a later render then builds
    // a new cell instead of using one that is waiting for deletion.
    auto drop = [](auto*& widget) {
        if (!widget) return;
        widget->hide();
        widget->deleteLater();
        widget = nullptr;
    };
    if (!state.selectedPayment) {
        drop(amountCell_);
        dropOnlineCell();
        return;
    }
    const auto& selected = *state.selectedPayment;
    const service_module::OpenStorePayment cellMethod = selected;
    const bool current = state.currentPayment && state.currentPayment->id == selected.id;
    // Answers only for the method now shown, so a late call from a cell of an earlier method is
    // ignored. The event carries the state's copy of the method, not the cell's.
    auto onSelect = [this](const service_module::OpenStorePayment& method) {
        if (shown_.selectedPayment && shown_.selectedPayment->id == method.id)
            send(MemberBalancePaymentSelected{*shown_.selectedPayment});
    };
    auto onClose = [this](const service_module::OpenStorePayment&) { send(MemberBalancePaymentDeleted{}); };
    // The method in the pair is not needed: the page has a single line, so the amount can belong
    // only to it.
    auto onAmount = [this](const std::pair<service_module::OpenStorePayment, QString>& change) {
        send(MemberBalancePaymentPayAmountChanged{change.second});
    };
    PaymentLine line{.payment = cellMethod,
                     .amount = state.payAmount,
                     .isSelected = current,
                     .onSelect = onSelect,
                     .onClose = onClose,
                     .onAmountChanged = onAmount};
    if (!data_module::isOnlinePayment(selected)) {
        dropOnlineCell();
        // kept by its method, so the typed amount keeps its cursor
        if (amountCell_ && amountCellId_ == selected.id) {
            amountCell_->update(std::move(line));
        } else {
            // Another method gets a new cell, and its id is remembered so that the next render can
            // tell whether to update or replace.
            drop(amountCell_);
            amountCell_ = new PaymentEditAmountDeskCell(std::move(line));
            amountCellId_ = selected.id;
        }
        selectionColumn_->addWidget(amountCell_);
        amountCell_->show();
        return;
    }
    drop(amountCell_);
    auto params = onlineLineParams(
        std::move(line), state.country,
        [this](const service_module::OpenCountry& country) {
            send(MemberBalancePaymentCountryChanged{country});
        },
        options_.countrySelectorPage);
    // The cell is used below whatever this returns, so the call must leave onlineCell_ set.
    if (showOnlineCell(cellMethod, std::move(params))) {
        // the number field takes digits only
        onlineCell_->numberField()->setPlaceholderText(core_module::StringExt::format(
            pos_module::PosTexts::current().please_enter_the_customer_number(), selected.name));
    }
    selectionColumn_->addWidget(onlineCell_);
    onlineCell_->show();
}

// Rebuilds the rows only when the number of methods changes. With an equal count each row is
// updated in place, which also covers a list with other methods, since every cell is given its
// payment again.
void MemberBalancePaymentDeskLayout::renderMethods(const MemberBalancePaymentState& state) {
    const std::optional<qint64> selectedId =
        state.selectedPayment ? std::optional<qint64>(state.selectedPayment->id) : std::nullopt;
    auto onTap = [this](const service_module::OpenStorePayment& tapped) { tapMethod(tapped); };
    auto outline = [&](std::size_t i) -> std::optional<QColor> {
        const auto& method = state.supportPayments[i];
        // For example, with a platform of id 10 that has a child of id 12, selecting 12 outlines
        // the row of 10.
        bool chosen = selectedId && method.id == *selectedId;
        // a channel of a platform is chosen through its platform's row
        for (const auto& child : method.children) chosen = chosen || (selectedId && child.id == *selectedId);
        return chosen ? std::optional<QColor>(R::color().theme) : std::nullopt;
    };
    if (methodCells_.size() != state.supportPayments.size()) {
        // Each cell is a child of its frame and is deleted with it, so both vectors are cleared
        // together. They run in parallel: the same index means the same method.
        for (QWidget* frame : methodFrames_) {
            frame->hide();
            frame->deleteLater();
        }
        methodFrames_.clear();
        methodCells_.clear();
        for (std::size_t i = 0; i < state.supportPayments.size(); ++i) {
            auto* frame = new PaintedBox(R::color().backgroundWhite, outline(i), 9);
            auto* inner = new QVBoxLayout(frame);
            inner->setContentsMargins(1, 1, 1, 1);
            auto* cell = new PaymentCell({.payment = state.supportPayments[i],
                                          .selectedId = selectedId,
                                          .connectedNetwork = true,
                                          .onTap = onTap});
            inner->addWidget(cell);
            // Inserted at its index, not appended, so the rows keep the list's order ahead of old
            // frames that are still waiting for deletion.
            methodColumn_->insertWidget(static_cast<int>(i), frame);
            methodFrames_.push_back(frame);
            methodCells_.push_back(cell);
        }
        return;
    }
    for (std::size_t i = 0; i < methodCells_.size(); ++i) {
        // The cast holds because methodFrames_ is filled only with the PaintedBox frames created
        // above.
        static_cast<PaintedBox*>(methodFrames_[i])->setBorder(outline(i));
        methodCells_[i]->update({.payment = state.supportPayments[i],
                                 .selectedId = selectedId,
                                 .connectedNetwork = true,
                                 .onTap = onTap});
    }
}

void MemberBalancePaymentDeskLayout::renderPad(const MemberBalancePaymentState& state) {
    // The same condition that confirm checks again on the bloc's own state, which may be newer
    // than the one rendered here.
    const bool enabled = state.canSubmit();
    if (showPad(enabled, [this] { leave(); })) pad_->show();
}

// ---- actions ----

bool MemberBalancePaymentDeskLayout::methodOutlined(std::size_t index) const {
    // An index past the rows gives false.
    return index < methodFrames_.size() && static_cast<PaintedBox*>(methodFrames_[index])->outlined();
}

int MemberBalancePaymentDeskLayout::decimalDigits() const {
    return options_.decimalDigits.value_or(config_module::Config::symbol().decimalDigits);
}

void MemberBalancePaymentDeskLayout::pressPadKey(const QString& key) {
    // While the customer number has the focus, the pad types there and the amount stays as it is.
    if (numberHasFocus()) {
        typeIntoNumber(key);
        return;
    }
    // the bloc's state, not the last one shown: keys may come faster than states are delivered
    send(MemberBalancePaymentPayAmountChanged{memberBalanceAmountAfterKey(bloc_.state().payAmount, key)});
}

void MemberBalancePaymentDeskLayout::pressPadDelete() {
    if (numberHasFocus()) {
        // An empty text stands for the delete key.
        typeIntoNumber(QString());
        return;
    }
    send(MemberBalancePaymentPayAmountChanged{memberBalanceAmountAfterDelete(bloc_.state().payAmount)});
}

void MemberBalancePaymentDeskLayout::pressQuickAmount(const QString& amount) {
    // Unlike the digit keys, a quick amount goes to the pay amount even while the number field has
    // the focus. With 0 decimal digits, 10.4 plus 5 becomes 15.
    send(MemberBalancePaymentPayAmountChanged{
        memberBalanceAmountPlus(bloc_.state().payAmount, amount, decimalDigits())});
}

void MemberBalancePaymentDeskLayout::confirm() {
    const auto& state = bloc_.state();
    // Also guarantees that a method is selected, which the next line relies on when it
    // dereferences it.
    if (!state.canSubmit()) return;
    if (data_module::isOnlinePayment(*state.selectedPayment))
        send(MemberBalancePaymentOnlinePaymentCustomerNoChanged{onlineNumber_->text()});
    // Sent after the customer number, so that the number is handed over before the submission that
    // needs it.
    send(MemberBalancePaymentSubmitted{});
}

void MemberBalancePaymentDeskLayout::tapMethod(const service_module::OpenStorePayment& method) {
    // Looked up by id in the methods on screen: the event carries the list's own entry, and a tap
    // on a method no longer listed does nothing.
    const auto found = findStoreMethod(shown_.supportPayments, method.id);
    if (!found) return;
    send(MemberBalancePaymentSelected{*found});
    // Opens a collapsed pad so the amount can be typed right after choosing a method.
    if (!keyboardCtrl_->isExpanded()) keyboardCtrl_->expand();
}

void MemberBalancePaymentDeskLayout::leave() {
    popOrNavigate(options_.pop);
}

void MemberBalancePaymentDeskLayout::send(MemberBalancePaymentEvent event) {
    // Every event of this layout passes through here, so a supplied options_.send receives all of
    // them.
    sendOrAdd(options_.send, bloc_, std::move(event));
}

}  // namespace pos_module
