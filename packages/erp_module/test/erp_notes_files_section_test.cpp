// The notes of the stock editors: a note past the limit, whichever way it comes, is shown cut and
// the cut note is told back, so the bloc saves what the field shows.
#include "erp_module/src/ui/erp_notes_files_section.h"
#include "erp_module/src/ui/erp_note_limit.h"
#include "erp_module/test/erp_document_fixture.h"
#include "erp_module/test/erp_long_note_cases.h"
#include "erp_module/test/erp_shown_widget.h"

#include "core_base/src/helper/text_characters.h"
#include "core_module/src/ui/file_picker/image/abs_image_process.h"
#include "core_module/src/ui/file_picker/pavu_file_picker_controller.h"
#include "core_module/src/ui/file_picker/upload/abs_upload_file.h"
#include "tests/support/event_wait.h"

#include <QPlainTextEdit>

namespace erp_module::test {
namespace {

class NotesFilesSectionTest : public ErpDocumentTest {
protected:
    void TearDown() override {
        host.reset();
        ErpDocumentTest::TearDown();
    }
    ErpNotesFilesSection* section(std::string note) {
        return host->show(new ErpNotesFilesSection(
            {.note = std::move(note),
             .files = std::make_shared<core_module::PavuFilePickerController>(
                 core_module::PavuFileType::all, std::make_shared<core_module::ImageCompressProcess>(), 9,
                 std::make_shared<core_module::DefUploadFile>()),
             .onNoteChanged = [this](const QString& text) { told.push_back(text); }}));
    }

    std::unique_ptr<ErpShownWidget> host = std::make_unique<ErpShownWidget>(QSize(420, 600));
    std::vector<QString> told;
};

TEST_F(NotesFilesSectionTest, ANoteSetFromTheStateIsCutAndToldToTheBloc) {
    const QString emoji = erp_module::long_notes::fourByteCharacter();
    auto* notes = section("Deliver before noon");
    EXPECT_EQ(notes->noteField()->toPlainText(), QStringLiteral("Deliver before noon"));

    for (const auto& c : erp_module::long_notes::longNoteCases()) {
        SCOPED_TRACE(c.name);
        told.clear();
        notes->setNote(c.note.toStdString());
        EXPECT_EQ(notes->noteField()->toPlainText(), c.shown);
        ASSERT_TRUE(pavu_test::spinUntil([&] { return !told.empty(); }));
        EXPECT_EQ(told.back(), c.shown);
        // the bloc's next state holds the cut note: an echo, nothing more is told
        notes->setNote(c.shown.toStdString());
        pavu_test::drainPostedEvents();
        EXPECT_EQ(told.size(), 1u);
    }

    // a note within the limit is shown as it is and nothing is told back
    told.clear();
    notes->setNote(emoji.repeated(kErpNoteMaxLength).toStdString());
    pavu_test::drainPostedEvents();
    EXPECT_EQ(core_module::characterCount(notes->noteField()->toPlainText()), kErpNoteMaxLength);
    EXPECT_TRUE(told.empty());
}

TEST_F(NotesFilesSectionTest, ANoteCutWhenThePageIsBuiltIsToldToTheBloc) {
    auto* notes = section(std::string(kErpNoteMaxLength * 2, 'b'));
    EXPECT_EQ(notes->noteField()->toPlainText(), QString(kErpNoteMaxLength, QLatin1Char('b')));
    ASSERT_TRUE(pavu_test::spinUntil([&] { return !told.empty(); }));
    EXPECT_EQ(told, std::vector<QString>{QString(kErpNoteMaxLength, QLatin1Char('b'))});
}

}  // namespace
}  // namespace erp_module::test
