/*
 * Builds the two read-only parts of an invoice's detail screen, the head card and the "Details"
 * tab, from an entity that is already loaded. The work is done in the constructors and nothing
 * here updates a widget later, so changed data needs new widgets. The tab fills its cards through
 * small row helpers that add the widgets and also append the same texts to one shared list, so the
 * order of the calls sets both what the user sees and what rows() returns. Amounts in the
 * company's currency come from static helpers that calculate on decimal texts and are formatted
 * for display at the end.
 */
#include "erp_module/src/invoice/screen/invoice_detail_view.h"

#include "config_module/src/config.h"
#include "core_base/src/di/di.h"
#include "core_base/src/helper/calculator_core.h"
#include "core_base/src/helper/text_direction.h"
#include "core_base/src/value_object/quantity_element.h"
#include "core_module/src/design/r.h"
#include "core_module/src/helper/text_or_dashes.h"
#include "core_module/src/ui/button/touch_target.h"
#include "core_module/src/ui/common/asset_image.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/input/pavu_input_selector.h"
#include "core_module/src/ui/widget/etims_detail_mobile_box.h"
#include "data_module/src/helper/date_text.h"
#include "erp_module/generated/l10n/erp_texts.h"
#include "erp_module/src/config/current_company.h"
#include "erp_module/src/config/document_currency.h"
#include "erp_module/src/invoice/widget/invoice_status_tags_row.h"
#include "erp_module/src/pricing/sale_document_tax_summary_builder.h"
#include "erp_module/src/pricing/tax_label.h"
#include "erp_module/src/sales_document/widget/sale_detail_texts.h"
#include "erp_module/src/sales_document/widget/sale_file_view.h"
#include "erp_module/src/sales_document/widget/sale_goods_item_view.h"
#include "erp_module/src/sales_document/widget/sales_orders_creation_info_section.h"
#include "erp_module/src/text/exchange_rate_text.h"
#include "erp_module/src/text/sales_text_helpers.h"
#include "erp_module/src/ui/erp_divider.h"
#include "zq_logger_kit/src/app_logger.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace erp_module {

using core_module::EtimsDetailMobileBox;

namespace {

// An absent eTIMS record stays absent instead of becoming a record of empty fields, so the box can
// tell the two apart.
std::optional<core_module::EtimsBoxRecord> etimsBoxRecord(const std::optional<EtimsInfoEntity>& info) {
    if (!info) return std::nullopt;
    return core_module::EtimsBoxRecord{.serialNumber = info->serialNumber,
                                       .invoiceNumber = info->invoiceNumber,
                                       .dateTime = info->saleDate,
                                       .internalData = info->internalData,
                                       .receiptSignature = info->receiptSignature};
}

// The head and both cards of the tab go through this one wrapper, which keeps their padding and
// corners the same.
QWidget* invoiceDetailCard(QWidget* content) {
    return new core_module::PavuCard(content, {.padding = QMargins(16, 16, 16, 16), .borderRadius = 8});
}

// The title passed in is empty, so what comes back is just the currency part, ready to be put
// after a translated label such as the total or the balance due.
QString invoiceDetailCurrencySuffix(const InvoiceInfoFormEntity& form) {
    return titleWithCurrency(QString(), documentCurrencyCode(form.foreignCurrencyCode));
}

}  // namespace

