/*
 * Draws the wizard's step navigation either as numbered dots joined by dashes with names beneath,
 * or as a strip of tabs that scrolls sideways. render() stores the parameters, builds the child
 * widgets again only when the step list or the mode differs, and then restyles them. The dots,
 * names and tabs are matched to params_.steps by index, so the widgets and that list must change
 * together. Taps in both modes end in tapStep(), which reports the step to the callback; the
 * highlight moves only when render() is called with another current step.
 */
#include "erp_module/src/goods_wizard/widget/step_header.h"

#include "core_module/src/design/r.h"
#include "erp_module/generated/l10n/erp_texts.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace erp_module {

namespace {

constexpr int kTrackTop = 12;
constexpr int kTabHeight = 44;
constexpr qreal kDashLength = 3;
// Free space between the edge of a dot and the nearest point where a dash may start or end.
constexpr qreal kTrackGapToDot = 6;

// Dynamic property that carries the step as an int, which lets eventFilter() tell the step of a
// dot or name from the widget alone.
const char* kStepProperty = "goodsWizardStep";

QColor headerThemeColor() {
    return core_module::R::colorThemeExtension().colors->theme;
}

// A tab that is not current keeps a transparent border of the same 2px, so its text does not shift
// when the underline appears or goes.
QString headerTabStyle(bool isCurrent, const QColor& active) {
    const auto& colors = core_module::R::color();
    return QStringLiteral(
               "QPushButton { border: none; border-bottom: 2px solid %1; padding: 0px 12px; "
               "background: transparent; color: %2; font-size: 14px; font-weight: %3; text-align: center; }")
        .arg(isCurrent ? active.name() : QStringLiteral("transparent"),
             isCurrent ? active.name() : colors.text1.name(),
             isCurrent ? QStringLiteral("700") : QStringLiteral("400"));
}

}  // namespace

// Steps before the current one are passed, those after it unreached: for three steps with the
// second current, the result is passed, current, unreached. If the current step is not in the
// list, c is -1, no index lies below it, and every step comes out unreached.
std::vector<StepVisualStatus> stepVisualStatuses(const std::vector<GoodsCreateEditStep>& steps,
                                                 GoodsCreateEditStep current) {
    const auto it = std::find(steps.begin(), steps.end(), current);
    const long c = it == steps.end() ? -1 : long(it - steps.begin());
    std::vector<StepVisualStatus> statuses;
    for (long i = 0; i < long(steps.size()); ++i)
        statuses.push_back(i == c ? StepVisualStatus::current
                                  : (i < c ? StepVisualStatus::passed : StepVisualStatus::unreached));
    return statuses;
}

QString stepShortName(GoodsCreateEditStep step) {
    const auto s = erp_module::ErpTexts::current();
    switch (step) {
        case GoodsCreateEditStep::basic:
            return s.basic();
        case GoodsCreateEditStep::etims:
            return s.etims();
        case GoodsCreateEditStep::specification:
            return s.specification();
        case GoodsCreateEditStep::price:
            return s.price();
        case GoodsCreateEditStep::inventory:
            return s.inventory();
    }
    return {};
}

QString stepLongName(GoodsCreateEditStep step) {
    const auto s = erp_module::ErpTexts::current();
    switch (step) {
        case GoodsCreateEditStep::basic:
            return s.basic_info();
        case GoodsCreateEditStep::price:
            return s.price_settings();
        default:
            return stepShortName(step);
    }
}

// The width is split into equal cells with a dot at the centre of each, and dashes fill the space
// between neighbouring dots. With width 300, three steps and dotSize 32, a cell is 100 and the
// first gap runs from 50+16+6=72 to 150-16-6=128; it takes nine dashes, the last from 120 to 123.
// A gap too narrow for one dash stays empty.
void StepTrackPainter::paint(QPainter& painter, const QSizeF& size, qreal dotSize) const {
    // One step has no gap to fill, and a count of zero must not reach the division below.
    if (stepCount <= 1) return;
    const qreal cell = size.width() / stepCount;
    const qreal y = size.height() / 2;
    QPen pen(color, 1.2);
    pen.setCapStyle(Qt::RoundCap);
    painter.save();
    painter.setPen(pen);
    for (int i = 0; i + 1 < stepCount; ++i) {
        const qreal from = cell * (i + 0.5) + dotSize / 2 + kTrackGapToDot;
        const qreal to = cell * (i + 1.5) - dotSize / 2 - kTrackGapToDot;
        // whole dashes only, dash and gap of one length, so neither end touches a dot
        for (qreal x = from; x + kDashLength <= to; x += 2 * kDashLength)
            painter.drawLine(QPointF(x, y), QPointF(x + kDashLength, y));
    }
    painter.restore();
}

