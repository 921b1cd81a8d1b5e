/*
 * Lets the user enter or edit one payment line. show opens the sheet through the navigator, and
 * the constructor fills the inputs from params_.initial. chooseAccount replaces account_ when a
 * selection comes back. confirm checks the inputs, builds a fresh line, passes it to onConfirm and
 * then closes the sheet. account_ and prefilledAmount_ carry the state between these steps: the
 * chosen account, which the button only shows as text, and the amount text the field started with.
 */
#include "erp_module/src/receipt/widget/receive_edit_add_payment_bottom_sheet.h"

#include "config_module/src/config.h"
#include "core_base/src/di/di.h"
#include "core_base/src/helper/decimal.h"
#include "core_base/src/helper/money_formatter.h"
#include "core_module/src/helper/input_formatters.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/ui/button/touch_target.h"
#include "core_module/src/ui/component/bottom_sheet_box.h"
#include "core_module/src/ui/component/toast.h"
#include "core_module/src/ui/input/pavu_input_field.h"
#include "erp_module/generated/l10n/erp_texts.h"
#include "erp_module/src/ui/selector/erp_selector_sheets.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace erp_module {

namespace {

// The label doubles as object name and accessible name, so both change with the language. The
// label and the field become children of the widget the column lays out, which deletes them.
QLineEdit* receiptSheetField(const QString& label, const QString& text, QVBoxLayout* column) {
    column->addWidget(new QLabel(label));
    auto* field = new QLineEdit(text);
    field->setObjectName(label);
    field->setAccessibleName(label);
    field->setMinimumHeight(core_module::kMinTouchTarget);
    column->addWidget(field);
    return field;
}

QString receiptAccountText(const std::optional<BottomSheetSelectorEntity>& account) {
    const QString label = erp_module::ErpTexts().fund_account();
    // An account without a name looks the same as no account here, although confirm accepts it.
    if (!account || !account->name) return label;
    return label + QStringLiteral(": ") + QString::fromStdString(*account->name);
}

}  // namespace

// Rounds first, then fills up with zeros. With 2 places a rounded text "12.5" has its point at 2
// and 1 decimal, so one zero makes "12.50"; "12" first gets a point and then two zeros, "12.00".
QString receiptAmountPrefill(const std::string& money, int decimalDigits) {
    // A negative digit count is treated as no decimals.
    const int places = std::max(decimalDigits, 0);
    QString text = QString::fromStdString(
        core_module::roundedDecimalText(core_module::parseDecimalOrZero(money), places));
    // Leaves before the point is added, which would otherwise turn "12" into "12.".
    if (places == 0) return text;
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    if (point < 0) text += QLatin1Char('.');
    // The rounding above keeps this from exceeding places, so the number of zeros to add does not
    // go below zero.
    const qsizetype have = point < 0 ? 0 : text.size() - point - 1;
    return text + QString(places - have, QLatin1Char('0'));
}

