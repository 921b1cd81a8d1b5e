#pragma once

#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>

class QPlainTextEdit;

namespace core_module {
class PavuFilePicker;
class PavuFilePickerController;
}  // namespace core_module

namespace erp_module {

// A document's notes (three lines) and its attached files, over its editor's file picker
// controller. It lives as long as the editor, so what is typed keeps its place across states.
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

    QPlainTextEdit* noteField() const { return note_; }
    core_module::PavuFilePicker* filePicker() const { return picker_; }

private:
    Params params_;
    QPlainTextEdit* note_ = nullptr;
    core_module::PavuFilePicker* picker_ = nullptr;
};

}  // namespace erp_module
