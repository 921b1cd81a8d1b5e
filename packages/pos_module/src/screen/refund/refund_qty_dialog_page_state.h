#pragma once

#include "core_module/src/base/base_page_state.h"

#include <QPointer>

namespace pos_module {

class TextEditingController;

// What the two refund serial dialogs (promotion children and serial-tracked lines) share: after
// the base set-up, an empty controller for the search field, released with the dialog.
class RefundQtyDialogPageState : public core_module::BasePageState {
    Q_OBJECT
public:
    explicit RefundQtyDialogPageState(QWidget* parent = nullptr) : BasePageState(parent) {}

    // None before initState and after the dialog is disposed.
    TextEditingController* searchController() const;

protected:
    // Call at the end of the dialog's constructor, before creating its cubit.
    void initState();

private:
    QPointer<TextEditingController> searchController_;  // gone once the dialog is disposed
};

}  // namespace pos_module
