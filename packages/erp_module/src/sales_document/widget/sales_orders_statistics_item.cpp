/*
 * Turns one row of a document's totals into texts and shows them in a widget that can later be
 * updated in place. salesOrdersStatisticsTexts derives title, value and weight from the row's
 * variant alternative, and both the constructor and take go through it, so a new row and an
 * updated one read alike. The constructor picks one of three layouts: a bare divider, a tappable
 * row with a pen, or a plain text row. take only ever changes the value label; after a false the
 * widget still shows its old row, and the new one needs another widget.
 */
#include "erp_module/src/sales_document/widget/sales_orders_statistics_item.h"

#include "config_module/src/config.h"
#include "core_base/src/helper/money_formatter.h"
#include "core_base/src/helper/text_direction.h"
#include "core_module/src/design/r.h"
#include "core_module/src/ui/common/asset_image.h"
#include "core_module/src/ui/common/text_view.h"
#include "data_module/src/helper/date_text.h"
#include "erp_module/generated/l10n/erp_texts.h"
#include "erp_module/src/config/document_currency.h"
#include "erp_module/src/pricing/tax_label.h"
#include "erp_module/src/text/sales_text_helpers.h"
#include "erp_module/src/ui/erp_divider.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <type_traits>

namespace erp_module {

namespace {

// Shared by both row builders so that the values form one column. It is a minimum, so a longer
// amount can still widen its label.
constexpr int kStatisticsValueWidth = 130;

QString statisticsPlain(const std::string& amount) {
    return core_module::MoneyFormatter::format(QString::fromStdString(amount));
}

// "(As On <date>)" in the company's pattern; empty when the date is empty or unreadable.
QString statisticsRateDate(const std::string& date) {
    // The parse check comes before formatting, so unreadable text ends here and is not shown raw.
    if (date.empty() || !parseDateTimeText(date)) return {};
    const QString shown = data_module::displayDateEnUsOrEmpty(QString::fromStdString(date),
                                                              config_module::Config::symbol().dateTimeFormat);
    if (shown.isEmpty()) return {};
    return QLatin1Char('(') + erp_module::ErpTexts().as_on() + QLatin1Char(' ') + shown + QLatin1Char(')');
}

// The label has no parent until a layout takes it. The builders rename the title and value labels;
// the grey suffix keeps the object name set here.
core_module::TextView* statisticsText(const QString& text, const core_module::TextStyle& style) {
    auto* view = new core_module::TextView(text, style);
    view->setObjectName(QStringLiteral("statisticsText"));
    view->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return view;
}

}  // namespace

SalesOrdersStatisticsTexts salesOrdersStatisticsTexts(const SalesOrdersStaticObject& row) {
    const erp_module::ErpTexts s;
    // Amounts go through the money formatter except in the exchange rate and title-value rows,
    // whose strings are shown as they come. Only the total passes a third value; in the other
    // branches bold keeps its default of false.
    return std::visit(
        [&](const auto& r) -> SalesOrdersStatisticsTexts {
            using Row = std::decay_t<decltype(r)>;
            // With currencyCode "USD", amount "7.1" and companyCurrencyCode "CNY" the value reads
            // "1 USD= 7.1 CNY". The date is the title, so a changed date makes take answer false.
            if constexpr (std::is_same_v<Row, SalesOrdersExchangeRate>)
                return {statisticsRateDate(r.rateDate),
                        core_module::leftToRightRun(
                            QStringLiteral("1 ") + QString::fromStdString(r.currencyCode) +
                            QStringLiteral("= ") + QString::fromStdString(r.amount) + QLatin1Char(' ') +
                            QString::fromStdString(r.companyCurrencyCode))};
            else if constexpr (std::is_same_v<Row, SalesOrdersDivider>)
                return {};
            else if constexpr (std::is_same_v<Row, SalesOrdersExpenses>)
                return {s.expenses(), statisticsPlain(r.amount)};
            else if constexpr (std::is_same_v<Row, SalesOrdersAdjustment>)
                return {s.adjustment_account(), statisticsPlain(r.amount)};
            else if constexpr (std::is_same_v<Row, SalesOrdersStaticTotalCopy>)
                return {{},
                        QStringLiteral("≈ ") + QString::fromStdString(r.currencySymbol) + QLatin1Char(' ') +
                            statisticsPlain(r.amount)};
            else if constexpr (std::is_same_v<Row, SalesOrdersStaticTotal>)
                return {titleWithCurrency(s.total_t(), QString::fromStdString(r.label)),
                        statisticsPlain(r.amount), true};
            else if constexpr (std::is_same_v<Row, SalesOrdersStaticTitleValue>)
                return {QString::fromStdString(r.title), QString::fromStdString(r.amount)};
            else if constexpr (std::is_same_v<Row, SalesOrdersStaticTax>)
                return {taxRowLabel(r), statisticsPlain(r.amount)};
            else if constexpr (std::is_same_v<Row, SalesOrdersTaxSubTotal>)
                return {s.subtotal_t() + QLatin1Char('(') +
                            (r.taxInclusive ? s.tax_inclusive() : s.tax_exclusive()) + QLatin1Char(')'),
                        statisticsPlain(r.amount)};
            else {
                // Keeps the chain exhaustive: an alternative added to the variant without a branch
                // above stops the build here instead of being shown as a subtotal.
                static_assert(std::is_same_v<Row, SalesOrdersStaticSubTotal>);
                return {s.sbu_total(), statisticsPlain(r.amount)};
            }
        },
        row);
}

SalesOrdersStatisticsItem::SalesOrdersStatisticsItem(const SalesOrdersStaticObject& row, Params params,
                                                     QWidget* parent)
    : QWidget(parent), texts_(salesOrdersStatisticsTexts(row)), kind_(row.index()) {
    setObjectName(QStringLiteral("SalesOrdersStatisticsItem"));
    // A divider leaves value_ and tapArea_ null. Its texts are empty, so a later take of another
    // divider matches before value_ is needed.
    if (std::holds_alternative<SalesOrdersDivider>(row)) {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 6, 0, 6);
        layout->addWidget(erpDivider());
        return;
    }
    // Exactly one builder may run per widget, since each installs a layout on it and a QWidget
    // holds only one.
    if (std::holds_alternative<SalesOrdersExchangeRate>(row))
        buildTapRow(std::move(params.onExchangeRate), true);
    else if (std::holds_alternative<SalesOrdersAdjustment>(row))
        buildTapRow(std::move(params.onAdjustment), false);
    else if (std::holds_alternative<SalesOrdersExpenses>(row))
        buildTapRow(std::move(params.onExpenses), false);
    else if (const auto* sub = std::get_if<SalesOrdersTaxSubTotal>(&row)) {
        inclusive_ = sub->taxInclusive;
        const erp_module::ErpTexts s;
        // Title and suffix are passed apart so that the suffix can be grey. texts_.title holds the
        // two joined, which is what the accessible name and take use.
        buildTextRow(s.subtotal_t(), QLatin1Char('(') +
                                         (sub->taxInclusive ? s.tax_inclusive() : s.tax_exclusive()) +
                                         QLatin1Char(')'));
    } else
        buildTextRow(texts_.title, {});
}

