/*
 * Draws the state of an AnimatedTitleContentBloc as a column: finished messages as plain labels,
 * one row that types itself out, and a finish button. Each state passes through render. The typing
 * row reports back with events: the end of the title asks for the body, and the end of the body
 * hands the item to the bloc, whose next state decides what follows. The typing row and the button
 * are built once and then shown or hidden, while the finished messages are rebuilt when their list
 * changes.
 */
#include "pos_module/src/screen/onboarding/animated_title_content_view.h"

#include "core_base/src/base/app_log.h"
#include "core_base/src/base/event_hub.h"
#include "core_module/src/ui/common/asset_image.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/screen/onboarding/close_onboarding_event.h"
#include "pos_module/src/screen/onboarding/typewriter_text.h"
#include "pos_module/src/ui/clear_layout.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace pos_module {

namespace {

constexpr QRgb kAnimatedPurple = 0xFF7248FB;

QLabel* animatedBoldLabel() {
    auto* label = new QLabel;
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    label->setWordWrap(true);
    return label;
}

// The avatar, then the title and the text under each other.
QWidget* animatedMessageRow(QWidget* title, QWidget* content) {
    // The row starts without a parent; the layout the caller adds it to takes it over, along with
    // the two labels placed in it here.
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("onboardingMessage"));
    auto* line = core_module::rowLayout(row, {0, 0, 0, 8}, 4);
    line->addWidget(new core_module::AssetImage(QStringLiteral("images/ai_user.png"), {32, 32}), 0,
                    Qt::AlignTop);
    auto* column = core_module::columnLayout(nullptr, {}, 4);
    column->addWidget(title);
    column->addWidget(content);
    column->addSpacing(12);
    line->addLayout(column, 1);
    return row;
}

QString animatedViewBool(bool value) {
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

}  // namespace

AnimatedTitleContentView::AnimatedTitleContentView(Params params, QWidget* parent)
    : QWidget(parent), params_(std::move(params)) {
    setObjectName(QStringLiteral("AnimatedTitleContentView"));
    auto* column = core_module::columnLayout(this, {0, 0, 0, 8}, 0);
    shownColumn_ = new QVBoxLayout;
    shownColumn_->setSpacing(0);
    column->addLayout(shownColumn_);

    auto* title = new TypewriterText({.timers = params_.timers, .onFinished = [this] { onTitleTyped(); }});
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    title_ = title;
    body_ = new TypewriterText({.timers = params_.timers, .onFinished = [this] { onBodyTyped(); }});
    typingRow_ = animatedMessageRow(title_, body_);
    // Replaces the name animatedMessageRow gave, so that the typing row can be told from the
    // finished ones.
    typingRow_->setObjectName(QStringLiteral("onboardingTypingMessage"));
    typingRow_->hide();
    column->addWidget(typingRow_);

    finish_ = new zu_devora_zar::SingleGestureDetector;
    finish_->setObjectName(QStringLiteral("finishTour"));
    const QString finishText = pos_module::PosTexts::current().finish_tour();
    finish_->setAccessibleName(finishText);
    auto* box = new QLabel(finishText);
    box->setObjectName(QStringLiteral("finishTourBox"));
    box->setAlignment(Qt::AlignCenter);
    box->setFixedHeight(36);
    // QColor::name() leaves out the alpha, so 0xFF7248FB reaches the style sheet as #7248fb. The
    // selector names the box, which keeps the style off other widgets.
    box->setStyleSheet(QStringLiteral("#finishTourBox { background: %1; color: white; border-radius: 8px; }")
                           .arg(QColor::fromRgba(kAnimatedPurple).name()));
    finish_->setChild(box);
    finish_->setCursor(Qt::PointingHandCursor);
    finish_->setOnTap([] { core_module::EventHub::fire(CloseOnboardingEvent{}); });
    finish_->hide();
    column->addSpacing(16);
    column->addWidget(finish_);
    column->addSpacing(8);

    // The bloc comes after the widgets because render touches the column, both typing texts and
    // the button.
    bloc_ = std::make_shared<AnimatedTitleContentBloc>(params_.scenes, params_.onScrollToBottom,
                                                       params_.allCompleted);
    subscription_ = bloc_->stream().listen([this](const AnimatedTitleContentState& state) { render(state); });
    // Draws the state the bloc already has, without waiting for a change on the stream.
    render(bloc_->state());
}

