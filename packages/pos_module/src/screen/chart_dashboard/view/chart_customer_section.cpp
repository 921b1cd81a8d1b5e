/*
 * Draws the dashboard's payment and customer cards and puts them side by side when the section is
 * wide enough. The section hands each state to both cards; a card first switches its body between
 * loading, empty and content, then passes data to its chart once there is some. Both charts fix
 * their own plot area on new data and on resize, because overlays, hit tests and hand-drawn texts
 * are placed from the same geometry. Hover is kept as an index into the chart's current data, so
 * new data resets it.
 */
#include "pos_module/src/screen/chart_dashboard/view/chart_customer_section.h"

#include "core_base/src/helper/money_formatter.h"
#include "core_module/src/design/box_style.h"
#include "core_module/src/design/r.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/input/pavu_input_selector.h"
#include "core_module/src/ui/painter/painters.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/screen/chart_dashboard/chart_dashboard_bloc.h"
#include "pos_module/src/screen/chart_dashboard/view/chart_axis_titles.h"
#include "pos_module/src/screen/chart_dashboard/view/chart_palette.h"
#include "pos_module/src/screen/chart_dashboard/view/chart_section_widgets.h"
#include "pos_module/src/ui/clear_layout.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QBoxLayout>
#include <QChart>
#include <QEasingCurve>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPieSeries>
#include <QPieSlice>
#include <QValueAxis>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace pos_module {

using core_module::R;

namespace {

const QColor kCustomerLightGrey = QColor::fromRgba(0xFF98A2B3u);
constexpr double kCustomerLeftRoom = 40;
constexpr double kCustomerAxisGap = 8;
constexpr double kCustomerBottomRoom = 58;
constexpr double kCustomerTopRoom = 10;
// The drawing code turns this into degrees before rotating; the value is used when there are more
// than five customers.
constexpr double kCustomerTurn = -45;  // radians, as the layout asks

QFont customerFont(qreal size, bool bold = false) {
    QFont font = R::style().bodySmall.font();
    font.setPixelSize(static_cast<int>(size));
    font.setBold(bold);
    return font;
}

QWidget* customerCard(QWidget* body, const QString& icon, const QString& title, int titleGap) {
    auto* content = new QWidget;
    auto* column = core_module::columnLayout(content, {}, titleGap);
    column->addWidget(new ChartTitleSection(icon, title));
    column->addWidget(body, 1);
    auto* card = new core_module::PavuCard(content, {.padding = QMargins(16, 16, 16, 16)});
    // Both cards take their height from the same constant, so they match when they stand side by
    // side.
    card->setFixedHeight(ChartPieChart::kHeight);
    return card;
}

void customerTransparentChart(QChartView* view) {
    view->setRenderHint(QPainter::Antialiasing);
    view->setFrameShape(QFrame::NoFrame);
    // a picture of figures: nothing to do with the keyboard (the view's surface asks for it too)
    view->setFocusPolicy(Qt::NoFocus);
    view->viewport()->setFocusPolicy(Qt::NoFocus);
    view->setStyleSheet(QStringLiteral("background: transparent;"));
    // The background is cleared on the view, its viewport and the chart, so that widgets stacked
    // below show through; the ring relies on this for the text in its hole.
    view->viewport()->setAutoFillBackground(false);
    view->chart()->legend()->hide();
    view->chart()->setBackgroundVisible(false);
    // Without margins the chart can use the whole view, which lets plot area coordinates serve as
    // widget coordinates.
    view->chart()->setMargins(QMargins(0, 0, 0, 0));
    view->chart()->setBackgroundRoundness(0);
}

}  // namespace

ChartDashedCircle::ChartDashedCircle(QWidget* parent) : QWidget(parent) {
    setFixedSize(kSize, kSize);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ChartDashedCircle::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    core_module::DashedCirclePainter(66, 4, kChartBlue, 5, 3).paint(painter, size());
}