// Reads texts_ for the value and the weight, so texts_ must be set before the call; the
// constructor does that in its initializer list.
void SalesOrdersStatisticsItem::buildTextRow(const QString& titleText, const QString& greySuffix) {
    const auto& style = core_module::R::style();
    const auto textStyle = texts_.bold ? style.bodyMedium.bold() : style.bodyMedium;
    auto* line = new QHBoxLayout(this);
    line->setContentsMargins(0, 4, 0, 4);
    line->setSpacing(8);
    auto* title = statisticsText(titleText, textStyle);
    title->setObjectName(QStringLiteral("statisticsTitle"));
    if (greySuffix.isEmpty()) {
        line->addWidget(title, 1);
    } else {
        // The stretch pushes title and suffix together against the value. Without a suffix the
        // title label itself takes the spare width and aligns its text to the right.
        line->addStretch(1);
        line->addWidget(title);
        line->addWidget(
            statisticsText(greySuffix, style.bodyMedium.withColor(core_module::R::color().text2)));
    }
    auto* value = statisticsText(texts_.value, textStyle);
    value->setObjectName(QStringLiteral("statisticsValue"));
    value_ = value;
    // A row without a title, such as the approximate company total, is not held to the column and
    // takes the width of its text.
    if (!texts_.title.isEmpty()) value->setMinimumWidth(kStatisticsValueWidth);
    line->addWidget(value);
    setAccessibleName((texts_.title + QLatin1Char(' ') + texts_.value).trimmed());
}

