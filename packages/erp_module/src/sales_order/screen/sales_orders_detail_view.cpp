/*
 * Builds the read-only view of one saved order as two stacked cards: the goods with their totals,
 * then the remaining information. Both are filled once, in the constructor, and no method
 * refreshes them, so a changed order needs a new view. The row helpers add a widget and append the
 * same label and value to rows_, which means the build order is also the order rows() reports.
 * Amounts in the company currency come from the two static functions, which use the rate saved in
 * the record and not a current one.
 */
#include "erp_module/src/sales_order/screen/sales_orders_detail_view.h"

#include "config_module/src/config.h"
#include "core_base/src/di/di.h"
#include "core_base/src/helper/decimal.h"
#include "core_base/src/helper/string_ext.h"
#include "core_module/src/design/r.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/input/pavu_input_selector.h"
#include "data_module/src/domain/exception/pricing_failure.h"
#include "data_module/src/helper/date_text.h"
#include "data_module/src/helper/number_text.h"
#include "erp_module/generated/l10n/erp_texts.h"
#include "erp_module/src/config/current_company.h"
#include "erp_module/src/pricing/tax_label.h"
#include "erp_module/src/sales_document/vo/delivery_method_text.h"
#include "erp_module/src/sales_document/widget/delivery_view.h"
#include "erp_module/src/sales_document/widget/message_view2.h"
#include "erp_module/src/sales_document/widget/sale_detail_texts.h"
#include "erp_module/src/sales_document/widget/sale_file_view.h"
#include "erp_module/src/sales_document/widget/sale_goods_item_view.h"
#include "erp_module/src/text/exchange_rate_text.h"
#include "erp_module/src/text/sales_text_helpers.h"
#include "erp_module/src/ui/erp_divider.h"
#include "zq_logger_kit/src/app_logger.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace erp_module {

namespace {

// Fixed width in pixels of the value in a labelled total row, so that the amounts line up in one
// column at the right edge.
constexpr int kSalesDetailValueWidth = 140;

QWidget* salesDetailCard(QWidget* content) {
    return new core_module::PavuCard(content, {.padding = QMargins(16, 16, 16, 16)});
}

// One filled part is enough: an address with only a city name still counts as shown, because the
// three address parts are joined before the test. With name, phone and all three parts empty, the
// delivery block is left out.
bool salesDetailAddressShown(const SaleShippingAddressEntity& address) {
    const std::string full = address.provinceName + address.cityName + address.detailAddress;
    return !address.contactName.empty() || !address.contactPhone.empty() || !full.empty();
}

}  // namespace

// Both numbers go through text into decimals, so the division works on decimal values and not on
// binary doubles. A saved exchangeRate of 725 with a magnifyNum of 100 gives "7.25".
std::string SalesOrdersDetailView::unitRateOf(const SaleRecordEntity& form) {
    const auto rate = core_module::parseDecimalOrZero(data_module::numberText(form.exchangeRate));
    const auto magnification = core_module::parseDecimalOrZero(std::to_string(form.magnifyNum));
    return core_module::decimalText(core_module::divideDecimal(rate, magnification));
}

// Multiplies by the rate of one unit and not by the raw saved rate, which may be quoted for 100
// units. An actual amount of 200 at 7.25 gives 1450, rounded at the end to the number of decimal
// digits of the company currency.
std::string SalesOrdersDetailView::localAmountOf(const SaleRecordEntity& form) {
    const auto actual = core_module::parseDecimalOrZero(data_module::numberText(form.actual));
    const auto local = actual * core_module::parseDecimalOrZero(unitRateOf(form));
    return core_module::roundedDecimalText(local, config_module::Config::symbol().decimalDigits);
}

SalesOrdersDetailView::SalesOrdersDetailView(const SaleDetailInfoEntity& data,
                                             const List<CustomFieldEntity>& customerFields, Params params,
                                             QWidget* parent)
    : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 12, 12, 24);
    column->setSpacing(12);
    column->addWidget(goodsCard(data, params));
    // otherCard returns null when the order has nothing to put in it, so no empty card appears
    // under the goods.
    if (auto* other = otherCard(data, customerFields, params)) column->addWidget(other);
    // The stretch takes up spare height, which keeps the cards at the top instead of spreading
    // them out.
    column->addStretch(1);
}

