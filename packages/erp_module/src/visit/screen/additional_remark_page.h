#pragma once

#include "core_module/src/base/base_page_state.h"
#include "erp_module/src/visit/screen/visit_sub_task_routes.h"

namespace erp_module {

class VisitNoteBox;
class VisitSubmitBar;

// "Additional Notes": the warning in red, the location, and the note the salesman gives for the
// exception. Submit refuses an empty note and one over 300 characters (never cut); else it hands
// the note unchanged with the jump type 1 to onConfirm and closes.
class AdditionalRemarkPage : public core_module::BasePageState {
    Q_OBJECT
public:
    static constexpr int kMaxNoteLength = 300;

    explicit AdditionalRemarkPage(const AdditionalRemarkRouteArgs& args, QWidget* parent = nullptr);

    VisitNoteBox* noteBox() const { return note_; }
    VisitSubmitBar* submitBar() const { return submitBar_; }
    void submit();

private:
    AdditionalRemarkRouteArgs::OnConfirm onConfirm_;
    VisitNoteBox* note_ = nullptr;
    VisitSubmitBar* submitBar_ = nullptr;
};

}  // namespace erp_module
