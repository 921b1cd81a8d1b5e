/*
 * Shows a box that asks for a transaction number and returns it through the navigator's dialog
 * result. open() shows the box and waits. confirm() cleans the typed text, then either refuses it
 * with a toast or closes the box with the number, which open() turns into an optional string.
 */
#include "pos_module/src/ui/dialog/trade_no_dialog.h"

#include "core_base/src/di/di.h"
#include "core_module/src/design/r.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/manager/navigator/toast_utils.h"
#include "core_module/src/ui/common/text_view.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/ui/dialog/note_text_field.h"

#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace pos_module {

TradeNoDialog::TradeNoDialog(QWidget* parent)
    : PosDialogFrame({.title = pos_module::PosTexts::current().transcation_no(), .showClose = false},
                     parent) {
    const auto s = pos_module::PosTexts::current();
    setObjectName(QStringLiteral("TradeNoDialog"));
    body()->addWidget(
        new core_module::TextView(s.transcation_no(), core_module::R::style().bodyMedium.bold()));
    field_ = new NoteTextField(QString(), s.please_enter_the_transcation_no(), s.transcation_no());
    field_->field()->setObjectName(QStringLiteral("tradeNo"));
    body()->addWidget(field_);
    confirm_ = makePosDialogFilledButton(s.confirm_t(), [this] { confirm(); });
    addButtonRow({confirm_});
    initState();
}

QPlainTextEdit* TradeNoDialog::field() const {
    return field_->field();
}

QCoro::Task<std::optional<QString>> TradeNoDialog::open() {
    auto navigator = core_module::DI::get<core_module::AppNavigator>();
    auto shown = navigator->showDialog([] { return new TradeNoDialog; }, std::nullopt, false);
    const auto result = co_await std::move(shown);
    // A box left without confirming carries no string and gives nullopt. confirm() never closes
    // with an empty text, so a caller that gets a value from it has a number to use.
    if (!result || !result->canConvert<QString>()) co_return std::nullopt;
    co_return result->toString();
}

QString TradeNoDialog::cleanedText(const QString& text) {
    return NoteTextField::cleanedText(text);
}

void TradeNoDialog::confirm() {
    // The text is cleaned before the check for emptiness, so input that cleaning reduces to
    // nothing is refused as well. The box then stays open with the field as it was, for another
    // try.
    const QString number = cleanedText(field_->text());
    if (number.isEmpty()) {
        core_module::ToastUtils::showMsg(pos_module::PosTexts::current().please_enter_the_transcation_no());
        return;
    }
    closeThen(QVariant(number));
}

// Taps beside the box stay here: they close nothing.
void TradeNoDialog::mousePressEvent(QMouseEvent* event) {
    event->accept();
}

}  // namespace pos_module