// A missing form is replaced by a default record, so the card is still built, with that record's
// default amounts. The rows run from the goods lines through subtotal, taxes and discount to the
// goods total, followed by the currency lines when they apply.
QWidget* SalesOrdersDetailView::goodsCard(const SaleDetailInfoEntity& data, const Params& params) {
    const erp_module::ErpTexts s;
    const auto& style = core_module::R::style();
    const SaleRecordEntity form = data.form.value_or(SaleRecordEntity{});
    auto* content = new QWidget;
    auto* column = core_module::columnLayout(content, {}, 10);
    column->addWidget(new core_module::TextView(s.items(), style.bodyLarge.bold()));
    if (data.info)
        for (const auto& line : *data.info)
            column->addWidget(new SaleGoodsItemView(line, {.goodPriceInTax = form.goodPriceInTax,
                                                           .showTax = params.showTax,
                                                           .showShipped = false,
                                                           .showDelivered = true}));

    // The subtotal follows the way the goods were priced: with a total of 100 and a tax of 20 it
    // shows 120 when goodPriceInTax is 1, and 100 otherwise.
    const double subTotal = form.goodPriceInTax == 1 ? form.total + form.taxAmount : form.total;
    addTotalRow(column, s.sbu_total(), saleDetailMoney(subTotal));
    if (params.showTax) addTaxRows(column, data);
    // The adjustment row needs a discount above zero; an unset or zero one adds no row.
    if (form.discount && *form.discount > 0)
        addTotalRow(column, s.adjustment_account(), saleDetailMoney(*form.discount), true);
    const QString orderSymbol =
        form.currencyDTO ? QString::fromStdString(form.currencyDTO->currencySymbol) : QString();
    addTotalRow(column, s.goods_total() + QLatin1Char('(') + orderSymbol + QLatin1Char(')'),
                saleDetailMoney(form.actual), true);

    const auto& company = config_module::Config::symbol();
    // This line compares currency symbols while the rate line below compares currency codes. Two
    // currencies that share a symbol therefore get the rate line but not the converted amount.
    if (currentCompanyMultiCurrency() == 1 && orderSymbol != company.currencySymbol) {
        const QString line = QStringLiteral("≈ ") + company.currencySymbol + QLatin1Char(' ') +
                             saleDetailMoney(localAmountOf(form));
        addTotalRow(column, QString(), line);
    }
    const QString orderCode = core_module::textOrEmpty(form.foreignCurrencyCode);
    if (orderCode != company.currencyCode) {
        column->addWidget(erpDivider());
        QString line;
        // The date is parsed only to decide whether it can be shown. If it is unset or unreadable,
        // the line starts directly with the rate. The company's date format is used, or dd/MM/yyyy
        // when that is empty.
        const auto date = form.exchangeDate ? parseDateTimeText(*form.exchangeDate) : std::nullopt;
        if (date)
            line = QLatin1Char('(') + s.as_on() + QLatin1Char(' ') +
                   data_module::displayDateEnUsOrEmpty(QString::fromStdString(*form.exchangeDate),
                                                       company.dateTimeFormat.isEmpty()
                                                           ? QStringLiteral("dd/MM/yyyy")
                                                           : company.dateTimeFormat) +
                   QStringLiteral(") ");
        line += exchangeRateText(orderCode, QString::fromStdString(unitRateOf(form)), company.currencyCode);
        addTotalRow(column, QString(), line);
    }
    return salesDetailCard(content);
}

// Adds one row per entry of the tax summary. The summary can be refused, in which case the reason
// is logged if a logger is registered and no tax row is added.
void SalesOrdersDetailView::addTaxRows(QLayout* column, const SaleDetailInfoEntity& data) {
    const auto summary = data.taxSummary();
    if (summary.isLeft()) {
        // the other rows still hold: only the tax types are left out
        if (const auto logger = core_module::DI::tryGet<zq_logger_kit::AppLogger>())
            logger->error(QStringLiteral("Sales order tax summary refused: ") +
                          QString::fromUtf8(summary.left().what()));
    }
    // The right side of the result may be read only past this return.
    if (summary.isLeft()) return;
    std::vector<TaxTypeEntity> types;
    for (const auto& row : summary.right()) types.push_back(row.first);
    // Labels are made for the whole list of types at once and matched to the amounts by index, so
    // they must come back in the same order, with no more labels than types.
    const std::vector<QString> labels = taxRowLabels(types);
    for (std::size_t i = 0; i < labels.size(); ++i)
        addTotalRow(column, labels[i], saleDetailMoney(summary.right()[i].second));
}

