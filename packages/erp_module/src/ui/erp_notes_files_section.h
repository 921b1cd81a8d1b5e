#pragma once

#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>

class QPlainTextEdit;

namespace core_module {
class LimitedTextEdit;
class PavuFilePicker;
class PavuFilePickerController;
}  // namespace core_module

namespace erp_module {

// A document's notes (three lines) and its attached files, over its editor's file picker
// controller. It lives as long as the editor, so what is typed keeps its place across states. A
// note longer than the limit, whether it came with the page or with a state, is shown cut and the
// cut note is told back through onNoteChanged, so the bloc never saves more than the field shows.
class ErpNotesFilesSection : public QWidget {
    Q_OBJECT
public:
    struct Params {
        std::string note;
        std::shared_ptr<core_module::PavuFilePickerController> files;
        std::function<void(const QString&)> onNoteChanged;
        int verticalPadding = 12;
    };
    explicit ErpNotesFilesSection(Params params, QWidget* parent = nullptr);

    // Shows the state's note unless it is what the field holds already.
    void setNote(const std::string& note);
    // The note as the field keeps it: cut to the limit.
    static QString keptNote(const std::string& note);

    QPlainTextEdit* noteField() const;
    core_module::PavuFilePicker* filePicker() const { return picker_; }

private:
    // Shows the note cut; tells the cut one to the bloc after this render.
    void showNote(const std::string& note);

    Params params_;
    core_module::LimitedTextEdit* note_ = nullptr;
    core_module::PavuFilePicker* picker_ = nullptr;
};

}  // namespace erp_module