// Each text is worked out once into a local, shown, and then kept in texts_, so that texts()
// cannot differ from what was put on the card.
InvoiceDetailHeaderCard::InvoiceDetailHeaderCard(const InvoiceInfoFormEntity& form,
                                                 std::function<void()> onCustomerTap, QWidget* parent)
    : QWidget(parent) {
    const auto& style = core_module::R::style();
    const auto& colors = core_module::R::color();
    auto* content = new QWidget;
    auto* column = core_module::columnLayout(content, {}, 8);

    auto* first = new QHBoxLayout;
    const QString number = core_module::textOrDashes(form.number);
    first->addWidget(new core_module::TextView(number, style.titleSmall.bold()), 1);
    // The currency code stands directly before the money text with no space added here: "USD"
    // gives "USD" followed at once by the formatted amount. Without a code the amount stands
    // alone.
    const QString amount = QString::fromStdString(form.foreignCurrencyCode.value_or(std::string())) +
                           saleDetailMoney(form.actual);
    first->addWidget(new core_module::TextView(amount, style.titleSmall.bold()));
    column->addLayout(first);

    auto* second = new QHBoxLayout;
    // Dashes can come from two places: an invoice with no customer record takes the literal, and a
    // record without a name gets its text from textOrDashes.
    const QString customer =
        form.customerData ? core_module::textOrDashes(form.customerData->name) : QStringLiteral("--");
    auto* nameRow = new QWidget;
    auto* nameLine = core_module::rowLayout(nameRow, {}, 4);
    auto* name = new core_module::TextView(customer, style.bodyMedium);
    name->setMaxLines(2);
    nameLine->addWidget(name, 1);
    nameLine->addWidget(new core_module::AssetImage(QStringLiteral("images/arrow_right.svg"), {16, 16}));
    // The name and the arrow sit inside one detector, so a tap on either opens the customer. The
    // minimum height keeps the target large enough even when the name takes a single line, and the
    // accessible name is set by hand because the detector itself carries no text.
    auto* tap = new zu_devora_zar::SingleGestureDetector;
    tap->setObjectName(QStringLiteral("invoiceDetailCustomer"));
    tap->setChild(nameRow);
    tap->setAccessibleName(customer);
    tap->setMinimumHeight(core_module::kMinTouchTarget);
    // The callback is moved away here, so the parameter must not be used below this line.
    tap->setOnTap(std::move(onCustomerTap));
    customer_ = tap;
    second->addWidget(tap, 1);
    // The date is wrapped as a left-to-right run so that its parts keep their order inside a
    // right-to-left layout.
    const QString date = core_module::leftToRightRun(core_module::textOrDashes(form.timeStr));
    second->addWidget(new core_module::TextView(date, style.bodyMedium.withColor(colors.text2)));
    column->addLayout(second);

    // The left alignment keeps the tags at their own width; without it the column would stretch
    // the row across the card.
    column->addWidget(new InvoiceStatusTagsRow(form.orderStatus, form.nucleus), 0, Qt::AlignLeft);
    // Callers of texts() tell the entries apart by position, so this order has to stay as it is.
    texts_ = {number, amount, customer, date};

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(invoiceDetailCard(content));
}

// Some rates are quoted for several units at a time, so the rate is divided by that number:
// "12900" for 100 units gives 129 for one. A missing rate and a missing unit count both fall back
// to 1, which leaves amounts unchanged.
std::string InvoiceDetailTabView::unitRateOf(const InvoiceInfoFormEntity& form) {
    core_module::CalculatorCore rate(form.exchangeRate.value_or(std::string("1")));
    rate.divide(std::to_string(form.magnifyNum.value_or(1)));
    return rate.exactText();
}

// Multiplies the unit rate by the invoice total: 129 times "250" gives 32250. A missing total
// counts as 0. The result is not formatted here; the caller does that when it shows it.
std::string InvoiceDetailTabView::localTotalOf(const InvoiceInfoFormEntity& form) {
    core_module::CalculatorCore total(unitRateOf(form));
    total.multiply(form.actual.value_or(std::string("0")));
    return total.exactText();
}

// Both conditions must hold. The company's id is wrapped in an optional so that it can be compared
// with the invoice's, which may be unset; an unset id differs from a set one and therefore counts
// as another currency.
bool InvoiceDetailTabView::showsLocalCurrency(const InvoiceInfoFormEntity& form) {
    const auto companyCurrency = config_module::Config::symbol().currencyId;
    return currentCompanyMultiCurrency() == 1 &&
           form.foreignCurrencyId != std::optional<int64_t>(companyCurrency);
}

InvoiceDetailTabView::InvoiceDetailTabView(const InvoiceInfoEntity& data, Params params, QWidget* parent)
    : QWidget(parent) {
    const erp_module::ErpTexts s;
    // An invoice without a form is shown as an empty one: the cards are still built, with dashes
    // or default amounts in place of the values.
    const InvoiceInfoFormEntity form = data.form.value_or(InvoiceInfoFormEntity{});
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 12, 0, 24);
    // Spacing is zero because the gaps are set one by one. The eTIMS box brings its own top margin
    // of 12, so with eTIMS off no second gap is left between the two cards.
    column->setSpacing(0);
    column->addWidget(itemsCard(data, params));
    if (params.showEtims) {
        etimsBox_ = new EtimsDetailMobileBox({.status = form.etimsPushStatus,
                                              .record = etimsBoxRecord(form.etimsInfo),
                                              .failRemark = form.etimsFailRemark,
                                              .margin = QMargins(0, 12, 0, 0),
                                              .notPushedText = s.invoice_has_not_been_pushed_to_etims_yet(),
                                              .successText = s.invoice_success_etims(),
                                              .pendingText = s.invoice_pending_processed_etims()});
        column->addWidget(etimsBox_);
    }
    column->addSpacing(12);
    column->addWidget(infoCard(form, params));
    // Takes up the spare height, so on a tall screen the cards stay at the top and are not pulled
    // apart.
    column->addStretch(1);
}

