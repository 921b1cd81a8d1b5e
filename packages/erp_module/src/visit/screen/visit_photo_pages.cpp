/*
 * Builds the photo pages of two visit sub-tasks and sends what they hold. Each constructor reads
 * the saved value, creates an upload grid from it and passes its content to a shared helper that
 * lays out the card and, for an open visit, the submit bar. The grid and the note box hold the
 * user's input; submit() reads them at that moment and gives them, with the sub-task's id, to a
 * send function. The feedback summary page uses the photo list helper as well.
 */
#include "erp_module/src/visit/screen/visit_photo_pages.h"

#include "core_module/src/design/page_bg_view.h"
#include "core_module/src/design/r.h"
#include "core_module/src/manager/navigator/toast_utils.h"
#include "core_module/src/ui/app_bar/pavu_app_bar.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/input/pavu_input_selector.h"
#include "erp_module/generated/l10n/erp_texts.h"
#include "erp_module/src/visit/bloc/check_goods_display_cubit.h"
#include "erp_module/src/visit/bloc/visit_sub_task_completion.h"
#include "erp_module/src/visit/service/visit_sub_task_value.h"
#include "erp_module/src/visit/widget/upload_img_wrap.h"
#include "erp_module/src/visit/widget/visit_note_box.h"
#include "erp_module/src/visit/widget/visit_page_frame.h"
#include "erp_module/src/visit/widget/visit_submit_bar.h"

#include <QVBoxLayout>

#include <utility>

