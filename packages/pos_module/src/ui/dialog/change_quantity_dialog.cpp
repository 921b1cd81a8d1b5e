/*
 * Edits the quantity of one cart line and also supplies the quantity field that mirrors a text
 * controller. Key pad presses go through applyQuantityKey() into the controller, which updates the
 * field; typing in the field updates the controller in turn. confirm() reads the controller,
 * checks the number and closes with a changed copy of the line, which open() hands to its caller.
 */
#include "pos_module/src/ui/dialog/change_quantity_dialog.h"

#include "core_base/src/di/di.h"
#include "core_module/src/design/r.h"
#include "core_module/src/helper/text_input_formatters.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/ui/button/touch_target.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/component/number_key_pad.h"
#include "core_module/src/ui/component/toast.h"
#include "core_module/src/ui/input/text_editing_controller.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/ui/dialog/cart_line_dialog_result.h"
#include "pos_module/src/ui/dialog/keypad_rules.h"
#include "pos_module/src/ui/formatted_input_validator.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace pos_module {

// Two connections link field and controller, and each writes only when the texts differ; without
// those tests one change could bounce between them. The controller must not be null, since its
// text is read at once. The field is returned without a parent.
QLineEdit* makeCounterQuantityField(core_module::TextEditingController* controller, const QString& hint,
                                    const QString& accessibleName) {
    auto* field = new QLineEdit;
    field->setAccessibleName(accessibleName);
    field->setMinimumHeight(core_module::kMinTouchTarget);
    field->setPlaceholderText(hint);
    // the key pad types here: no system keyboard
    field->setAttribute(Qt::WA_InputMethodEnabled, false);
    // Nine digits before the point and four after: 123456789.1234 fits, a fifth decimal does not.
    const core_module::AmountTextInputFormatter amount{
        .decimalDigits = 4, .integerDigits = 9, .allowMinus = false};
    auto* validator = new FormattedInputValidator(
        field, {core_module::allowCharactersInputFormatter(QStringLiteral("0123456789.")), amount});
    validator->setTextUnfiltered(controller->text());
    QPointer<core_module::TextEditingController> guard = controller;
    QObject::connect(field, &QLineEdit::textChanged, controller, [guard](const QString& text) {
        if (guard && guard->text() != text) guard->setText(text);
    });
    QObject::connect(controller, &core_module::TextEditingController::changed, field,
                     [guard, field, validator] {
                         if (guard && field->text() != guard->text())
                             validator->setTextUnfiltered(guard->text());
                         // Runs on each controller change, even when the texts already match.
                         field->setCursorPosition(int(field->text().size()));
                     });
    return field;
}

ChangeQuantityDialog::ChangeQuantityDialog(data_module::SkuItem item, QWidget* parent)
    : PosDialogFrame({.title = pos_module::PosTexts::current().change_quantity()}, parent),
      item_(std::move(item)) {
    const auto s = pos_module::PosTexts::current();
    setObjectName(QStringLiteral("ChangeQuantityDialog"));
    const QColor theme = core_module::R::colorThemeExtension().colors->theme;
    auto* name = new core_module::TextView(QString::fromStdString(item_.name),
                                           core_module::R::style().bodyLarge.bold().withColor(theme));
    name->setMaximumHeight(6 * 24);  // up to 6 lines
    body()->addWidget(name);

    // Starts empty: the line's quantity shows as the field's hint instead, so the first key begins
    // a new number rather than extending the old one.
    textController_ = new core_module::TextEditingController(QString(), this);
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("changeQuantityRow"));
    row->setAttribute(Qt::WA_StyledBackground);
    row->setStyleSheet(QStringLiteral("#changeQuantityRow { background: %1; border-radius: 8px; }")
                           .arg(core_module::R::color().backgroundGray.name()));
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(12, 8, 12, 8);
    line->addWidget(
        new core_module::TextView(s.current_qty() + QStringLiteral(": ") + item_.quantity.toString(),
                                  core_module::R::style().bodyMedium));
    line->addStretch(1);
    line->addWidget(new core_module::TextView(s.qty(), core_module::R::style().bodyMedium.bold()));
    field_ = makeCounterQuantityField(textController_, item_.quantity.toString(), s.qty());
    line->addWidget(field_);
    body()->addWidget(row);

    keyPad_ = new core_module::NumberKeyPad({.onInput = [this](const QString& key) { pressKey(key); },
                                             .onDelete = [this] { pressKey(QString()); },
                                             .onBack = [this] { closeThen(std::nullopt); },
                                             .onConfirm = [this] { confirm(); },
                                             .showQuickAmounts = false,
                                             .showActions = true,
                                             .confirmEnabled = true});
    body()->addWidget(keyPad_);
    // The controller is the dialog's child and may already be gone at disposal, hence the guarded
    // pointer. Disconnecting ends its updates to the field.
    QPointer<core_module::TextEditingController> controller = textController_;
    disposeBag().add([controller] {
        if (controller) controller->disconnect();
    });
    initState();
}

QCoro::Task<std::optional<data_module::SkuItem>> ChangeQuantityDialog::open(data_module::SkuItem item) {
    auto navigator = core_module::DI::get<core_module::AppNavigator>();
    auto shown = navigator->showDialog([item] { return new ChangeQuantityDialog(item); });
    const auto result = co_await std::move(shown);
    // A close without an edited line carries no SkuItem, so the caller gets an empty value.
    if (!result || !result->canConvert<data_module::SkuItem>()) co_return std::nullopt;
    co_return result->value<data_module::SkuItem>();
}

QString ChangeQuantityDialog::quantityText() const {
    return textController_->text();
}

void ChangeQuantityDialog::pressKey(const QString& key) {
    const auto next = applyQuantityKey(textController_->text(), key);
    // A refused key yields no value and changes nothing.
    if (!next) return;
    textController_->setText(*next);
    field_->setCursorPosition(int(field_->text().size()));
}

void ChangeQuantityDialog::confirm() {
    const QString typed = textController_->text();
    // The value counts ten-thousandths, matching the field's four decimals: 1.5 is 15000 and 2 is
    // 20000.
    const auto quantity = typed.isEmpty() ? item_.quantity : core_module::QuantityElement::from(typed);
    // This also stops an empty field when the line's own quantity isn't positive.
    if (quantity.value <= 0) return;
    if (item_.promotion && quantity.value % 10000 != 0) {
        core_module::showToast(
            pos_module::PosTexts::current().decimal_quantity_product_cannot_join_promotion());
        return;
    }
    data_module::SkuItemOverrides changes;
    changes.quantity = quantity;
    closeThen(QVariant::fromValue(item_.copyWith(changes)));
}

}  // namespace pos_module
