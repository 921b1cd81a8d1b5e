/*
 * Draws the sales overview and three grids of counts from a HomeState, and turns a tap on a count
 * into a filtered list. The cards go into two columns that the page places where it wants. A
 * render discards the old cards and builds new ones, so pointers got from tiles() or
 * overviewDateButton() are good only until the next render. Tile taps go out through the EventHub,
 * the list's filters first and the tab change after, while a date choice returns through the
 * callback given to the constructor.
 */
#include "erp_module/src/home/screen/home_statistic_cards.h"

#include "config_module/src/config.h"
#include "core_base/src/base/event_hub.h"
#include "core_base/src/helper/money_formatter.h"
#include "core_base/src/helper/text_direction.h"
#include "core_module/src/design/r.h"
#include "core_module/src/ui/accessibility/keyboard_focus.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/loading/loading_indicator.h"
#include "erp_module/generated/l10n/erp_texts.h"
#include "erp_module/src/customer/bloc/customer_events.h"
#include "erp_module/src/home/bloc/home_state.h"
#include "erp_module/src/home/screen/home_card.h"
#include "erp_module/src/route/dashboard_tab_changed_event.h"
#include "erp_module/src/sales_document/bloc/sales_events.h"
#include "erp_module/src/ui/pavu_line_chart.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QDateTime>
#include <QGridLayout>
#include <QLocale>
#include <QVBoxLayout>

