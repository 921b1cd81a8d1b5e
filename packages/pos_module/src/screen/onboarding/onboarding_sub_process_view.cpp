/*
 * Builds one row for a sub-process: status icon, name and, where asked for, a counter and an
 * arrow. What to show is worked out once in the constructor, from either a whole list or a single
 * sub-process, and the texts and icon are not updated afterwards; new data needs a new view. Only
 * the arrow moves later, repainting itself as the animation passed in advances.
 */
#include "pos_module/src/screen/onboarding/onboarding_sub_process_view.h"

#include "core_module/src/ui/common/asset_image.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVariantAnimation>

namespace pos_module {

namespace {

constexpr QRgb kSubProcessPurple = 0xFF7248FB;
constexpr QRgb kSubProcessGrey = 0xFF8F959E;
constexpr QRgb kSubProcessText = 0xFF1F2329;
constexpr QRgb kSubProcessTile = 0xFFF2F3F5;

// "images/arrow_right.svg" on a grey tile, turned by the animation's value times a quarter turn.
class OnboardingArrowTile : public QWidget {
public:
    // The animation is borrowed and may be null, in which case the arrow stays unturned. Using
    // this as the connection's context ends the connection with the tile, which matters because
    // OnboardingStepsPage replaces its rows while the animation lives on.
    OnboardingArrowTile(QVariantAnimation* animation, QWidget* parent = nullptr)
        : QWidget(parent), animation_(animation) {
        setObjectName(QStringLiteral("onboardingArrow"));
        setFixedSize(16, 16);
        if (animation_) connect(animation_, &QVariantAnimation::valueChanged, this, [this] { update(); });
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor::fromRgba(kSubProcessTile));
        painter.drawRoundedRect(rect(), 4, 4);
        const qreal turn = animation_ ? animation_->currentValue().toReal() : 0;
        // Moves the origin to the middle, (8, 8) in the 16 px tile, so that the arrow turns about
        // its own centre. The tile is painted before this and stays still. A value of 0.5 turns
        // the arrow 45 degrees, a value of 1 a full quarter turn clockwise.
        painter.translate(width() / 2.0, height() / 2.0);
        painter.rotate(90 * turn);
        core_module::AssetImage::paint(painter, QStringLiteral("images/arrow_right.svg"),
                                       QRectF(-6, -6, 12, 12), QColor::fromRgba(kSubProcessGrey));
    }

private:
    QVariantAnimation* animation_;
};

// No sub-process means a row without a name; an empty counter means the counter is hidden.
struct SubProcessShown {
    std::optional<OnboardingSubProcess> subProcess;
    QString counter;
};

// A list, when given, wins over the single sub-process. The first entry in progress is shown with
// its position counted from 1: for completed, in progress, not started that is the second, with
// "2/3". If none is in progress, the last entry is shown with the full count, "3/3". An empty list
// gives neither entry nor counter.
SubProcessShown subProcessShownOf(const OnboardingSubProcessView::Params& params) {
    if (!params.subProcesses) return {params.subProcess, {}};
    const auto& list = *params.subProcesses;
    if (list.empty()) return {};
    const QString count = QString::number(list.size());
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].subProcessStatus == "IN_PROGRESS")
            return {list[i], QString::number(i + 1) + QLatin1Char('/') + count};
    return {list.back(), count + QLatin1Char('/') + count};
}

}  // namespace

// Any status not named here, the empty one included, gets the last icon.
QString OnboardingSubProcessView::iconNameOf(const std::string& status) {
    if (status == "NOT_STARTED") return QStringLiteral("images/icon_hourglass.svg");
    if (status == "IN_PROGRESS") return QStringLiteral("images/icon_spinner_gap.svg");
    if (status == "COMPLETED") return QStringLiteral("images/icon_check.svg");
    return QStringLiteral("images/icon_x_red.svg");
}

// Not started shares its grey with every unknown status.
QColor OnboardingSubProcessView::colorOf(const std::string& status) {
    if (status == "IN_PROGRESS") return QColor::fromRgba(kSubProcessPurple);
    if (status == "COMPLETED") return QColor::fromRgba(kSubProcessText);
    return QColor::fromRgba(kSubProcessGrey);
}

OnboardingSubProcessView::OnboardingSubProcessView(Params params, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("OnboardingSubProcessView"));
    const auto shown = subProcessShownOf(params);
    // Without a sub-process the status is empty, so the icon and colour lookups both end at their
    // fallbacks.
    const std::string status = shown.subProcess ? shown.subProcess->subProcessStatus : std::string();
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(params.margin);
    auto* tapArea = new zu_devora_zar::SingleGestureDetector;
    tapArea_ = tapArea;
    auto* box = new QWidget;
    auto* row = core_module::rowLayout(box, {0, 4, 0, 4}, 8);
    icon_ = new core_module::AssetImage(iconNameOf(status), {16, 16}, colorOf(status));
    name_ =
        new QLabel(shown.subProcess ? QString::fromStdString(shown.subProcess->subProcessName) : QString());
    name_->setStyleSheet(QStringLiteral("color: %1;").arg(colorOf(status).name()));
    counter_ = new QLabel(shown.counter);
    counter_->setStyleSheet(QStringLiteral("color: #8F959E;"));
    counter_->setVisible(!shown.counter.isEmpty());
    row->addWidget(icon_);
    row->addWidget(name_, 1);
    row->addWidget(counter_);
    if (params.showArrow) {
        arrow_ = new OnboardingArrowTile(params.animation);
        row->addWidget(arrow_);
    }
    tapArea->setChild(box);
    tapArea->setAccessibleName(name_->text());
    // Moved out only now, after params has been read for the content; without a handler the row is
    // left without a tap action.
    if (params.onTap) tapArea->setOnTap(std::move(params.onTap));
    outer->addWidget(tapArea);
}

QString OnboardingSubProcessView::iconName() const {
    return icon_->path();
}

// Reads the icon's colour, which stands for the text too because both come from colorOf() with the
// same status.
QColor OnboardingSubProcessView::textColor() const {
    return icon_->color().value_or(QColor());
}

QString OnboardingSubProcessView::name() const {
    return name_->text();
}

QString OnboardingSubProcessView::counterText() const {
    return counter_->text();
}

bool OnboardingSubProcessView::tap() {
    // The cast holds because tapArea_ is set only in the constructor, from a
    // SingleGestureDetector.
    return static_cast<zu_devora_zar::SingleGestureDetector*>(tapArea_)->tap();
}

}  // namespace pos_module
