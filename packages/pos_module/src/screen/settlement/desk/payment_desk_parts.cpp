/*
 * Builds and updates the widgets of a wide payment screen, turning each new state into changes on
 * the cells already shown rather than a full rebuild. A subclass first builds the card, the
 * methods column and the pad panel, which fill methodColumn_ and padSlot_; the render helpers use
 * both pointers unchecked. While rendering, cells are reused by position, by method or by method
 * id, and the ones no longer wanted are hidden at once and deleted from the event loop. Pad
 * presses and Enter both end in the subclass's virtual handlers, with confirmEnabled_ deciding for
 * the keyboard as well as for the pad.
 */
#include "pos_module/src/screen/settlement/desk/payment_desk_parts.h"

#include "core_module/src/ui/button/touch_target.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/input/text_editing_controller.h"
#include "pos_module/src/screen/settlement/desk/settlement_desk_support.h"
#include "pos_module/src/screen/settlement/payment/payment_cell.h"
#include "pos_module/src/screen/settlement/payment/payment_edit_amount_desk_cell.h"
#include "pos_module/src/ui/custom_expansion_tile.h"
#include "pos_module/src/ui/drop_later.h"
#include "pos_module/src/ui/expansion_controller.h"
#include "pos_module/src/ui/painted_box.h"

#include "core_base/src/di/di.h"
#include "core_module/src/design/r.h"
#include "core_module/src/ui/accessibility/keyboard_focus.h"
#include "core_module/src/ui/common/asset_image.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/component/number_key_pad.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "service_module/src/pos/open_store_payment.h"
#include "service_module/src/user/user_open_service.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <utility>

