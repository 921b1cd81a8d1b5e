#include "pos_module/src/ui/payment_amount_page_parts.h"

#include "pos_module/src/ui/foot_bar.h"
#include "pos_module/src/ui/formatted_input_validator.h"

#include "config_module/src/config.h"
#include "core_module/src/design/r.h"
#include "core_module/src/helper/text_input_formatters.h"
#include "core_module/src/ui/app_bar/app_bar_column.h"
#include "core_module/src/ui/button/primary_button.h"
#include "core_module/src/ui/common/text_view.h"
#include "pos_module/generated/l10n/pos_texts.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace pos_module {

using core_module::R;

QLineEdit* addPaymentAmountEntry(QVBoxLayout* column, const QString& methodName, const QString& name,
                                 int digits) {
    const QString symbol = config_module::Config::symbol().currencySymbol;
    column->addWidget(new core_module::TextView(
        methodName + QStringLiteral("(") + symbol + QStringLiteral(")"), R::style().bodyMedium.withSize(18)));
    auto* field = new QLineEdit;
    field->setObjectName(name);
    field->setAlignment(Qt::AlignCenter);
    field->setPlaceholderText(QStringLiteral("0"));
    field->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    field->setFont(R::style().headlineSmall.bold().font());
    field->setAccessibleName(methodName);
    new FormattedInputValidator(field,
                                {core_module::decimalInputFormatter(),
                                 core_module::AmountTextInputFormatter{
                                     .decimalDigits = digits, .integerDigits = 9, .allowMinus = false}});
    column->addWidget(field);
    QTimer::singleShot(0, field, [shown = QPointer<QLineEdit>(field)] {
        if (shown) shown->setFocus();
    });
    return field;
}

QWidget* paymentAmountPageFrame(QWidget* page, QWidget* content, const QString& barName,
                                std::function<void()> onConfirm) {
    const auto s = pos_module::PosTexts::current();
    auto* outer =
        core_module::appBarScrollPage(page, {.title = s.check_out(), .backgroundColor = Qt::white}, content);
    QHBoxLayout* row = nullptr;
    auto* bar = footBar(barName, row);
    auto* confirm = core_module::PrimaryButton::full(s.confirm_t(), {.onTap = std::move(onConfirm)});
    row->addWidget(confirm);
    outer->addWidget(bar);
    return confirm;
}

}  // namespace pos_module
