#pragma once

#include "core_module/src/helper/text_input_formatters.h"

#include <QPointer>
#include <QValidator>

#include <vector>

class QLineEdit;

namespace pos_module {

// Runs a field's input filters on every edit the user makes: a refused edit leaves the previous
// text, a changed one replaces it. Texts the owner sets through setTextUnfiltered pass untouched.
class FormattedInputValidator : public QValidator {
    Q_OBJECT
public:
    // Installs itself on `field`, which owns it.
    FormattedInputValidator(QLineEdit* field, std::vector<core_module::InputFormatter> formatters);

    State validate(QString& input, int& pos) const override;
    void setTextUnfiltered(const QString& text);
    const std::vector<core_module::InputFormatter>& formatters() const { return formatters_; }

private:
    QPointer<QLineEdit> field_;
    std::vector<core_module::InputFormatter> formatters_;
    QString lastText_;  // the text before the edit being checked: the field already holds the new one
    int lastCursor_ = 0;
    bool unfiltered_ = false;
};

}  // namespace pos_module
