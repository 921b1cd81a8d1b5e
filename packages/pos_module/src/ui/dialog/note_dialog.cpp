/*
 * Wraps a length-limited text field in the shared dialog frame and hands the edited note back as
 * the dialog's result. Opening it shows the dialog through the navigator and waits; confirming
 * closes with a string, which the waiting coroutine unpacks for its caller.
 */
#include "pos_module/src/ui/dialog/note_dialog.h"

#include "core_base/src/di/di.h"
#include "core_module/src/design/r.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/ui/common/text_view.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/ui/dialog/note_text_field.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace pos_module {

NoteDialog::NoteDialog(QString note, QWidget* parent)
    : PosDialogFrame({.title = pos_module::PosTexts::current().general_note()}, parent) {
    const auto s = pos_module::PosTexts::current();
    setObjectName(QStringLiteral("NoteDialog"));
    body()->addWidget(new core_module::TextView(s.note_t(), core_module::R::style().bodyMedium.bold()));
    field_ = new NoteTextField(std::move(note), s.please_enter_the_note(), s.note_t());
    body()->addWidget(field_);
    cancel_ = makePosDialogOutlineButton(s.cancel_t(), [this] { closeThen(std::nullopt); });
    confirm_ = makePosDialogFilledButton(s.confirm_t(), [this] { confirm(); });
    addButtonRow({cancel_, confirm_});
    initState();
}

QPlainTextEdit* NoteDialog::field() const {
    return field_->field();
}

QCoro::Task<std::optional<QString>> NoteDialog::open(QString note) {
    auto navigator = core_module::DI::get<core_module::AppNavigator>();
    // The builder keeps its own copy of the note and does not depend on the coroutine's parameter.
    auto shown = navigator->showDialog([note] { return new NoteDialog(note); });
    const auto result = co_await std::move(shown);
    // Cancel leaves no result and gives none, whereas confirming an emptied field gives an empty
    // string, so callers can tell "unchanged" from "cleared".
    if (!result || !result->canConvert<QString>()) co_return std::nullopt;
    co_return result->toString();
}

void NoteDialog::confirm() {
    closeThen(QVariant(NoteTextField::cleanedText(field_->text())));
}

}  // namespace pos_module