// The listener captures this, so it is cancelled before the bloc closes and before the child
// widgets go. The bloc itself may live on, since bloc() hands out shared ownership.
AnimatedTitleContentView::~AnimatedTitleContentView() {
    subscription_.cancel();
    bloc_->close();
}

void AnimatedTitleContentView::setScenes(std::vector<OnboardingScene> scenes, bool allCompleted) {
    params_.scenes = scenes;
    params_.allCompleted = allCompleted;
    if (!bloc_->isClosed())
        bloc_->add(AnimatedTitleContentInitEvent{.scenes = std::move(scenes), .allCompleted = allCompleted});
}

std::vector<AnimatedTextItem> AnimatedTitleContentView::shownItems() const {
    return shown_;
}

TypewriterText* AnimatedTitleContentView::typingTitle() const {
    // isHidden reads the row's own flag, so the answer holds even while the surrounding window is
    // not on screen; isVisible would be false then.
    return typingRow_->isHidden() ? nullptr : title_;
}

TypewriterText* AnimatedTitleContentView::typingBody() const {
    return typingRow_->isHidden() || body_->isHidden() ? nullptr : body_;
}

void AnimatedTitleContentView::render(const AnimatedTitleContentState& state) {
    QStringList shown;
    for (const auto& item : state.displayedItems) shown << item.toString();
    core_module::app_log::debug(
        QStringLiteral("build: [") + shown.join(QStringLiteral(", ")) + QStringLiteral("] ") +
        QString::number(state.index) + QLatin1Char(' ') + animatedViewBool(state.showBottomButton) +
        QLatin1Char(' ') + animatedViewBool(state.showBody) + QLatin1Char(' ') +
        (state.currentAnimatedTextItem ? state.currentAnimatedTextItem->toString() : QStringLiteral("null")));
    renderShown(state);
    renderTyping(state);
    finish_->setVisible(state.showBottomButton);
}

void AnimatedTitleContentView::renderShown(const AnimatedTitleContentState& state) {
    // States also change for reasons such as showBody, and those must not rebuild the finished
    // rows. The comparison covers id, title and content, so a new text under an old id does
    // rebuild them.
    if (state.displayedItems == shown_) return;
    shown_ = state.displayedItems;
    clearLayoutNow(shownColumn_);
    for (const auto& message : shown_) {
        auto* title = animatedBoldLabel();
        title->setText(message.title);
        auto* content = new QLabel(message.content);
        content->setWordWrap(true);
        shownColumn_->addWidget(animatedMessageRow(title, content));
    }
}

void AnimatedTitleContentView::renderTyping(const AnimatedTitleContentState& state) {
    // The finish button wins: once it shows, an item still held in the state is not typed.
    const bool typing = !state.showBottomButton && state.currentAnimatedTextItem.has_value();
    typingRow_->setVisible(typing);
    if (!typing) {
        // a row shown again types from the start
        title_->reset();
        body_->reset();
        return;
    }
    const auto& item = *state.currentAnimatedTextItem;
    // Runs on every render while an item is being typed, also on the one where showBody turns
    // true. The key follows the scene: index 2 gives title_2 and body_2, and both stay the same
    // until the index moves.
    title_->play(item.title, QStringLiteral("title_") + QString::number(state.index));
    body_->setVisible(state.showBody);
    if (state.showBody)
        body_->play(item.content, QStringLiteral("body_") + QString::number(state.index));
    else
        body_->reset();
}

void AnimatedTitleContentView::scrollToBottom() const {
    // The callback is optional, and calling an empty std::function throws.
    if (params_.onScrollToBottom) params_.onScrollToBottom();
}

void AnimatedTitleContentView::onTitleTyped() {
    scrollToBottom();
    if (!bloc_->isClosed()) bloc_->add(AnimatedTitleContentShowBodyEvent{true});
}

void AnimatedTitleContentView::onBodyTyped() {
    scrollToBottom();
    // The item comes from the bloc's own state, not from the widgets, so the bloc gets back
    // exactly what it holds as current.
    if (!bloc_->isClosed())
        bloc_->add(AnimatedTitleContentUpdateDataEvent{.item = bloc_->state().currentAnimatedTextItem});
    scrollToBottom();
}

}  // namespace pos_module
