/*
 * Builds the assistant's panel and the button that stands for it on the dashboard. Data comes in
 * through the OnboardingBloc: each state it emits passes through render() to the
 * OnboardingStepsPage, which does the drawing. User actions go out by two routes: "Skip" becomes
 * an event on the bloc, while the close icon fires an event on the EventHub and leaves the panel
 * itself as it is. Without a bloc the panel is still built, but it keeps the empty content the
 * steps page gives itself and "Skip" sends nothing.
 */
#include "pos_module/src/screen/onboarding/onboarding_page.h"

#include "core_base/src/base/event_hub.h"
#include "core_base/src/di/di.h"
#include "core_module/src/ui/button/touch_target.h"
#include "core_module/src/ui/common/asset_image.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/screen/onboarding/close_onboarding_event.h"
#include "pos_module/src/screen/onboarding/onboarding_bloc.h"
#include "pos_module/src/screen/onboarding/onboarding_steps_page.h"
#include "pos_module/src/ui/flowing_border_view.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace pos_module {

namespace {

// Returns the band without a parent; the layout it is added to takes it over.
QWidget* onboardingPageHeadBand() {
    // the panel's head picture: a soft band of the assistant's purple
    auto* band = new QWidget;
    band->setObjectName(QStringLiteral("onboardingHeadBand"));
    band->setFixedHeight(8);
    band->setAttribute(Qt::WA_StyledBackground, true);
    // The id selector keeps the rule on this widget; a bare rule would cascade to child widgets.
    // The 8px top corners repeat the panel's own radius, so the two must change together.
    band->setStyleSheet(QStringLiteral(
        "#onboardingHeadBand { border-top-left-radius: 8px; border-top-right-radius: 8px;"
        " background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #E9E3FF, stop:1 #DCE6FF); }"));
    return band;
}

}  // namespace

OnboardingPage::OnboardingPage(Params params, QWidget* parent)
    : QWidget(parent), bloc_(params.bloc ? params.bloc : core_module::DI::tryGet<OnboardingBloc>()) {
    setObjectName(QStringLiteral("OnboardingPage"));
    setFixedWidth(kWidth);
    auto* panel = new QWidget;
    panel->setObjectName(QStringLiteral("onboardingPanel"));
    panel->setAttribute(Qt::WA_StyledBackground, true);
    panel->setStyleSheet(QStringLiteral("#onboardingPanel { background: #F7F8FA; border-radius: 8px; }"));
    auto* column = core_module::columnLayout(panel, {1, 1, 1, 1}, 0);
    column->addWidget(onboardingPageHeadBand());
    // This row starts without a widget, so what is added to it gets its parent only when the row
    // joins the column through addLayout().
    auto* header = core_module::rowLayout(nullptr, {12, 8, 12, 4}, 8);
    header->addWidget(new core_module::AssetImage(QStringLiteral("images/icon_nembi_ai.webp"), {20, 20}));
    auto* title = new QLabel(pos_module::PosTexts::current().start_the_retail_flow());
    title->setObjectName(QStringLiteral("onboardingTitle"));
    QFont bold = title->font();
    bold.setBold(true);
    bold.setPixelSize(15);
    title->setFont(bold);
    header->addWidget(title, 1);
    close_ = new zu_devora_zar::SingleGestureDetector;
    close_->setObjectName(QStringLiteral("onboardingClose"));
    // The icon carries no text, so assistive tools need this name.
    close_->setAccessibleName(pos_module::PosTexts::current().close_t());
    close_->setChild(new core_module::AssetImage(QStringLiteral("images/xthin.svg"), {16, 16}));
    close_->setCursor(Qt::PointingHandCursor);
    close_->setFixedSize(core_module::kMinTouchTarget, core_module::kMinTouchTarget);  // round the small mark
    close_->setOnTap([] { core_module::EventHub::fire(CloseOnboardingEvent{}); });
    header->addWidget(close_);
    column->addLayout(header);
    // The callback checks the bloc at the time of the tap, because it may have been closed while
    // the panel is still on screen.
    steps_ = new OnboardingStepsPage(
        {.timers = std::move(params.timers), .onSkip = [this](std::optional<int64_t> id) {
             if (bloc_ && !bloc_->isClosed()) bloc_->add(OnboardingSkipEvent{id});
         }});
    column->addWidget(steps_, 1);

    auto* frame = new FlowingBorderView(panel, true);
    auto* outer = new QVBoxLayout(this);
    // The right and bottom gaps lie inside the fixed width: of 300 px the frame gets 292.
    outer->setContentsMargins(0, 0, 8, 8);
    outer->addWidget(frame);

    if (bloc_) {
        subscription_ = bloc_->stream().listen([this](const OnboardingState& state) { render(state); });
        // Draws the state the bloc already holds, so the panel does not have to wait for the next
        // change.
        render(bloc_->state());
    }
}

OnboardingPage::~OnboardingPage() {
    // The listener captures this and uses steps_, so it has to be cut off before the base class
    // deletes the child widgets.
    subscription_.cancel();
}

void OnboardingPage::render(const OnboardingState& state) {
    // An allCompleted that is not set counts as not completed.
    steps_->setData(state.onboardingProgressEntity, state.allCompleted.value_or(false));
}

OnboardingAssistantButton::OnboardingAssistantButton(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("onboardingAssistant"));
    const QString text = pos_module::PosTexts::current().nembi_assistant();
    auto* box = new QWidget;
    auto* row = core_module::rowLayout(box, {8, 4, 8, 4}, 8);
    row->addWidget(new core_module::AssetImage(QStringLiteral("images/icon_nembi_ai.webp"), {18, 18}));
    auto* caption = new QLabel(text);
    caption->setStyleSheet(QStringLiteral("color: #1F2329;"));
    row->addWidget(caption);
    tapArea_ = new zu_devora_zar::SingleGestureDetector;
    tapArea_->setAccessibleName(text);
    tapArea_->setChild(new FlowingBorderView(box, true));
    tapArea_->setCursor(Qt::PointingHandCursor);
    tapArea_->setMinimumHeight(core_module::kMinTouchTarget);
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // Centring keeps the tap area at its preferred size instead of stretching it over the whole
    // button.
    outer->addWidget(tapArea_, 0, Qt::AlignCenter);
}

}  // namespace pos_module
