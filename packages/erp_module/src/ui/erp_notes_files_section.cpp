/*
 * Puts a note field and a file picker into one card and keeps the note of the bloc within the
 * field's limit. Typed text goes straight to onNoteChanged, while a note from outside passes
 * through showNote, which cuts it, fills the field silently and reports a cut one later.
 */
#include "erp_module/src/ui/erp_notes_files_section.h"
#include "erp_module/src/ui/erp_note_limit.h"

#include "core_base/src/helper/text_characters.h"
#include "core_module/src/design/r.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/file_picker/pavu_file_picker_controller.h"
#include "core_module/src/ui/file_picker/view/pavu_file_picker.h"
#include "core_module/src/ui/input/limited_text_edit.h"
#include "core_module/src/ui/input/pavu_input_selector.h"
#include "erp_module/generated/l10n/erp_texts.h"

#include <QFontMetrics>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

namespace erp_module {

namespace {

constexpr int kNoteLines = 3;

}  // namespace

ErpNotesFilesSection::ErpNotesFilesSection(Params params, QWidget* parent)
    : QWidget(parent), params_(std::move(params)) {
    setObjectName(QStringLiteral("ErpNotesFilesSection"));
    const erp_module::ErpTexts s;
    const auto bold = core_module::R::style().bodyMedium.bold().withColor(core_module::R::color().text1);
    auto* content = new QWidget;
    auto* column = core_module::columnLayout(content, {}, 8);
    column->addWidget(new core_module::TextView(s.note_t(), bold));
    // a note has a limit the field tells when typing or a paste would pass it
    note_ = new core_module::LimitedTextEdit(kErpNoteMaxLength);
    note_->setObjectName(QStringLiteral("erpNote"));
    note_->setPlaceholderText(s.please_enter());
    note_->setAccessibleName(s.note_t());
    note_->setTabChangesFocus(true);
    const QFontMetrics metrics(note_->font());
    // With a line spacing of 20 this gives 20 * 3 + 16 = 76 pixels. It is measured once, so a
    // later font change does not alter the height.
    note_->setFixedHeight(metrics.lineSpacing() * kNoteLines + 16);
    showNote(params_.note);
    connect(note_, &QPlainTextEdit::textChanged, this, [this] {
        if (params_.onNoteChanged) params_.onNoteChanged(note_->toPlainText());
    });
    column->addWidget(note_);
    column->addWidget(new core_module::TextView(s.atach_files(), bold));
    picker_ = new core_module::PavuFilePicker(false, false, params_.files);
    column->addWidget(picker_);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new core_module::PavuCard(
        content, {.padding = QMargins(16, params_.verticalPadding, 16, params_.verticalPadding)}));
}

QPlainTextEdit* ErpNotesFilesSection::noteField() const {
    return note_;
}

QString ErpNotesFilesSection::keptNote(const std::string& note) {
    return core_module::cutToCharacters(QString::fromStdString(note), kErpNoteMaxLength);
}

void ErpNotesFilesSection::setNote(const std::string& note) {
    // Setting the text again would move the cursor to the start and clear the undo history, so a
    // state that only echoes the typing is skipped. An overlong note never equals the field and
    // goes on to be cut.
    if (note_->toPlainText() == QString::fromStdString(note)) return;
    showNote(note);
}

void ErpNotesFilesSection::showNote(const std::string& note) {
    const QString kept = keptNote(note);
    if (note_->toPlainText() != kept) {
        // Without the blocker, filling the field would call onNoteChanged in the middle of showing
        // a state.
        const QSignalBlocker quiet(note_);
        note_->setPlainText(kept);
    }
    // Equal texts mean nothing was cut, so there is nothing to tell; a note of 620 characters is
    // kept as 500 and differs.
    if (kept.toStdString() == note || !params_.onNoteChanged) return;
    // told once the state being shown has been rendered: the bloc's next state holds the cut note
    QTimer::singleShot(0, this, [this, kept] {
        // If the text changed before the timer ran, the newer text stands and the older cut must
        // not replace it.
        if (note_->toPlainText() == kept) params_.onNoteChanged(kept);
    });
}

}  // namespace erp_module
