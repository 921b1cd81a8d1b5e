#pragma once

#include <QWidget>

#include <functional>
#include <optional>

class QVBoxLayout;

namespace core_module {
class TWElevatedButton;
}

namespace erp_module {

// The app bar's "Save" of a small editor. The button has no disabled look of its own: a lighter
// tone stands for "nothing to save yet". Built again on each change of look.
class ErpFormSaveAction : public QWidget {
    Q_OBJECT
public:
    explicit ErpFormSaveAction(QString buttonName = {}, QWidget* parent = nullptr);

    void render(bool ready, std::function<void()> onTap);
    core_module::TWElevatedButton* button() const { return button_; }
    bool looksReady() const { return shownReady_.value_or(false); }

private:
    QString buttonName_;
    core_module::TWElevatedButton* button_ = nullptr;
    std::optional<bool> shownReady_;
};

// The column of a small editor's form, for its fields.
QVBoxLayout* erpFormFields(QWidget* form);
// Lays out a small editor page: the app bar with its title and its save action over the filled
// form, a white card in the page's scrolled grey.
void layOutErpFormPage(QWidget* page, const QString& title, QWidget* saveAction, QWidget* form);

}  // namespace erp_module