// The rows follow the way the total is reached: goods, quantity, subtotal, taxes, total, then what
// was paid and what is left. Since rows_ is filled on the way, moving a call here also moves its
// entry in rows().
QWidget* InvoiceDetailTabView::itemsCard(const InvoiceInfoEntity& data, const Params& params) {
    const erp_module::ErpTexts s;
    const auto& style = core_module::R::style();
    const InvoiceInfoFormEntity form = data.form.value_or(InvoiceInfoFormEntity{});
    auto* content = new QWidget;
    auto* column = core_module::columnLayout(content, {}, 10);
    column->addWidget(new core_module::TextView(s.items(), style.bodyLarge.bold()));
    // The sum starts at zero, so an invoice without lines still gets a quantity row. Lines of 2
    // and 3 make it 5.
    auto quantity = core_module::QuantityElement::from(0);
    if (data.info)
        for (const auto& line : *data.info) {
            column->addWidget(new SaleGoodsItemView(
                line, {.goodPriceInTax = form.goodPriceInTax.value_or(0), .showTax = params.showTax}));
            quantity = quantity + line.nums;
        }
    addRow(column, s.total_quantity(), quantity.toString());
    addRow(column, s.sbu_total(), saleDetailMoney(form.total));
    if (params.showTax) addTaxRows(column, data);
    // One suffix serves the total and the balance due, the two bold rows; the other rows keep
    // their plain labels.
    const QString suffix = invoiceDetailCurrencySuffix(form);
    addRow(column, s.total_t() + suffix, saleDetailMoney(form.actual), true);
    if (showsLocalCurrency(form)) addLocalCurrencyLines(column, form);
    column->addSpacing(8);
    column->addWidget(erpDivider());
    addRow(column, s.payment_received(), saleDetailMoney(form.amount));
    addRow(column, s.balance_due() + suffix, saleDetailMoney(form.uat), true);
    return invoiceDetailCard(content);
}

// The summary holds either an error or a list of tax types with their amounts. On an error no tax
// row is added and the caller goes on with the total.
void InvoiceDetailTabView::addTaxRows(QLayout* column, const InvoiceInfoEntity& data) {
    const auto summary = data.taxSummaryRows();
    if (summary.isLeft()) {
        // the other rows still hold: only the tax types are left out
        if (const auto logger = core_module::DI::tryGet<zq_logger_kit::AppLogger>())
            logger->error(QStringLiteral("Invoice tax summary refused: ") +
                          QString::fromUtf8(summary.left().what()));
        return;
    }
    // The types are gathered first because taxRowLabels needs the whole list at once. Its answer
    // is then matched to the amounts by index, so it must keep the order and must not return more
    // labels than there are types.
    std::vector<TaxTypeEntity> types;
    for (const auto& row : summary.right()) types.push_back(row.first);
    const std::vector<QString> labels = taxRowLabels(types);
    for (std::size_t i = 0; i < labels.size(); ++i)
        addRow(column, labels[i], saleDetailMoney(summary.right()[i].second));
}

// Adds two lines under the total: the amount in the company's currency, and below a divider the
// rate it was worked out with. Both use unitRateOf, so the rate shown is the one behind the
// amount.
void InvoiceDetailTabView::addLocalCurrencyLines(QLayout* column, const InvoiceInfoFormEntity& form) {
    const erp_module::ErpTexts s;
    const auto& company = config_module::Config::symbol();
    const QString rate = QString::fromStdString(unitRateOf(form));
    addRow(column, QString(),
           QStringLiteral("≈ ") + company.currencySymbol + QLatin1Char(' ') +
               saleDetailMoney(localTotalOf(form)));
    column->addWidget(erpDivider());
    // Without an exchange date the text is empty, and the bracket built below then holds just its
    // label.
    const QString date = form.exchangeDate
                             ? data_module::displayDateEnUsOrEmpty(QString::fromStdString(*form.exchangeDate),
                                                                   company.dateTimeFormat)
                             : QString();
    const QString asOn = QLatin1Char('(') + s.as_on() + QLatin1Char(' ') + date + QLatin1Char(')');
    const QString rateLine = exchangeRateText(
        QString::fromStdString(form.foreignCurrencyCode.value_or(std::string())), rate, company.currencyCode);
    const auto& style = core_module::R::style();
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    row->addStretch(1);
    row->addWidget(new core_module::TextView(asOn, style.bodySmall.withColor(core_module::R::color().text2)));
    row->addWidget(new core_module::TextView(rateLine, style.bodySmall));
    static_cast<QVBoxLayout*>(column)->addLayout(row);
    // This line is not built by addRow, because its two texts stand side by side at the right
    // edge. It therefore has to be recorded by hand, or rows() would miss it.
    rows_.emplace_back(asOn, rateLine);
}

