#include "pos_module/src/screen/chart_dashboard/sales_metrics_selector.h"

#include "pos_module/generated/l10n/pos_texts.h"

namespace pos_module {

QString title(SalesMetricsSelector selector) {
    const auto s = pos_module::PosTexts::current();
    switch (selector) {
        case SalesMetricsSelector::salesAmount:
            return s.sales_amount();
        case SalesMetricsSelector::salesOrderCount:
            return s.sales_order_count();
        case SalesMetricsSelector::averageOrderValue:
            return s.average_order_value();
        case SalesMetricsSelector::customers:
            return s.customers_total();
        case SalesMetricsSelector::newCustomers:
            return s.new_customers();
        case SalesMetricsSelector::refundAmount:
            return s.refund_amount();
        case SalesMetricsSelector::refundOrderCount:
            return s.refund_order_count();
        case SalesMetricsSelector::netSalesAmount:
            return s.net_sales_amount();
    }
    return {};
}

QString iconPath(SalesMetricsSelector selector) {
    switch (selector) {
        case SalesMetricsSelector::salesAmount:
            return QStringLiteral("images/currency_circle_dollar.svg");
        case SalesMetricsSelector::salesOrderCount:
            return QStringLiteral("images/shopping_cart.svg");
        case SalesMetricsSelector::averageOrderValue:
            return QStringLiteral("images/trend_up.svg");
        case SalesMetricsSelector::customers:
            return QStringLiteral("images/customers.svg");
        case SalesMetricsSelector::newCustomers:
            return QStringLiteral("images/new_customers.svg");
        case SalesMetricsSelector::refundAmount:
            return QStringLiteral("images/hand_coins.svg");
        case SalesMetricsSelector::refundOrderCount:
            return QStringLiteral("images/clipboard_text.svg");
        case SalesMetricsSelector::netSalesAmount:
            return QStringLiteral("images/money.svg");
    }
    return {};
}

SalesMetricKind kind(SalesMetricsSelector selector) {
    switch (selector) {
        case SalesMetricsSelector::salesAmount:
        case SalesMetricsSelector::averageOrderValue:
        case SalesMetricsSelector::refundAmount:
        case SalesMetricsSelector::netSalesAmount:
            return SalesMetricKind::amount;
        case SalesMetricsSelector::salesOrderCount:
        case SalesMetricsSelector::customers:
        case SalesMetricsSelector::newCustomers:
        case SalesMetricsSelector::refundOrderCount:
            return SalesMetricKind::count;
    }
    return SalesMetricKind::count;
}

bool isAmount(SalesMetricsSelector selector) {
    return kind(selector) == SalesMetricKind::amount;
}

AxisSideType axisSide(SalesMetricsSelector selector) {
    return isAmount(selector) ? AxisSideType::left : AxisSideType::right;
}

uint32_t seriesColor(SalesMetricsSelector selector) {
    return chartPalette[static_cast<size_t>(selector)];
}

namespace {

constexpr std::array<std::string_view, 8> kSalesMetricsSelectorNames = {
    "salesAmount",  "salesOrderCount", "averageOrderValue", "customers",
    "newCustomers", "refundAmount",    "refundOrderCount",  "netSalesAmount",
};

constexpr std::array<std::string_view, 11> kDateRangeTagNames = {
    "today",     "yesterday",  "thisWeek",   "thisMonth",   "thisQuarter", "thisYear",
    "last7Days", "last30Days", "last90Days", "last365Days", "custom",
};

}  // namespace

std::string_view enumName(SalesMetricsSelector selector) {
    return kSalesMetricsSelectorNames[static_cast<size_t>(selector)];
}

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
    return {};
}

}  // namespace pos_module
