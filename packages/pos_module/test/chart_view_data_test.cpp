// The chart dashboard's view data: cards, trend lines on two axes, payment slices, customer and
// product rows, the selectors' tables and the request bodies.
#include "pos_module/src/screen/chart_dashboard/chart_view_data.h"
#include "pos_module/src/api/vo/sales_product_vo.h"
#include "pos_module/src/api/vo/sales_statistics_vo.h"
#include "pos_module/src/screen/chart_dashboard/metrics_view_data.h"

#include "data_module/src/entity/payment_method_entity.h"
#include "data_module/src/entity/sale_statistics_entity.h"
#include "pos_test_support.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <numeric>

namespace pos_module {
namespace {

using data_module::PaymentMethodEntity;
using data_module::SalesCustomerEntity;
using data_module::SalesPeriodEntity;
using data_module::SalesProductEntity;
using data_module::SaleStatisticsInfo;

// A top is 5 or 10 times a power of ten, and a value already on such a step moves to the next one:
// 480 gives 500, but 500 gives 1000 and 50 gives 100. Small values stop at 5 (0 and 0.4 both give
// 5), and a negative value mirrors its positive, -30 giving -50.
TEST(ChartViewDataTest, NiceAxisMaxRoundsUpToFiveOrTenTimesAPowerOfTen) {
    const std::pair<double, double> cases[] = {
        {0, 5},     {0.4, 5},    {3, 5},       {7, 10},       {12, 50},   {49.9, 50},   {50, 100},
        {480, 500}, {500, 1000}, {1234, 5000}, {5600, 10000}, {-30, -50}, {1e15, 5e15}, {99999.99, 100000},
    };
    for (const auto& [x, top] : cases) {
        SCOPED_TRACE(x);
        // Compared exactly, without a tolerance: the top has to be the round number itself, even
        // at 1e15.
        EXPECT_EQ(niceAxisMax(x), top);
    }
}

// The text keeps just the digits needed to tell the double apart (a third takes sixteen) and does
// not switch to exponent notation at either end: 1e-7 and 1e21 are both written out in full.
TEST(ChartViewDataTest, RealDecimalTextIsShortestWithPointZeroForWholeNumbers) {
    const std::pair<double, const char*> cases[] = {
        {150, "150.0"},      {12.5, "12.5"},
        {0, "0.0"},          {-50, "-50.0"},
        {0.1, "0.1"},        {1.0 / 3, "0.3333333333333333"},
        {1e-7, "0.0000001"}, {1e21, "1000000000000000000000.0"},
    };
    for (const auto& [value, text] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(realDecimalText(value), QString::fromUtf8(text));
    }
}

// From a thousand up the text is shortened to K, M or B with one decimal, and a zero decimal is
// dropped: 1260 gives 1.3K, 1000 gives 1K. Below that, the range argument sets the decimals.
TEST(ChartViewDataTest, ShortNumberTextOfTheChartAxes) {
    struct Case {
        double value;
        double range;
        const char* text;
    };
    // The smaller the range, the more decimals: range 1 gives one, 0.5 and 0.2 give two, 0.05
    // gives three and 0.0000000015 gives ten. At 0.0000000001 the number falls back to its plain
    // form, "0.5". A value that rounds to zero loses its sign, so -0.04 reads "0" and not "-0".
    const Case cases[] = {
        {2500000000, 1, "2.5B"},
        {-1000000000, 1, "-1B"},
        {3400000, 1, "3.4M"},
        {1000, 1, "1K"},
        {1260, 1, "1.3K"},
        {-2500, 1, "-2.5K"},
        {999, 5000, "999"},
        {12.34, 1, "12.3"},
        {0.25, 0.5, "0.25"},
        {0.125, 0.05, "0.125"},
        {0.5, 0.0000000015, "0.5000000000"},
        {0.5, 0.0000000001, "0.5"},
        {-0.04, 1, "0"},
        {-0.4, 1, "-0.4"},
        {0, 0, "0"},
        {1.0, 0.2, "1.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(chartShortNumberText(c.value, c.range), QString::fromUtf8(c.text));
    }
}

TEST(ChartViewDataTest, ProductColumnWidthsNarrowAndWide) {
    using F = SalesProductField;
    // The number column comes first and the product column second in every list built from this
    // one, since the checks below read widths[0] and widths[1] as those two.
    const std::vector<F> six = {F::number,      F::product,       F::category,
                                F::salesAmount, F::salesQuantity, F::stock};
    // Each list copies the one before and appends to the copy, so the shorter lists keep their
    // sizes for their own cases.
    auto seven = six;
    seven.push_back(F::refundAmount);
    auto eight = seven;
    eight.push_back(F::netSalesAmount);
    auto ten = eight;
    ten.push_back(F::refundQuantity);
    ten.push_back(F::netSalesQuantity);
    struct Case {
        const char* name;
        std::vector<F> fields;
        double width;
        double product;
        double table;
        bool scrolls;
    };
    // Up to seven columns share the width left after 24 and the number column's 50, the product
    // column counting twice: (1000 - 24 - 50) / 6 * 2 is about 308.7. From eight on, the figures
    // work out to 165 for each other column and at least 380 for the product: 24 + 50 + 380 + 6 *
    // 165 = 1444 for eight, 1774 for ten. At 1600 the spare 156 goes to the product column, making
    // 536.
    const Case cases[] = {
        {"six columns fit", six, 1000, 2 * (1000 - 24 - 50) / 6.0, 1000, false},
        {"seven columns fit, even when narrow", seven, 600, 2 * (600 - 24 - 50) / 7.0, 600, false},
        {"eight at 1600: the product column takes the rest", eight, 1600, 536, 1600, false},
        {"eight at 1200 scroll", eight, 1200, 380, 1444, true},
        {"all ten", ten, 1200, 380, 1774, true},
        {"all ten, exactly wide enough", ten, 1774, 380, 1774, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto layout = productColumnLayout(c.fields, c.width);
        // Fatal on purpose: the next lines index into widths, which a short list would not allow.
        ASSERT_EQ(layout.widths.size(), c.fields.size());
        EXPECT_EQ(layout.widths[0], 50);
        EXPECT_DOUBLE_EQ(layout.widths[1], c.product);
        EXPECT_DOUBLE_EQ(layout.tableWidth, c.table);
        // Scrolling starts only when the table is wider than the space given: ten columns at
        // exactly 1774 do not scroll.
        EXPECT_EQ(layout.scrolls, c.scrolls);
    }
}

// ---- selectors ----

TEST(ChartViewDataTest, EverySelectorHasItsKindAxisAndColour) {
    struct Case {
        SalesMetricsSelector selector;
        // One flag settles both the kind and the axis: amounts are read on the left axis, counts
        // on the right.
        bool amount;
        // Written as ARGB, the opaque alpha byte first, the layout QColor::rgba() also answers.
        uint32_t colour;
    };
    const Case cases[] = {
        {SalesMetricsSelector::salesAmount, true, 0xFF1F77B4},
        {SalesMetricsSelector::salesOrderCount, false, 0xFFFF7F0E},
        {SalesMetricsSelector::averageOrderValue, true, 0xFF2CA02C},
        {SalesMetricsSelector::customers, false, 0xFFD62728},
        {SalesMetricsSelector::newCustomers, false, 0xFF9467BD},
        {SalesMetricsSelector::refundAmount, true, 0xFF8C564B},
        {SalesMetricsSelector::refundOrderCount, false, 0xFFE377C2},
        {SalesMetricsSelector::netSalesAmount, true, 0xFF7F7F7F},
    };
    // Ties the table to the selector list: a selector added without a row here fails at once.
    ASSERT_EQ(std::size(cases), kSalesMetricsSelectors.size());
    for (const auto& c : cases) {
        SCOPED_TRACE(title(c.selector).toStdString());
        EXPECT_EQ(kind(c.selector), c.amount ? SalesMetricKind::amount : SalesMetricKind::count);
        EXPECT_EQ(axisSide(c.selector), c.amount ? AxisSideType::left : AxisSideType::right);
        EXPECT_EQ(seriesColor(c.selector), c.colour);
    }
}

TEST(ChartViewDataTest, ProductColumnTitles) {
    const std::pair<SalesProductField, const char*> cases[] = {
        {SalesProductField::number, "#"},
        {SalesProductField::product, "Product"},
        {SalesProductField::category, "Category"},
        {SalesProductField::salesAmount, "Sales Amount"},
        {SalesProductField::salesQuantity, "Sales Quantity"},
        {SalesProductField::stock, "Stock"},
        {SalesProductField::refundAmount, "Refund Amount"},
        {SalesProductField::refundQuantity, "Refund Quantity"},
        {SalesProductField::netSalesAmount, "Net Sales Amount"},
        {SalesProductField::netSalesQuantity, "Net Sales Quantity"},
    };
    // The same guard for the columns: a new product field needs its title listed above.
    ASSERT_EQ(std::size(cases), kSalesProductFields.size());
    for (const auto& [field, text] : cases) EXPECT_EQ(title(field), QString::fromUtf8(text));
}

// ---- cards ----

SaleStatisticsInfo chartCardsInfo(const char* amount, int64_t count) {
    // The sales and the refund amount get the same text, so both cards must show the same trend
    // and rate; the count is passed on its own.
    SaleStatisticsInfo info;
    info.productActualAmt = amount;
    info.orderCnt = count;
    info.returnProductActualAmt = amount;
    return info;
}

TEST(ChartViewDataTest, CardTrendAndChangeRateOverTheExamples) {
    testing::ScopedSymbol symbol(testing::kenyanShillings());
    struct Case {
        const char* current;
        const char* previous;
        int trend;
        const char* rate;
    };
    // The rate is the change divided by the previous figure, with at most two decimals: (150 -
    // 120) / 120 is 25%, (100 - 300) / 300 is -66.67%. Against a previous 0 the rate is ∞% even
    // when nothing changed, while the trend still tells 8 against 0 (up) from 0 against 0 (level).
    const Case cases[] = {
        {"150", "120", 1, "25%"}, {"100", "300", -1, "-66.67%"}, {"5", "5", 0, "0%"},
        {"8", "0", 1, "∞%"},      {"0", "0", 0, "∞%"},           {"30", "40", -1, "-25%"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.current) + " against " + c.previous);
        // The examples are whole numbers so that the same text can serve as the amount and,
        // through stoll, as the order count.
        const auto cards =
            buildMetricCards(DateRangeTag::last7Days, chartCardsInfo(c.current, std::stoll(c.current)),
                             chartCardsInfo(c.previous, std::stoll(c.previous)));
        // an amount, a count and the refund figure
        for (const auto index : {0, 1, 5}) {
            EXPECT_EQ(cards[index].trend, c.trend);
            EXPECT_EQ(cards[index].changeRate, QString::fromUtf8(c.rate));
            EXPECT_EQ(cards[index].comparisonLabel, QStringLiteral("Period-over-Period"));
        }
        EXPECT_EQ(cards[1].value, QString::fromUtf8(c.current));
    }
}

TEST(ChartViewDataTest, CardAmountsUseTheCompanysSeparatorsAndCardsAnswerToBothNames) {
    auto symbol = testing::kenyanShillings();
    symbol.groupSep = QStringLiteral(".");
    symbol.decimalSep = QStringLiteral(",");
    // Three decimals, unlike the single one in the input, show that the amount is padded:
    // 1234567.5 becomes 1.234.567,500.
    symbol.decimalDigits = 3;
    testing::ScopedSymbol scoped(symbol);
    // The previous period may be missing altogether; the cards are still built with their values.
    const auto cards =
        buildMetricCards(DateRangeTag::today, chartCardsInfo("1234567.5", 1234567), std::nullopt);
    EXPECT_EQ(cards[0].value, QStringLiteral("1.234.567,500"));
    // Counts do not take the company's separators, though this one has as many digits as the
    // amount.
    EXPECT_EQ(cards[1].value, QStringLiteral("1234567"));
    EXPECT_EQ(cards[0].label(), QStringLiteral("Sales Amount"));
    EXPECT_EQ(cards[0].icon(), QStringLiteral("images/currency_circle_dollar.svg"));
}

// ---- trend ----

SalesPeriodEntity chartTrendPeriod(const char* label, const char* amount, int64_t orders) {
    SalesPeriodEntity period;
    period.period = label;
    period.productActualAmt = amount;
    // A fixed average gives the average line a known value at every point, whatever amount and
    // orders a test passes.
    period.avgProductActualAmt = "2.5";
    period.orderCnt = orders;
    return period;
}

std::vector<TrendLineData> chartTrendChosen(const std::vector<TrendLineData>& all,
                                            std::initializer_list<SalesMetricsSelector> chosen) {
    std::vector<TrendLineData> lines;
    // The lines keep the order of `all`, not the order in which they were chosen; the tests rely
    // on this when they index lineData().
    for (const auto& line : all)
        if (std::find(chosen.begin(), chosen.end(), line.selector) != chosen.end()) lines.push_back(line);
    return lines;
}

TEST(ChartViewDataTest, TrendLinesOneForEveryFigureInSelectorOrder) {
    // A period with neither label nor figures. It must keep its place as an empty label and as
    // zeros, or the labels and the values after it would no longer match by index.
    SalesPeriodEntity unnamed;
    const std::vector<SalesPeriodEntity> periods = {chartTrendPeriod("2024-03-01", "1234", 37), unnamed};
    EXPECT_EQ(trendLabels(periods), (std::vector<QString>{QStringLiteral("2024-03-01"), QString()}));
    const auto lines = trendLines(periods);
    ASSERT_EQ(lines.size(), kSalesMetricsSelectors.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].selector, kSalesMetricsSelectors[i]);
        // The colour goes by position, so the order of the palette and that of the selectors have
        // to change together.
        EXPECT_EQ(lines[i].color.rgba(), chartPalette[i]);
        EXPECT_EQ(lines[i].side, axisSide(lines[i].selector));
        // The lines carry only raw values at this stage; the spots are filled in once a
        // MetricsTrendViewData is made from them.
        EXPECT_TRUE(lines[i].spots.empty());
    }
    EXPECT_EQ(lines[0].values, (std::vector<double>{1234, 0}));
    EXPECT_EQ(lines[1].values, (std::vector<double>{37, 0}));
    EXPECT_EQ(lines[2].values, (std::vector<double>{2.5, 0}));
}

TEST(ChartViewDataTest, TrendWithOnlyAmountLinesNeedsNoMapping) {
    const auto all = trendLines({chartTrendPeriod("a", "480", 3), chartTrendPeriod("b", "-20", 4)});
    const MetricsTrendViewData trend(
        chartTrendChosen(all, {SalesMetricsSelector::salesAmount, SalesMetricsSelector::averageOrderValue}),
        trendLabels({}));
    // Mapping is needed only when amount and count lines are drawn together.
    EXPECT_FALSE(trend.needMapping());
    // The lower bound is the lowest value as it is, whereas the upper one is rounded: 480 becomes
    // 500.
    EXPECT_EQ(trend.leftMin(), -20);
    EXPECT_EQ(trend.leftMax(), 500);
    // Without a count line the right axis falls back to the top of an empty axis, 5.
    EXPECT_EQ(trend.rightMax(), 5);
    ASSERT_EQ(trend.lineData().size(), 2u);
    // The x of a spot is the index of its period, the y its value, negative ones included.
    EXPECT_EQ(trend.lineData()[0].spots, (std::vector<QPointF>{{0, 480}, {1, -20}}));
    EXPECT_EQ(trend.lineData()[1].spots, (std::vector<QPointF>{{0, 2.5}, {1, 2.5}}));
}

TEST(ChartViewDataTest, TrendWithBothAxesDrawsCountsOnTheAmountScale) {
    const auto all = trendLines({chartTrendPeriod("a", "1234", 30), chartTrendPeriod("b", "100", 37)});
    const MetricsTrendViewData trend(
        chartTrendChosen(all, {SalesMetricsSelector::salesAmount, SalesMetricsSelector::salesOrderCount}),
        trendLabels({}));
    EXPECT_TRUE(trend.needMapping());
    // The highest amount, 1234, rounds up to 5000 and the highest count, 37, to 50. The ratio is
    // right over left: 50 / 5000 = 0.01.
    EXPECT_EQ(trend.leftMax(), 5000);
    EXPECT_EQ(trend.rightMax(), 50);
    EXPECT_DOUBLE_EQ(trend.ratio(), 0.01);
    const auto& counts = trend.lineData()[1];
    ASSERT_EQ(counts.spots.size(), 2u);
    // A count is divided by the ratio to land on the left scale: 30 / 0.01 = 3000 and 37 / 0.01 =
    // 3700. The amounts stay as they are.
    EXPECT_DOUBLE_EQ(counts.spots[0].y(), 3000);
    EXPECT_DOUBLE_EQ(counts.spots[1].y(), 3700);
    EXPECT_EQ(trend.lineData()[0].spots, (std::vector<QPointF>{{0, 1234}, {1, 100}}));
}

TEST(ChartViewDataTest, EmptyTrendHasFiveOnBothAxes) {
    const auto lines = trendLines({});
    for (const auto& line : lines) EXPECT_TRUE(line.values.empty());
    const MetricsTrendViewData trend(lines, trendLabels({}));
    EXPECT_TRUE(trend.labels().empty());
    EXPECT_EQ(trend.leftMin(), 0);
    EXPECT_EQ(trend.leftMax(), 5);
    EXPECT_EQ(trend.rightMax(), 5);
    // Both tops are 5, so the ratio is 1 and dividing by it is possible even with no data.
    EXPECT_EQ(trend.ratio(), 1);
    // A default object has to equal one built from nothing, axis bounds included.
    EXPECT_EQ(MetricsTrendViewData(), MetricsTrendViewData({}, {}));
}

// ---- payment slices ----

PaymentMethodEntity chartPayment(const char* name, std::optional<double> amount) {
    PaymentMethodEntity record;
    // A null name leaves the description unset; assigning a null pointer to a string would be
    // undefined behaviour.
    if (name) record.paymentTypeDesc = name;
    record.amount = amount;
    return record;
}

TEST(ChartViewDataTest, TenPaymentMethodsTakeThePaletteInAmountOrderThenRandomColours) {
    // The records are deliberately out of order and include a negative and a missing amount, so
    // that sorting, shares and fallbacks show in one pass.
    const std::vector<PaymentMethodEntity> records = {
        chartPayment("cash", 10),   chartPayment("refunds", -50), chartPayment("card", 30),
        chartPayment("none", {}),   chartPayment("mpesa", 5),     chartPayment("credit", 100),
        chartPayment("cheque", 20), chartPayment("points", 1),    chartPayment("coupon", 2),
        chartPayment("gift", 3),
    };
    int next = 0;
    // A counter stands in for the random source, which makes the colours past the palette
    // predictable.
    const auto slices = paymentSlices(records, [&next] { return ++next; });
    const std::vector<std::pair<const char*, const char*>> expected = {
        {"credit", "100.0"}, {"card", "30.0"},  {"cheque", "20.0"}, {"cash", "10.0"}, {"mpesa", "5.0"},
        {"gift", "3.0"},     {"coupon", "2.0"}, {"points", "1.0"},  {"none", "0.0"},  {"refunds", "-50.0"},
    };
    ASSERT_EQ(slices.size(), expected.size());
    // The sum of the absolute amounts, the refunds' 50 included; the signed sum would be 121. The
    // refunds slice therefore has a share of 50 / 221, though its signed amount sorts it last.
    const double total = 221;
    for (size_t i = 0; i < slices.size(); ++i) {
        SCOPED_TRACE(expected[i].first);
        EXPECT_EQ(slices[i].name, QString::fromUtf8(expected[i].first));
        EXPECT_EQ(slices[i].amount, QString::fromUtf8(expected[i].second));
        EXPECT_DOUBLE_EQ(slices[i].ratio, std::fabs(std::stod(expected[i].second)) / total);
        if (i < 8) {
            EXPECT_EQ(slices[i].color.rgba(), chartPalette[i]);
        }
    }
    // Each colour past the palette takes three draws, for red, green and blue in turn. Starting at
    // 1 also shows that the first eight slices drew nothing.
    EXPECT_EQ(slices[8].color, QColor(1, 2, 3));
    EXPECT_EQ(slices[9].color, QColor(4, 5, 6));
}

TEST(ChartViewDataTest, PaymentSlicesOfAZeroTotalHaveNoShare) {
    const auto slices = paymentSlices({chartPayment(nullptr, 0), chartPayment("cash", {})});
    ASSERT_EQ(slices.size(), 2u);
    // With a total of 0 the share is 0, not the NaN that 0 / 0 would give.
    for (const auto& slice : slices) EXPECT_EQ(slice.ratio, 0);
    // A missing amount counts as 0 and ties with the real 0, and tied slices keep their input
    // order: the unnamed one stays first.
    EXPECT_EQ(slices[0].name, QString());
}

// ---- customers ----

SalesCustomerEntity chartCustomer(std::optional<std::string> name, const char* amount) {
    SalesCustomerEntity record;
    record.userName = std::move(name);
    if (amount) record.productActualAmt = amount;
    return record;
}

TEST(ChartViewDataTest, OnlyTheFirstTenCustomersWithSharesAddingUpToOne) {
    std::vector<SalesCustomerEntity> records;
    // One customer more than is shown, so that the cut after ten can be seen in the shares as well
    // as in the number of rows.
    for (int i = 1; i <= 11; ++i) records.push_back(chartCustomer("c" + std::to_string(i), "10.5"));
    records[2] = chartCustomer(std::nullopt, "3");
    records[4] = chartCustomer("no amount", nullptr);
    const auto rows = customerRows(records);
    ASSERT_EQ(rows.size(), 10u);
    EXPECT_EQ(rows[0].name, QStringLiteral("c1"));
    EXPECT_EQ(rows[2].name, QStringLiteral("--"));
    EXPECT_EQ(rows[2].amount, 3);
    EXPECT_EQ(rows[4].amount, 0);
    EXPECT_EQ(rows[9].name, QStringLiteral("c10"));
    const double sum = std::accumulate(rows.begin(), rows.end(), 0.0,
                                       [](double total, const auto& row) { return total + row.ratio; });
    // A tolerance is needed as ten rounded shares are added. If the eleventh customer counted
    // towards the total, the sum would fall clearly below 1.
    EXPECT_NEAR(sum, 1.0, 1e-12);
    // Of the ten rows eight hold 10.5, one holds 3 and one has no amount: 3 / 87.
    EXPECT_DOUBLE_EQ(rows[2].ratio, 3 / (8 * 10.5 + 3));
}

TEST(ChartViewDataTest, CustomersWhoseAmountsCancelOutHaveNoShare) {
    // Customer shares use the signed total, unlike the payment slices: 5 and -5 add up to 0, so
    // neither row gets a share.
    const auto rows = customerRows({chartCustomer("a", "5"), chartCustomer("b", "-5")});
    ASSERT_EQ(rows.size(), 2u);
    for (const auto& row : rows) EXPECT_EQ(row.ratio, 0);
    EXPECT_TRUE(customerRows({}).empty());
}

// ---- products ----

TEST(ChartViewDataTest, ProductRowsOfPageTwoWithFlagsQuantitiesAndFallbacks) {
    std::vector<SalesProductEntity> records(10);
    // A reference into the vector, which must not grow while it is in use.
    auto& full = records[0];
    full.mainImg = "https://img/p.png";
    full.spuName = "Tea";
    full.skuAttributeValue = "500 g";
    full.retailPrice = "12.50";
    full.unitName = "box";
    full.categoryName = "Drinks";
    full.productActualAmt = "100";
    full.productCnt = core_module::QuantityElement::from(1.5);
    full.stockCnt = core_module::QuantityElement::from(12);
    full.returnProductActualAmt = "-2.25";
    full.returnProductCnt = core_module::QuantityElement::from(0.0001);
    full.netProductActualAmt = "97.75";
    full.netProductCnt = core_module::QuantityElement::from(-0.5);
    // The tag is read as bits: 1 is low stock, 2 is inactive, 3 is both. The 4 given to another
    // record below sets neither flag.
    full.productTag = 3;
    records[1].productTag = 1;
    records[2].productTag = 2;
    records[3].productTag = 4;
    const auto rows = productRows(records, 2);
    ASSERT_EQ(rows.size(), 10u);
    // Ranks run on across pages: the first row of page 2 is (2 - 1) * 10 + 1 = 11 and the last is
    // 20.
    for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i].rank, static_cast<int64_t>(11 + i));

    const auto& tea = rows[0];
    EXPECT_EQ(tea.image, QStringLiteral("https://img/p.png"));
    EXPECT_EQ(tea.name, QStringLiteral("Tea"));
    EXPECT_EQ(tea.specification, QStringLiteral("500 g"));
    EXPECT_EQ(tea.retailPrice, QStringLiteral("12.5"));
    EXPECT_EQ(tea.unit, QStringLiteral("box"));
    EXPECT_EQ(tea.category, QStringLiteral("Drinks"));
    // Amounts go out as decimal text with at least one decimal, so "100" becomes "100.0" and
    // "12.50" becomes "12.5". Quantities have no such rule: a stock of 12 stays "12".
    EXPECT_EQ(tea.salesAmount, QStringLiteral("100.0"));
    EXPECT_EQ(tea.salesQuantity, QStringLiteral("1.5"));
    EXPECT_EQ(tea.stock, QStringLiteral("12"));
    EXPECT_EQ(tea.refundAmount, QStringLiteral("-2.25"));
    EXPECT_EQ(tea.refundQuantity, QStringLiteral("0.0001"));
    EXPECT_EQ(tea.netSalesAmount, QStringLiteral("97.75"));
    EXPECT_EQ(tea.netSalesQuantity, QStringLiteral("-0.5"));
    EXPECT_TRUE(tea.lowStock && tea.inactive);

    // The expected low stock and inactive flags of rows 1 to 4, whose tags are 1, 2, 4 and none.
    const std::pair<bool, bool> flags[] = {{true, false}, {false, true}, {false, false}, {false, false}};
    for (size_t i = 0; i < std::size(flags); ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(rows[i + 1].lowStock, flags[i].first);
        EXPECT_EQ(rows[i + 1].inactive, flags[i].second);
    }

    // A record left at its defaults. A missing name or category shows as "--", but a missing
    // specification or unit stays empty; amounts read "0.0" and quantities "0".
    const auto& bare = rows[4];
    EXPECT_FALSE(bare.image.has_value());
    EXPECT_EQ(bare.name, QStringLiteral("--"));
    EXPECT_EQ(bare.category, QStringLiteral("--"));
    EXPECT_EQ(bare.specification, QString());
    EXPECT_EQ(bare.unit, QString());
    EXPECT_EQ(bare.retailPrice, QStringLiteral("0.0"));
    EXPECT_EQ(bare.salesAmount, QStringLiteral("0.0"));
    EXPECT_EQ(bare.stock, QStringLiteral("0"));

    // the specification does not tell two rows apart
    auto other = tea;
    other.specification = QStringLiteral("1 kg");
    EXPECT_EQ(other, tea);
    // The counter-check: a field that does take part in the comparison makes the rows differ.
    other.stock = QStringLiteral("11");
    EXPECT_NE(other, tea);
}