ReceiveEditAddPaymentBottomSheet::ReceiveEditAddPaymentBottomSheet(Params params, QWidget* parent)
    : QWidget(parent), params_(std::move(params)) {
    setObjectName(QStringLiteral("ReceiveEditAddPaymentBottomSheet"));
    const erp_module::ErpTexts s;
    const int digits = config_module::Config::symbol().decimalDigits;
    if (params_.initial) {
        account_ = params_.initial->account;
        // Kept to tell an untouched field from an edited one. With 2 digits, "12.345" is shown as
        // "12.35"; if confirm finds that same text, it returns "12.345". For a new line it stays
        // empty and the hint shows.
        prefilledAmount_ = receiptAmountPrefill(params_.initial->money, digits);
    }
    auto* column = new QVBoxLayout(this);
    accountButton_ = new QPushButton(receiptAccountText(account_));
    accountButton_->setObjectName(QStringLiteral("fundAccount"));
    accountButton_->setAccessibleName(s.fund_account());
    accountButton_->setMinimumHeight(core_module::kMinTouchTarget);
    connect(accountButton_, &QPushButton::clicked, this, [this] { chooseAccount(); });
    column->addWidget(accountButton_);
    column->addWidget(new QLabel(s.amount_t()));
    // The lambda below copies this rule, because the field goes on using it after the constructor
    // has returned.
    const core_module::SignedAmountTextInputFormatter amountRule{digits};
    // a refused keystroke leaves the text and the caret as they were
    amount_ = new core_module::PavuInputField(
        {.value = prefilledAmount_,
         .hintText = QStringLiteral("0.00"),
         .inputFormatters = {[amountRule](const core_module::TextEditingValue& old,
                                          const core_module::TextEditingValue& next) {
             return amountRule.formatEditUpdate(old, next);
         }},
         .formatter = [](const QString& text) { return core_module::MoneyFormatter::format(text); }});
    amount_->setObjectName(s.amount_t());
    amount_->textBox()->setAccessibleName(s.amount_t());
    amount_->textBox()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    column->addWidget(amount_);
    settle_ = receiptSheetField(s.reference_no(),
                                params_.initial ? QString::fromStdString(params_.initial->settle) : QString(),
                                column);
    notes_ = receiptSheetField(
        s.notes(), params_.initial ? QString::fromStdString(params_.initial->data) : QString(), column);
    // the editor's own notes stay open behind the sheet
    notes_->setAccessibleName(s.add_payment() + QLatin1Char(' ') + s.notes());
    auto* confirmButton = new QPushButton(s.confirm_t());
    confirmButton->setObjectName(QStringLiteral("confirm"));
    confirmButton->setAccessibleName(s.confirm_t());
    confirmButton->setMinimumHeight(core_module::kMinTouchTarget);
    connect(confirmButton, &QPushButton::clicked, this, [this] { confirm(); });
    column->addWidget(confirmButton);
}

void ReceiveEditAddPaymentBottomSheet::show(Params params) {
    const auto navigator = core_module::DI::tryGet<core_module::AppNavigator>();
    // Without a registered navigator nothing opens, and onConfirm is not called.
    if (!navigator) return;
    // The builder owns the parameters and gives the sheet a copy, so it does not depend on the
    // caller's object.
    auto shown = navigator->showModalBottomSheet(
        [params = std::move(params)] {
            return new core_module::BottomSheetBox(new ReceiveEditAddPaymentBottomSheet(params),
                                                   erp_module::ErpTexts().add_payment());
        },
        std::nullopt, std::nullopt, true, true, true);
    (void)shown;
}

void ReceiveEditAddPaymentBottomSheet::chooseAccount() {
    // The selection arrives later, when this sheet may already be gone; the guarded pointer is
    // then null and the callback does nothing.
    QPointer<ReceiveEditAddPaymentBottomSheet> self(this);
    auto sheet = std::make_shared<FundAccountSelectorBottomSheet>(
        FundAccountSelectorBottomSheet::Params{.initialValue = account_,
                                               .onSelected =
                                                   [self](std::optional<BottomSheetSelectorEntity> account) {
                                                       // A selection without an account leaves the earlier
                                                       // choice in place.
                                                       if (!self || !account) return;
                                                       self->account_ = account;
                                                       self->accountButton_->setText(
                                                           receiptAccountText(account));
                                                   }},
        params_.currencyId);
    sheet->show();
}

void ReceiveEditAddPaymentBottomSheet::confirm() {
    const erp_module::ErpTexts s;
    // Checked before the amount, so with both missing the user is told about the account first.
    if (!account_) {
        core_module::showToast(s.please_select_fund_account());
        return;
    }
    const QString amount = amount_->text().trimmed();
    // Empty text and any form of zero, such as "0.00", are refused. Negative amounts pass, as only
    // zero is tested.
    if (amount.isEmpty() || core_module::isZero(core_module::parseDecimalOrZero(amount.toStdString()))) {
        core_module::showToast(s.please_enter_the_amount());
        return;
    }
    // Starts from an empty line rather than from params_.initial, so a caller that edits a line
    // has to put its relation back.
    ReceivePaymentVo line;
    line.account = account_;
    // an untouched prefill returns the line's own amount with all its digits
    line.money =
        params_.initial && amount == prefilledAmount_ ? params_.initial->money : amount.toStdString();
    line.settle = settle_->text().trimmed().toStdString();
    line.data = notes_->text().trimmed().toStdString();
    // Called before the sheet is popped, because the callback lives in params_ and so only as long
    // as this widget.
    if (params_.onConfirm) params_.onConfirm(std::move(line));
    if (const auto navigator = core_module::DI::tryGet<core_module::AppNavigator>()) navigator->popAny();
}

}  // namespace erp_module
