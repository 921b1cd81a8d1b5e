/*
 * Builds the header card and the details tab that show a saved receipt. Each constructor works out
 * its texts once from the receipt, keeps them in members and gives the same texts to the labels,
 * so what is kept and what is shown agree. The tab's static functions decide whether
 * local-currency rows appear and calculate their sum and rate. The texts are not worked out again
 * later, so a changed receipt needs new widgets.
 */
#include "erp_module/src/receipt/widget/receive_payment_detail_views.h"

#include "config_module/src/config.h"
#include "core_base/src/helper/calculator_core.h"
#include "core_base/src/helper/money_formatter.h"
#include "core_base/src/helper/text_direction.h"
#include "core_module/src/design/r.h"
#include "core_module/src/helper/text_or_dashes.h"
#include "core_module/src/ui/common/asset_image.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/input/pavu_input_selector.h"
#include "data_module/src/helper/date_text.h"
#include "erp_module/generated/l10n/erp_texts.h"
#include "erp_module/src/config/current_company.h"
#include "erp_module/src/config/document_currency.h"
#include "erp_module/src/receipt/widget/receive_payment_status_tags_row.h"
#include "erp_module/src/sales_document/widget/sale_detail_texts.h"
#include "erp_module/src/sales_document/widget/sale_file_view.h"
#include "erp_module/src/text/exchange_rate_text.h"
#include "erp_module/src/ui/erp_divider.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <charconv>

namespace erp_module {

namespace {

constexpr int64_t kReceiptDetailStorePayee = 3;
constexpr int64_t kReceiptDetailCustomer = 1;

QWidget* receiptDetailCard(QWidget* content) {
    return new core_module::PavuCard(content, {.padding = QMargins(16, 16, 16, 16), .borderRadius = 8});
}

// The shortest text that reads back as the same number: the rate as the server wrote it.
std::string receiptDetailNumberText(double value) {
    char buffer[64];
    // The shortest form of a double has at most 24 characters, so the buffer cannot run out.
    // to_chars writes no terminating zero, which is why the length comes from the returned
    // pointer.
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, written.ptr);
}

// Type 3 reads the store and every other type reads the customer. This is a wider test than the
// header's, where only type 1 can be tapped: another type with a customer shows the name but opens
// nothing.
QString receiptDetailPayee(const ReceivePaymentDetailForm& form) {
    if (form.customerType == kReceiptDetailStorePayee)
        return form.storeDateDTO ? core_module::textOrDashes(form.storeDateDTO->storeName)
                                 : QStringLiteral("--");
    return form.cus ? core_module::textOrDashes(form.cus->name) : QStringLiteral("--");
}

// A grey label above a dark value.
QWidget* receiptDetailLabeled(const QString& label, const QString& value) {
    const auto& style = core_module::R::style();
    auto* box = new QWidget;
    auto* column = core_module::columnLayout(box, {}, 4);
    column->addWidget(
        new core_module::TextView(label, style.bodySmall.withColor(core_module::R::color().text2)));
    column->addWidget(new core_module::TextView(value, style.bodyMedium));
    return box;
}

}  // namespace

ReceivePaymentDetailHeader::ReceivePaymentDetailHeader(const ReceivePaymentDetailForm& form,
                                                       std::function<void()> onCustomerTap, QWidget* parent)
    : QWidget(parent) {
    const auto& style = core_module::R::style();
    const auto& colors = core_module::R::color();
    number_ = core_module::textOrDashes(form.number);
    // The currency code is put directly in front of the amount; a receipt without a foreign code
    // shows the amount alone.
    amount_ = QString::fromStdString(form.foreignCurrencyCode.value_or(std::string())) +
              saleDetailMoney(form.total);
    payee_ = receiptDetailPayee(form);
    // Marked as a left-to-right run so that the parts of the date keep their order inside
    // right-to-left text.
    time_ = core_module::leftToRightRun(core_module::textOrDashes(form.timeStr));

    auto* content = new QWidget;
    auto* column = core_module::columnLayout(content, {}, 8);
    auto* first = new QHBoxLayout;
    auto* number = new core_module::TextView(number_, style.titleSmall.bold());
    number->setMaxLines(2);
    // The number takes all spare width and may wrap to two lines, while the amount keeps its
    // natural width.
    first->addWidget(number, 1);
    first->addWidget(new core_module::TextView(amount_, style.titleSmall.bold()));
    column->addLayout(first);

    auto* second = new QHBoxLayout;
    auto* name = new core_module::TextView(payee_, style.bodyMedium);
    name->setMaxLines(2);
    // customer_ is set in this branch only, so code that uses it has to allow for receipts of
    // other types.
    if (form.customerType == kReceiptDetailCustomer) {
        auto* nameRow = new QWidget;
        auto* nameLine = core_module::rowLayout(nameRow, {}, 4);
        nameLine->addWidget(name, 1);
        nameLine->addWidget(new core_module::AssetImage(QStringLiteral("images/arrow_right.svg"), {16, 16}));
        auto* tap = new zu_devora_zar::SingleGestureDetector;
        tap->setObjectName(QStringLiteral("receiptDetailCustomer"));
        tap->setChild(nameRow);
        // The name is given to the detector itself, as that is the element a screen reader user
        // activates.
        tap->setAccessibleName(payee_);
        tap->setOnTap(std::move(onCustomerTap));
        customer_ = tap;
        second->addWidget(tap, 1);
    } else {
        second->addWidget(name, 1);  // a store payer opens nothing
    }
    second->addWidget(new core_module::TextView(time_, style.bodyMedium.withColor(colors.text2)));
    column->addLayout(second);
    tags_ = new ReceivePaymentStatusTagsRow(form.orderStatus, form.nucleus);
    column->addWidget(tags_, 0, Qt::AlignLeft);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(receiptDetailCard(content));
}

