#pragma once

#include "pos_module/src/api/vo/sales_product_field.h"
#include "pos_module/src/screen/chart_dashboard/sales_metrics_selector.h"

#include <QColor>
#include <QPointF>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace data_module {
struct SalesPeriodEntity;
struct SalesCustomerEntity;
struct SalesProductEntity;
struct PaymentMethodEntity;
}  // namespace data_module

namespace pos_module {

// The product ranking sorted by `field`, smallest first.
struct ProductAscending {
    SalesProductField field = SalesProductField::number;
    bool operator==(const ProductAscending&) const = default;
};

// The product ranking sorted by `field`, largest first.
struct ProductDescending {
    SalesProductField field = SalesProductField::number;
    bool operator==(const ProductDescending&) const = default;
};

using ProductSortBy = std::variant<ProductAscending, ProductDescending>;

SalesProductField sortField(const ProductSortBy& sort);
bool isAscending(const ProductSortBy& sort);

// One line of the trend chart; `spots` are set once the line is placed in a MetricsTrendViewData.
struct TrendLineData {
    SalesMetricsSelector selector = SalesMetricsSelector::salesAmount;
    QColor color;
    std::vector<double> values;
    AxisSideType side = AxisSideType::left;
    std::vector<QPointF> spots;

    bool operator==(const TrendLineData& other) const {
        return values == other.values && side == other.side && spots == other.spots;
    }
};

// The trend chart: lines on a left (amount) and a right (count) axis. When both axes are in use
// the right-axis lines are drawn on the left scale, divided by `ratio()`.
class MetricsTrendViewData {
public:
    MetricsTrendViewData() : MetricsTrendViewData({}, {}) {}
    MetricsTrendViewData(std::vector<TrendLineData> lines, std::vector<QString> labels);

    const std::vector<QString>& labels() const { return labels_; }
    const std::vector<TrendLineData>& lineData() const { return lineData_; }
    double leftMin() const { return leftMin_; }
    double leftMax() const { return leftMax_; }
    double rightMax() const { return rightMax_; }
    bool needMapping() const { return needMapping_; }
    double ratio() const { return ratio_; }

    bool operator==(const MetricsTrendViewData& other) const {
        return labels_ == other.labels_ && lineData_ == other.lineData_;
    }

private:
    std::vector<QString> labels_;
    std::vector<TrendLineData> lineData_;
    double leftMin_ = 0;
    double leftMax_ = 5;
    double rightMax_ = 5;
    bool needMapping_ = false;
    double ratio_ = 1;
};

// One slice of the payment-method ring.
struct ChartPaymentViewData {
    QColor color;
    QString name;
    QString amount;
    double ratio = 0;  // share of the total of absolute amounts, 0 to 1

    bool operator==(const ChartPaymentViewData& other) const {
        return name == other.name && amount == other.amount && ratio == other.ratio;
    }
};

// One bar of the customer ranking.
struct ChartCustomerViewData {
    QString name;
    double amount = 0;
    double ratio = 0;  // share of the listed customers' total

    bool operator==(const ChartCustomerViewData&) const = default;
};

// One row of the product ranking.
struct ChartProductViewData {
    int64_t rank = 0;
    std::optional<QString> image;
    QString name;
    QString specification;
    QString retailPrice;
    QString unit;
    QString category;
    QString salesAmount;
    QString salesQuantity;
    QString stock;
    QString refundAmount;
    QString refundQuantity;
    QString netSalesAmount;
    QString netSalesQuantity;
    bool lowStock = false;
    bool inactive = false;

    // The specification is shown under the name but does not tell two rows apart.
    bool operator==(const ChartProductViewData& other) const;
};

// The shortest text that reads back as the same double, with ".0" after a whole number
// (150 gives "150.0", 12.5 gives "12.5").
QString realDecimalText(double value);

// The widths of the product ranking's columns (in the order of `fields`) for a table `width` wide.
// Below 8 columns the table fits the width; from 8 on the columns keep fixed widths (the product
// column taking what is left over) and a table wider than `width` scrolls.
struct ChartProductColumns {
    std::vector<double> widths;
    double tableWidth = 0;
    bool scrolls = false;
};
inline constexpr double kChartProductNumberWidth = 50;
inline constexpr double kChartProductWideProductWidth = 380;
inline constexpr double kChartProductWideColumnWidth = 165;
inline constexpr double kChartProductRowPadding = 24;
ChartProductColumns productColumnLayout(const std::vector<SalesProductField>& fields, double width);

// The charts' short axis text: B, M and K with one decimal from a thousand up; below that as many
// decimals as the axis range needs (1 from a range of 1, 2 from 0.1 ... 10 from 0.000000001, else 1).
// A trailing ".0" is dropped and "-0" reads "0".
QString chartShortNumberText(double value, double axisRange);

// The top of a chart axis: 5 or 10 times the power of ten below |x|'s integer part, sign kept.
double niceAxisMax(double x);

// One label per period ("" when the period has none).
std::vector<QString> trendLabels(const std::vector<data_module::SalesPeriodEntity>& periods);
// One line per figure, in selector order, without spots.
std::vector<TrendLineData> trendLines(const std::vector<data_module::SalesPeriodEntity>& periods);

// A random channel value from 0 to 255, for the colours past the palette.
using ChartRandomChannel = std::function<int()>;

// Slices in amount order, largest first; past the palette, colours are random.
std::vector<ChartPaymentViewData> paymentSlices(const std::vector<data_module::PaymentMethodEntity>& records,
                                                const ChartRandomChannel& randomChannel = {});

inline constexpr size_t kChartCustomerRows = 10;
// The first ten customers in the server's order.
std::vector<ChartCustomerViewData> customerRows(const std::vector<data_module::SalesCustomerEntity>& records);

inline constexpr int64_t kChartProductPageSize = 10;
// The rows of product page `page` (from 1); ranks continue over the pages.
std::vector<ChartProductViewData> productRows(const std::vector<data_module::SalesProductEntity>& records,
                                              int64_t page);

}  // namespace pos_module