void SalesOrdersDetailView::addTotalRow(QLayout* column, const QString& label, const QString& value,
                                        bool bold) {
    const auto& style = core_module::R::style();
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    const auto text = bold ? style.bodyMedium.bold() : style.bodyMedium;
    auto* labelView = new core_module::TextView(label, text);
    labelView->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row->addWidget(labelView, 1);
    auto* valueView = new core_module::TextView(value, text);
    valueView->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // A value without a label gets a stretch in place of the fixed width, so long text such as the
    // rate with its date can grow past 140 pixels.
    if (!label.isEmpty()) valueView->setFixedWidth(kSalesDetailValueWidth);
    row->addWidget(valueView, label.isEmpty() ? 1 : 0);
    // QLayout itself has no addLayout, hence the cast. The caller must pass a QVBoxLayout; nothing
    // checks this at run time.
    static_cast<QVBoxLayout*>(column)->addLayout(row);
    rows_.emplace_back(label, value);
}

void SalesOrdersDetailView::addValueRow(QLayout* column, const QString& label, const QString& value) {
    column->addWidget(new MessageView2({.label = label, .value = value}));
    rows_.emplace_back(label, value);
}

// Each block sets `any` when it adds something, and the card is kept only if one did. A new block
// must set the flag too, or an order that has only that block loses the whole card. The address
// and the files are shown without an entry in rows_.
QWidget* SalesOrdersDetailView::otherCard(const SaleDetailInfoEntity& data,
                                          const List<CustomFieldEntity>& customerFields,
                                          const Params& params) {
    const erp_module::ErpTexts s;
    const SaleRecordEntity form = data.form.value_or(SaleRecordEntity{});
    auto* content = new QWidget;
    auto* column = core_module::columnLayout(content, {}, 10);
    bool any = false;
    if (form.peopleData && !form.peopleData->name.empty()) {
        addValueRow(column, s.sale_person(), QString::fromStdString(form.peopleData->name));
        any = true;
    }
    if (form.deliveryMethod) {
        addValueRow(column, s.delivery_method(), deliveryMethodText(*form.deliveryMethod));
        any = true;
    }
    if (data.shippingAddress && salesDetailAddressShown(*data.shippingAddress)) {
        column->addWidget(new DeliveryView(*data.shippingAddress, params.onCall));
        any = true;
    }
    const auto values = form.userField.value_or(List<CustomFieldValueEntity>{});
    // The order and the names come from the field definitions, the text from the order's saved
    // values. A saved value whose key matches no definition is not shown, and of two values with
    // the same key the first one counts.
    for (const auto& field : customerFields) {
        const auto found = std::find_if(values.begin(), values.end(), [&](const CustomFieldValueEntity& v) {
            return v.key == field.field;
        });
        if (found == values.end() || found->value.empty()) continue;
        addValueRow(column, QString::fromStdString(field.fieldName), QString::fromStdString(found->value));
        any = true;
    }
    if (isNotNullOrEmpty(form.data)) {
        const auto& style = core_module::R::style();
        column->addWidget(
            new core_module::TextView(s.note_t(), style.bodyMedium.withColor(core_module::R::color().text2)));
        // The note text sits under its label instead of beside it, so it bypasses addValueRow and
        // its entry in rows_ is added by hand below.
        auto* notes = new core_module::TextView(QString::fromStdString(*form.data), style.bodyMedium);
        notes->setObjectName(QStringLiteral("salesDetailNotes"));
        column->addWidget(notes);
        rows_.emplace_back(s.note_t(), QString::fromStdString(*form.data));
        any = true;
    }
    if (form.file && !form.file->empty()) {
        column->addWidget(new SaleFileView(*form.file, {.leadingGap = true}));
        any = true;
    }
    if (!any) {
        // The content has no parent yet, so nothing else would free it. Deleting it also deletes
        // the widgets placed in it.
        delete content;
        return nullptr;
    }
    return salesDetailCard(content);
}

}  // namespace erp_module