ChartPaymentRing::ChartPaymentRing(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("chartPaymentRing"));
    auto* circle = new ChartDashedCircle(this);
    auto* text = new core_module::TextView(pos_module::PosTexts::current().payment_method1(),
                                           R::style().bodyMedium.withColor(kChartGrey), this);
    text->setAlignment(Qt::AlignCenter);
    text->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Groups the dashed circle and its text so that placeRing can move them as one. The circle was
    // created first and is reparented first, so the text stays on top of it.
    middle_ = new QWidget(this);
    middle_->setAttribute(Qt::WA_TransparentForMouseEvents);
    circle->setParent(middle_);
    text->setParent(middle_);
    middle_->setFixedSize(ChartDashedCircle::kSize, ChartDashedCircle::kSize);
    circle->move(0, 0);
    text->setGeometry(0, 0, ChartDashedCircle::kSize, ChartDashedCircle::kSize);

    view_ = new QChartView(new QChart, this);
    customerTransparentChart(view_);
    view_->chart()->setAnimationOptions(QChart::SeriesAnimations);
    view_->chart()->setAnimationDuration(150);
    view_->chart()->setAnimationEasingCurve(QEasingCurve::Linear);
    series_ = new QPieSeries;
    // Qt counts pie angles clockwise from 12 o'clock, the same way pieSliceAt does; changing the
    // start or end here would make the pointer pick the wrong slice.
    series_->setPieStartAngle(0);
    series_->setPieEndAngle(360);
    view_->chart()->addSeries(series_);
    view_->setMouseTracking(true);
    // Mouse events of a graphics view arrive at its viewport, so tracking and the event filter are
    // needed there; without tracking, moves would be reported only while a button is held.
    view_->viewport()->setMouseTracking(true);
    view_->viewport()->installEventFilter(this);

    badge_ = new QWidget(this);
    badge_->setObjectName(QStringLiteral("chartPaymentBadge"));
    // The badge can appear under the pointer. If it took mouse events, the viewport would get a
    // Leave, hide the badge and start over, which would flicker.
    badge_->setAttribute(Qt::WA_TransparentForMouseEvents);
    badge_->hide();
}

void ChartPaymentRing::setData(const std::vector<ChartPaymentViewData>& data) {
    data_ = data;
    series_->clear();
    for (const auto& item : data_) {
        auto* slice = series_->append(item.name, item.ratio);
        slice->setColor(item.color);
        slice->setBorderWidth(0);
        slice->setBorderColor(Qt::transparent);
        // Comes after the border calls because it replaces the whole pen, so slices are drawn
        // without an outline.
        slice->setPen(Qt::NoPen);
        slice->setLabelVisible(false);
    }
    // Drops the badge of the old data, whose index could lie beyond the end of a shorter new list.
    setSelected(-1);
    placeRing();
}

QPointF ChartPaymentRing::center() const {
    return QPointF(width() / 2.0, height() / 2.0);
}

// Keeps the drawn ring at a fixed pixel size whatever the widget's size, as long as it fits. It
// has to run after a resize and after new data, and it leaves the chart's centre equal to
// center(), which the hit test and the badge both count from.
void ChartPaymentRing::placeRing() {
    view_->setGeometry(rect());
    view_->chart()->setPlotArea(QRectF(QPointF(0, 0), QSizeF(size())));
    // Qt wants the pie and hole sizes as shares of the plot area, from 0 to 1. An outer radius of
    // 80 in a widget 200 by 300 gives 160 / 200 = 0.8. The lower limit of 1 avoids dividing by
    // zero before the first layout, and the upper limit shrinks the ring in a small widget.
    const double side = std::max(1, std::min(width(), height()));
    series_->setPieSize(std::min(1.0, 2 * (kHoleRadius + kThickness) / side));
    series_->setHoleSize(std::min(1.0, 2 * kHoleRadius / side));
    middle_->move(static_cast<int>(center().x() - ChartDashedCircle::kSize / 2.0),
                  static_cast<int>(center().y() - ChartDashedCircle::kSize / 2.0));
    // Below the transparent chart view, so the slices are painted over it.
    middle_->lower();
}