// ---- request bodies and sorting ----

TEST(ChartViewDataTest, StatisticsBodyKeepsItsKeysInOrder) {
    const SalesStatisticsVo body{"2024-03-01 00:00:00", "2024-03-31 23:59:59", "month"};
    // Comparing the dumped text, not the parsed JSON, is what pins the order of the keys.
    EXPECT_EQ(body.toJson().dump(),
              R"({"startDate":"2024-03-01 00:00:00","endDate":"2024-03-31 23:59:59","periodType":"month"})");
}

TEST(ChartViewDataTest, SortingByTheNumberColumnSendsTheProductColumn) {
    SalesProductVo query;
    query.startDate = "2024-03-01 00:00:00";
    query.endDate = "2024-03-01 23:59:59";
    query.page = 3;
    query.isAsc = true;
    // The descending sort comes last, and the whole body checked after the loop depends on that:
    // it expects isAsc to be false, although the query started with true.
    for (const auto& sort : {ProductSortBy(ProductAscending{SalesProductField::number}),
                             ProductSortBy(ProductDescending{SalesProductField::product})}) {
        query.orderBy = sortField(sort);
        query.isAsc = isAscending(sort);
        EXPECT_EQ(query.toJson()["orderBy"], "skuName");
    }
    // The size of 10 is the query's own default, as the test sets only the page.
    EXPECT_EQ(query.toJson().dump(), R"({"startDate":"2024-03-01 00:00:00","endDate":"2024-03-01 23:59:59",)"
                                     R"("page":3,"size":10,"isAsc":false,"orderBy":"skuName"})");
}

}  // namespace
}  // namespace pos_module
