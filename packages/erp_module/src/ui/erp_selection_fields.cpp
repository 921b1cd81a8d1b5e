/*
 * Builds read-only fields that act as one button each and keeps their widgets in a map by label.
 * add() has to come before render(), which does nothing for a label it cannot find. render()
 * rebuilds the input from what add() stored plus the new value, then sets or removes the tap
 * handler. The queries read the same map and answer an unknown label with null, an empty string or
 * false.
 */
#include "erp_module/src/ui/erp_selection_fields.h"

#include "core_module/src/ui/common/asset_image.h"
#include "core_module/src/ui/input/pavu_input_field.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QApplication>

namespace erp_module {

ErpSelectionField erpSelectionField(const QString& label, bool required, std::optional<QString> hint,
                                    const QString& arrowIcon) {
    ErpSelectionField field;
    field.arrow = new core_module::AssetImage(arrowIcon, {18, 18});
    field.input = new core_module::PavuInputField({.label = label,
                                                   .isRequired = required,
                                                   .hintText = std::move(hint),
                                                   .readOnly = true,
                                                   .suffix = field.arrow});
    // the whole field answers the tap, its text box included
    field.input->setAttribute(Qt::WA_TransparentForMouseEvents);
    field.tap = new zu_devora_zar::SingleGestureDetector;
    field.tap->setChild(field.input);
    field.tap->setAccessibleName(label);
    return field;
}

QWidget* ErpSelectionFields::add(const QString& label, bool required, Look look) {
    // The required flag and the hint are kept beside the widgets because render() hands the input
    // a whole new set of parameters each time. Adding a label again points its entry at the new
    // widgets.
    const Field field{erpSelectionField(label, required, look.hint, look.arrowIcon), required, look.hint};
    fields_[label] = field;
    return field.tap;
}

void ErpSelectionFields::render(const QString& label, const QString& value, bool tappable,
                                const std::function<void()>& onTap) {
    const auto found = fields_.find(label);
    if (found == fields_.end()) return;
    Field& field = found->second;
    // Counting as tappable takes both the flag and a handler, while the look follows the flag
    // alone: true with an empty handler shows the arrow but takes no tap.
    field.tappable = tappable && onTap;
    core_module::PavuInputField::Params params{.value = value,
                                               .label = label,
                                               .isRequired = field.required,
                                               .hintText = field.hint,
                                               .enabled = tappable,
                                               .readOnly = true};
    field.input->rebuild(std::move(params));
    field.arrow->setVisible(tappable);
    // The handler is copied into the lambda, since it runs after render() has returned and the
    // caller's reference may be gone by then.
    if (field.tappable)
        field.tap->setOnTap([onTap] {
            if (auto* focused = QApplication::focusWidget()) focused->clearFocus();
            onTap();
        });
    else
        field.tap->setOnTap(nullptr);
}

QWidget* ErpSelectionFields::tapArea(const QString& label) const {
    const auto found = fields_.find(label);
    return found == fields_.end() ? nullptr : found->second.tap;
}

QString ErpSelectionFields::valueOf(const QString& label) const {
    const auto found = fields_.find(label);
    return found == fields_.end() ? QString() : found->second.input->text();
}

bool ErpSelectionFields::isTappable(const QString& label) const {
    const auto found = fields_.find(label);
    return found != fields_.end() && found->second.tappable;
}

}  // namespace erp_module