// Both conditions must hold: the company flag is exactly 1 and the two codes differ, as with "USD"
// and "EUR". An absent foreign code also differs from a local code that is present.
bool ReceivePaymentDetailDetailsTab::showsLocalCurrency(const ReceivePaymentDetailForm& form) {
    return currentCompanyMultiCurrency() == 1 && form.foreignCurrencyCode != form.localCurrencyCode;
}

// Adds up the local amounts stored on the lines instead of converting the form's total, so it
// follows the rounding already in each line. Lines of "10.10", none and "5" add up to 15.1, and a
// receipt without lines gives zero.
std::string ReceivePaymentDetailDetailsTab::localSumOf(const ReceivePaymentDetailEntity& data) {
    core_module::CalculatorCore sum(std::string_view("0"));
    // value_or returns a temporary copy of the list, which the range loop keeps alive until it
    // ends.
    for (const auto& line : data.info.value_or(List<ReceivePaymentDetailInfo>{}))
        sum.add(line.localMoney.value_or(std::string("0")));
    return sum.exactText();
}

// The stored rate applies to magnifyNum units, so dividing gives the rate for one: 650 with a
// magnification of 100 becomes 6.5. A missing rate counts as 1.
std::string ReceivePaymentDetailDetailsTab::unitRateOf(const ReceivePaymentDetailForm& form) {
    core_module::CalculatorCore rate(form.exchangeRate ? receiptDetailNumberText(*form.exchangeRate) : "1");
    const int64_t magnify = form.magnifyNum.value_or(0);
    // A missing or zero magnification skips the division, which would otherwise divide by zero,
    // and leaves the rate as stored.
    if (magnify != 0) rate.divide(std::to_string(magnify));
    return rate.exactText();
}