namespace erp_module {

namespace {

constexpr int64_t kVisitPhotoPagesFinished = 1;
constexpr int kVisitPhotoPagesRemarkLines = 8;

QString visitPhotoPagesTitle(const JdeVisitSubTaskVO& subTask) {
    return QString::fromStdString(subTask.subRuleName.value_or(""));
}

ImgWaterInfo visitPhotoPagesWaterInfo(const QString& buyerName, const JdeVisitSubTaskVO& subTask) {
    return ImgWaterInfo{.customerName = buyerName.toStdString(),
                        .subTaskName = subTask.subRuleName.value_or("")};
}

// A wrapper carries the outer margins, 12 on three sides and 0 below, so the card itself stays as
// visitPageCard() made it.
QWidget* visitPhotoPagesCard(QWidget* content) {
    auto* card = visitPageCard(content);
    auto* holder = new QWidget;
    auto* margins = new QVBoxLayout(holder);
    margins->setContentsMargins(12, 12, 12, 0);
    margins->addWidget(card);
    return holder;
}

// The page's card stretched to the top, then, unless finished, the Submit bar (answered, else null).
VisitSubmitBar* visitPhotoPagesBody(QVBoxLayout* column, QWidget* content, bool finished,
                                    std::function<void()> submit) {
    column->addWidget(visitPhotoPagesCard(content));
    // Takes up the spare height, so the bar added after it sits at the bottom edge.
    column->addStretch(1);
    // The callback is dropped unused here, and the caller's submitBar_ becomes null.
    if (finished) return nullptr;
    auto* bar = new VisitSubmitBar(std::move(submit));
    column->addWidget(bar);
    return bar;
}

}  // namespace

namespace VisitUtils {

std::vector<std::string> gridPhotos(const UploadImgWrap* grid) {
    std::vector<std::string> photos;
    // A page without a grid has no photos; the feedback page passes null for a finished visit that
    // saved none.
    if (!grid) return photos;
    // The grid gives its photos as one comma-separated text, so "a.jpg,b.jpg" becomes two entries
    // in that order. Skipping empty parts matters for an empty grid, whose empty text would
    // otherwise split into one photo without a name.
    for (const QString& part :
         QString::fromStdString(grid->photoPaths()).split(QLatin1Char(','), Qt::SkipEmptyParts))
        photos.push_back(part.toStdString());
    return photos;
}

}  // namespace VisitUtils

TakePhotoOfStore::TakePhotoOfStore(const TakePhotoOfStoreArgs& args, QWidget* parent)
    : BasePageState(parent), nowSubTask_(args.nowSubTask) {
    setObjectName(QStringLiteral("TakePhotoOfStore"));
    const bool finished = args.arriveStatus == kVisitPhotoPagesFinished;
    const auto saved = VisitUtils::savedSubTaskValue(nowSubTask_);
    auto* column = visitPageFrame(this, visitPhotoPagesTitle(nowSubTask_));
    // Made in either case, so grid_ is set even for a finished visit without photos.
    grid_ = new UploadImgWrap(visitPhotoPagesWaterInfo(args.buyerName, nowSubTask_), finished,
                              VisitUtils::savedPhotoTiles(saved, nowSubTask_.id.value_or(0)));
    submitBar_ = visitPhotoPagesBody(column, grid_, finished, [this] { submit(); });
    // Takes a loading toast down when the page is disposed of, so that it does not stay on screen
    // without its page.
    disposeBag().add([] { core_module::ToastUtils::dismissLoading(); });
    initState();
}

void TakePhotoOfStore::submit() {
    // A missing id goes as 0, the same number the constructor passed along with the saved photos.
    auto sending =
        submitStorePhotos(nowSubTask_.id.value_or(0), VisitUtils::gridPhotos(grid_), QPointer<QWidget>(this));
    (void)sending;  // closes the page once saved
}

CheckGoodsDisplay::CheckGoodsDisplay(const CheckGoodsDisplayArgs& args, QWidget* parent)
    : BasePageState(parent),
      nowSubTask_(args.nowSubTask),
      saved_(VisitUtils::savedSubTaskValue(args.nowSubTask)),
      cubit_(std::make_unique<CheckGoodsDisplayCubit>()) {
    setObjectName(QStringLiteral("CheckGoodsDisplay"));
    const auto s = erp_module::ErpTexts::current();
    const bool finished = args.arriveStatus == kVisitPhotoPagesFinished;
    auto* column = visitPageFrame(this, visitPhotoPagesTitle(nowSubTask_));
    // Grid and remark share one widget, so that the helper wraps them in a single card.
    auto* body = new QWidget;
    auto* lines = core_module::columnLayout(body, {}, 0);
    grid_ = new UploadImgWrap(visitPhotoPagesWaterInfo(args.buyerName, nowSubTask_), finished,
                              VisitUtils::savedPhotoTiles(saved_, nowSubTask_.id.value_or(0)));
    lines->addWidget(grid_);
    const QString remark = QString::fromStdString(saved_ ? saved_->content.value_or("") : std::string());
    // Three cases: an open visit has an enabled box even when empty, a finished one with text a
    // disabled box, and a finished one without text neither label nor box, which leaves remark_
    // null.
    if (!finished || !remark.isEmpty()) {
        lines->addSpacing(10);
        lines->addWidget(new core_module::TextView(s.remark_t(), core_module::R::style().bodyMedium));
        lines->addSpacing(6);
        remark_ = new VisitNoteBox({.text = remark,
                                    .hint = s.please_enter(),
                                    .accessibleName = s.remark_t(),
                                    .lines = kVisitPhotoPagesRemarkLines,
                                    .enabled = !finished});
        lines->addWidget(remark_);
    }
    submitBar_ = visitPhotoPagesBody(column, body, finished, [this] { submit(); });
    disposeBag().add([] { core_module::ToastUtils::dismissLoading(); });
    initState();
}

CheckGoodsDisplay::~CheckGoodsDisplay() {
    cubit_->close();
}

void CheckGoodsDisplay::submit() {
    // Keeps two cases apart: a box left empty gives an optional that holds an empty text, no box
    // gives nullopt.
    const std::optional<std::string> note =
        remark_ ? std::optional<std::string>(remark_->text().toStdString()) : std::nullopt;
    auto sending = submitGoodsDisplay(nowSubTask_.id.value_or(0), VisitUtils::gridPhotos(grid_), note,
                                      QPointer<QWidget>(this));
    (void)sending;  // closes the page once saved
}

}  // namespace erp_module
