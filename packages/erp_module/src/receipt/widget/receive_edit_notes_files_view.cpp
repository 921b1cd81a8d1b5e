/*
 * Shows the notes box above the attachment picker and keeps both in step with the owner's state.
 * Typed notes go out through onNotesChanged_, and render brings the notes and the required mark
 * back in. render may therefore neither trigger that callback nor replace text being typed.
 */
#include "erp_module/src/receipt/widget/receive_edit_notes_files_view.h"
#include "erp_module/src/ui/erp_note_limit.h"

#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/file_picker/view/pavu_file_picker.h"
#include "core_module/src/ui/input/limited_text_edit.h"
#include "erp_module/generated/l10n/erp_texts.h"
#include "erp_module/src/ui/red_star_text.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace erp_module {

namespace {

constexpr int kReceiptNotesLines = 3;
constexpr int kReceiptNotesFilesGap = 16;

}  // namespace

ReceiveEditNotesFilesView::ReceiveEditNotesFilesView(
    std::shared_ptr<core_module::PavuFilePickerController> files,
    std::function<void(const QString&)> onNotesChanged, QWidget* parent)
    : QWidget(parent), onNotesChanged_(std::move(onNotesChanged)) {
    setObjectName(QStringLiteral("ReceiveEditNotesFilesView"));
    const erp_module::ErpTexts s;
    column_ = core_module::columnLayout(this, {}, 8);
    column_->addWidget(new QLabel(s.notes()));
    // a note has a limit the field tells when typing or a paste would pass it
    notes_ = new core_module::LimitedTextEdit(kErpNoteMaxLength);
    notes_->setObjectName(QStringLiteral("receiptNotes"));
    notes_->setAccessibleName(s.notes());
    notes_->setPlaceholderText(s.please_enter());
    notes_->setTabChangesFocus(true);
    // Room for three lines plus 16 pixels: a line spacing of 20 gives 76.
    notes_->setFixedHeight(QFontMetrics(notes_->font()).lineSpacing() * kReceiptNotesLines + 16);
    connect(notes_, &QPlainTextEdit::textChanged, this, [this] {
        if (onNotesChanged_) onNotesChanged_(notes_->toPlainText());
    });
    column_->addWidget(notes_);
    column_->addSpacing(kReceiptNotesFilesGap);
    title_ = new RedStarText(false, s.atach_files());
    column_->addWidget(title_);
    picker_ = new core_module::PavuFilePicker(false, false, std::move(files));
    picker_->setObjectName(QStringLiteral("receiptFiles"));
    column_->addWidget(picker_);
}

void ReceiveEditNotesFilesView::render(const QString& notes, bool filesRequired) {
    // While the box has focus, differing notes are dropped; they appear only with a later render
    // after the focus has left.
    if (!notes_->hasFocus() && notes_->toPlainText() != notes) {
        // setPlainText emits textChanged, which would send the owner's own text back to it as an
        // edit.
        const QSignalBlocker quiet(notes_);
        notes_->setPlainText(notes);
    }
    // The flag starts false, like the title made in the constructor, so the title is rebuilt only
    // on a real change.
    if (filesRequired == titleRequired_) return;
    titleRequired_ = filesRequired;
    auto* title = new RedStarText(filesRequired, erp_module::ErpTexts().atach_files());
    // The new title takes the old one's place in the column before the old one is deleted. A
    // pointer taken from filesTitle() earlier is invalid afterwards.
    column_->replaceWidget(title_, title);
    delete title_;
    title_ = title;
}

}  // namespace erp_module
