/*
 * Turns statistics entities into plain values that the charts and the product table can draw:
 * trend lines with axis bounds, payment slices, customer bars and product rows. Decimal text is
 * read through chartViewNumber, which falls back to 0, and amounts shown as text are written by
 * realDecimalText. For the trend chart, trendLabels and trendLines walk the periods in the order
 * given, so entry i of both belongs to period i; the MetricsTrendViewData constructor then derives
 * the axis maxima and the spots. The functions share no state of their own, though the default
 * colour source draws on Qt's global random generator.
 */
#include "pos_module/src/screen/chart_dashboard/chart_view_data.h"

#include "data_module/src/entity/payment_method_entity.h"
#include "data_module/src/entity/sale_statistics_entity.h"

#include <QRandomGenerator>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace pos_module {

namespace {

// Amounts arrive as exact decimal text; the charts draw doubles.
double chartViewNumber(const std::optional<std::string>& text) {
    if (!text) return 0;
    double value = 0;
    const auto* begin = text->data();
    const auto* end = begin + text->size();
    // std::from_chars accepts a leading minus but no plus, so "+12.5" would fail without this
    // step.
    if (begin != end && *begin == '+') ++begin;
    // from_chars ignores the locale, so the decimal point is a dot on every machine. It stops at
    // the first character that does not fit, and `ptr` is not checked: "12.5 x" reads as 12.5.
    const auto [ptr, ec] = std::from_chars(begin, end, value);
    // Empty or non-numeric text and values out of a double's range set `ec`. "inf" and "nan" parse
    // without an error, which is why the finite check is needed as well.
    return ec == std::errc() && std::isfinite(value) ? value : 0;
}

// Both readers return double because salesMetricFigure deduces one return type from all its
// branches. A count that is absent becomes 0, as an absent amount does.
double chartViewFigure(SalesMetricsSelector selector, const data_module::SalesPeriodEntity& period) {
    return salesMetricFigure(
        selector, period, [](const std::optional<std::string>& text) { return chartViewNumber(text); },
        [](const std::optional<int64_t>& count) { return static_cast<double>(count.value_or(0)); });
}

// Only an absent text takes the fallback; a text that is present but empty stays empty.
QString chartViewText(const std::optional<std::string>& text, const char* fallback) {
    return text ? QString::fromStdString(*text) : QString::fromUtf8(fallback);
}

// Passing through a double normalizes the text: "150.00" becomes "150.0", and an absent amount
// becomes "0.0".
QString chartViewAmount(const std::optional<std::string>& text) {
    return realDecimalText(chartViewNumber(text));
}

// The bound is exclusive, so the result is 0 to 255, the range QColor takes for a channel.
int chartViewDefaultChannel() {
    return static_cast<int>(QRandomGenerator::global()->bounded(256));
}

// A share of a total; a total of 0 gives 0 so no NaN or infinity reaches the charts.
double chartViewShare(double part, double total) {
    return total == 0 ? 0 : part / total;
}

}  // namespace

// Both alternatives call their member `field`, so one generic lambda serves whichever the variant
// holds.
SalesProductField sortField(const ProductSortBy& sort) {
    return std::visit([](const auto& s) { return s.field; }, sort);
}

bool isAscending(const ProductSortBy& sort) {
    return std::holds_alternative<ProductAscending>(sort);
}

// The comparison is written out by hand, so a field added to the struct takes part only once it is
// listed here.
bool ChartProductViewData::operator==(const ChartProductViewData& other) const {
    return rank == other.rank && image == other.image && name == other.name &&
           retailPrice == other.retailPrice && unit == other.unit && category == other.category &&
           salesAmount == other.salesAmount && salesQuantity == other.salesQuantity && stock == other.stock &&
           refundAmount == other.refundAmount && refundQuantity == other.refundQuantity &&
           netSalesAmount == other.netSalesAmount && netSalesQuantity == other.netSalesQuantity &&
           lowStock == other.lowStock && inactive == other.inactive;
}

