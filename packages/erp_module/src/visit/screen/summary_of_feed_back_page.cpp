/*
 * Shows and edits the feedback summary of a visit sub-task. The saved value seeds the note box,
 * the photo grid and the type to preselect, while the list of types comes from the cubit's state,
 * and each state it emits redraws all rows. A tap on a row goes to the cubit, so the rows hold no
 * choice of their own. Submitting gathers the cubit's selected types, the grid's photos and the
 * note.
 */
#include "erp_module/src/visit/screen/summary_of_feed_back_page.h"

#include "core_module/src/design/page_bg_view.h"
#include "core_module/src/design/r.h"
#include "core_module/src/ui/app_bar/pavu_app_bar.h"
#include "core_module/src/ui/common/asset_image.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/input/pavu_input_selector.h"
#include "erp_module/generated/l10n/erp_texts.h"
#include "erp_module/src/ui/red_star_text.h"
#include "erp_module/src/visit/bloc/check_goods_display_cubit.h"
#include "erp_module/src/visit/bloc/visit_sub_task_completion.h"
#include "erp_module/src/visit/screen/visit_photo_pages.h"
#include "erp_module/src/visit/service/visit_sub_task_value.h"
#include "erp_module/src/visit/widget/upload_img_wrap.h"
#include "erp_module/src/visit/widget/visit_note_box.h"
#include "erp_module/src/visit/widget/visit_page_frame.h"
#include "erp_module/src/visit/widget/visit_submit_bar.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <utility>
#include <vector>

