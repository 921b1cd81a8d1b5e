/*
 * Keeps one open flag and emits changed() after setting it, so a listener that asks isExpanded()
 * reads the new state.
 */
#include "pos_module/src/ui/expansion_controller.h"

namespace pos_module {

void ExpansionController::toggle() {
    isExpanded_ = !isExpanded_;
    Q_EMIT changed();
}

void ExpansionController::expand() {
    if (isExpanded_) return;
    isExpanded_ = true;
    Q_EMIT changed();
}

void ExpansionController::collapse() {
    if (!isExpanded_) return;
    isExpanded_ = false;
    Q_EMIT changed();
}

}  // namespace pos_module
