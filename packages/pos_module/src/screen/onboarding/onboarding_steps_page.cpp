/*
 * Shows the last process of the progress tree as a scrollable page, under a bar with one segment
 * for each process. The constructor builds the fixed frame once; setData() then swaps the tree and
 * refills the name, the segments, the sub-process rows and the messages from it. A single
 * animation, expand_, drives both the height of the unfolded list and the arrow of the current
 * row, so the two stay in step. Whether the list is unfolded and whether scrolling is held back
 * belong to the page, not the tree, and survive a setData().
 */
#include "pos_module/src/screen/onboarding/onboarding_steps_page.h"

#include "core_base/src/base/app_log.h"
#include "core_module/src/ui/common/asset_image.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "data_module/src/entity/onboarding_progress_entity.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/screen/onboarding/animated_title_content_view.h"
#include "pos_module/src/screen/onboarding/onboarding_sub_process_view.h"
#include "pos_module/src/ui/clear_layout.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPropertyAnimation>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace pos_module {

namespace {

constexpr QRgb kStepsPurple = 0xFF7248FB;
constexpr QRgb kStepsGrey = 0xFFE5E6EB;

// The retail flow is taken to be the last entry of allProcesses; with no tree, an unset list or an
// empty one the result is null. The pointer borrows from the tree and is valid only while that
// tree lives, so the callers look it up again from tree_ each time instead of storing it.
const data_module::OnboardingProgressAllProcesses* stepsFlowOf(
    const data_module::OnboardingProgressEntity* tree) {
    if (!tree || !tree->allProcesses.isSet() || tree->allProcesses->empty()) return nullptr;
    return &tree->allProcesses->back();
}

// Completed is the same purple at half opacity, in progress is the full purple, and any other
// status, unknown ones included, is grey.
QColor stepsSegmentColor(const std::string& status) {
    QColor color = QColor::fromRgba(kStepsPurple);
    if (status == "COMPLETED") {
        color.setAlphaF(0.5);
        return color;
    }
    if (status == "IN_PROGRESS") return color;
    return QColor::fromRgba(kStepsGrey);
}

// Gives a copy, and an empty list both when there is no flow and when the flow has no
// sub-processes.
std::vector<OnboardingSubProcess> stepsSubProcessesOf(
    const data_module::OnboardingProgressAllProcesses* flow) {
    if (!flow || !flow->subProcesses) return {};
    return *flow->subProcesses;
}

}  // namespace