void ChartPaymentRing::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeRing();
}

bool ChartPaymentRing::eventFilter(QObject* watched, QEvent* event) {
    if (watched == view_->viewport()) {
        switch (event->type()) {
            case QEvent::MouseMove:
            // A press selects as a move does, so a tap without a preceding move also shows the
            // badge; releasing hides it until the next move or press.
            case QEvent::MouseButtonPress: {
                const auto position = static_cast<QMouseEvent*>(event)->position();
                std::vector<double> ratios;
                for (const auto& item : data_) ratios.push_back(item.ratio);
                // The view fills this widget from its top left corner, so viewport positions can
                // be measured from center() without mapping. The radii are the ones placeRing aims
                // for.
                setSelected(pieSliceAt(ratios, kHoleRadius, kHoleRadius + kThickness,
                                       position.x() - center().x(), position.y() - center().y()));
                break;
            }
            case QEvent::MouseButtonRelease:
            case QEvent::Leave:
                setSelected(-1);
                break;
            default:
                break;
        }
    }
    // Passes the event on, so the chart still handles it itself.
    return QWidget::eventFilter(watched, event);
}

QString ChartPaymentRing::badgeText() const {
    if (selected_ < 0) return {};
    // selected_ is an index found in data_ and is reset when data_ changes, so it is in range
    // here.
    const auto& item = data_[selected_];
    return item.name + QStringLiteral(": ") + paymentBadgeShare(item.ratio) + QStringLiteral("%\n") +
           core_module::MoneyFormatter::format(item.amount);
}

void ChartPaymentRing::setSelected(int index) {
    // Moves within one slice end here, so the badge isn't rebuilt for each mouse event.
    if (index == selected_) return;
    selected_ = index;
    // only the ring and its badge change
    delete badge_->layout();
    // Deleting a layout leaves its widgets alive, so the old card is deleted separately. Both must
    // be gone before the new QVBoxLayout below, as a widget holds one layout at a time, and before
    // adjustSize measures the badge.
    for (auto* child : badge_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) delete child;
    if (selected_ < 0 || selected_ >= static_cast<int>(data_.size())) {
        badge_->hide();
        return;
    }
    const auto& item = data_[selected_];
    auto* card = new QWidget(badge_);
    core_module::styleWhiteCard(*card, QStringLiteral("chartPaymentBadgeCard"), 8);
    core_module::dropShadow(*card, QColor(0, 0, 0, 40), QPointF(0, 2), 12);
    auto* column = core_module::columnLayout(card, {8, 8, 8, 8}, 4);
    auto* top = new QHBoxLayout;
    top->setSpacing(6);
    auto* square = new core_module::PavuCard(new QWidget, {.color = item.color, .borderRadius = 2});
    square->setFixedSize(12, 12);
    top->addWidget(square);
    top->addWidget(new core_module::TextView(
                       item.name + QStringLiteral(": ") + paymentBadgeShare(item.ratio) + QStringLiteral("%"),
                       R::style().bodySmall.withColor(kChartGrey)),
                   1);
    column->addLayout(top);
    column->addWidget(new core_module::TextView(core_module::MoneyFormatter::format(item.amount),
                                                R::style().bodyMedium.bold().withColor(kCustomerLightGrey)));
    auto* outer = new QVBoxLayout(badge_);
    outer->setContentsMargins(6, 6, 6, 6);
    outer->addWidget(card);
    // The outer margins of 6 on both sides leave the card 200 wide and give its shadow room inside
    // the badge.
    badge_->setFixedWidth(200 + 12);
    badge_->adjustSize();

    // at twice the ring's thickness out from its inner edge, on the slice's middle
    double total = 0;
    for (const auto& d : data_) total += std::max(0.0, d.ratio);
    double start = 0;
    for (int i = 0; i < selected_; ++i) start += std::max(0.0, data_[i].ratio);
    // The angle of the slice's middle, in radians. With ratios 0.5, 0.25 and 0.25, slice 1 has its
    // middle at 0.5 + 0.125 = 0.625 of a turn, which is 225 degrees, at the lower left.
    const double middle =
        total > 0 ? (start + std::max(0.0, item.ratio) / 2) / total * 2 * std::numbers::pi : 0;
    const double radius = kHoleRadius + 2 * kThickness;
    // Angle 0 points up and y grows downward on screen, hence sine for x and negative cosine for
    // y.
    const QPointF at = center() + QPointF(std::sin(middle) * radius, -std::cos(middle) * radius);
    badge_->move(static_cast<int>(at.x() - badge_->width() / 2.0),
                 static_cast<int>(at.y() - badge_->height() / 2.0));
    badge_->show();
    badge_->raise();
}