namespace erp_module {

namespace {

constexpr double kTileAspect = 20.0 / 9.0;

QString countText(int64_t count) {
    return QString::number(count);
}

// The caller sets the filters and clearAll is added here for all the sales tiles. The filters are
// fired before the tab change, and the tab is named by its translated title, not by an index.
void showSales(SalesRefreshEvent event) {
    event.clearAll = true;
    core_module::EventHub::fire(std::move(event));
    core_module::EventHub::fire(DashboardTabChangedEvent{erp_module::ErpTexts().sales()});
}

// A tile gives one of the two filters and leaves the other empty. Zero is a real filter value
// here, which is why absence needs an optional.
void showCustomers(std::optional<int64_t> orderPlace, std::optional<int64_t> visit) {
    CustomerRefreshEvent event;
    event.state = true;
    event.orderPlace = orderPlace;
    event.visit = visit;
    event.applyAsGiven = true;
    core_module::EventHub::fire(std::move(event));
    core_module::EventHub::fire(DashboardTabChangedEvent{erp_module::ErpTexts().customers_t()});
}

// What a HomeItem needs, gathered before the widget is built.
struct Tile {
    QString label;
    QString value;
    std::function<void()> onTap;
};

// Fills two columns row by row, so the vector's order is the reading order: index 2 lands in row
// 1, column 0, and index 3 beside it.
QWidget* tileGrid(const std::vector<Tile>& tiles) {
    auto* grid = new QWidget;
    grid->setProperty(core_module::kCardGridProperty, true);  // one stop, the arrows inside
    auto* layout = new QGridLayout(grid);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    for (int index = 0; index < static_cast<int>(tiles.size()); ++index)
        layout->addWidget(new HomeItem(tiles[index].label, tiles[index].value, tiles[index].onTap), index / 2,
                          index % 2);
    // Equal stretch shares the spare width evenly between the columns, even when one has longer
    // labels.
    layout->setColumnStretch(0, 1);
    layout->setColumnStretch(1, 1);
    return grid;
}

}  // namespace

HomeItem::HomeItem(const QString& label, const QString& value, std::function<void()> onTap, QWidget* parent)
    : QWidget(parent), tap_(new zu_devora_zar::SingleGestureDetector) {
    const auto& style = core_module::R::style();
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("homeItem"));
    content->setAttribute(Qt::WA_StyledBackground);
    content->setStyleSheet(QStringLiteral("#homeItem { background: #F9FAFB; border-radius: 8px; }"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(12, 8, 12, 8);
    column->setSpacing(4);
    // With the matching stretch at the end, this keeps the two texts together in the middle of a
    // tall tile.
    column->addStretch(1);
    column->addWidget(
        new core_module::TextView(label, style.bodySmall.withColor(core_module::R::color().text2)));
    column->addWidget(new core_module::TextView(value, style.bodyLarge.bold()));
    column->addStretch(1);
    tap_->setChild(content);
    // Label and value are read out as one control, for example "Open 3".
    tap_->setAccessibleName(label + QStringLiteral(" ") + value);
    tap_->setOnTap(std::move(onTap));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(tap_);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Marks the height as depending on the width, in line with hasHeightForWidth().
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

// A tile is 20 wide to 9 high: width 160 gives 72, and 170 gives 76.5, which is cut to 76.
int HomeItem::heightForWidth(int width) const {
    return static_cast<int>(width / kTileAspect);
}

// Reads the period with one format and writes it with a shorter one. With choice 0 a text ending
// in 09:30 becomes "09:30"; a day of 7 March becomes "03-07" with choice 1, and only its year and
// month remain with choice 4.
QString homeChartLabel(const QString& period, int dateChoice, const QString& companyDateFormat) {
    if (dateChoice == 8) return period;
    // A fixed locale for reading and writing keeps the result independent of the user's own
    // locale.
    const QLocale english(QLocale::English);
    const QString dateFormat = companyDateFormat.isEmpty() ? QStringLiteral("yyyy-MM-dd") : companyDateFormat;
    // Only choice 0 expects a time after the date; a text without one fails to read and is
    // returned unchanged.
    const QString reading = dateChoice == 0 ? dateFormat + QStringLiteral(" HH:mm") : dateFormat;
    const QDateTime read = english.toDateTime(period, reading);
    if (!read.isValid()) return period;
    const QString writing = dateChoice == 0   ? QStringLiteral("HH:mm")
                            : dateChoice == 4 ? QStringLiteral("yyyy-MM")
                                              : QStringLiteral("MM-dd");
    return core_module::leftToRightRun(english.toString(read, writing));
}

HomeStatisticCards::HomeStatisticCards(std::function<void(int)> onOverviewDateChanged, QWidget* parent)
    : QObject(parent),
      onOverviewDateChanged_(std::move(onOverviewDateChanged)),
      upper_(new QWidget),
      lower_(new QWidget) {
    // The columns start without a parent and are adopted by the layout the page adds them to. They
    // may then die before this object, which is why they are held as QPointers and tested before
    // use.
    for (QWidget* part : {upper_, lower_}) {
        auto* column = new QVBoxLayout(part);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(8);
    }
}

void HomeStatisticCards::render(const HomeState& state) {
    for (QWidget* part : {upper_.data(), lower_.data()}) {
        if (!part) return;
        // A render can follow from a date button inside one of these cards, so they are deleted
        // later and not under a running handler. Until then they are hidden to take no room and
        // marked "leaving" so that tiles() passes over them.
        for (auto* card : part->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            card->setProperty("leaving", true);
            card->hide();
            card->deleteLater();
        }
    }
    upper_->layout()->addWidget(overview(state));
    upper_->layout()->addWidget(pending(state));
    lower_->layout()->addWidget(customerSales(state));
    lower_->layout()->addWidget(customerVisit(state));
}

QWidget* HomeStatisticCards::overview(const HomeState& state) {
    const erp_module::ErpTexts s;
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 8, 0, 0);
    column->setSpacing(12);
    const QString total = core_module::MoneyFormatter::format(
        QString::number(state.salesOverview.orderAmt, 'g', QLocale::FloatingPointShortest));
    auto* totalLine = new core_module::TextView(s.total_sales() + QStringLiteral(": ") + total,
                                                core_module::R::style().bodyMedium);
    totalLine->setObjectName(QStringLiteral("homeTotalSales"));
    column->addWidget(totalLine);
    // The spinner's box has the chart's height of 160, so the card does not jump when the figures
    // arrive. The total above it shows in both cases.
    if (state.salesOverviewStatus == LoadingStatus::loading) {
        auto* box = new QWidget;
        box->setFixedHeight(160);
        auto* centre = new QVBoxLayout(box);
        auto* spinner = new core_module::LoadingIndicator;
        spinner->setFixedSize(32, 32);
        centre->addWidget(spinner, 0, Qt::AlignCenter);
        column->addWidget(box);
    } else {
        std::vector<PavuLineChartData> points;
        // A period without an amount is drawn as 0, so it keeps its place on the axis.
        for (const auto& point : state.salesOverview.datas)
            points.push_back({QString::fromStdString(point.period), point.orderAmt.value_or(0.0)});
        // The choice and the format are copied into the label function, because the chart may call
        // it after the state reference has ended.
        const int choice = state.saleOverviewDate;
        const QString dateFormat = config_module::Config::symbol().dateTimeFormat;
        column->addWidget(
            new PavuLineChart(std::move(points), 160, [choice, dateFormat](const QString& period) {
                return homeChartLabel(period, choice, dateFormat);
            }));
    }
    // Replaced at each render, so overviewDateButton() gives the newest card's button and not the
    // one being discarded.
    overviewDate_ = new HomeDateButton(s.sales_overview(), state.saleOverviewDate, onOverviewDateChanged_);
    return new HomeCard(s.sales_overview(), overviewDate_, body);
}

QWidget* HomeStatisticCards::pending(const HomeState& state) {
    const erp_module::ErpTexts s;
    const auto& stat = state.pendingOrderStat;
    using Status = SaleOrderStatus;
    // The last three tiles narrow their lists to these two statuses; the first uses pending
    // approval alone. Their lambdas copy the vector, since a tap comes long after this function
    // has returned.
    const std::vector<Status> open{Status::approved, Status::closed};
    std::vector<Tile> tiles{
        {s.pending_approval(), countText(stat.pendingReviewOrderCnt),
         [] { showSales({{.statusList = std::vector<Status>{Status::pendingApproval}}}); }},
        {s.no_shipped(), countText(stat.notShippedOrderCnt),
         [open] { showSales({{.statusList = open, .ments = std::vector<int64_t>{0}}}); }},
        {s.not_invoiced(), countText(stat.notBilledOrderCnt),
         [open] { showSales({{.invoices = std::vector<int64_t>{0}, .statusList = open}}); }},
        {s.unpaid(), countText(stat.unpaidOrderCnt),
         [open] { showSales({{.nucleus = std::vector<int64_t>{0}, .statusList = open}}); }},
    };
    auto* card = new HomeCard(s.pending_orders(), nullptr, tileGrid(tiles));
    // The translated title doubles as the object name, which is what tiles() searches for.
    card->setObjectName(s.pending_orders());
    return card;
}

// The tiles filter by order activity: 1, 2 and 3 for the three periods and 0 for customers who
// never ordered. The visit filter stays empty.
QWidget* HomeStatisticCards::customerSales(const HomeState& state) {
    const erp_module::ErpTexts s;
    const auto& stat = state.customerSalesStat;
    std::vector<Tile> tiles{
        {s.order_in_7_days(), countText(stat.unOrder1CusCnt), [] { showCustomers(1, std::nullopt); }},
        {s.order_in_15_days(), countText(stat.unOrder8CusCnt), [] { showCustomers(2, std::nullopt); }},
        {s.order_in_30_days(), countText(stat.unOrder15CusCnt), [] { showCustomers(3, std::nullopt); }},
        {s.never_ordered(), countText(stat.unOrderCusCnt), [] { showCustomers(0, std::nullopt); }},
    };
    auto* card = new HomeCard(s.customer_orders_activity(), nullptr, tileGrid(tiles));
    card->setObjectName(s.customer_orders_activity());
    return card;
}

// Mirrors customerSales with the same codes, but passes them as the second argument, so the order
// filter stays empty.
QWidget* HomeStatisticCards::customerVisit(const HomeState& state) {
    const erp_module::ErpTexts s;
    const auto& stat = state.customerVisitStat;
    std::vector<Tile> tiles{
        {s.visit_in_7_days(), countText(stat.unVisit1CusCnt), [] { showCustomers(std::nullopt, 1); }},
        {s.visit_in_15_days(), countText(stat.unVisit8CusCnt), [] { showCustomers(std::nullopt, 2); }},
        {s.visit_in_30_days(), countText(stat.unVisit15CusCnt), [] { showCustomers(std::nullopt, 3); }},
        {s.never_visited(), countText(stat.unVisitCusCnt), [] { showCustomers(std::nullopt, 0); }},
    };
    auto* card = new HomeCard(s.customer_visit_Activity(), nullptr, tileGrid(tiles));
    card->setObjectName(s.customer_visit_Activity());
    return card;
}

// Right after a render, the old and the new card of one title can both be children of a column;
// the "leaving" mark rules the old one out. An unknown title, or a call before the first render,
// gives an empty list.
std::vector<HomeItem*> HomeStatisticCards::tiles(const QString& cardTitle) const {
    QWidget* card = nullptr;
    for (QWidget* part : {upper_.data(), lower_.data()})
        for (auto* shown :
             part ? part->findChildren<QWidget*>(cardTitle, Qt::FindDirectChildrenOnly) : QList<QWidget*>{})
            if (!shown->property("leaving").toBool()) card = shown;
    if (!card) return {};
    // The search goes through all levels, because the items sit in a grid inside the card.
    const auto found = card->findChildren<HomeItem*>();
    return {found.begin(), found.end()};
}

}  // namespace erp_module
