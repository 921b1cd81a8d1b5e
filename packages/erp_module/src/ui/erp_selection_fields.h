#pragma once

// The fields of an editor's head that open a chooser instead of taking typing, kept by their
// labels: each a read-only field with its value or hint and an arrow, one button named by its
// label for assistive technology.

#include <QString>

#include <functional>
#include <map>
#include <optional>

class QWidget;

namespace core_module {
class PavuInputField;
}

namespace zu_devora_zar {
class SingleGestureDetector;
}

namespace erp_module {

// One field that opens a chooser: the read-only field with the arrow after its value, inside the
// tap area that answers for the whole field and is named by its label.
struct ErpSelectionField {
    core_module::PavuInputField* input = nullptr;
    zu_devora_zar::SingleGestureDetector* tap = nullptr;
    QWidget* arrow = nullptr;
};
ErpSelectionField erpSelectionField(const QString& label, bool required, std::optional<QString> hint,
                                    const QString& arrowIcon);

class ErpSelectionFields {
public:
    struct Look {
        QString arrowIcon;            // an 18 px picture after the value
        std::optional<QString> hint;  // none: the field's own
    };

    // The new field's tap area, to be placed by the caller.
    QWidget* add(const QString& label, bool required, Look look);
    // Shows the value. A tappable field is tapped as one button (the focus leaves the field being
    // typed in first); one that is not is grey, without its arrow, and takes no tap.
    void render(const QString& label, const QString& value, bool tappable,
                const std::function<void()>& onTap);

    // Null for a label never added.
    QWidget* tapArea(const QString& label) const;
    QString valueOf(const QString& label) const;
    bool isTappable(const QString& label) const;

private:
    struct Field : ErpSelectionField {
        bool required = false;
        std::optional<QString> hint;
        bool tappable = false;
    };
    std::map<QString, Field> fields_;
};

}  // namespace erp_module
