#include "pos_module/src/screen/serial_selector/serial_selector_state.h"

namespace pos_module {

SerialPagingState freshSerialPagingState() {
    SerialPagingState state;
    state.isLoading = true;
    return state;
}

bool sameSerialPagingState(const SerialPagingState& a, const SerialPagingState& b) {
    return a.pages == b.pages && a.keys == b.keys && a.error == b.error && a.hasNextPage == b.hasNextPage &&
           a.isLoading == b.isLoading;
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

bool SerialSelectorState::operator==(const SerialSelectorState& other) const {
    return sameSerialPagingState(pagingState, other.pagingState) && name == other.name &&
           totalSize == other.totalSize && isSelectAll == other.isSelectAll &&
           preSaleItems == other.preSaleItems && existList == other.existList &&
           notExistList == other.notExistList;
}

}  // namespace pos_module
