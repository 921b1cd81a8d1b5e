/*
 * Shows one of two forms in a stack, chosen by whether the state holds a current shift: the
 * opening form without one, the ledger with its figures and handover form with one. The
 * constructor builds both forms once, and render() then updates the same widgets from each state
 * it is given. It picks the form through showForm() and fills the ledger through renderLedger().
 * `shiftKey_` names the shift on display; it tells a newly shown shift from a refresh and is what
 * the detail buttons pass on.
 */
#include "pos_module/src/screen/operations/view/shift_handover_current_shift_tab.h"

#include "config_module/src/config.h"
#include "core_base/src/helper/app_date_format.h"
#include "core_base/src/helper/money_formatter.h"
#include "core_module/src/ui/accessibility/keyboard_focus.h"
#include "core_module/src/ui/button/primary_button.h"
#include "core_module/src/ui/button/touch_target.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/input/pavu_input_field.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/screen/operations/bloc/shift_handover_bloc.h"
#include "pos_module/src/screen/operations/view/shift_handover_duration_text.h"
#include "pos_module/src/screen/operations/view/shift_handover_views.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTextEdit>
#include <QVBoxLayout>

namespace pos_module {

namespace {

QLabel* shiftTabTitle(const QString& text) {
    auto* label = new QLabel(text);
    label->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 16px; color: #101828;"));
    return label;
}

}  // namespace

ShiftHandoverCurrentShiftTab::ShiftHandoverCurrentShiftTab(Params params, QWidget* parent)
    : QWidget(parent), params_(std::move(params)) {
    setObjectName(QStringLiteral("ShiftHandoverCurrentShiftTab"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    forms_ = new QStackedWidget;
    column->addWidget(forms_);
    buildOpenForm();
    ledger_ = buildLedger();
    // Added first, so the stack starts on it. For a tab that opens without a shift, showForm()
    // then finds the form already current and leaves the focus alone.
    forms_->addWidget(open_.holder);
    forms_->addWidget(ledger_);
    // Has to come last, as it writes to the widgets of whichever form the state calls for.
    render(params_.bloc->state());
}

bool ShiftHandoverCurrentShiftTab::showsLedger() const {
    return forms_->currentWidget() == ledger_;
}

void ShiftHandoverCurrentShiftTab::buildOpenForm() {
    open_ = makeShiftHandoverOpenForm(params_.bloc,
                                      {.name = QStringLiteral("shiftOpenForm"),
                                       .margins = {24, 24, 24, 24},
                                       .spacing = 12,
                                       .title = &shiftTabTitle},
                                      16, 24);
    // no alignment: the card takes the width up to its maximum and the height its wrapped text needs
    open_.card->setMaximumWidth(663);
    open_.entry.protocol->setMaximumWidth(408);
}

// Builds the ledger's fixed frame with empty labels. The members kept here are filled by
// renderLedger(), which must not run before this.
QScrollArea* ShiftHandoverCurrentShiftTab::buildLedger() {
    const auto s = pos_module::PosTexts::current();
    auto [scroll, column] = makeShiftHandoverScrollColumn(16, 12);

    auto* header = makeShiftHandoverCard(QStringLiteral("shiftLedgerHeader"));
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(20, 16, 20, 16);
    auto* left = new QVBoxLayout;
    left->addWidget(shiftTabTitle(s.live_ledger_overview()));
    shiftNo_ = new QLabel;
    shiftNo_->setObjectName(QStringLiteral("shiftHandoverShiftNo"));
    left->addWidget(shiftNo_);
    opened_ = new QLabel;
    left->addWidget(opened_);
    headerRow->addLayout(left, 1);
    auto* right = new QVBoxLayout;
    auto* durationTitle = new QLabel(s.session_duration().toUpper());
    durationTitle->setAlignment(Qt::AlignRight);
    right->addWidget(durationTitle);
    // Stays empty until renderLedger() puts the running clock into it.
    durationHolder_ = new QWidget;
    auto* durationRow = new QHBoxLayout(durationHolder_);
    durationRow->setContentsMargins(0, 0, 0, 0);
    right->addWidget(durationHolder_);
    headerRow->addLayout(right);
    column->addWidget(header);

    const auto titles = shiftLedgerTitles();
    // Four columns wide. The first two tiles span two columns each, so tile 1 starts at column 1 *
    // 2 = 2; in the second row tile 3 stands at column 3 - 2 = 1.
    auto* grid = new QGridLayout;
    grid->setSpacing(12);
    for (int i = 0; i < kShiftLedgerFigureCount; ++i) {
        auto* tile = makeShiftHandoverCard(QStringLiteral("shiftLedgerTile%1").arg(i));
        // at least as tall as the design, taller where a script's line needs it
        tile->setMinimumHeight(102);
        // The selector names the tile, which keeps the background off the labels inside it; a
        // sheet without a selector would reach them too.
        if (i == 1)
            tile->setStyleSheet(
                QStringLiteral("#shiftLedgerTile1 { background: #ECFDF3; border-radius: 8px; }"));
        auto* tileColumn = new QVBoxLayout(tile);
        tileColumn->addWidget(new QLabel(titles[i]));
        figures_[i] = new QLabel;
        figureTitles_[i] = titles[i];
        figures_[i]->setStyleSheet(QStringLiteral("font-size: 22px; font-weight: bold;"));
        tileColumn->addWidget(figures_[i]);
        // Tiles 2 and 3 have lines behind them, orders and refunds. Moving a figure in the titles
        // means moving these indexes as well.
        if (i == 2 || i == 3) {
            auto* view = core_module::PrimaryButton::outline(
                s.view(), {.onTap =
                               [this, refunds = i == 3] {
                                   const auto& show =
                                       refunds ? params_.onShowRefundDetails : params_.onShowOrderDetails;
                                   // The key is read at the tap, not when the button is made, so
                                   // the details opened are those of the shift shown at that time.
                                   if (show) show(shiftKey_);
                               },
                           .height = core_module::kMinTouchTarget});
            // Both buttons carry the same text; the tile's title in front lets a screen reader
            // tell them apart.
            view->setAccessibleName(titles[i] + QLatin1Char(' ') + s.view());
            tileColumn->addWidget(view, 0, Qt::AlignLeft);
        }
        // first row: two tiles, second row: four
        if (i < 2)
            grid->addWidget(tile, 0, i * 2, 1, 2);
        else
            grid->addWidget(tile, 1, i - 2);
    }
    column->addLayout(grid);

    // the refusal of a reason left blank stands between the reason and the button
    reasonMessage_ = new QLabel(s.shift_handover_reason_required_message());
    reasonMessage_->setObjectName(QStringLiteral("shiftHandoverReasonMessage"));
    reasonMessage_->setStyleSheet(QStringLiteral("color: #D92D20;"));
    reasonMessage_->setWordWrap(true);
    // Hidden explicitly, because renderLedger() reads isHidden() to notice when the refusal first
    // appears.
    reasonMessage_->hide();
    close_ = makeShiftHandoverCloseForm(
        params_.bloc,
        {.name = QStringLiteral("shiftHandoverForm"), .margins = {20, 16, 20, 16}, .title = &shiftTabTitle},
        5, s.explain_any_cash_discrepancy(), reasonMessage_);
    column->addWidget(close_.card);
    column->addStretch(1);
    return scroll;
}

// The form shown in place of the other (the ledger after an opening, the opening after a handover)
// gives its first control the focus: the counted cash, the opening amount, rather than what the
// keyboard left behind.
void ShiftHandoverCurrentShiftTab::showForm(QWidget* form) {
    // A render that keeps the same form ends here, so a state change while the cashier types does
    // not move the focus or select the text.
    if (forms_->currentWidget() == form) return;
    forms_->setCurrentWidget(form);
    const QPointer<QWidget> shown(form);
    // Queued, so it runs after render() has filled the form. With `this` as context the call is
    // dropped if the tab is destroyed first; the QPointer covers the form.
    QMetaObject::invokeMethod(
        this,
        [this, shown] {
            // By now the form may be gone, replaced by the other one, or on a page not in view. In
            // each case the focus stays where it is.
            if (!shown || forms_->currentWidget() != shown || !shown->isVisible()) return;
            core_module::focusPageFirstControl(*shown);
            // as Tab leaves it: what is typed replaces the amount shown
            if (auto* box = qobject_cast<QLineEdit*>(QApplication::focusWidget());
                box && shown->isAncestorOf(box))
                box->selectAll();
        },
        Qt::QueuedConnection);
}

void ShiftHandoverCurrentShiftTab::render(const ShiftHandoverState& state) {
    if (!state.currentShift) {
        showForm(open_.holder);
        showShiftHandoverOpenForm(open_, params_.bloc, state);
        // the ledger's clock goes with its shift
        clock_.clear();
        return;
    }
    const auto& shift = *state.currentShift;
    // a shift newly shown starts at its heading, wherever the last one's handover left the page
    const bool newlyShown =
        forms_->currentWidget() != ledger_ || shiftKey_ != (shift.id.empty() ? shift.shiftNo : shift.id);
    // `newlyShown` has to be worked out above this: showForm() changes the current widget and
    // renderLedger() changes `shiftKey_`, the two things it compares.
    showForm(ledger_);
    showShiftHandoverCloseForm(close_, params_.bloc, state);
    renderLedger(state);
    if (newlyShown) ledger_->verticalScrollBar()->setValue(0);
}

// Needs a state with a current shift, which it dereferences unchecked; render() returns early when
// there is none.
void ShiftHandoverCurrentShiftTab::renderLedger(const ShiftHandoverState& state) {
    const auto& shift = *state.currentShift;
    const auto s = pos_module::PosTexts::current();
    // A shift without an id goes by its number. render() compares against the same expression, so
    // the two must change together, or each refresh would count as a new shift and scroll to the
    // top.
    shiftKey_ = shift.id.empty() ? shift.shiftNo : shift.id;
    shiftNo_->setText(QString::fromStdString(shift.shiftNo));
    const auto pattern = config_module::Config::symbol().dateTimeFormat;
    opened_->setText(s.opened() + QLatin1Char(' ') +
                     core_module::displayDateOrEmpty(
                         shift.openedTime, core_module::withTimeOfDay(pattern, QStringLiteral(" hh:mm"))));
    // A widget handed back is styled and placed in the header; null leaves the row as it stands.
    if (auto* clock = clock_.follow(shift)) {
        clock->setStyleSheet(QStringLiteral("font-size: 24px; font-weight: bold;"));
        durationHolder_->layout()->addWidget(clock);
    }
    const auto amounts = shiftLedgerAmounts(shift);
    for (size_t i = 0; i < amounts.size(); ++i) figures_[i]->setText(core_module::formatCurrency(amounts[i]));
    // The order count takes the tile right after the amounts and is written without currency.
    // Titles and amounts must therefore keep the same order, with the count's title following the
    // last amount's.
    figures_[amounts.size()]->setText(QString::number(shift.orderCount));
    // read as "Expected Cash KSh1,386.40": the figure with its title
    for (int i = 0; i < kShiftLedgerFigureCount; ++i)
        figures_[i]->setAccessibleName(figureTitles_[i] + QLatin1Char(' ') + figures_[i]->text());
    // the toast goes by; the refusal stays beside the field it asks for, in view
    const bool refused =
        state.errorMessage &&
        QString::fromStdString(*state.errorMessage) == s.shift_handover_reason_required_message() &&
        QString::fromStdString(state.handoverReasonInput).trimmed().isEmpty();
    // Read before setVisible() changes it. isHidden() tells the label's own state, while
    // isVisible() would also be false when the whole tab is out of view, making an old refusal
    // look new.
    const bool newlyRefused = refused && reasonMessage_->isHidden();
    // The message goes once a reason with more than spaces is in the state, even if the error text
    // is still there.
    reasonMessage_->setVisible(refused);
    if (newlyRefused) {
        // The label has just been shown and has no place in the layout yet. Activating the layout
        // gives it one, so the scroll area moves to where it really stands.
        ledger_->widget()->layout()->activate();
        ledger_->ensureWidgetVisible(reasonMessage_);
    }
}

}  // namespace pos_module
