#pragma once

#include <QCoro/QCoroTask>

class QWidget;

namespace erp_module {

// A handler for events that need no work: completes at once.
template <class Event>
QCoro::Task<> noopAsyncHandler(const Event&) {
    co_return;
}

// Takes the focus from the focused control inside the context's window (the on-screen keyboard
// closes with it); nothing when the window itself holds the focus or nothing inside has it.
void hideKeyboard(QWidget* context);

}  // namespace erp_module