ReceivePaymentDetailDetailsTab::ReceivePaymentDetailDetailsTab(const ReceivePaymentDetailEntity& data,
                                                               QWidget* parent)
    : QWidget(parent) {
    const erp_module::ErpTexts s;
    const auto& style = core_module::R::style();
    const auto& colors = core_module::R::color();
    // A receipt without a form falls back to an empty one, so the tab is still built and its
    // missing texts become dashes.
    const ReceivePaymentDetailForm form = data.form.value_or(ReceivePaymentDetailForm{});
    // This one code serves the line amounts, the total's label and the rate text, so they name the
    // same currency.
    const QString code = documentCurrencyCode(form.foreignCurrencyCode);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 12, 0, 12);
    column->setSpacing(12);

    auto* payments = new QWidget;
    auto* paymentColumn = core_module::columnLayout(payments, {}, 12);
    paymentColumn->addWidget(new core_module::TextView(s.payment_details(), style.bodyLarge.bold()));
    for (const auto& line : data.info.value_or(List<ReceivePaymentDetailInfo>{})) {
        // The four texts are prepared before any label so that the labels and the entry kept in
        // blocks_ share them.
        ReceivePaymentBlockTexts texts{.account = line.accountData
                                                      ? core_module::textOrDashes(line.accountData->name)
                                                      : QStringLiteral("--"),
                                       .amount = code + saleDetailMoney(line.money),
                                       .reference = core_module::textOrDashes(line.settle),
                                       .notes = core_module::textOrDashes(line.data)};
        auto* block = new QWidget;
        block->setObjectName(QStringLiteral("receiptPaymentBlock"));
        // Makes the widget paint the background its style sheet sets.
        block->setAttribute(Qt::WA_StyledBackground);
        // The selector names the block itself, so its background and rounded corners are not
        // passed on to the labels inside. It has to match the object name set above.
        block->setStyleSheet(
            QStringLiteral("#receiptPaymentBlock { background: #F5F5F5; border-radius: 6px; }"));
        auto* blockColumn = new QVBoxLayout(block);
        blockColumn->setContentsMargins(12, 10, 12, 10);
        blockColumn->setSpacing(6);
        auto* account = new core_module::TextView(texts.account, style.bodyMedium);
        account->setMaxLines(2);
        blockColumn->addWidget(account);
        blockColumn->addWidget(new core_module::TextView(texts.amount, style.bodyMedium.withWeight(600)));
        auto* reference = new QHBoxLayout;
        reference->addWidget(
            new core_module::TextView(s.reference_no(), style.bodySmall.withColor(colors.text2)), 1);
        reference->addWidget(new core_module::TextView(texts.reference, style.bodySmall));
        blockColumn->addLayout(reference);
        blockColumn->addWidget(receiptDetailLabeled(s.notes(), texts.notes));
        paymentColumn->addWidget(block);
        // Moved only now, since the labels above still read from texts.
        blocks_.push_back(std::move(texts));
    }
    const QString totalLabel = titleWithCurrency(s.total_t(), code);
    // The stored total of the form, not a sum of the lines shown above it.
    const QString totalValue = saleDetailMoney(form.total);
    auto* total = new QHBoxLayout;
    total->addWidget(new core_module::TextView(totalLabel, style.bodyMedium.bold()), 1);
    total->addWidget(new core_module::TextView(totalValue, style.bodyMedium.bold()));
    paymentColumn->addLayout(total);
    // rows_ is filled in the order the rows appear on screen, starting with the total; the payment
    // lines are kept in blocks_ instead.
    rows_.emplace_back(totalLabel, totalValue);

    // The local sum and the rate appear together or not at all, so rows_ has either two more
    // entries or none between the total and the sales person.
    if (showsLocalCurrency(form)) {
        const auto& company = config_module::Config::symbol();
        // The symbol comes from the current company configuration, not from the receipt's own
        // local currency code.
        const QString local = QStringLiteral("≈ ") + company.currencySymbol + QLatin1Char(' ') +
                              core_module::MoneyFormatter::format(localSumOf(data));
        auto* localRow = new QHBoxLayout;
        localRow->addStretch(1);
        localRow->addWidget(new core_module::TextView(local, style.bodyMedium));
        paymentColumn->addLayout(localRow);
        paymentColumn->addWidget(erpDivider());
        const QString date = form.exchangeDate
                                 ? data_module::displayDateEnUsOrEmpty(
                                       QString::fromStdString(*form.exchangeDate), company.dateTimeFormat)
                                 : QString();
        // Shows the rate for a single unit, so a stored 650 per 100 is written as 6.5.
        const QString rate =
            QLatin1Char('(') + s.as_on() + QLatin1Char(' ') + date + QLatin1Char(')') +
            exchangeRateText(code, QString::fromStdString(unitRateOf(form)), company.currencySymbol);
        auto* rateRow = new QHBoxLayout;
        rateRow->addStretch(1);
        rateRow->addWidget(new core_module::TextView(rate, style.bodySmall.withColor(colors.text2)));
        paymentColumn->addLayout(rateRow);
        // These two rows have no label on screen, so their entries carry an empty one.
        rows_.emplace_back(QString(), local);
        rows_.emplace_back(QString(), rate);
    }
    column->addWidget(receiptDetailCard(payments));

    auto* more = new QWidget;
    auto* moreColumn = core_module::columnLayout(more, {}, 12);
    // The name is tested for emptiness as well, so a missing person and a person without a name
    // both end as dashes.
    const QString person = form.personData && !form.personData->name.empty()
                               ? QString::fromStdString(form.personData->name)
                               : QStringLiteral("--");
    moreColumn->addWidget(receiptDetailLabeled(s.sale_person(), person));
    rows_.emplace_back(s.sale_person(), person);
    const QString notes = core_module::textOrDashes(form.data);
    moreColumn->addWidget(receiptDetailLabeled(s.notes(), notes));
    rows_.emplace_back(s.notes(), notes);
    const auto files = form.file.value_or(List<FileEntity>{});
    // Without files no view is added, which also avoids its leading gap; the files have no entry
    // in rows_.
    if (!files.empty()) moreColumn->addWidget(new SaleFileView(files, {.leadingGap = true}));
    column->addWidget(receiptDetailCard(more));
    // Takes up the spare height, so the cards stay at the top instead of being stretched.
    column->addStretch(1);
}

}  // namespace erp_module