OnboardingStepsPage::OnboardingStepsPage(Params params, QWidget* parent)
    : QScrollArea(parent), onSkip_(std::move(params.onSkip)) {
    setObjectName(QStringLiteral("OnboardingStepsPage"));
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("onboardingStepsContent"));
    auto* column = core_module::columnLayout(content, {12, 8, 12, 8}, 8);

    auto* card = new QFrame;
    card->setObjectName(QStringLiteral("onboardingFlowCard"));
    card->setStyleSheet(QStringLiteral("#onboardingFlowCard { background: white; border-radius: 8px; }"));
    auto* cardColumn = new QVBoxLayout(card);
    cardColumn->setContentsMargins(12, 10, 12, 10);
    auto* nameRow = new QHBoxLayout;
    name_ = new QLabel;
    name_->setObjectName(QStringLiteral("onboardingFlowName"));
    QFont bold = name_->font();
    bold.setBold(true);
    name_->setFont(bold);
    nameRow->addWidget(name_, 1);
    auto* skip = new zu_devora_zar::SingleGestureDetector;
    skip->setObjectName(QStringLiteral("onboardingSkip"));
    const QString skipText = pos_module::PosTexts::current().skip_t();
    skip->setAccessibleName(skipText);
    auto* skipBox = new QWidget;
    auto* skipRow = core_module::rowLayout(skipBox, {}, 2);
    auto* skipLabel = new QLabel(skipText);
    skipLabel->setStyleSheet(QStringLiteral("color: %1;").arg(QColor::fromRgba(kStepsPurple).name()));
    skipRow->addWidget(skipLabel);
    skipRow->addWidget(new core_module::AssetImage(QStringLiteral("images/icon_skip.svg"), {14, 14},
                                                   QColor::fromRgba(kStepsPurple)));
    skip->setChild(skipBox);
    skip->setCursor(Qt::PointingHandCursor);
    // The flow is looked up at the tap, since setData() may have replaced the tree after this
    // handler was set; without a flow the callback gets no id. The tap also folds or unfolds the
    // sub-process list, as a tap on the current row does, but leaves hasScroll_ alone.
    skip->setOnTap([this] {
        const auto* flow = stepsFlowOf(tree_.get());
        if (onSkip_) onSkip_(flow ? std::optional<int64_t>(flow->processId) : std::nullopt);
        toggleExpanded();
    });
    skip_ = skip;
    nameRow->addWidget(skip_);
    cardColumn->addLayout(nameRow);
    segments_ = new QWidget;
    segments_->setObjectName(QStringLiteral("onboardingSegments"));
    segments_->setFixedHeight(6);
    // rebuildSegments() reaches this layout through segments_->layout(), so it must be in place
    // before the first setData().
    core_module::rowLayout(segments_, {}, 4);
    cardColumn->addWidget(segments_);
    column->addWidget(card);

    currentHolder_ = new QVBoxLayout;
    currentHolder_->setContentsMargins(0, 0, 0, 0);
    column->addLayout(currentHolder_);

    expandList_ = new QWidget;
    expandList_->setObjectName(QStringLiteral("onboardingSubProcessList"));
    expandColumn_ = core_module::columnLayout(expandList_, {}, 0);
    // Folded means a height limit of 0, which matches the animation's start value; the rows exist
    // all the same.
    expandList_->setMaximumHeight(0);
    column->addWidget(expandList_);
    // Has to exist before the first setData(), because rebuildSubProcesses() hands it to the
    // current row and reads its value.
    expand_ = new QVariantAnimation(this);
    expand_->setDuration(kExpandMs);
    expand_->setStartValue(0.0);
    expand_->setEndValue(1.0);
    connect(expand_, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { applyExpansion(value.toReal()); });

    auto* divider = new QFrame;
    divider->setFrameShape(QFrame::HLine);
    divider->setStyleSheet(QStringLiteral("color: #E5E6EB;"));
    column->addWidget(divider);
    // scroll_ is not created yet when this callback is handed over. That works because
    // scrollToBottom() touches scroll_ only in a later turn of the event loop.
    scenes_ = new AnimatedTitleContentView({.scenes = {},
                                            .onScrollToBottom = [this] { scrollToBottom(); },
                                            .allCompleted = false,
                                            .timers = std::move(params.timers)});
    column->addWidget(scenes_);
    column->addStretch(1);
    setWidget(content);

    scroll_ = new QPropertyAnimation(verticalScrollBar(), "value", this);
    scroll_->setDuration(kScrollMs);
    scroll_->setEasingCurve(QEasingCurve::InOutQuad);
    // Starts the page in its empty state: no name, no "Skip", no segments. It also creates
    // current_, so currentSubProcess() is not null after construction. It comes last because it
    // uses the widgets built above.
    setData(nullptr, false);
}

OnboardingStepsPage::~OnboardingStepsPage() {
    *alive_ = false;
}

// The new tree must be stored first, as the rebuild methods read tree_ and not an argument. Both
// rebuilds discard the old widgets, so pointers from currentSubProcess() or expandedRows() do not
// outlive this call.
void OnboardingStepsPage::setData(std::shared_ptr<const data_module::OnboardingProgressEntity> tree,
                                  bool allCompleted) {
    tree_ = std::move(tree);
    allCompleted_ = allCompleted;
    const auto* flow = stepsFlowOf(tree_.get());
    name_->setText(flow ? QString::fromStdString(flow->processName) : QString());
    // "Skip" is offered only while the flow is in progress, not before it starts or after it is
    // completed.
    skip_->setVisible(flow && flow->processStatus == "IN_PROGRESS");
    rebuildSegments();
    rebuildSubProcesses();
    std::vector<OnboardingScene> subScenes;
    // Copied, because the tree is shared and const while the messages view takes a list of its
    // own.
    if (flow && flow->subScenes) subScenes = *flow->subScenes;
    scenes_->setScenes(std::move(subScenes), allCompleted_);
}

QString OnboardingStepsPage::processName() const {
    return name_->text();
}

void OnboardingStepsPage::rebuildSegments() {
    // segmentColors() and segmentToolTips() find segments by object name among the children, so
    // the old ones must be gone before new ones are added, or they would be reported as well.
    clearLayoutNow(segments_->layout());
    if (!tree_ || !tree_->allProcesses.isSet()) return;
    for (const auto& process : *tree_->allProcesses) {
        auto* segment = new QFrame;
        segment->setObjectName(QStringLiteral("onboardingSegment"));
        const QColor color = stepsSegmentColor(process.processStatus);
        // Kept as a property so that segmentColors() can read the colour back without parsing the
        // style sheet.
        segment->setProperty("segmentColor", color);
        // HexArgb keeps the opacity: a completed segment becomes #807248fb. The plain name() would
        // drop it and make completed look like in progress.
        segment->setStyleSheet(QStringLiteral("#onboardingSegment { background: %1; border-radius: 3px; }")
                                   .arg(color.name(QColor::HexArgb)));
        segment->setToolTip(QString::fromStdString(process.processName));
        // With -1 Qt derives the display time from the length of the text.
        segment->setToolTipDuration(-1);
        segments_->layout()->addWidget(segment);
    }
}