ChartPieChart::ChartPieChart(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("chartPieChart"));
    setFixedHeight(kHeight);
    const auto s = pos_module::PosTexts::current();
    auto* content = new QWidget;
    auto* row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    legend_ = new QWidget;
    // render casts legend_->layout() to QVBoxLayout, so the legend must keep a layout of this
    // type.
    new QVBoxLayout(legend_);
    row->addWidget(legend_, 1);
    ring_ = new ChartPaymentRing;
    row->addWidget(ring_, 1);
    body_ = new LoadStateStack(content, 0);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(
        customerCard(body_, QStringLiteral("images/ic_wallet.svg"), s.sales_by_payment_method(), 8));
}

void ChartPieChart::render(const ChartDashboardState& state) {
    body_->show(state.isLoadingPayment, state.paymentData.empty());
    // While loading or empty, the legend and the ring keep their last content and shown_ still
    // describes it.
    if (state.isLoadingPayment || state.paymentData.empty()) return;
    // An equal list leaves everything as it is, so a state change elsewhere on the dashboard
    // doesn't rebuild the rows or close an open badge, which setData would do.
    if (built_ && shown_ == state.paymentData) return;
    built_ = true;
    shown_ = state.paymentData;
    auto* column = static_cast<QVBoxLayout*>(legend_->layout());
    // The old rows have to go first; legendRows finds rows by object name and would also report
    // any left under legend_.
    clearLayoutNow(column);
    column->setSpacing(12);
    // With its counterpart after the rows, this stretch keeps a short legend centred vertically.
    column->addStretch(1);
    for (const auto& item : state.paymentData) {
        auto* rowWidget = new QWidget;
        rowWidget->setObjectName(QStringLiteral("chartPaymentLegendRow"));
        auto* row = core_module::rowLayout(rowWidget, {}, 8);
        auto* square = new core_module::PavuCard(new QWidget, {.color = item.color, .borderRadius = 4});
        square->setFixedSize(16, 16);
        row->addWidget(square, 0, Qt::AlignTop);
        auto* name = new core_module::TextView(item.name, R::style().bodyMedium.bold());
        auto* amount = new core_module::TextView(core_module::MoneyFormatter::format(item.amount),
                                                 R::style().bodyMedium.withColor(kChartGrey));
        amount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto* share = new core_module::TextView(paymentLegendShare(item.ratio) + QStringLiteral("%"),
                                                R::style().bodyMedium.withColor(kChartGrey));
        share->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The order here is the column order and also the order of texts in legendRows. Equal
        // stretch gives the three columns the same share of the row, so they line up between rows.
        for (auto* text : {name, amount, share}) {
            text->setObjectName(QStringLiteral("chartPaymentLegendText"));
            text->setMaxLines(1);
            row->addWidget(text, 1);
        }
        column->addWidget(rowWidget);
    }
    column->addStretch(1);
    ring_->setData(state.paymentData);
}

QWidget* ChartPieChart::shownBody() const {
    return body_->shown();
}