// Non-finite input needs its own answer, as to_chars would write "inf" or "nan", which is no
// decimal number.
QString realDecimalText(double value) {
    if (!std::isfinite(value)) return QStringLiteral("0.0");
    // Positional, never an exponent: the text is shown and read back as an exact decimal.
    char buffer[400];
    // Without a precision, to_chars writes the shortest digits that read back as the same double.
    // The longest fixed texts, for values near the smallest doubles, stay under 350 characters, so
    // the buffer holds any finite value and the error code is not looked at.
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    std::string text(buffer, written.ptr);
    if (text.find('.') == std::string::npos) text += ".0";
    return QString::fromStdString(text);
}

// Two layouts, chosen by the column count alone. `widths` gets one entry per field in both, while
// `tableWidth` also covers the row padding.
ChartProductColumns productColumnLayout(const std::vector<SalesProductField>& fields, double width) {
    ChartProductColumns layout;
    if (fields.size() < 8) {
        // the number column fixed, the product column twice the share of the others
        double weights = 0;
        for (const auto field : fields)
            if (field != SalesProductField::number) weights += field == SalesProductField::product ? 2 : 1;
        const double numbers =
            static_cast<double>(std::count(fields.begin(), fields.end(), SalesProductField::number));
        // With number, product and two other columns at width 874, 24 of padding and 50 for the
        // number leave 800. The weights add up to 4, so the share is 200 and the product column
        // gets 400. A width too small for the fixed parts gives a share of 0 instead of a negative
        // one, and a list with nothing but number columns skips the division by 0.
        const double share =
            weights > 0
                ? std::max(0.0, width - kChartProductRowPadding - numbers * kChartProductNumberWidth) /
                      weights
                : 0;
        for (const auto field : fields) {
            if (field == SalesProductField::number) {
                layout.widths.push_back(kChartProductNumberWidth);
            } else {
                layout.widths.push_back(field == SalesProductField::product ? 2 * share : share);
            }
        }
        layout.tableWidth = width;
        return layout;
    }
    // Eight columns with one number and one product column need 24 + 50 + 380 + 6 * 165 = 1444. At
    // width 1600 the product column grows by 156 to 536; at 1200 the table keeps 1444 and scrolls.
    double sum = kChartProductRowPadding;
    for (const auto field : fields) {
        const double w = field == SalesProductField::number    ? kChartProductNumberWidth
                         : field == SalesProductField::product ? kChartProductWideProductWidth
                                                               : kChartProductWideColumnWidth;
        layout.widths.push_back(w);
        sum += w;
    }
    if (width > sum) {
        // Without a product column nobody takes the spare width: the columns keep their sizes and
        // the table is still `width` wide.
        const auto product = std::find(fields.begin(), fields.end(), SalesProductField::product);
        if (product != fields.end())
            layout.widths[static_cast<size_t>(product - fields.begin())] += width - sum;
        layout.tableWidth = width;
    } else {
        layout.tableWidth = sum;
        layout.scrolls = width < sum;
    }
    return layout;
}

QString chartShortNumberText(double value, double axisRange) {
    // Dropping ".0" comes before the "-0" test: -0.04 with one decimal is "-0.0", then "-0", then
    // "0". With two or more decimals the text cannot end in ".0", so "2.00" keeps its zeros.
    const auto fixed = [](double number, int decimals) {
        QString text = QString::number(number, 'f', decimals);
        if (text.endsWith(QStringLiteral(".0"))) text.chop(2);
        return text == QStringLiteral("-0") ? QStringLiteral("0") : text;
    };
    // The unit is picked by magnitude and the signed value is divided, so -2500 reads "-2.5K".
    const double a = std::fabs(value);
    if (a >= 1e9) return fixed(value / 1e9, 1) + QLatin1Char('B');
    if (a >= 1e6) return fixed(value / 1e6, 1) + QLatin1Char('M');
    if (a >= 1e3) return fixed(value / 1e3, 1) + QLatin1Char('K');
    int decimals = 1;
    // The loop stops at the first power of ten the range reaches. A range of 0.05 misses 1 and 0.1
    // but reaches 0.01, giving 3 decimals; a range of 0 or below reaches none and keeps 1.
    for (int places = 1; places <= 10; ++places) {
        if (axisRange >= std::pow(10.0, 1 - places)) {
            decimals = places;
            break;
        }
    }
    return fixed(value, decimals);
}

