/*
 * Builds the key-figure cards by reading each figure from the current and the previous period as
 * decimal text and deriving the shown value, the trend and the change rate from that pair of
 * texts. Trend and zero test compare exact decimals; only the ratio inside the change rate goes
 * through doubles.
 */
#include "pos_module/src/screen/chart_dashboard/metrics_view_data.h"

#include "pos_module/src/screen/chart_dashboard/chart_view_data.h"

#include "core_base/src/helper/calculator_core.h"
#include "core_base/src/helper/decimal.h"
#include "core_base/src/helper/money_formatter.h"
#include "data_module/src/entity/sale_statistics_entity.h"

#include <string>

namespace pos_module {

namespace {

using data_module::SaleStatisticsInfo;

// The figure of a period as decimal text; absent counts as 0.
std::string metricCardFigure(SalesMetricsSelector selector, const std::optional<SaleStatisticsInfo>& info) {
    // An absent period and an absent field within a present one both end up as "0", so the later
    // steps have a text to parse in either case.
    if (!info) return "0";
    return salesMetricFigure(
        selector, *info, [](const std::optional<std::string>& amount) { return amount.value_or("0"); },
        [](const std::optional<int64_t>& count) { return std::to_string(count.value_or(0)); });
}

// std::stod throws when its text does not start with a number, so this relies on exactText giving
// plain decimal text.
double metricCardNumber(const std::string& text) {
    return std::stod(core_module::CalculatorCore(text).exactText());
}

QString metricCardChangeRate(const std::string& current, const std::string& previous) {
    const auto p = core_module::parseDecimalOrZero(previous);
    // A previous figure of zero has no ratio, so this returns before the division, even when the
    // current figure is zero too.
    if (core_module::compare(p, core_module::parseDecimalOrZero("0")) == 0) return QStringLiteral("∞%");
    const double ratio =
        (metricCardNumber(current) - metricCardNumber(previous)) / metricCardNumber(previous);
    // The ratio goes back to exponent-free text so that the scaling by 100 is done in decimal. 150
    // against 120 gives 0.25, then 25 percent.
    const auto ratioText = realDecimalText(ratio).toStdString();
    const auto percent = core_module::CalculatorCore(ratioText).multiply("100").exactText();
    return QString::fromStdString(core_module::roundDecimalText(percent, 2)) + QStringLiteral("%");
}

}  // namespace

std::vector<MetricsViewData> buildMetricCards(DateRangeTag tag,
                                              const std::optional<SaleStatisticsInfo>& current,
                                              const std::optional<SaleStatisticsInfo>& previous) {
    std::vector<MetricsViewData> cards;
    // The label depends on the tag alone, so one lookup serves all the cards.
    const auto comparison = comparisonLabel(tag);
    for (const auto selector : kSalesMetricsSelectors) {
        const auto c = metricCardFigure(selector, current);
        const auto p = metricCardFigure(selector, previous);
        MetricsViewData card;
        card.title = title(selector);
        card.iconPath = iconPath(selector);
        card.value = isAmount(selector) ? core_module::MoneyFormatter::format(std::string_view(c))
                                        : QString::fromStdString(c);
        const int order =
            core_module::compare(core_module::parseDecimalOrZero(c), core_module::parseDecimalOrZero(p));
        // Only the sign of the comparison counts, which is cut down to the -1, 0 and 1 that
        // `trend` promises.
        card.trend = order > 0 ? 1 : (order < 0 ? -1 : 0);
        card.changeRate = metricCardChangeRate(c, p);
        card.comparisonLabel = comparison;
        card.selector = selector;
        cards.push_back(std::move(card));
    }
    return cards;
}

}  // namespace pos_module