// Reads the texts back from the built widgets, not from the data: one list per row with name,
// amount and share, in the order they were added.
std::vector<QStringList> ChartPieChart::legendRows() const {
    std::vector<QStringList> rows;
    for (auto* row : legend_->findChildren<QWidget*>(QStringLiteral("chartPaymentLegendRow"))) {
        QStringList texts;
        for (auto* text : row->findChildren<core_module::TextView*>(QStringLiteral("chartPaymentLegendText")))
            texts << text->text();
        rows.push_back(texts);
    }
    return rows;
}

ChartCustomerBars::ChartCustomerBars(QWidget* parent) : QChartView(new QChart, parent) {
    setObjectName(QStringLiteral("chartCustomerBars"));
    customerTransparentChart(this);
    setMouseTracking(true);
    chart()->setAnimationOptions(QChart::SeriesAnimations);
    chart()->setAnimationDuration(150);
    chart()->setAnimationEasingCurve(QEasingCurve::Linear);
    series_ = new QBarSeries;
    chart()->addSeries(series_);
    axisX_ = new QBarCategoryAxis;
    // Both axes hide their labels because drawForeground writes the amounts and the names itself;
    // the axes supply the scale, the grid and the base line.
    axisX_->setLabelsVisible(false);
    axisX_->setGridLineVisible(false);
    axisX_->setLinePen(QPen(kChartGrid, 0.5));
    axisY_ = new QValueAxis;
    axisY_->setLabelsVisible(false);
    axisY_->setLineVisible(false);
    // Six ticks make five equal bands, matching the fifths that leftTitles and drawForeground use;
    // change them together.
    axisY_->setTickCount(6);
    axisY_->setGridLinePen(QPen(kChartGrid, 0.5));
    chart()->addAxis(axisX_, Qt::AlignBottom);
    chart()->addAxis(axisY_, Qt::AlignLeft);
    // Qt attaches an axis only if the chart already holds both the series and the axis, so this
    // comes after addSeries and addAxis.
    series_->attachAxis(axisX_);
    series_->attachAxis(axisY_);
}

void ChartCustomerBars::setData(const std::vector<ChartCustomerViewData>& data) {
    data_ = data;
    series_->clear();
    axisX_->clear();
    auto* set = new QBarSet(QString());
    set->setColor(kChartBlue);
    set->setBorderColor(kChartBlue);
    double top = 0;
    QStringList categories;
    for (size_t i = 0; i < data_.size(); ++i) {
        set->append(data_[i].amount);
        top = std::max(top, data_[i].amount);
        // A category axis needs unique entries and two customers may share a name, so the index
        // stands in; these labels are hidden.
        categories << QString::number(i);
    }
    // With nothing above zero the scale runs to 1, which keeps the range valid and the division by
    // axisMax_ in drawForeground defined.
    axisMax_ = top > 0 ? niceAxisMax(top) : 1;
    axisY_->setRange(0, axisMax_);
    axisX_->append(categories);
    // The names and the tooltip are painted by hand, so a hover change has to ask for a repaint.
    // The connection ends with its bar set when the series is cleared.
    connect(set, &QBarSet::hovered, this, [this](bool status, int index) {
        hover_ = status ? index : -1;
        viewport()->update();
    });
    series_->append(set);
    hover_ = -1;
    // The number of customers sets the width of a category, so the bar share must be worked out
    // again even at an unchanged size.
    placePlotArea();
}

double ChartCustomerBars::barWidth() const {
    return customerBarWidth(width());
}

double ChartCustomerBars::groupSpace() const {
    return customerGroupSpace(width(), static_cast<int>(data_.size()));
}

double ChartCustomerBars::nameBoxWidth() const {
    // Up to five names are written level in a wide box; from six on the box is half as wide and
    // nameTurnRadians tilts it. Both must switch at the same count.
    return data_.size() <= 5 ? 100 : 50;
}

double ChartCustomerBars::nameTurnRadians() const {
    return data_.size() <= 5 ? 0 : kCustomerTurn;
}