namespace pos_module {

using core_module::R;
using core_module::TextView;

namespace {

constexpr int kPaymentDeskPadBarHeight = 46;
constexpr int kPaymentDeskNoticeHeight = 47;

}  // namespace

namespace {

// Qt reports the main key as Key_Return and the numeric keypad's as Key_Enter; both count.
bool isEnter(const QKeyEvent& key) {
    return key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
}

// The keypad's Enter carries KeypadModifier, so it is masked out before comparing: Ctrl with the
// keypad's Enter passes, Ctrl+Shift+Enter does not.
bool withControlOnly(const QKeyEvent& key) {
    return (key.modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier;
}

}  // namespace

// Qt offers a key as ShortcutOverride before it looks for a matching shortcut. Accepting it there
// pays nothing yet; it only makes Qt deliver the key as an ordinary KeyPress, which the second
// branch handles. A KeyPress gets here from a child only when the child left it unaccepted.
bool PaymentDeskFrame::event(QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride) {
        // the cart's Ctrl+Enter is the window's: here it pays
        const auto& key = *static_cast<QKeyEvent*>(event);
        if (isEnter(key) && withControlOnly(key) && isVisible()) {
            event->accept();
            return true;
        }
    }
    if (event->type() == QEvent::KeyPress) {
        const auto& key = *static_cast<QKeyEvent*>(event);
        const bool plain = (key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
        if (isEnter(key) && (plain || withControlOnly(key))) {
            // A held key confirms once, since its repeats are skipped. The event is accepted even
            // when nothing is confirmed, so a repeat or a disabled confirm does not travel on to
            // the parent.
            if (!key.isAutoRepeat() && confirmEnabled_) confirm();
            event->accept();
            return true;
        }
    }
    return QWidget::event(event);
}

PaymentDeskFrame::PaymentDeskFrame(const QString& objectName, QWidget* parent)
    : QWidget(parent),
      onlineNumber_(new core_module::TextEditingController(QString(), this)),
      keyboardCtrl_(new ExpansionController(this)) {
    setObjectName(objectName);
    // The flag host is shared by all cells of that class, so a value set earlier is kept and only
    // an empty one is filled in.
    if (PaymentEditOnlineAmountDeskCell::flagHost().isEmpty())
        PaymentEditOnlineAmountDeskCell::setFlagHost(staticContentHost());
}

PaymentDeskFrame::~PaymentDeskFrame() {
    // Ends the state subscription before the QWidget base deletes the child widgets that a late
    // render would touch.
    states_.cancel();
}

// ---- building ----

void PaymentDeskFrame::placeColumns(QWidget* card, QWidget* rightColumn) {
    auto* row = core_module::rowLayout(this, {8, 8, 8, 8}, 8);
    row->addWidget(card, 1);
    row->addWidget(rightColumn);
}

// The returned column holds only the chip so far; the caller appends its own rows below it.
PaymentDeskFrame::Card PaymentDeskFrame::buildCard(std::function<void()> onBack) {
    auto* card = new PaintedBox(R::color().backgroundWhite, std::nullopt, 8, this);
    auto* column = core_module::columnLayout(card, {16, 16, 16, 16}, 12);

    auto* chipBody = new PaintedBox(R::color().backgroundGray, std::nullopt, 18);
    chipBody->setFixedHeight(core_module::kMinTouchTarget);
    auto* chipRow = core_module::rowLayout(chipBody, {12, 0, 14, 0}, 4);
    chipRow->addWidget(
        new core_module::AssetImage(QStringLiteral("images/arrow_left.svg"), {18, 18}, R::color().text2));
    const QString back = pos_module::PosTexts::current().back_t();
    chipRow->addWidget(new TextView(back, R::style().bodyMedium.withColor(R::color().text2)));
    auto* chip = new zu_devora_zar::SingleGestureDetector(card);
    chip->setChild(chipBody);
    chip->setOnTap(std::move(onBack));
    chip->setAccessibleName(back);
    backChip_ = chip;
    column->addWidget(chip, 0, Qt::AlignLeft);
    return {card, column};
}

// The scroll has the only non-zero stretch, so it grows first, up to maxWidth; what is left is
// split between the two side stretches. With maxWidth 600 in a row 800 wide, about 100 stays free
// on each side.
QScrollArea* PaymentDeskFrame::addCentredScroll(const Card& card, QWidget* body, int maxWidth) {
    auto* scroll = clearVerticalScroll(card.widget);
    scroll->setMaximumWidth(maxWidth);
    scroll->setWidget(body);
    auto* centred = new QHBoxLayout;
    centred->addStretch(0);
    centred->addWidget(scroll, 1);
    centred->addStretch(0);
    card.column->addLayout(centred, 1);
    return scroll;
}

// Must run before renderMethodCells, which inserts into the methodColumn_ set here. The returned
// column lets the caller add rows under the scroll, which keeps the spare height through its
// stretch of 1.
QVBoxLayout* PaymentDeskFrame::addMethodsColumn(QWidget* box, bool boxShowsThrough) {
    auto* column = core_module::columnLayout(box, {8, 8, 8, 8}, 8);
    auto* methodsScroll = clearVerticalScroll(box);
    auto* methods = new QWidget;
    methodColumn_ = paymentDeskColumn(methods);
    methods->setProperty(core_module::kKeyboardStartProperty, true);  // past the page's header of figures
    methodsScroll->setWidget(methods);                                // which turns the fill on
    // Has to come after setWidget, which would switch the fill back on.
    if (boxShowsThrough) methods->setAutoFillBackground(false);
    column->addWidget(methodsScroll, 1);
    return column;
}

// Must run before showPad: the panel's body starts empty and padSlot_ is where the pad is placed.
QWidget* PaymentDeskFrame::buildPadPanel(PadBar look) {
    auto* body = new QWidget;
    padSlot_ = core_module::columnLayout(body, {0, 8, 0, 0}, 0);
    // The header builder captures the bar's look by value because the tile holds it after this
    // call has returned.
    padPanel_ = new CustomExpansionTile(
        {.headerBuilder = [look](const QVariantAnimation& animation, bool isExpanded) -> QWidget* {
             QWidget* bar =
                 look.white ? new PaintedBox(R::color().backgroundWhite, std::nullopt, 0) : new QWidget;
             bar->setFixedHeight(kPaymentDeskPadBarHeight);
             auto* row = core_module::rowLayout(bar, {8, 0, 8, 0}, 6);
             row->addStretch(1);
             const auto s = pos_module::PosTexts::current();
             const QString text = isExpanded ? s.collapse_t() : s.expand_t();
             row->addWidget(new TextView(text, R::style().bodyMedium.withColor(R::color().text2)));
             row->addWidget(new PanelArrow(animation, look.arrowUpWhenClosed, bar));
             row->addStretch(1);
             bar->setAccessibleName(text);
             return bar;
         },
         .children = {body},
         .controller = keyboardCtrl_},
        this);
    return padPanel_;
}

// ---- rendering ----

bool PaymentDeskFrame::showPad(bool confirmEnabled, std::function<void()> onBack) {
    // When the pad is kept, the onBack passed in is dropped and the pad goes on using the one it
    // was built with, so that callback must stay valid across states.
    if (pad_ && confirmEnabled == confirmEnabled_) return false;
    confirmEnabled_ = confirmEnabled;
    dropLater(pad_);
    pad_ = new core_module::NumberKeyPad(
        {.onInput = [this](const QString& key) { pressPadKey(key); },
         .onQuickAmount = [this](const QString& amount) { pressQuickAmount(amount); },
         .onDelete = [this] { pressPadDelete(); },
         .onBack = std::move(onBack),
         .onConfirm = [this] { confirm(); },
         .showQuickAmounts = true,
         .showActions = true,
         .confirmEnabled = confirmEnabled});
    // the card's chip already reads "Back": a reader tells the pad's own one apart
    pad_->backButton()->setAccessibleName(pos_module::PosTexts::current().go_back());
    padSlot_->addWidget(pad_);
    return true;
}

// The controller is told only about a change. A panel found collapsed is opened again by the next
// call that has lines.
void PaymentDeskFrame::followPadPanel(bool hasLines) {
    if (!hasLines) {
        if (keyboardCtrl_->isExpanded()) keyboardCtrl_->collapse();
    } else if (!keyboardCtrl_->isExpanded()) {
        keyboardCtrl_->expand();
    }
}

// With an unchanged count, cell i simply takes the data of method i, even if the order or the
// methods differ. With a new count all cells are replaced.
void PaymentDeskFrame::renderMethodCells(
    const std::vector<service_module::OpenStorePayment>& methods, std::optional<qint64> selectedId,
    bool connectedNetwork, const std::function<void(const service_module::OpenStorePayment&)>& onTap) {
    auto params = [&](std::size_t i) {
        return PaymentCell::Params{.payment = methods[i],
                                   .selectedId = selectedId,
                                   .connectedNetwork = connectedNetwork,
                                   .onTap = onTap};
    };
    if (methodCells_.size() != methods.size()) {
        for (PaymentCell* cell : methodCells_) {
            cell->hide();
            // Deletion waits for the event loop, as the tap being handled may have come from one
            // of these cells.
            cell->deleteLater();
        }
        methodCells_.clear();
        for (std::size_t i = 0; i < methods.size(); ++i) {
            auto* cell = new PaymentCell(params(i));
            // Inserting at index i keeps the cells in method order and above the column's closing
            // stretch. Going from 3 methods to 4, the new cells take rows 0 to 3 and the hidden
            // old ones are pushed below them until deleted.
            methodColumn_->insertWidget(static_cast<int>(i), cell);
            methodCells_.push_back(cell);
        }
        return;
    }
    for (std::size_t i = 0; i < methodCells_.size(); ++i) methodCells_[i]->update(params(i));
}

// On true the new cell has no parent yet and the caller must put it in a layout; on false it is
// already in place.
bool PaymentDeskFrame::showOnlineCell(const service_module::OpenStorePayment& method,
                                      PaymentEditOnlineAmountDeskCell::Params params) {
    if (onlineCell_ && onlineMethod_ == method) {
        onlineCell_->update(std::move(params));
        return false;
    }
    dropOnlineCell();
    onlineCell_ = new PaymentEditOnlineAmountDeskCell(std::move(params));
    onlineMethod_ = method;
    return true;
}

// The number controller belongs to the frame, not to the cell, so the typed customer number
// outlasts a replaced cell.
PaymentEditOnlineAmountDeskCell::Params PaymentDeskFrame::onlineLineParams(
    PaymentLine line, std::optional<service_module::OpenCountry> country,
    std::function<void(const service_module::OpenCountry&)> onCountryChanged,
    CountrySelectorPage countrySelectorPage) const {
    return {.payment = std::move(line.payment),
            .amount = std::move(line.amount),
            .isSelected = line.isSelected,
            .onSelect = std::move(line.onSelect),
            .onClose = std::move(line.onClose),
            .onAmountChanged = std::move(line.onAmountChanged),
            .numberController = onlineNumber_,
            .country = std::move(country),
            .onCountryChanged = std::move(onCountryChanged),
            .countrySelectorPage = countrySelectorOrUsers(std::move(countrySelectorPage))};
}

// Moves the cell from amountCells_, the last state's, to keptCells_, the new state's. If 3 and 5
// were shown and the new lines are 5 and 7, cell 5 moves over, 7 is created, and 3 stays behind
// for dropUnkeptAmountCells. Call it once per method id in a state, and finish with that method.
PaymentEditAmountDeskCell* PaymentDeskFrame::keepAmountCell(qint64 methodId,
                                                            PaymentEditAmountDeskCell::Params params) {
    PaymentEditAmountDeskCell* cell = nullptr;
    if (const auto found = amountCells_.find(methodId); found != amountCells_.end()) {
        cell = found->second;
        amountCells_.erase(found);
        cell->update(std::move(params));
    } else {
        cell = new PaymentEditAmountDeskCell(std::move(params));
    }
    keptCells_[methodId] = cell;
    return cell;
}

void PaymentDeskFrame::dropUnkeptAmountCells() {
    for (const auto& [id, cell] : amountCells_) {
        cell->hide();
        cell->deleteLater();
    }
    // The kept cells become the shown ones and keptCells_ is left empty for the next state.
    amountCells_ = std::exchange(keptCells_, {});
}

// Reads the last finished state: between keepAmountCell and dropUnkeptAmountCells a kept cell is
// not found here.
PaymentEditAmountDeskCell* PaymentDeskFrame::amountCell(qint64 methodId) const {
    const auto found = amountCells_.find(methodId);
    return found == amountCells_.end() ? nullptr : found->second;
}

// Leaves the text of onlineNumber_ as it is. Clearing the pointer at once makes numberHasFocus
// false while the old cell still awaits deletion.
void PaymentDeskFrame::dropOnlineCell() {
    if (onlineCell_) {
        onlineCell_->hide();
        onlineCell_->deleteLater();
    }
    onlineCell_ = nullptr;
    onlineMethod_.reset();
}

bool PaymentDeskFrame::numberHasFocus() const {
    return onlineCell_ && onlineCell_->numberField()->hasFocus();
}

// Needs an online cell, so check numberHasFocus first. When customerNumberAfterKey gives no value,
// text and cursor stay untouched.
void PaymentDeskFrame::typeIntoNumber(const QString& key) {
    if (const auto next = customerNumberAfterKey(onlineNumber_->text(), key)) {
        onlineNumber_->setText(*next);
        onlineCell_->numberField()->setCursorPosition(static_cast<int>(next->size()));
    }
}

// ---- shared by the screens ----

QVBoxLayout* paymentDeskColumn(QWidget* body) {
    auto* column = core_module::columnLayout(body, {}, 10);
    // Rows must be inserted before this stretch to stay packed at the top.
    column->addStretch(1);
    return column;
}

// Deleting a layout item does not delete its widget, so cells missing from `transient` survive and
// can be added again. The closing stretch goes too, so the caller has to restore it when
// refilling.
void clearPaymentColumn(QVBoxLayout* column, QList<QWidget*>& transient) {
    while (column->count() > 0) delete column->takeAt(0);
    for (QWidget* widget : transient) {
        widget->hide();
        widget->deleteLater();
    }
    transient.clear();
}

QList<QWidget*> widgetsOf(const QVBoxLayout* column) {
    QList<QWidget*> widgets;
    for (int i = 0; i < column->count(); ++i)
        if (QWidget* widget = column->itemAt(i)->widget()) widgets << widget;
    // Stretches and nested layouts have no widget and are skipped, so an index in this list can
    // differ from the layout's.
    return widgets;
}

QWidget* selectPaymentMethodNotice() {
    auto* box = new PaintedBox(R::color().chestnut100, std::nullopt, 4);
    box->setObjectName(QStringLiteral("selectPaymentMethod"));
    box->setFixedHeight(kPaymentDeskNoticeHeight);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(8, 0, 8, 0);
    auto* text = new TextView(pos_module::PosTexts::current().please_select_payment_method(),
                              R::style().bodyMedium.withColor(R::color().red));
    text->setAlignment(Qt::AlignCenter);
    row->addWidget(text, 1);
    return box;
}

// The fallback looks the user service up each time the selector opens, not when the params are
// made; without a registered service it yields an empty widget instead of null.
CountrySelectorPage countrySelectorOrUsers(CountrySelectorPage given) {
    if (given) return given;
    return [](std::function<void(const service_module::OpenCountry&)> onSelected) -> QWidget* {
        const auto ui = core_module::DI::tryGet<service_module::UserUIService>();
        if (!ui) return new QWidget;
        // the cell closes its popup when it hears the country; the screen under it stays
        return ui->countrySelectorPopupPage(
            [onSelected](service_module::OpenCountry country) { onSelected(country); }, [] {});
    };
}

}  // namespace pos_module
