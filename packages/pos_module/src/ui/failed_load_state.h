#pragma once

#include "core_base/src/bloc/data_loading_status.h"

namespace zq_http_kit {
struct APIError;
}

namespace pos_module {

// The server's message of a failed load, as a toast.
void toastLoadFailure(const zq_http_kit::APIError& error);

// The state after a page's load failed: the server's message as a toast, the page failed; the rest
// of the state stands.
template <class State>
State failedLoadState(State state, const zq_http_kit::APIError& error) {
    toastLoadFailure(error);
    state.pageStatus = core_module::DataLoadingStatus::failure;
    return state;
}

}  // namespace pos_module