// Works from the printed integer part: its length gives the power of ten, its first digit picks
// the step. 1234 has 4 digits and starts with 1, giving 5000; 7200 gives 10000, and so does 5000
// itself. Anything between -1 and 1 prints as "0" and gives 5 or -5, so the result is never 0 and
// can serve as a divisor.
double niceAxisMax(double x) {
    if (!std::isfinite(x)) return 5;
    const double a = std::fabs(x);
    char buffer[400];
    const auto written =
        std::to_chars(buffer, buffer + sizeof buffer, std::trunc(a), std::chars_format::fixed, 0);
    const auto digits = static_cast<int>(written.ptr - buffer);
    const int first = buffer[0] - '0';
    const double m = first < 5 ? 5 * std::pow(10.0, digits - 1) : std::pow(10.0, digits);
    return x < 0 ? -m : m;
}

// First gathers the raw values of each axis, then fixes the axis bounds, and only then places the
// spots, since a mapped spot needs the final ratio.
MetricsTrendViewData::MetricsTrendViewData(std::vector<TrendLineData> lines, std::vector<QString> labels)
    : labels_(std::move(labels)) {
    std::vector<double> left;
    std::vector<double> right;
    bool anyLeft = false;
    bool anyRight = false;
    for (const auto& line : lines) {
        auto& side = line.side == AxisSideType::left ? left : right;
        (line.side == AxisSideType::left ? anyLeft : anyRight) = true;
        side.insert(side.end(), line.values.begin(), line.values.end());
    }
    // The minimum is the raw smallest left value, without rounding, and right-axis values do not
    // enter it. An axis without values uses 1 as its raw maximum, which niceAxisMax turns into 5.
    leftMin_ = left.empty() ? 0 : *std::min_element(left.begin(), left.end());
    const double rawLeftMax = left.empty() ? 1 : *std::max_element(left.begin(), left.end());
    const double rawRightMax = right.empty() ? 1 : *std::max_element(right.begin(), right.end());
    // A line counts for its side even when it has no values.
    needMapping_ = anyLeft && anyRight;
    leftMax_ = niceAxisMax(rawLeftMax);
    rightMax_ = niceAxisMax(rawRightMax);
    // With maxima of 7200 and 34 the axes end at 10000 and 50, so the ratio is 0.005. A right
    // value of 30 is then drawn at 6000, which is 60 percent of the height on both axes.
    ratio_ = rightMax_ / leftMax_;
    for (auto& line : lines) {
        const bool mapped = needMapping_ && line.side == AxisSideType::right;
        // Lines may come in with spots from an earlier placement, so these are dropped before new
        // ones are added. `values` stays unmapped.
        line.spots.clear();
        for (size_t i = 0; i < line.values.size(); ++i)
            line.spots.emplace_back(static_cast<double>(i),
                                    mapped ? line.values[i] / ratio_ : line.values[i]);
    }
    lineData_ = std::move(lines);
}

std::vector<QString> trendLabels(const std::vector<data_module::SalesPeriodEntity>& periods) {
    std::vector<QString> labels;
    labels.reserve(periods.size());
    for (const auto& period : periods) labels.push_back(chartViewText(period.period, ""));
    return labels;
}

std::vector<TrendLineData> trendLines(const std::vector<data_module::SalesPeriodEntity>& periods) {
    std::vector<TrendLineData> lines;
    for (const auto selector : kSalesMetricsSelectors) {
        TrendLineData line;
        line.selector = selector;
        // fromRgba keeps the alpha byte of the ARGB value, which the QColor constructor from a
        // QRgb would ignore.
        line.color = QColor::fromRgba(seriesColor(selector));
        line.side = axisSide(selector);
        // A period without the figure still adds a 0, which keeps every line as long as the label
        // list.
        for (const auto& period : periods) line.values.push_back(chartViewFigure(selector, period));
        lines.push_back(std::move(line));
    }
    return lines;
}