StepDot::StepDot(QWidget* parent) : QWidget(parent) {
    // The extra 8 pixels leave 4 on each side of the dot, just enough for the halo of radius r + 4
    // in paintEvent().
    setFixedSize(kSize + 8, kSize + 8);
}

void StepDot::render(int number, StepVisualStatus status, QColor activeColor) {
    // Repaints only on a change, since render() of the header calls this for every dot each time.
    if (number == number_ && status == status_ && activeColor == activeColor_) return;
    number_ = number;
    status_ = status;
    activeColor_ = activeColor;
    update();
}

void StepDot::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF centre = QRectF(rect()).center();
    const qreal r = kSize / 2.0;
    const auto& colors = core_module::R::color();
    QColor numberColor = Qt::white;
    // The halo goes down first so that the opaque disc drawn later covers its middle and only the
    // rim shows.
    if (status_ == StepVisualStatus::current) {
        QColor halo = activeColor_;
        halo.setAlphaF(0.18);
        p.setPen(Qt::NoPen);
        p.setBrush(halo);
        p.drawEllipse(centre, r + 4, r + 4);
    }
    if (status_ == StepVisualStatus::unreached) {
        p.setPen(QPen(colors.iconGray, 1.5));
        p.setBrush(Qt::white);
        numberColor = colors.iconGray;
    } else {
        p.setPen(Qt::NoPen);
        p.setBrush(activeColor_);
    }
    // The radius is one pixel short of r so that the 1.5 pixel outline of an unreached dot,
    // centred on this edge, stays within r.
    p.drawEllipse(centre, r - 1, r - 1);
    QFont font = p.font();
    font.setPixelSize(12);
    font.setBold(true);
    p.setFont(font);
    p.setPen(numberColor);
    p.drawText(QRectF(centre.x() - r, centre.y() - r, 2 * r, 2 * r), Qt::AlignCenter,
               QString::number(number_));
}

StepHeader::StepHeader(QWidget* parent) : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // A QWidget subclass does not paint a style sheet background unless this attribute is set.
    setAttribute(Qt::WA_StyledBackground);
}

QColor StepHeader::activeColor() const {
    return params_.isTabMode ? core_module::R::color().green : headerThemeColor();
}

// The parameters are stored first because rebuild() and both render paths read them from params_.
// A change of the current step alone keeps the widgets, and with them the scroll position of the
// tabs.
void StepHeader::render(Params params) {
    params_ = std::move(params);
    if (!built_ || builtSteps_ != params_.steps || builtTabMode_ != params_.isTabMode) rebuild();
    if (params_.isTabMode)
        renderTabs();
    else
        renderProgress();
}