QStringList ChartCustomerBars::leftTitles() const {
    QStringList titles;
    // Five titles from the bottom up, without one for the top: a scale of 500 gives the texts for
    // 0, 100, 200, 300 and 400.
    for (int k = 0; k < 5; ++k) titles << chartShortNumberText(axisMax_ / 5 * k, axisMax_);
    return titles;
}

void ChartCustomerBars::placePlotArea() {
    // The room around the plot is where drawForeground writes. A view of 648 by 368 leaves a plot
    // of 600 by 300 at (48, 10); the minimum of 1 keeps the area valid while the view is still
    // tiny.
    const QRectF area(kCustomerLeftRoom + kCustomerAxisGap, kCustomerTopRoom,
                      std::max(1.0, width() - kCustomerLeftRoom - kCustomerAxisGap),
                      std::max(1.0, height() - kCustomerTopRoom - kCustomerBottomRoom));
    chart()->setPlotArea(area);
    const int n = static_cast<int>(data_.size());
    // the bar's share of its category: b out of the category's width
    if (n > 0) series_->setBarWidth(std::clamp(barWidth() / (area.width() / n), 0.05, 1.0));
}

void ChartCustomerBars::resizeEvent(QResizeEvent* event) {
    QChartView::resizeEvent(event);
    placePlotArea();
}

// Runs after the chart's items are painted, so the texts and the tooltip lie on top of the bars.
// Everything is measured from the plot area set in placePlotArea, so it follows a resize without
// state of its own.
void ChartCustomerBars::drawForeground(QPainter* painter, const QRectF& rect) {
    QChartView::drawForeground(painter, rect);
    painter->save();
    const QRectF area = chart()->plotArea();
    painter->setPen(kChartGrey);
    painter->setFont(customerFont(12));
    const auto titles = leftTitles();
    for (int k = 0; k < titles.size(); ++k) {
        // Title k sits on grid line k, counted from the bottom; the text box reaches 10 above and
        // below the line to centre the text on it.
        const double y = area.bottom() - area.height() * k / 5.0;
        painter->drawText(QRectF(0, y - 10, kCustomerLeftRoom, 20), Qt::AlignRight | Qt::AlignVCenter,
                          titles[k]);
    }
    const int n = static_cast<int>(data_.size());
    const double box = nameBoxWidth();
    painter->setFont(customerFont(10));
    const QFontMetricsF metrics(customerFont(10));
    for (int i = 0; i < n; ++i) {
        // The middle of category i, where its bar stands: with 5 customers on a plot 600 wide, the
        // first is 60 from the left edge and the next 120 further on.
        const double x = area.left() + area.width() * (i + 0.5) / n;
        const QPointF middle(x, area.bottom() + kCustomerAxisGap + metrics.height());
        painter->save();
        // Moving the origin to the name's middle first makes it turn about itself; the two lines
        // are then drawn just above and just below that origin. The inner save and restore keep
        // one name's turn from reaching the next.
        painter->translate(middle);
        // rotate takes degrees: -45 radians is about -2578.3, which is seven full turns and -58.3,
        // so the names rise to the right at about 58 degrees.
        if (nameTurnRadians() != 0) painter->rotate(nameTurnRadians() * 180 / std::numbers::pi);
        // two lines at most, the second cut with an ellipsis
        const QString& name = data_[i].name;
        QString first;
        QString second;
        // Counts the characters that fit on the first line, so a name breaks at a character and
        // not at a word. If 7 of 10 characters fit the box, the other 3 go to the second line.
        int cut = 0;
        while (cut < name.size() && metrics.horizontalAdvance(name.left(cut + 1)) <= box) ++cut;
        // Takes at least one character even if none fits; an empty name stays empty and gets no
        // second line.
        first = name.left(std::max(cut, 1));
        second = metrics.elidedText(name.mid(first.size()), Qt::ElideRight, box);
        const double lineHeight = metrics.height();
        painter->drawText(QRectF(-box / 2, -lineHeight, box, lineHeight), Qt::AlignCenter, first);
        if (!second.isEmpty())
            painter->drawText(QRectF(-box / 2, 0, box, lineHeight), Qt::AlignCenter, second);
        painter->restore();
    }
    // The upper check keeps the index inside data_ when it is read below.
    if (hover_ >= 0 && hover_ < n) {
        const auto& item = data_[hover_];
        const double x = area.left() + area.width() * (hover_ + 0.5) / n;
        // The top of the hovered bar, on the same scale as the axis: 250 of 500 is half the plot's
        // height above the base line.
        const double y = area.bottom() - item.amount / axisMax_ * area.height();
        const QString amount = core_module::MoneyFormatter::format(realDecimalText(item.amount));
        const QFontMetricsF bold(customerFont(14, true));
        const double w = std::min(
            120.0, std::max(metrics.horizontalAdvance(item.name), bold.horizontalAdvance(amount)) + 16);
        const double h = metrics.height() + bold.height() + 12;
        QRectF tip(x - w / 2, y - 16 - h, w, h);
        // Over a tall bar the tooltip would start above the view, so it is pushed down to the edge
        // and may cover the bar.
        tip.moveTop(std::max(0.0, tip.top()));
        QPainterPath path;
        path.addRoundedRect(tip, 6, 6);
        painter->fillPath(path, kChartPaleGrey);
        painter->setPen(kChartGrey);
        painter->setFont(customerFont(12));
        painter->drawText(QRectF(tip.left() + 8, tip.top() + 6, w - 16, metrics.height()), Qt::AlignLeft,
                          metrics.elidedText(item.name, Qt::ElideRight, w - 16));
        painter->setFont(customerFont(14, true));
        painter->setPen(R::color().text1);
        painter->drawText(QRectF(tip.left() + 8, tip.top() + 6 + metrics.height(), w - 16, bold.height()),
                          Qt::AlignLeft, amount);
    }
    painter->restore();
}