std::vector<ChartPaymentViewData> paymentSlices(const std::vector<data_module::PaymentMethodEntity>& records,
                                                const ChartRandomChannel& randomChannel) {
    // An empty function object tests false, so callers that pass nothing get the global generator;
    // passing one makes the colours predictable.
    const auto channel = randomChannel ? randomChannel : ChartRandomChannel(chartViewDefaultChannel);
    double total = 0;
    // Absolute amounts keep negative entries from shrinking the total: 80 and -20 give a total of
    // 100 and ratios of 0.8 and 0.2.
    for (const auto& record : records) total += std::fabs(record.amount.value_or(0));
    // Sorting pointers avoids copying the entities; they point into `records` and are used only
    // within this call.
    std::vector<const data_module::PaymentMethodEntity*> ordered;
    for (const auto& record : records) ordered.push_back(&record);
    // The comparison uses the signed amount, so negative amounts come last although their ratio is
    // positive. The stable sort keeps equal amounts in input order, so they do not swap colours
    // between calls.
    std::stable_sort(ordered.begin(), ordered.end(), [](const auto* a, const auto* b) {
        return a->amount.value_or(0) > b->amount.value_or(0);
    });
    std::vector<ChartPaymentViewData> slices;
    for (size_t i = 0; i < ordered.size(); ++i) {
        const double amount = ordered[i]->amount.value_or(0);
        ChartPaymentViewData slice;
        if (i < chartPalette.size()) {
            slice.color = QColor::fromRgba(chartPalette[i]);
        } else {
            // Three statements fix the order of the calls; as constructor arguments their
            // evaluation order would be unspecified.
            const int red = channel();
            const int green = channel();
            const int blue = channel();
            slice.color = QColor(red, green, blue);
        }
        slice.name = chartViewText(ordered[i]->paymentTypeDesc, "");
        slice.amount = realDecimalText(amount);
        slice.ratio = chartViewShare(std::fabs(amount), total);
        slices.push_back(std::move(slice));
    }
    return slices;
}

std::vector<ChartCustomerViewData> customerRows(
    const std::vector<data_module::SalesCustomerEntity>& records) {
    std::vector<ChartCustomerViewData> rows;
    double total = 0;
    for (size_t i = 0; i < records.size() && i < kChartCustomerRows; ++i) {
        ChartCustomerViewData row;
        row.name = chartViewText(records[i].userName, "--");
        row.amount = chartViewNumber(records[i].productActualAmt);
        total += row.amount;
        rows.push_back(std::move(row));
    }
    // The ratios need a second pass because the total is known only after the last listed row.
    // Amounts of 300 and 100 give 0.75 and 0.25; customers past the limit do not count.
    for (auto& row : rows) row.ratio = chartViewShare(row.amount, total);
    return rows;
}

std::vector<ChartProductViewData> productRows(const std::vector<data_module::SalesProductEntity>& records,
                                              int64_t page) {
    std::vector<ChartProductViewData> rows;
    for (size_t i = 0; i < records.size(); ++i) {
        const auto& record = records[i];
        ChartProductViewData row;
        // The first record of page 3 gets (3 - 1) * 10 + 0 + 1 = 21. This holds as long as the
        // pages before it were full pages of kChartProductPageSize.
        row.rank = (page - 1) * kChartProductPageSize + static_cast<int64_t>(i) + 1;
        // A missing picture stays an empty optional, so a view can tell it from a present path;
        // missing texts below get a fallback instead.
        if (record.mainImg) row.image = QString::fromStdString(*record.mainImg);
        row.name = chartViewText(record.spuName, "--");
        row.specification = chartViewText(record.skuAttributeValue, "");
        row.retailPrice = chartViewAmount(record.retailPrice);
        row.unit = chartViewText(record.unitName, "");
        row.category = chartViewText(record.categoryName, "--");
        row.salesAmount = chartViewAmount(record.productActualAmt);
        row.salesQuantity = record.productCnt.toString();
        row.stock = record.stockCnt.toString();
        row.refundAmount = chartViewAmount(record.returnProductActualAmt);
        row.refundQuantity = record.returnProductCnt.toString();
        row.netSalesAmount = chartViewAmount(record.netProductActualAmt);
        row.netSalesQuantity = record.netProductCnt.toString();
        row.lowStock = record.isLowStock();
        row.inactive = record.isInactive();
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace pos_module
