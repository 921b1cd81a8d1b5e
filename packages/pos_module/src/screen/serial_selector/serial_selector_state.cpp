#include "pos_module/src/screen/serial_selector/serial_selector_state.h"

namespace pos_module {

SerialPagingState freshSerialPagingState() {
    SerialPagingState state;
    state.isLoading = true;
    return state;
}

SerialSelectorState SerialSelectorState::copyWith(const SerialSelectorStateOverrides& overrides) const {
    return zq_json_kit::withOverrides(*this, overrides);
}

}  // namespace pos_module