void StepHeader::rebuild() {
    built_ = true;
    builtSteps_ = params_.steps;
    builtTabMode_ = params_.isTabMode;
    if (scroll_) scroll_->stop();
    // Deleting a container takes its dots, labels or tabs with it, so the lists are cleared below
    // to drop the dangling pointers. On the first build both containers are null and delete does
    // nothing.
    delete progress_;
    progress_ = nullptr;
    delete scroller_;
    scroller_ = nullptr;
    // The animation is a child of scroller_ and was deleted with it, so the pointer is only reset.
    scroll_ = nullptr;
    dots_.clear();
    names_.clear();
    tabs_.clear();
    auto* column = static_cast<QVBoxLayout*>(layout());
    if (params_.isTabMode) {
        scroller_ = new QScrollArea;
        scroller_->setFrameShape(QFrame::NoFrame);
        // A hidden scroll bar still holds the range and value, which scrollIntoView() uses to move
        // the strip.
        scroller_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroller_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroller_->setWidgetResizable(true);
        scroller_->setFixedHeight(kTabHeight);
        scroller_->setStyleSheet(QStringLiteral("QScrollArea { background: white; }"));
        auto* strip = new QWidget;
        strip->setStyleSheet(QStringLiteral("background: white;"));
        auto* row = new QHBoxLayout(strip);
        row->setContentsMargins(4, 0, 4, 0);
        row->setSpacing(0);
        for (const auto step : params_.steps) {
            auto* tab = new QPushButton(stepLongName(step));
            tab->setProperty(kStepProperty, int(step));
            tab->setFixedHeight(kTabHeight);
            tab->setCursor(Qt::PointingHandCursor);
            tab->setFocusPolicy(Qt::TabFocus);
            connect(tab, &QPushButton::clicked, this, [this, step] { tapStep(step); });
            row->addWidget(tab);
            tabs_.push_back(tab);
        }
        row->addStretch(1);
        scroller_->setWidget(strip);
        scroll_ = new QPropertyAnimation(scroller_->horizontalScrollBar(), "value", scroller_);
        scroll_->setDuration(kScrollMs);
        column->addWidget(scroller_);
        return;
    }
    progress_ = new QWidget;
    auto* grid = new QVBoxLayout(progress_);
    grid->setContentsMargins(0, kTrackTop, 0, 12);
    grid->setSpacing(4);
    auto* dotRow = new QHBoxLayout;
    auto* nameRow = new QHBoxLayout;
    dotRow->setSpacing(0);
    nameRow->setSpacing(0);
    for (const auto step : params_.steps) {
        auto* dot = new StepDot;
        dot->setProperty(kStepProperty, int(step));
        // Dots and labels have no clicked signal as the tabs do, so their mouse releases are
        // caught in eventFilter().
        dot->installEventFilter(this);
        dotRow->addWidget(dot, 1, Qt::AlignHCenter);
        dots_.push_back(dot);
        auto* name = new QLabel(stepShortName(step));
        name->setProperty(kStepProperty, int(step));
        name->setAlignment(Qt::AlignHCenter);
        // Ignoring the text width keeps a long name from widening its column. With the same
        // stretch and no spacing in both rows, names stay under their dots and the columns match
        // the equal cells of StepTrackPainter.
        name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        name->installEventFilter(this);
        nameRow->addWidget(name, 1);
        names_.push_back(name);
    }
    grid->addLayout(dotRow);
    grid->addLayout(nameRow);
    column->addWidget(progress_);
}

void StepHeader::renderProgress() {
    const auto statuses = stepVisualStatuses(params_.steps, params_.current);
    const QColor active = activeColor();
    const auto& colors = core_module::R::color();
    for (std::size_t i = 0; i < dots_.size(); ++i) {
        dots_[i]->render(int(i) + 1, statuses[i], active);
        // a passed step keeps the dark text colour; only the current one is in the active colour
        const QColor color = statuses[i] == StepVisualStatus::current     ? active
                             : statuses[i] == StepVisualStatus::unreached ? colors.text3
                                                                          : colors.text1;
        const QString name = stepShortName(params_.steps[i]);
        names_[i]->setStyleSheet(QStringLiteral("QLabel { color: %1; font-size: 12px; font-weight: %2; }")
                                     .arg(color.name(), statuses[i] == StepVisualStatus::current
                                                            ? QStringLiteral("600")
                                                            : QStringLiteral("400")));
        // Shortening starts from the full name, not from the text now in the label, so a name cut
        // earlier can grow back when a later render finds more width.
        const QString elided =
            names_[i]->fontMetrics().elidedText(name, Qt::ElideRight, std::max(20, names_[i]->width()));
        names_[i]->setText(names_[i]->width() > 0 ? elided : name);
        // Accessible names take the full name, so a reader of them does not get the shortened
        // text.
        dots_[i]->setAccessibleName(QStringLiteral("%1 %2").arg(i + 1).arg(name));
        names_[i]->setAccessibleName(name);
    }
    // The dashes belong to the header's own paintEvent(), which the updates of the child widgets
    // do not ask for.
    update();
}

void StepHeader::renderTabs() {
    const QColor active = activeColor();
    for (std::size_t i = 0; i < tabs_.size(); ++i) {
        const bool isCurrent = params_.steps[i] == params_.current;
        tabs_[i]->setStyleSheet(headerTabStyle(isCurrent, active));
        tabs_[i]->setAccessibleDescription(isCurrent ? erp_module::ErpTexts::current().selected_t()
                                                     : QString());
    }
}

