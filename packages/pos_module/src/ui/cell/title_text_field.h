#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

class QLineEdit;

namespace core_module {
class TextEditingController;
}

namespace pos_module {

class FormattedInputValidator;

// A caption above an amount field outlined in the theme colour. The field opens no on-screen
// keyboard (the dialog's key pad types into it) and takes at most 9 integer digits and 4
// decimals, no sign: an edit that breaks that is refused.
class TitleTextField : public QWidget {
    Q_OBJECT
public:
    struct Params {
        QString title;
        core_module::TextEditingController* controller = nullptr;  // the caller's, never freed here
        QString hintText;
    };

    explicit TitleTextField(Params params, QWidget* parent = nullptr);

    QLineEdit* field() const { return field_; }
    // Focus goes to the field: it stands for the caller's focus node.
    QWidget* focusNode() const;

private:
    QPointer<core_module::TextEditingController> controller_;
    QLineEdit* field_ = nullptr;
    FormattedInputValidator* validator_ = nullptr;
};

}  // namespace pos_module
