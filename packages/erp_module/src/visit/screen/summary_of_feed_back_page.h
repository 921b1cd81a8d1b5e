#pragma once

#include "core_base/src/base/stream.h"
#include "core_module/src/base/base_page_state.h"
#include "erp_module/src/entity/sub_task_save_temp.h"
#include "erp_module/src/visit/screen/visit_sub_task_routes.h"

#include <QPointer>

#include <memory>
#include <optional>
#include <vector>

class QVBoxLayout;

namespace zu_devora_zar {
class SingleGestureDetector;
}

namespace erp_module {

class CheckGoodsDisplayCubit;
struct CheckGoodsDisplayInitial;
class UploadImgWrap;
class VisitNoteBox;
class VisitSubmitBar;

// The feedback-summary sub-task of a visit: one summary type to choose (loaded once per opening,
// the saved one preselected), the customer's feedback and photos. A finished visit shows what was
// saved without the Submit bar.
class SummaryOfFeedBack : public core_module::BasePageState {
    Q_OBJECT
public:
    explicit SummaryOfFeedBack(const SummaryOfFeedBackArgs& args, QWidget* parent = nullptr);
    ~SummaryOfFeedBack() override;

    CheckGoodsDisplayCubit& cubit() const { return *cubit_; }
    // One per summary type, in order: named by its description, "selected" as its description.
    std::vector<zu_devora_zar::SingleGestureDetector*> typeRows() const;
    // Null in a finished visit without saved feedback.
    VisitNoteBox* feedbackBox() const { return feedback_; }
    // Null in a finished visit without photos.
    UploadImgWrap* grid() const { return grid_; }
    VisitSubmitBar* submitBar() const { return submitBar_; }
    void submit();

private:
    void renderTypes(const CheckGoodsDisplayInitial& state);

    JdeVisitSubTaskVO nowSubTask_;
    std::unique_ptr<CheckGoodsDisplayCubit> cubit_;
    core_module::StreamSubscription states_;
    QVBoxLayout* typeList_ = nullptr;
    std::vector<QPointer<zu_devora_zar::SingleGestureDetector>> typeRows_;
    VisitNoteBox* feedback_ = nullptr;
    UploadImgWrap* grid_ = nullptr;
    VisitSubmitBar* submitBar_ = nullptr;
};

}  // namespace erp_module
