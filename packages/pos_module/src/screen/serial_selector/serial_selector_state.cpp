#include "pos_module/src/screen/serial_selector/serial_selector_state.h"

namespace pos_module {

SerialPagingState freshSerialPagingState() {
    SerialPagingState state;
    state.isLoading = true;
    return state;
}

SerialSelectorState SerialSelectorState::copyWith(const SerialSelectorStateOverrides& overrides) const {
    SerialSelectorState next = *this;
    if (overrides.pagingState) next.pagingState = *overrides.pagingState;
    if (overrides.name) next.name = *overrides.name;
    if (overrides.totalSize) next.totalSize = *overrides.totalSize;
    if (overrides.isSelectAll) next.isSelectAll = *overrides.isSelectAll;
    if (overrides.preSaleItems) next.preSaleItems = *overrides.preSaleItems;
    if (overrides.existList) next.existList = *overrides.existList;
    if (overrides.notExistList) next.notExistList = *overrides.notExistList;
    return next;
}

}  // namespace pos_module