namespace erp_module {

namespace {

constexpr int64_t kFeedBackFinished = 1;
constexpr int kFeedBackRowHeight = 38;
constexpr int kFeedBackLines = 4;
constexpr int kFeedBackMaxPhotos = 6;

}  // namespace

SummaryOfFeedBack::SummaryOfFeedBack(const SummaryOfFeedBackArgs& args, QWidget* parent)
    : BasePageState(parent),
      nowSubTask_(args.nowSubTask),
      cubit_(std::make_unique<CheckGoodsDisplayCubit>()) {
    setObjectName(QStringLiteral("SummaryOfFeedBack"));
    const auto s = erp_module::ErpTexts::current();
    const bool finished = args.arriveStatus == kFeedBackFinished;
    const auto saved = VisitUtils::savedSubTaskValue(nowSubTask_);
    auto photos = VisitUtils::savedPhotoTiles(saved, nowSubTask_.id.value_or(0));
    // Empty both when nothing was saved and when the saved value has no content; the code below
    // treats the two alike.
    const QString content = QString::fromStdString(saved ? saved->content.value_or("") : std::string());

    auto* column = visitPageFrame(this, QString::fromStdString(nowSubTask_.subRuleName.value_or("")));

    auto* summary = new QWidget;
    auto* summaryLines = core_module::columnLayout(summary, {}, 6);
    summaryLines->addWidget(new RedStarText(true, s.summary_t(), std::nullopt, 14));
    auto* typeHolder = new QWidget;
    typeList_ = core_module::columnLayout(typeHolder, {}, 0);
    summaryLines->addWidget(typeHolder);
    // An open visit has the box even when empty, a finished one only with text. Finished with
    // "late delivery" saved gives a disabled box; finished with nothing saved leaves feedback_
    // null.
    if (!finished || !content.isEmpty()) {
        feedback_ = new VisitNoteBox({.text = content,
                                      .hint = s.the_customers_feed(),
                                      .accessibleName = s.the_customers_feed(),
                                      .lines = kFeedBackLines,
                                      .enabled = !finished});
        summaryLines->addWidget(feedback_);
    }
    std::vector<QWidget*> cards{summary};
    // photos is moved away inside this block, so its emptiness has to be tested first.
    if (!finished || !photos.empty()) {
        grid_ = new UploadImgWrap(ImgWaterInfo{.customerName = args.buyerName.toStdString(),
                                               .subTaskName = nowSubTask_.subRuleName.value_or("")},
                                  finished, std::move(photos), false, kFeedBackMaxPhotos);
        cards.push_back(grid_);
    }
    column->addWidget(visitPageCards(QStringLiteral("feedBackScroll"), cards), 1);
    if (!finished) {
        submitBar_ = new VisitSubmitBar([this] { submit(); });
        column->addWidget(submitBar_);
    }

    // Draws the current state, then listens, then loads: the list matches the cubit from the
    // start, and the listener is in place before the loading can emit anything.
    renderTypes(cubit_->state());
    states_ = cubit_->stream().listen([this](const CheckGoodsDisplayInitial& state) { renderTypes(state); });
    auto loading = cubit_->loadSummaryTypes(saved ? saved->summarySelectType : std::nullopt);
    (void)loading;
    initState();
}

SummaryOfFeedBack::~SummaryOfFeedBack() {
    // The listener captures this and rebuilds typeList_, so it is cancelled before the cubit is
    // closed and the members go.
    states_.cancel();
    cubit_->close();
}

std::vector<zu_devora_zar::SingleGestureDetector*> SummaryOfFeedBack::typeRows() const {
    std::vector<zu_devora_zar::SingleGestureDetector*> rows;
    // A row's QPointer turns null once its widget is destroyed; such entries are skipped.
    for (const auto& row : typeRows_)
        if (row) rows.push_back(row);
    return rows;
}

void SummaryOfFeedBack::renderTypes(const CheckGoodsDisplayInitial& state) {
    // the tapped row may still be in its event: the old rows go afterwards
    while (auto* item = typeList_->takeAt(0)) {
        // takeAt() hands over the layout item but does not dispose of its widget, so both are
        // dealt with here, the item at once.
        if (item->widget()) item->widget()->deleteLater();
        delete item;
    }
    // The old widgets live on until the event loop deletes them, so their pointers are not null
    // yet and must be dropped here for typeRows() to list just the new rows.
    typeRows_.clear();
    const auto& style = core_module::R::style();
    const auto& colors = core_module::R::color();
    for (std::size_t i = 0; i < state.retailerTypes.size(); ++i) {
        const auto& type = state.retailerTypes[i];
        // An unset flag compares unequal to true, so it counts as not selected.
        const bool selected = type.selected == true;
        const QString description = QString::fromStdString(type.description.value_or(""));
        auto* content = new QWidget;
        auto* row = core_module::rowLayout(content, {}, 10);
        row->addWidget(
            selected
                ? new core_module::AssetImage(QStringLiteral("images/icon_collect_select.svg"), {18, 18},
                                              colors.theme)
                : new core_module::AssetImage(QStringLiteral("images/icon_collect_unselect.svg"), {18, 18}));
        row->addWidget(new core_module::TextView(description, style.bodyMedium), 1);
        auto* tap = new zu_devora_zar::SingleGestureDetector;
        tap->setFixedHeight(kFeedBackRowHeight);
        tap->setChild(content);
        tap->setAccessibleName(description);
        tap->setAccessibleDescription(selected ? QStringLiteral("selected") : QString());
        tap->setProperty("selected", selected);
        CheckGoodsDisplayCubit* cubit = cubit_.get();
        // The index is the position in the state drawn here; it fits because a new state replaces
        // rows and callbacks together. With three types, a tap on the last calls
        // selectSummaryType(2).
        tap->setOnTap([cubit, i] { cubit->selectSummaryType(i); });
        typeList_->addWidget(tap);
        typeRows_.emplace_back(tap);
    }
}

void SummaryOfFeedBack::submit() {
    // feedback_ is null just in a finished visit without text, which has no Submit bar; a direct
    // call then sends an empty text.
    const std::string content = feedback_ ? feedback_->text().toStdString() : std::string();
    auto sending = submitFeedbackSummary(nowSubTask_.id.value_or(0), cubit_->selectedTypes(),
                                         VisitUtils::gridPhotos(grid_), content, QPointer<QWidget>(this));
    (void)sending;  // closes the page once saved
}

}  // namespace erp_module
