/*
 * Collects feedback on an analysis: the user ticks categories, may add a remark and submits. The
 * constructor shows a spinner and starts a coroutine that ends in showCategories or
 * showLoadFailure. Ticks go through toggleCategory, which redraws the checkboxes and replaces the
 * Submit button, and onConfirm gathers the fields and starts a second coroutine to send them. Both
 * coroutines run detached and hold the dialog through a QPointer, because it may be closed before
 * the server answers.
 */
#include "pos_module/src/screen/onboarding/onboard_ai_like_dialog.h"

#include "core_base/src/di/di.h"
#include "core_base/src/helper/app_date_format.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/manager/navigator/toast_utils.h"
#include "core_module/src/services/app/app_bloc.h"
#include "core_module/src/services/theme/theme_color_service.h"
#include "core_module/src/ui/common/asset_image.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/loading/loading_indicator.h"
#include "data_module/src/entity/pavu_feedback_entity.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/api/onboarding_api.h"
#include "pos_module/src/ui/cell/empty_page.h"
#include "service_module/src/user/user_open_service.h"
#include "zq_http_kit/src/api_service.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QVBoxLayout>

#include <algorithm>

namespace pos_module {

namespace {

using core_module::DI;

// Shared by the spinner and the failure page, so that swapping one for the other keeps the height
// of the dialog.
constexpr int kAiLikeBodyHeight = 300;
constexpr QRgb kAiLikeGrey = 0xFFC9CDD4;

QColor aiLikeThemeColor() {
    const auto app = DI::tryGet<core_module::AppBloc>();
    if (app && app->state().primaryColor.isValid()) return app->state().primaryColor;
    return QColor::fromRgba(core_module::ThemeColorService::kDefaultColor);
}

// A service passed in the parameters wins over the registered one. The result may be null, and
// both coroutines below check for that.
std::shared_ptr<zq_http_kit::ApiService> aiLikeApi(const OnboardAiLikeDialog::Params& params) {
    return params.api ? params.api : DI::tryGet<zq_http_kit::ApiService>();
}

// The parameters are taken by value because the coroutine outlives the call that starts it; a
// reference would dangle after the first wait.
QCoro::Task<> aiLikeLoadCategories(QPointer<OnboardAiLikeDialog> dialog,
                                   std::shared_ptr<zq_http_kit::ApiService> api, FeedbackType type) {
    if (!api) {
        if (dialog) dialog->showLoadFailure();
        co_return;
    }
    auto loading = feedbackCategories(*api, type);
    auto result = co_await std::move(loading);
    // The dialog may have been deleted during the wait, which turns the QPointer null.
    if (!dialog) co_return;
    if (result.isLeft()) {
        dialog->showLoadFailure();
        co_return;
    }
    // A successful answer without a list counts as no categories and gives an empty list, not the
    // failure page.
    dialog->showCategories(result.right().value_or(std::vector<data_module::PavuFeedbackEntity>{}));
}

QCoro::Task<> aiLikeSubmit(QPointer<OnboardAiLikeDialog> dialog, std::shared_ptr<zq_http_kit::ApiService> api,
                           HomeFeedback feedback, std::function<void()> callback) {
    core_module::ToastUtils::showLoading();
    // Stays empty when there is no service, which leads to the default error message below; a
    // failed request shows its own message instead.
    std::optional<PosApiResult<bool>> result;
    if (api) {
        auto sending = submitHomeFeedback(*api, std::move(feedback));
        result = co_await std::move(sending);
    }
    core_module::ToastUtils::dismissLoading();
    // A failure leaves the dialog open with its ticks and remark, so the user can submit again.
    if (!result || result->isLeft()) {
        const auto message = result ? result->left().message : zq_http_kit::kDefaultErrorMessage;
        core_module::ToastUtils::showMsg(QString::fromStdString(message));
        co_return;
    }
    // The callback and the thanks do not depend on the dialog, so they also run when it was closed
    // while the request was under way. Just the closing needs it.
    if (callback) callback();
    core_module::ToastUtils::showMsg(pos_module::PosTexts::current().thank_you_for_your_feedback());
    if (dialog) dialog->closeThen();
}

}  // namespace

// The base is initialised before params_, so the title reads params.liked before params is moved
// from. The constructor body has to use params_.
OnboardAiLikeDialog::OnboardAiLikeDialog(Params params, QWidget* parent)
    : PosDialogFrame(
          {.title = params.liked ? pos_module::PosTexts::current().tell_us_what_you_liked()
                                 : pos_module::PosTexts::current().tell_us_what_needs_improvement(),
           .showClose = true,
           .width = kWidth},
          parent),
      params_(std::move(params)) {
    const auto s = pos_module::PosTexts::current();
    setObjectName(QStringLiteral("OnboardAiLikeDialog"));
    // Keeps the place above the remark: the spinner, and later the list or the failure page, are
    // swapped inside it without touching the rest of the body.
    holder_ = new QWidget;
    holder_->setObjectName(QStringLiteral("aiLikeCategories"));
    auto* holderColumn = new QVBoxLayout(holder_);
    holderColumn->setContentsMargins(0, 0, 0, 0);
    auto* indicator = new core_module::LoadingIndicator;
    loading_ = new QWidget;
    loading_->setFixedHeight(kAiLikeBodyHeight);
    auto* loadingColumn = new QVBoxLayout(loading_);
    loadingColumn->addWidget(indicator, 0, Qt::AlignCenter);
    holderColumn->addWidget(loading_);
    body()->addWidget(holder_);

    auto* remarkTitle = new QLabel(s.additional_feedback_optional());
    body()->addWidget(remarkTitle);
    remark_ = new QPlainTextEdit;
    remark_->setObjectName(QStringLiteral("aiLikeRemark"));
    remark_->setPlaceholderText(s.please_share_your_thoughts());
    remark_->setAccessibleName(s.additional_feedback_optional());
    remark_->setStyleSheet(
        QStringLiteral("#aiLikeRemark { border: 1px solid #E5E6EB; border-radius: 6px; }"));
    // Room for five lines plus 16 pixels: a line spacing of 18 gives 5 * 18 + 16 = 106.
    remark_->setFixedHeight(remark_->fontMetrics().lineSpacing() * 5 + 16);
    body()->addWidget(remark_);

    cancel_ = makePosDialogOutlineButton(s.cancel_t(), [this] { closeThen(); });
    auto* row = new QHBoxLayout;
    row->setSpacing(16);
    row->addWidget(cancel_, 1);
    // Has to be set before refreshSubmit, which puts the Submit button into this row with the same
    // stretch as Cancel.
    buttons_ = row;
    body()->addSpacing(8);
    body()->addLayout(row);
    refreshSubmit();
    initState();

    // Started last because a QCoro task runs at once up to its first wait: without a service it
    // reaches showLoadFailure before the constructor returns, and that needs holder_ and its
    // layout.
    auto loadingCategories = aiLikeLoadCategories(QPointer<OnboardAiLikeDialog>(this), aiLikeApi(params_),
                                                  params_.liked ? FeedbackType::like : FeedbackType::dislike);
    (void)loadingCategories;  // runs on by itself
}

QCoro::Task<> OnboardAiLikeDialog::show(Params params) {
    auto navigator = DI::get<core_module::AppNavigator>();
    auto shown =
        navigator->showDialog([params] { return new OnboardAiLikeDialog(params); }, std::nullopt, false);
    co_await std::move(shown);
}

void OnboardAiLikeDialog::showCategories(std::vector<data_module::PavuFeedbackEntity> categories) {
    // Deleting the widget also takes it out of the layout. The pointer is cleared because
    // loadingIndicator() hands it out.
    delete loading_;
    loading_ = nullptr;
    list_ = new QWidget;
    list_->setObjectName(QStringLiteral("aiLikeCategoryList"));
    auto* column = core_module::columnLayout(list_, {}, 4);
    categoryIds_.clear();
    for (const auto& category : categories) {
        // Taken before the id is pushed, so it is the position of that id: the second category
        // gets 1, and its tap reads categoryIds_[1]. A missing id is stored as an empty string,
        // which keeps rows and ids in step.
        const int index = static_cast<int>(categoryIds_.size());
        categoryIds_.push_back(category.id.value_or(std::string()));
        const QString name = QString::fromStdString(category.name.value_or(std::string()));
        auto* tapArea = new zu_devora_zar::SingleGestureDetector;
        tapArea->setObjectName(QStringLiteral("aiLikeCategory"));
        tapArea->setAccessibleName(name);
        auto* box = new QWidget;
        auto* line = core_module::rowLayout(box, {0, 6, 0, 6}, 8);
        line->addWidget(new core_module::AssetImage(QStringLiteral("images/checkbox_normal.svg"), {18, 18}));
        line->addWidget(new QLabel(name), 1);
        tapArea->setChild(box);
        tapArea->setOnTap([this, index] { toggleCategory(index); });
        column->addWidget(tapArea);
    }
    holder_->layout()->addWidget(list_);
}

// list_ stays null and categoryIds_ empty, so nothing can be ticked, Submit stays grey and
// onConfirm returns at once.
void OnboardAiLikeDialog::showLoadFailure() {
    delete loading_;
    loading_ = nullptr;
    auto* empty = new EmptyPage(0, QStringLiteral("images/order_empty.svg"),
                                pos_module::PosTexts::current().nothing_to_see_here());
    empty->setFixedHeight(kAiLikeBodyHeight);
    empty_ = empty;
    holder_->layout()->addWidget(empty_);
}

// Ids are kept in the order they were ticked, and are sent that way: ticking a, then b, then a
// twice more leaves b, a. A row outside the list is ignored, as it is before the categories have
// arrived.
void OnboardAiLikeDialog::toggleCategory(int row) {
    if (row < 0 || row >= static_cast<int>(categoryIds_.size())) return;
    const auto& id = categoryIds_[row];
    const auto found = std::find(chosen_.begin(), chosen_.end(), id);
    if (found == chosen_.end())
        chosen_.push_back(id);
    else
        chosen_.erase(found);
    refreshRows();
    refreshSubmit();
}

void OnboardAiLikeDialog::refreshRows() {
    if (!list_) return;
    // The rows are found by object name, and row i is taken to be category i, so the name and the
    // order given in showCategories must stay in line with this.
    const auto rows =
        list_->findChildren<zu_devora_zar::SingleGestureDetector*>(QStringLiteral("aiLikeCategory"));
    const QColor theme = aiLikeThemeColor();
    for (int i = 0; i < rows.size() && i < static_cast<int>(categoryIds_.size()); ++i) {
        const bool chosen = std::find(chosen_.begin(), chosen_.end(), categoryIds_[i]) != chosen_.end();
        auto* box = rows[i]->findChild<core_module::AssetImage*>();
        if (!box) continue;
        auto* replacement =
            new core_module::AssetImage(chosen ? QStringLiteral("images/checkbox_select.svg")
                                               : QStringLiteral("images/checkbox_normal.svg"),
                                        {18, 18}, chosen ? std::optional<QColor>(theme) : std::nullopt);
        // replaceWidget does not delete the old image, so that is done next. The order matters,
        // since the layout is reached through the old image's parent.
        box->parentWidget()->layout()->replaceWidget(box, replacement);
        delete box;
        rows[i]->setProperty("checked", chosen);
    }
}

// Makes a new button on each call, because the colour is handed over when the button is made. A
// grey button still takes clicks; it is onConfirm that turns them away.
void OnboardAiLikeDialog::refreshSubmit() {
    const auto s = pos_module::PosTexts::current();
    auto* next = makePosDialogFilledButton(
        s.submit_t(), [this] { onConfirm(); },
        isSubmitActive() ? aiLikeThemeColor() : QColor::fromRgba(kAiLikeGrey));
    next->setObjectName(QStringLiteral("aiLikeSubmit"));
    if (submit_) {
        buttons_->replaceWidget(submit_, next);
        // Deletion waits for the event loop, so the old button is hidden now to keep it from being
        // drawn next to the new one.
        submit_->hide();
        submit_->deleteLater();  // it may be the caller
    } else {
        buttons_->addWidget(next, 1);
    }
    submit_ = next;
}

void OnboardAiLikeDialog::onConfirm() {
    if (chosen_.empty()) return;
    HomeFeedback feedback;
    // Without a user service the store id and name keep their defaults and the feedback is still
    // sent.
    if (const auto user = DI::tryGet<service_module::UserOpenService>()) {
        feedback.retailId = user->openUser().storeId;
        feedback.retailName = user->storeName().toStdString();
    }
    feedback.categoryIds = chosen_;
    feedback.remark = remark_->toPlainText().toStdString();
    feedback.queryStartDate =
        core_module::formatAs(params_.startDateTime, core_module::AppDateFormat::format6).toStdString();
    feedback.queryEndDate =
        core_module::formatAs(params_.endDateTime, core_module::AppDateFormat::format6).toStdString();
    feedback.kpiSummary = params_.kpiSummary.toStdString();
    feedback.kpiAnalysis = params_.kpiAnalysis.toStdString();
    feedback.salesTrend = params_.salesTrendAnalysis.toStdString();
    feedback.productSales = params_.productSalesAnalysis.toStdString();
    feedback.feedbackType = params_.liked ? FeedbackType::like : FeedbackType::dislike;
    // The coroutine gets its own copy of the callback, so it can still run after the dialog and
    // params_ are gone.
    auto submitting = aiLikeSubmit(QPointer<OnboardAiLikeDialog>(this), aiLikeApi(params_),
                                   std::move(feedback), params_.callback);
    (void)submitting;  // runs on by itself
}

}  // namespace pos_module