ChartBarChart::ChartBarChart(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("chartBarChart"));
    setFixedHeight(ChartPieChart::kHeight);
    const auto s = pos_module::PosTexts::current();
    bars_ = new ChartCustomerBars;
    body_ = new LoadStateStack(bars_, 0);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(
        customerCard(body_, QStringLiteral("images/account_user.svg"), s.sales_by_customer(), 16));
}

void ChartBarChart::render(const ChartDashboardState& state) {
    body_->show(state.isLoadingCustomer, state.customerData.empty());
    // bars_ keeps its previous data while the card is loading or empty, and is filled again by the
    // next state that has customers.
    if (!state.isLoadingCustomer && !state.customerData.empty()) bars_->setData(state.customerData);
}

QWidget* ChartBarChart::shownBody() const {
    return body_->shown();
}

ChartSalesCustomerSection::ChartSalesCustomerSection(ChartDashboardBloc* bloc, QWidget* parent)
    : ChartSection(bloc, parent) {
    setObjectName(QStringLiteral("chartCustomerSection"));
    layout_ = new QBoxLayout(QBoxLayout::TopToBottom, this);
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(8);
    pie_ = new ChartPieChart;
    bar_ = new ChartBarChart;
    layout_->addWidget(pie_, 1);
    layout_->addWidget(bar_, 1);
    // Last, so that pie_ and bar_ exist before a state can reach render.
    followStates();
}

void ChartSalesCustomerSection::render(const ChartDashboardState& state) {
    pie_->render(state);
    bar_->render(state);
}

bool ChartSalesCustomerSection::sideBySide() const {
    // Reads the direction that resizeEvent chose; before the first resize the cards count as
    // stacked.
    return layout_->direction() == QBoxLayout::LeftToRight;
}

void ChartSalesCustomerSection::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The limit itself already counts as wide. Changing the direction keeps the same two cards, so
    // their data and hover survive the switch.
    layout_->setDirection(width() >= kSideBySideWidth ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
}

}  // namespace pos_module
