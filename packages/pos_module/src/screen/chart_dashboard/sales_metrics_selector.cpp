/*
 * Maps each dashboard figure and date range tag to its title, icon, kind, colour and saved name.
 * The lookups index constant tables by the enum's numeric value, so the order of the table rows
 * must follow the order of the enumerators. The reverse lookups by name search the same tables,
 * which keeps both directions in step.
 */
#include "pos_module/src/screen/chart_dashboard/sales_metrics_selector.h"

#include "pos_module/generated/l10n/pos_texts.h"

namespace pos_module {

namespace {

// What each figure is, one row a figure in the enum's order; the name is the one the settings keep.
struct SalesMetricsRow {
    std::string_view name;
    // A pointer to the text's getter, not the text itself, so the title is fetched from the
    // current texts on every call.
    QString (PosTexts::*title)() const;
    const char* icon;
    SalesMetricKind kind;
};

constexpr std::array<SalesMetricsRow, 8> kSalesMetricsRows = {{
    {"salesAmount", &PosTexts::sales_amount, "images/currency_circle_dollar.svg", SalesMetricKind::amount},
    {"salesOrderCount", &PosTexts::sales_order_count, "images/shopping_cart.svg", SalesMetricKind::count},
    {"averageOrderValue", &PosTexts::average_order_value, "images/trend_up.svg", SalesMetricKind::amount},
    {"customers", &PosTexts::customers_total, "images/customers.svg", SalesMetricKind::count},
    {"newCustomers", &PosTexts::new_customers, "images/new_customers.svg", SalesMetricKind::count},
    {"refundAmount", &PosTexts::refund_amount, "images/hand_coins.svg", SalesMetricKind::amount},
    {"refundOrderCount", &PosTexts::refund_order_count, "images/clipboard_text.svg", SalesMetricKind::count},
    {"netSalesAmount", &PosTexts::net_sales_amount, "images/money.svg", SalesMetricKind::amount},
}};
// This checks the row count only. Two rows in the wrong order still compile and would swap titles,
// icons and saved names, so a new figure has to go to the same position in the enum, the selector
// list and this table.
static_assert(kSalesMetricsRows.size() == kSalesMetricsSelectors.size());

// `selector` must be one of the declared enumerators, as the index is not checked.
const SalesMetricsRow& salesMetricsRow(SalesMetricsSelector selector) {
    return kSalesMetricsRows[static_cast<size_t>(selector)];
}

}  // namespace

QString title(SalesMetricsSelector selector) {
    return (PosTexts::current().*salesMetricsRow(selector).title)();
}

QString iconPath(SalesMetricsSelector selector) {
    return QString::fromLatin1(salesMetricsRow(selector).icon);
}

SalesMetricKind kind(SalesMetricsSelector selector) {
    return salesMetricsRow(selector).kind;
}

bool isAmount(SalesMetricsSelector selector) {
    return kind(selector) == SalesMetricKind::amount;
}

AxisSideType axisSide(SalesMetricsSelector selector) {
    return isAmount(selector) ? AxisSideType::left : AxisSideType::right;
}

// Shares the index with the row table, so the palette needs at least as many colours as there are
// figures.
uint32_t seriesColor(SalesMetricsSelector selector) {
    return chartPalette[static_cast<size_t>(selector)];
}

namespace {

// Indexed by DateRangeTag. A missing entry would still compile and leave an empty name at the end,
// so a new tag needs its name added here by hand.
constexpr std::array<std::string_view, 11> kDateRangeTagNames = {
    "today",     "yesterday",  "thisWeek",   "thisMonth",   "thisQuarter", "thisYear",
    "last7Days", "last30Days", "last90Days", "last365Days", "custom",
};

}  // namespace

std::string_view enumName(SalesMetricsSelector selector) {
    return salesMetricsRow(selector).name;
}

// The match is exact, including case: "salesAmount" is found, while "SalesAmount" or a name no
// longer in the table gives nullopt, which the caller has to handle.
std::optional<SalesMetricsSelector> salesMetricsSelectorNamed(std::string_view name) {
    for (const auto selector : kSalesMetricsSelectors)
        if (enumName(selector) == name) return selector;
    return std::nullopt;
}

std::string_view enumName(DateRangeTag tag) {
    return kDateRangeTagNames[static_cast<size_t>(tag)];
}

std::optional<DateRangeTag> dateRangeTagNamed(std::string_view name) {
    for (const auto tag : kDateRangeTags)
        if (enumName(tag) == name) return tag;
    return std::nullopt;
}

// The switch has no default, so a compiler can warn when a new tag is not handled. Rolling ranges
// and custom ones share the general label because they follow no calendar unit.
QString comparisonLabel(DateRangeTag tag) {
    const auto s = pos_module::PosTexts::current();
    switch (tag) {
        case DateRangeTag::today:
        case DateRangeTag::yesterday:
            return s.day_over_day();
        case DateRangeTag::thisWeek:
            return s.week_over_week();
        case DateRangeTag::thisMonth:
            return s.month_over_month();
        case DateRangeTag::thisQuarter:
            return s.season_over_season();
        case DateRangeTag::thisYear:
            return s.year_over_year();
        case DateRangeTag::last7Days:
        case DateRangeTag::last30Days:
        case DateRangeTag::last90Days:
        case DateRangeTag::last365Days:
        case DateRangeTag::custom:
            return s.period_over_period();
    }
    // Reached only by a value outside the declared enumerators.
    return {};
}

}  // namespace pos_module