// Returns null for a step not in the list, and for every step in progress mode, where tabs_ is
// empty.
QWidget* StepHeader::tabOf(GoodsCreateEditStep step) const {
    for (std::size_t i = 0; i < tabs_.size(); ++i)
        if (params_.steps[i] == step) return tabs_[i];
    return nullptr;
}

StepDot* StepHeader::dotOf(GoodsCreateEditStep step) const {
    for (std::size_t i = 0; i < dots_.size(); ++i)
        if (params_.steps[i] == step) return dots_[i];
    return nullptr;
}

QLabel* StepHeader::nameOf(GoodsCreateEditStep step) const {
    for (std::size_t i = 0; i < names_.size(); ++i)
        if (params_.steps[i] == step) return names_[i];
    return nullptr;
}

bool StepHeader::isScrolling() const {
    return scroll_ && scroll_->state() == QAbstractAnimation::Running;
}

// Without a callback a tap does nothing, not even scroll. The scroll starts before the callback,
// so if the callback renders a different step list at once, rebuild() finds the running animation
// and stops it.
void StepHeader::tapStep(GoodsCreateEditStep step) {
    if (!params_.onStepTap) return;
    if (params_.isTabMode) scrollIntoView(step, false);
    params_.onStepTap(step);
}

// Brings a tab into view in two passes: the first aligns its left edge if that is cut off, the
// second its right edge. With a view of 300 at value 100, a tab from 350 to 450 needs nothing in
// the first pass, and the second moves to 450-300=150. A tab starting at 60 scrolls to 60 first,
// and the second pass then moves only if its end is still hidden.
void StepHeader::scrollIntoView(GoodsCreateEditStep step, bool alignEnd) {
    QWidget* tab = tabOf(step);
    if (!tab || !scroller_ || !scroll_) return;
    auto* bar = scroller_->horizontalScrollBar();
    const int viewWidth = scroller_->viewport()->width();
    const int left = tab->x();
    const int right = tab->x() + tab->width();
    int target = bar->value();
    if (!alignEnd && left < bar->value()) target = left;
    if (alignEnd && right > bar->value() + viewWidth) target = right - viewWidth;
    target = std::clamp(target, bar->minimum(), bar->maximum());
    scroll_->stop();
    // Drops the handler of an earlier tap, which would otherwise run its second pass for the old
    // tab. In the second pass no new handler is connected, so the sequence ends there.
    scroll_->disconnect(this);
    if (!alignEnd) {
        // the second alignment, to the end, once the first has settled and the tab is still shown
        connect(scroll_, &QPropertyAnimation::finished, this, [this, step] {
            if (tabOf(step)) scrollIntoView(step, true);
        });
    }
    // With no distance to cover the animation is not started and would send no finished signal, so
    // the second pass is called directly. It recurses once at most, because that pass has alignEnd
    // set.
    if (target == bar->value()) {
        if (!alignEnd) scrollIntoView(step, true);
        return;
    }
    scroll_->setStartValue(bar->value());
    scroll_->setEndValue(target);
    scroll_->start();
}

bool StepHeader::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease && !params_.isTabMode) {
        const QVariant step = watched->property(kStepProperty);
        if (step.isValid()) tapStep(GoodsCreateEditStep(step.toInt()));
    }
    // The event is passed on rather than consumed, so the dot or label still receives it.
    return QWidget::eventFilter(watched, event);
}

void StepHeader::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    if (params_.isTabMode || !progress_ || dots_.empty()) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The dot's y is relative to progress_, so the offset of progress_ is added to get header
    // coordinates. The grid has no side margins, so the full width of progress_ is what the dot
    // columns share.
    const QRect dotRow(progress_->x(), dots_.front()->y() + progress_->y(), progress_->width(),
                       dots_.front()->height());
    p.translate(dotRow.topLeft());
    // The size passed is that of the whole StepDot widget with its halo margin, which keeps the
    // dashes clear of the halo too.
    StepTrackPainter(int(params_.steps.size()), core_module::R::color().iconGray)
        .paint(p, dotRow.size(), StepDot::kSize + 8);
}

}  // namespace erp_module
