/*
 * Switches between a form that opens a shift and a view of the running one, decided only by
 * whether the bloc's state has a current shift. Both pages are built once in the constructor, and
 * later states write into their existing widgets; only the figure cards are thrown away and made
 * again. The constructor subscribes first and then renders the bloc's present state, so the right
 * page is up before any new state arrives.
 */
#include "pos_module/src/screen/operations/layout/shift_handover_mobile_layout.h"

#include "core_base/src/di/di.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/router/route_args.h"
#include "core_module/src/ui/app_bar/pavu_app_bar.h"
#include "core_module/src/ui/button/primary_button.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/input/pavu_input_field.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/screen/operations/bloc/shift_handover_bloc.h"
#include "pos_module/src/screen/operations/page/shift_handover_route_args.h"
#include "pos_module/src/screen/operations/view/shift_handover_duration_text.h"
#include "pos_module/src/screen/operations/view/shift_handover_views.h"
#include "pos_module/src/ui/clear_layout.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTextEdit>
#include <QVBoxLayout>

namespace pos_module {

namespace {

QString shiftMobileTime(const QDateTime& time) {
    return time.isValid() ? QLocale().toString(time, QStringLiteral("dd-MM-yyyy HH:mm:ss"))
                          : QStringLiteral("--");
}

QWidget* shiftMobileCard() {
    return makeShiftHandoverCard(QStringLiteral("ShiftMobileCard"));
}

QLabel* shiftMobileBold(const QString& text) {
    auto* label = new QLabel(text);
    label->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 16px;"));
    label->setWordWrap(true);
    return label;
}

// Both forms use this look and differ only in spacing, 12 for opening and 8 for handover. Passing
// shiftMobileBold as the title maker gives their titles the same style as the shift number.
ShiftHandoverCardLook shiftMobileFormLook(int spacing) {
    return {.name = QStringLiteral("ShiftMobileCard"),
            .margins = {16, 16, 16, 16},
            .spacing = spacing,
            .title = &shiftMobileBold};
}

}  // namespace

ShiftHandoverMobileLayout::ShiftHandoverMobileLayout(std::shared_ptr<ShiftHandoverBloc> bloc, QWidget* parent)
    : QWidget(parent), bloc_(std::move(bloc)) {
    setObjectName(QStringLiteral("ShiftHandoverMobileLayout"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#ShiftHandoverMobileLayout { background: #F2F4F7; }"));
    const auto s = pos_module::PosTexts::current();
    auto* column = core_module::columnLayout(this, {}, 0);
    record_ = makeShiftHandoverIconActionButton(
        QStringLiteral("images/ic_clock.svg"), [this] { openRecords(); }, s.record());
    column->addWidget(
        new core_module::PavuPosAppbar({.title = s.my_shift(), .actions = QList<QWidget*>{record_}}));
    forms_ = new QStackedWidget;
    open_ = makeShiftHandoverOpenForm(bloc_, shiftMobileFormLook(12), 12, 0);
    running_ = buildRunningShift();
    forms_->addWidget(open_.holder);
    forms_->addWidget(running_);
    column->addWidget(forms_, 1);
    // Both pages have to be complete before this point, because render writes into their widgets
    // without null checks. The present state is rendered by hand below so that the page does not
    // wait for the next change.
    disposeBag().add(bloc_->stream().listen([this](const ShiftHandoverState& state) { render(state); }));
    render(bloc_->state());
}

// Ends the subscription before the members that its callback reaches are destroyed.
ShiftHandoverMobileLayout::~ShiftHandoverMobileLayout() {
    disposeBag().dispose();
}

bool ShiftHandoverMobileLayout::showsRunningShift() const {
    return forms_->currentWidget() == running_;
}

// Only labels with an accessible name are collected; the other labels inside the cards are passed
// over.
QStringList ShiftHandoverMobileLayout::figureTexts() const {
    QStringList texts;
    for (auto* figure : figures_->findChildren<QLabel*>())
        if (!figure->accessibleName().isEmpty()) texts << figure->text();
    return texts;
}

// Builds the frame without shift data: the number and opening time stay blank until renderRunning
// fills them. It also sets close_, which render hands on for a running shift, so it must run
// before the first render.
QWidget* ShiftHandoverMobileLayout::buildRunningShift() {
    const auto s = pos_module::PosTexts::current();
    auto [scroll, column] = makeShiftHandoverScrollColumn(12, 8);

    auto* summary = shiftMobileCard();
    auto* summaryRow = new QHBoxLayout(summary);
    summaryRow->setContentsMargins(16, 12, 16, 12);
    auto* left = new QVBoxLayout;
    shiftNo_ = shiftMobileBold(QString());
    shiftNo_->setAccessibleName(s.shift_no());
    opened_ = new QLabel;
    opened_->setWordWrap(true);
    left->addWidget(shiftNo_);
    left->addWidget(opened_);
    summaryRow->addLayout(left, 1);
    // Kept as a member because the running clock is made later and goes in below this title.
    durationHolder_ = new QVBoxLayout;
    auto* durationTitle = new QLabel(s.session_duration().toUpper());
    durationTitle->setAlignment(Qt::AlignRight);
    durationHolder_->addWidget(durationTitle);
    summaryRow->addLayout(durationHolder_);
    column->addWidget(summary);

    // The grid is installed here, still empty, since renderRunning casts this widget's layout to
    // QGridLayout.
    figures_ = new QWidget;
    new QGridLayout(figures_);
    figures_->layout()->setContentsMargins(0, 0, 0, 0);
    column->addWidget(figures_);

    close_ = makeShiftHandoverCloseForm(bloc_, shiftMobileFormLook(8), 3, s.variance_reason());
    column->addWidget(close_.card);
    column->addStretch(1);
    return scroll;
}

void ShiftHandoverMobileLayout::render(const ShiftHandoverState& state) {
    // Without a shift the running page keeps its last texts, but it is not the page on display;
    // they are overwritten before it is used again.
    if (!state.currentShift) {
        forms_->setCurrentWidget(open_.holder);
        showShiftHandoverOpenForm(open_, bloc_, state);
        // the clock goes with its shift
        clock_.clear();
        return;
    }
    forms_->setCurrentWidget(running_);
    showShiftHandoverCloseForm(close_, bloc_, state);
    renderRunning(state);
}

// Requires a current shift, which is dereferenced unchecked; render returns early when there is
// none.
void ShiftHandoverMobileLayout::renderRunning(const ShiftHandoverState& state) {
    const auto& shift = *state.currentShift;
    const auto s = pos_module::PosTexts::current();
    shiftNo_->setText(shiftNumberWithHash(shift.shiftNo));
    opened_->setText(s.opened() + QLatin1Char(' ') + shiftMobileTime(shift.openedTime));
    // A non-null result is a clock label that still has to be styled and placed. On null the
    // holder is left as it is, so repeated states do not add a second clock.
    if (auto* clock = clock_.follow(shift)) {
        clock->setStyleSheet(QStringLiteral("font-size: 18px; font-weight: bold;"));
        clock->setAlignment(Qt::AlignRight);
        durationHolder_->addWidget(clock);
    }
    // The cast relies on the layout set in buildRunningShift. The old cards must go first, or each
    // state would lay new ones over them in the same cells.
    auto* grid = static_cast<QGridLayout*>(figures_->layout());
    clearLayoutNow(grid);
    const auto titles = shiftLedgerTitles();
    const auto amounts = shiftLedgerAmounts(shift);
    // Indexes covered by the amounts show money and the rest show the order count. Cells fill two
    // per row: with five amounts, index 5 is the order count and lands in row 2, column 1. Index 1
    // is the only card given true as its last argument.
    for (int i = 0; i < kShiftLedgerFigureCount; ++i) {
        const QString value = i < int(amounts.size()) ? formatShiftAmount(amounts[size_t(i)])
                                                      : QString::number(shift.orderCount);
        grid->addWidget(makeShiftHandoverMetricCard(titles[size_t(i)], value, i == 1), i / 2, i % 2);
    }
}

// Without a registered navigator the button does nothing. The route shares ownership of the bloc
// through args, so the records page works on the same state.
void ShiftHandoverMobileLayout::openRecords() {
    const auto navigator = core_module::DI::tryGet<core_module::AppNavigator>();
    if (!navigator) return;
    ShiftHandoverRecordsRouteArgs args;
    args.bloc = bloc_;
    auto pushed = navigator->push(core_module::argsRoute("ShiftHandoverRecordsRoute", std::move(args)));
    (void)pushed;  // the records page runs on by itself
}

}  // namespace pos_module
