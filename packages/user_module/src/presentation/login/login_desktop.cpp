/*
 * Lays out the desktop sign-in as two equal halves, the guide on the left and a white pane with
 * the sign-in steps on the right. The parts come from the LoginLayout base: a build call makes one
 * and its accessor then returns it, so each build must come before the part is placed. The bloc's
 * state picks the step through renderStep, which is first called once everything exists.
 */
#include "user_module/src/presentation/login/login_desktop.h"

#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/gesture/continuous_tap_gesture_detector.h"
#include "user_module/generated/l10n/user_texts.h"
#include "user_module/src/presentation/login/login_guide_view.h"
#include "user_module/src/presentation/login/login_language_menu.h"

#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace user_module {

LoginDesktop::LoginDesktop(LoginStepBloc& bloc, LoginTabController& tabs, QWidget* parent)
    : LoginLayout(
          bloc, {LoginStepper::initial, LoginStepper::enterprise, LoginStepper::company, LoginStepper::store},
          parent) {
    setObjectName(QStringLiteral("LoginDesktop"));
    auto* halves = core_module::rowLayout(this, {}, 0);
    guide_ = new LoginGuideView(this);
    halves->addWidget(guide_, 1);

    auto* pane = new QWidget(this);
    pane->setObjectName(QStringLiteral("loginDesktopPane"));
    // A plain QWidget does not paint its palette's Window colour unless this is on.
    pane->setAutoFillBackground(true);
    QPalette white = pane->palette();
    white.setColor(QPalette::Window, Qt::white);
    pane->setPalette(white);
    halves->addWidget(pane, 1);
    auto* outer = new QVBoxLayout(pane);
    outer->setContentsMargins(32, 24, 32, 24);

    auto* topRow = new QHBoxLayout;
    topRow->addStretch();
    buildLanguageMenu(pane);
    topRow->addWidget(languageMenu(), 0, Qt::AlignRight);
    outer->addLayout(topRow);

    auto* column = new QWidget(pane);
    // The scroll area's width further down is computed from this fixed width, so it has to be set
    // first.
    column->setFixedWidth(400);
    auto* columnLayout = core_module::columnLayout(column, {}, 16);

    // the back arrow at the left, the logo in the middle
    auto* header = new QGridLayout;
    // Arrow and logo share grid cell 0,0, so the logo is centred on the full width; side by side
    // in a row, the arrow would push it off the middle.
    buildBackButton(QStringLiteral("images/arrow_left.svg"), column);
    header->addWidget(backButton(), 0, 0, Qt::AlignLeft | Qt::AlignVCenter);
    buildLogo(64, column);
    header->addWidget(logo(), 0, 0, Qt::AlignCenter);
    columnLayout->addLayout(header);

    auto* heading = new QLabel(user_module::UserTexts::current().welcome_back(), column);
    heading->setObjectName(QStringLiteral("loginHeading"));
    QFont font = heading->font();
    font.setPixelSize(28);
    font.setBold(true);
    heading->setFont(font);
    heading->setAlignment(Qt::AlignHCenter);
    columnLayout->addWidget(heading);

    buildSteps(tabs, column);
    columnLayout->addWidget(steps(), 1);
    // a window too low for the form scrolls it: nothing of it is squeezed or cut
    auto* scroll = new QScrollArea(pane);
    scroll->setObjectName(QStringLiteral("loginDesktopScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidgetResizable(true);
    // QScrollArea::setWidget turns the column's autoFillBackground on, so the call that turns it
    // off must stay after this one.
    scroll->setWidget(column);
    // the pane's white shows through
    column->setAutoFillBackground(false);
    scroll->viewport()->setAutoFillBackground(false);
    // Room for the vertical bar is added beside the column: with a bar 16 px wide the area is 400
    // + 16 = 416 px. Otherwise the bar would cover part of the form, and with the horizontal bar
    // off that part could not be scrolled to.
    scroll->setFixedWidth(column->width() + scroll->verticalScrollBar()->sizeHint().width());
    outer->addWidget(scroll, 1, Qt::AlignHCenter);

    buildDebugButton(QStringLiteral("debug我是90版本"), outer);

    // Shows the present step at once, without waiting for the bloc's next state.
    renderStep(bloc_.state());
    listenLoginStates(this, bloc_, [this](const LoginState& state) { renderStep(state); });
}

}  // namespace user_module