// The order follows that in which the children were created, which is the order of the processes.
QList<QColor> OnboardingStepsPage::segmentColors() const {
    QList<QColor> colors;
    for (auto* segment : segments_->findChildren<QFrame*>(QStringLiteral("onboardingSegment")))
        colors << segment->property("segmentColor").value<QColor>();
    return colors;
}

QStringList OnboardingStepsPage::segmentToolTips() const {
    QStringList tips;
    for (auto* segment : segments_->findChildren<QFrame*>(QStringLiteral("onboardingSegment")))
        tips << segment->toolTip();
    return tips;
}

void OnboardingStepsPage::rebuildSubProcesses() {
    clearLayoutNow(currentHolder_);
    clearLayoutNow(expandColumn_);
    // The view was in the layout just cleared, so the old pointer must not be used again.
    current_ = nullptr;
    const auto* flow = stepsFlowOf(tree_.get());
    const auto subProcesses = stepsSubProcessesOf(flow);
    // This row gets the whole list and picks the sub-process to show by itself, together with its
    // counter.
    current_ = new OnboardingSubProcessView({.subProcesses = subProcesses,
                                             .subProcess = std::nullopt,
                                             .margin = QMargins(0, 0, 0, 0),
                                             .onTap =
                                                 [this] {
                                                     const auto* f = stepsFlowOf(tree_.get());
                                                     // This is the only place that changes hasScroll_.
                                                     // After a tap on a completed flow, scrollToBottom()
                                                     // does nothing until a later tap finds the flow in
                                                     // another status.
                                                     hasScroll_ = f && f->processStatus == "COMPLETED";
                                                     toggleExpanded();
                                                 },
                                             .showArrow = true,
                                             .animation = expand_});
    currentHolder_->addWidget(current_);
    for (std::size_t i = 0; i < subProcesses.size(); ++i) {
        core_module::app_log::debug(QStringLiteral("allProcess?.subProcesses?[index]:") +
                                    QString::fromStdString(subProcesses[i].subProcessName));
        // A list row gets exactly one sub-process, which leaves it without a counter; it also has
        // no arrow and no tap handler.
        expandColumn_->addWidget(new OnboardingSubProcessView({.subProcesses = std::nullopt,
                                                               .subProcess = subProcesses[i],
                                                               .margin = QMargins(0, 0, 0, 0),
                                                               .onTap = {},
                                                               .showArrow = false,
                                                               .animation = nullptr}));
    }
    applyExpansion(expand_->currentValue().toReal());
}

// Returns the rows whether or not the list is unfolded; layout items that are not such a row are
// passed over.
std::vector<OnboardingSubProcessView*> OnboardingStepsPage::expandedRows() const {
    std::vector<OnboardingSubProcessView*> rows;
    for (int i = 0; i < expandColumn_->count(); ++i)
        if (auto* row = qobject_cast<OnboardingSubProcessView*>(expandColumn_->itemAt(i)->widget()))
            rows.push_back(row);
    return rows;
}

// A tap during the animation only turns its direction, so the list goes back from where it is:
// reversed 100 ms into unfolding, it folds again in 100 ms, not the full 250. From rest, start()
// begins at the end that fits the direction.
void OnboardingStepsPage::toggleExpanded() {
    expanded_ = !expanded_;
    expand_->setDirection(expanded_ ? QAbstractAnimation::Forward : QAbstractAnimation::Backward);
    if (expand_->state() != QAbstractAnimation::Running) expand_->start();
}

// Limits the list to a share of its natural height: with 120 px of rows, a value of 0.5 allows 60
// px. The natural height is asked for at every step, so it is not tied to an earlier set of rows.
void OnboardingStepsPage::applyExpansion(qreal value) {
    const int full = expandList_->sizeHint().height();
    expandList_->setMaximumHeight(qRound(full * value));
}

void OnboardingStepsPage::scrollToBottom() {
    // The zero timer lets pending layout work run first, so that maximum() can take in content
    // that was just added. The weak pointer expires together with the page's alive_, and
    // hasScroll_ is read when the timer fires, not when the scroll was requested.
    QTimer::singleShot(0, this, [this, alive = std::weak_ptr<bool>(alive_)] {
        if (!alive.lock() || hasScroll_) return;
        // A new request replaces a running one and starts from the present position. The end is
        // fixed here, so content that grows later needs another request.
        scroll_->stop();
        scroll_->setStartValue(verticalScrollBar()->value());
        scroll_->setEndValue(verticalScrollBar()->maximum());
        scroll_->start();
    });
}

}  // namespace pos_module
