#pragma once

#include "erp_module/src/pricing/sales_orders_static_object.h"

#include <QString>
#include <QWidget>

#include <functional>

namespace core_module {
class TextView;
}
namespace zu_devora_zar {
class SingleGestureDetector;
}

namespace erp_module {

// What one totals row shows: its title and value texts (either may be empty), bold or not.
struct SalesOrdersStatisticsTexts {
    QString title;
    QString value;
    bool bold = false;

    bool operator==(const SalesOrdersStatisticsTexts&) const = default;
};

// The texts of a row of the totals block, by its kind; a divider has none.
SalesOrdersStatisticsTexts salesOrdersStatisticsTexts(const SalesOrdersStaticObject& row);

// One row of the totals block under the lines: a read-only, editable or subtotal row, the
// exchange rate, a divider or the approximate company total. Editable rows and the rate answer a
// tap anywhere on them through their callback; without one a tap does nothing.
class SalesOrdersStatisticsItem : public QWidget {
    Q_OBJECT
public:
    struct Params {
        std::function<void()> onAdjustment;
        std::function<void()> onExpenses;
        std::function<void()> onExchangeRate;
    };

    SalesOrdersStatisticsItem(const SalesOrdersStaticObject& row, Params params, QWidget* parent = nullptr);

    // The tap area of an editable or rate row, else null.
    zu_devora_zar::SingleGestureDetector* tapArea() const { return tapArea_; }
    const SalesOrdersStatisticsTexts& texts() const { return texts_; }
    // Shows `row` in place when it is a row of the same kind and title (its value changed alone);
    // false, and nothing changed, otherwise.
    bool take(const SalesOrdersStaticObject& row);

private:
    void buildTextRow(const QString& titleText, const QString& greySuffix);
    void buildTapRow(std::function<void()> onTap, bool penLast);

    SalesOrdersStatisticsTexts texts_;
    std::size_t kind_ = 0;
    bool inclusive_ = false;  // of a tax subtotal row
    core_module::TextView* value_ = nullptr;
    zu_devora_zar::SingleGestureDetector* tapArea_ = nullptr;
};

}  // namespace erp_module