// Bold changes more than the weight: the label also takes the stronger text colour, so that totals
// stand out from the rows around them.
void InvoiceDetailTabView::addRow(QLayout* column, const QString& label, const QString& value, bool bold) {
    const auto& style = core_module::R::style();
    const auto text = bold ? style.bodyMedium.bold() : style.bodyMedium;
    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    auto* labelView = new core_module::TextView(
        label, text.withColor(bold ? core_module::R::color().text1 : core_module::R::color().text2));
    row->addWidget(labelView, 1);
    auto* valueView = new core_module::TextView(value, text);
    valueView->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Normally the value keeps its own width and the label takes the rest. With an empty label the
    // value gets an equal share of the stretch, which gives a long amount more room.
    row->addWidget(valueView, label.isEmpty() ? 1 : 0);
    // The cast is unchecked, so callers must pass a vertical box layout, as both cards do. It is
    // needed because QLayout itself offers no addLayout.
    static_cast<QVBoxLayout*>(column)->addLayout(row);
    rows_.emplace_back(label, value);
}

// Unlike in addRow, label and value share the stretch equally, since these values are names and
// terms that can be much longer than an amount.
void InvoiceDetailTabView::addInfoRow(QLayout* column, const QString& label, const QString& value) {
    const auto& style = core_module::R::style();
    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    row->addWidget(
        new core_module::TextView(label, style.bodyMedium.withColor(core_module::R::color().text2)), 1);
    auto* valueView = new core_module::TextView(value, style.bodyMedium);
    valueView->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row->addWidget(valueView, 1);
    static_cast<QVBoxLayout*>(column)->addLayout(row);
    rows_.emplace_back(label, value);
}

namespace {

// A payment type with its record reads as code and name: "01" and "CASH" give "01-CASH". If one of
// the two is missing, the hyphen stays.
QString invoiceDetailEtimsPaymentText(const InvoiceInfoFormEntity& form) {
    if (const auto& type = form.etimsPayTypeData)
        return QString::fromStdString(type->code.value_or(std::string())) + QLatin1Char('-') +
               QString::fromStdString(type->codeName.value_or(std::string()));
    // a back end that kept the code it was sent without its record: the code alone
    return core_module::textOrDashes(form.etimsPayTypeCode);
}

// Tries the ready-made text first, then the raw time. An empty ready-made text counts as missing,
// and a raw time that is absent or cannot be parsed ends in dashes.
QString invoiceDetailDueDateText(const InvoiceInfoFormEntity& form) {
    if (form.accountPeriodTimeStr && !form.accountPeriodTimeStr->empty())
        return QString::fromStdString(*form.accountPeriodTimeStr);
    // the due time it was sent, "yyyy-MM-dd HH:mm:ss", as the day the company writes
    const auto due = form.accountPeriodTime ? parseDateTimeText(*form.accountPeriodTime) : std::nullopt;
    return due ? salesOrdersSectionDayText(due) : QStringLiteral("--");
}

}  // namespace

// Must run after itemsCard, because its rows are appended to the same list and rows() promises the
// order from top to bottom.
QWidget* InvoiceDetailTabView::infoCard(const InvoiceInfoFormEntity& form, const Params& params) {
    const erp_module::ErpTexts s;
    const auto& style = core_module::R::style();
    auto* content = new QWidget;
    auto* column = core_module::columnLayout(content, {}, 16);
    addInfoRow(column, s.sale_person(),
               form.peopleData ? core_module::textOrDashes(form.peopleData->name) : QStringLiteral("--"));
    addInfoRow(column, s.payment_terms(), core_module::textOrDashes(form.accountPeriodName));
    // The payment type follows the same switch as the eTIMS box, so the two appear and disappear
    // together.
    if (params.showEtims) {
        addInfoRow(column, s.etims_payment_type(), invoiceDetailEtimsPaymentText(form));
    }
    addInfoRow(column, s.due_date(), core_module::leftToRightRun(invoiceDetailDueDateText(form)));
    // The note stands below its label instead of beside it, so a long text gets the full width of
    // the card. Like the rate line it bypasses the row helpers and is added to rows_ by hand.
    auto* notes = new QVBoxLayout;
    notes->setSpacing(4);
    notes->addWidget(
        new core_module::TextView(s.notes(), style.bodyMedium.withColor(core_module::R::color().text2)));
    const QString noteText = core_module::textOrDashes(form.data);
    auto* noteView = new core_module::TextView(noteText, style.bodyMedium);
    noteView->setObjectName(QStringLiteral("invoiceDetailNotes"));
    notes->addWidget(noteView);
    column->addLayout(notes);
    rows_.emplace_back(s.notes(), noteText);
    // Files have no entry in rows_, and an empty list adds no widget, so no blank space is left
    // under the notes.
    if (form.file && !form.file->empty()) column->addWidget(new SaleFileView(*form.file, {}));
    return invoiceDetailCard(content);
}

}  // namespace erp_module
