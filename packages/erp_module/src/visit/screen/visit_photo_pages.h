#pragma once

// The store-photo and goods-display sub-tasks of a visit: the photo grid (and the goods display's
// remark) restored from the saved value, and Submit, which saves them and closes the screen. A
// finished visit shows what was saved, read-only, without the Submit bar.

#include "core_module/src/base/base_page_state.h"
#include "erp_module/src/entity/sub_task_save_temp.h"
#include "erp_module/src/visit/screen/visit_sub_task_routes.h"

#include <QPointer>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace erp_module {

class CheckGoodsDisplayCubit;
class UploadImgWrap;
class VisitNoteBox;
class VisitSubmitBar;

namespace VisitUtils {
// The grid's photos in order, each a device photo's name or a server picture's address.
std::vector<std::string> gridPhotos(const UploadImgWrap* grid);
}  // namespace VisitUtils

class TakePhotoOfStore : public core_module::BasePageState {
    Q_OBJECT
public:
    explicit TakePhotoOfStore(const TakePhotoOfStoreArgs& args, QWidget* parent = nullptr);

    UploadImgWrap* grid() const { return grid_; }
    // Null for a finished visit.
    VisitSubmitBar* submitBar() const { return submitBar_; }
    void submit();

private:
    JdeVisitSubTaskVO nowSubTask_;
    UploadImgWrap* grid_ = nullptr;
    VisitSubmitBar* submitBar_ = nullptr;
};

class CheckGoodsDisplay : public core_module::BasePageState {
    Q_OBJECT
public:
    explicit CheckGoodsDisplay(const CheckGoodsDisplayArgs& args, QWidget* parent = nullptr);
    ~CheckGoodsDisplay() override;

    UploadImgWrap* grid() const { return grid_; }
    // Null when a finished visit saved no remark.
    VisitNoteBox* remarkBox() const { return remark_; }
    VisitSubmitBar* submitBar() const { return submitBar_; }
    CheckGoodsDisplayCubit& cubit() const { return *cubit_; }
    void submit();

private:
    JdeVisitSubTaskVO nowSubTask_;
    std::optional<SubTaskSaveTemp> saved_;
    std::unique_ptr<CheckGoodsDisplayCubit> cubit_;
    UploadImgWrap* grid_ = nullptr;
    VisitNoteBox* remark_ = nullptr;
    VisitSubmitBar* submitBar_ = nullptr;
};

}  // namespace erp_module