// penLast puts the pen after the value, as in the rate row, and then also drops the minimum width
// so that the pen follows the text closely. Otherwise the pen sits between title and value.
void SalesOrdersStatisticsItem::buildTapRow(std::function<void()> onTap, bool penLast) {
    const auto& style = core_module::R::style();
    const auto& colors = core_module::R::color();
    auto* face = new QWidget;
    auto* line = new QHBoxLayout(face);
    line->setContentsMargins(0, 4, 0, 4);
    line->setSpacing(6);
    auto* title = statisticsText(texts_.title, style.bodyMedium.withColor(colors.text2));
    title->setObjectName(QStringLiteral("statisticsTitle"));
    line->addWidget(title, 1);
    auto* pen = new core_module::AssetImage(QStringLiteral("images/pen.svg"), QSizeF(14, 14));
    if (!penLast) line->addWidget(pen);
    auto* value = statisticsText(texts_.value, style.bodyMedium);
    value->setObjectName(QStringLiteral("statisticsValue"));
    value_ = value;
    if (!penLast) value->setMinimumWidth(kStatisticsValueWidth);
    line->addWidget(value);
    if (penLast) line->addWidget(pen);
    tapArea_ = new zu_devora_zar::SingleGestureDetector;
    tapArea_->setObjectName(QStringLiteral("statisticsTapArea"));
    tapArea_->setChild(face);
    // The name goes on the tap area, not on the item as in a text row; take has to update it in
    // the same place.
    tapArea_->setAccessibleName((texts_.title + QLatin1Char(' ') + texts_.value).trimmed());
    tapArea_->setOnTap(std::move(onTap));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(tapArea_);
}

bool SalesOrdersStatisticsItem::take(const SalesOrdersStaticObject& row) {
    const SalesOrdersStatisticsTexts texts = salesOrdersStatisticsTexts(row);
    // The kind is compared as well as the title, because rows of different kinds can carry equal
    // titles but need other layouts or callbacks.
    if (row.index() != kind_ || texts.title != texts_.title || texts.bold != texts_.bold) return false;
    if (const auto* sub = std::get_if<SalesOrdersTaxSubTotal>(&row); sub && sub->taxInclusive != inclusive_)
        return false;  // its suffix differs
    // Equal texts count as taken with no repaint, and this must precede the null check below so
    // that dividers, which have no value label, are accepted.
    if (texts.value == texts_.value) return true;
    if (!value_) return false;
    // texts_ has to follow the label, as the next take compares against it. The tap callback is
    // left alone: the row keeps the one it was built with.
    texts_ = texts;
    value_->setText(texts_.value);
    const QString name = (texts_.title + QLatin1Char(' ') + texts_.value).trimmed();
    if (tapArea_)
        tapArea_->setAccessibleName(name);
    else
        setAccessibleName(name);
    return true;
}

}  // namespace erp_module
