#pragma once

#include <QWidget>

#include <functional>
#include <memory>

class QPlainTextEdit;
class QVBoxLayout;

namespace core_module {
class PavuFilePicker;
class PavuFilePickerController;
}  // namespace core_module

namespace erp_module {

class RedStarText;

// The receipt's notes and its attachments; the title is marked required when the company asks
// for attachments on financial documents.
class ReceiveEditNotesFilesView : public QWidget {
    Q_OBJECT
public:
    ReceiveEditNotesFilesView(std::shared_ptr<core_module::PavuFilePickerController> files,
                              std::function<void(const QString&)> onNotesChanged, QWidget* parent = nullptr);

    // What the user typed survives an echo of it.
    void render(const QString& notes, bool filesRequired);

    QPlainTextEdit* notesBox() const { return notes_; }
    core_module::PavuFilePicker* filePicker() const { return picker_; }
    RedStarText* filesTitle() const { return title_; }

private:
    std::function<void(const QString&)> onNotesChanged_;
    QPlainTextEdit* notes_ = nullptr;
    QVBoxLayout* column_ = nullptr;
    RedStarText* title_ = nullptr;
    bool titleRequired_ = false;
    core_module::PavuFilePicker* picker_ = nullptr;
};

}  // namespace erp_module
