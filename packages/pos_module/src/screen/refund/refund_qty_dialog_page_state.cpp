#include "pos_module/src/screen/refund/refund_qty_dialog_page_state.h"

#include "pos_module/src/ui/text_editing_controller.h"

namespace pos_module {

TextEditingController* RefundQtyDialogPageState::searchController() const {
    return searchController_.data();
}

void RefundQtyDialogPageState::initState() {
    BasePageState::initState();
    searchController_ = new TextEditingController();
    disposeBag().add(searchController_);
}

}  // namespace pos_module
