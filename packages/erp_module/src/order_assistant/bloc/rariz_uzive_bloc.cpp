/*
 * Runs the order assistant's recognitions: events change the state or start a request, and the
 * answer goes through present into the state and on to the confirm dialog. Confirming hands the
 * same shared list to the opener and leaves the page after a short delay. Work that waits checks
 * after each wait that the bloc still lives, and callbacks handed outside hold a weak pointer to
 * `exists_` for the same purpose. The cancel handle in `apiDisposeBag_` also marks which photo
 * recognition is the current one.
 */
#include "erp_module/src/order_assistant/bloc/rariz_uzive_bloc.h"

#include "core_base/src/bloc/state_text.h"
#include "core_base/src/di/di.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/manager/navigator/toast_utils.h"
#include "core_module/src/ui/component/toast.h"
#include "core_module/src/ui/file_picker/image/abs_image_process.h"
#include "core_module/src/ui/file_picker/picker/file_pickers.h"
#include "core_module/src/ui/file_picker/upload/abs_upload_file.h"
#include "erp_module/generated/l10n/erp_texts.h"
#include "erp_module/src/http/erp_answer.h"
#include "erp_module/src/order_assistant/api/order_assistant_api.h"
#include "erp_module/src/order_assistant/bloc/order_assistant_photo_picker.h"
#include "zq_http_kit/src/api_dispose_bag.h"
#include "zq_http_kit/src/api_error.h"
#include "zq_http_kit/src/api_service.h"

#include <QTimer>

namespace erp_module {

namespace {

void rarizUziveLeave() {
    if (const auto navigator = core_module::DI::tryGet<core_module::AppNavigator>()) navigator->pop();
}

}  // namespace

QString RarizUziveState::toString() const {
    // a result by its type, not its orders
    return core_module::stateText(*this,
                                  core_module::StateWords{[](const std::vector<RarizUziveTotalEntity>&) {
                                      return QStringLiteral("Instance of 'List<RarizUziveTotalEntity>'");
                                  }});
}

std::optional<OrderAssistantGoodsCounts> reduceRarizUziveResult(RarizUziveList& orders) {
    if (!orders || orders->empty()) return std::nullopt;
    auto& first = orders->front();
    // Counted before the next line drops the goods that were not identified; afterwards the dialog
    // could no longer tell how many there were.
    const auto counts = orderAssistantGoodsCounts(first);
    first = orderAssistantKeepIdentified(std::move(first));
    if (!first.goodVOs) first.goodVOs = List<RarizUziveEntity>{};
    return counts;
}

RarizUziveBloc::RarizUziveBloc(AIOrdersParameter parameter, Options options)
    : BaseBloc(RarizUziveState{}),
      parameter_(std::move(parameter)),
      options_(std::move(options)),
      apiDisposeBag_(std::make_shared<zq_http_kit::APIDisposeBag>()) {
    // Filled in here so that present and confirmed can call both functions without testing them.
    if (!options_.openConfirm) options_.openConfirm = [](RarizUziveConfirm confirm) { confirm.confirm(); };
    if (!options_.leave) options_.leave = &rarizUziveLeave;
    // The uploader given in the options wins, then the one registered in DI, then the default one.
    auto uploader = options_.uploadFile;
    if (!uploader) uploader = core_module::DI::tryGet<core_module::AbsUploadFile>();
    if (!uploader) uploader = std::make_shared<core_module::DefUploadFile>();
    pickerController_ = std::make_shared<core_module::PavuFilePickerController>(
        core_module::PavuFileType::cameraImage | core_module::PavuFileType::image,
        std::make_shared<core_module::ImageCompressProcess>(), 1, std::move(uploader));
    pickerController_->addPicker(options_.albumPicker ? options_.albumPicker
                                                      : std::make_shared<OrderAssistantPhotoPicker>());
    if (options_.chooseSource) pickerController_->setTypeChooser(options_.chooseSource);
    on<TextRecognitionChangeEvent>(&RarizUziveBloc::textRecognitionChange);
    on<TextRecognitionConfirmEvent>(&RarizUziveBloc::textRecognitionConfirm);
    on<ImageRecognitionExpandEvent>(&RarizUziveBloc::expand);
    on<ImageRecognitionConfirmEvent>(&RarizUziveBloc::imageRecognitionConfirm);
    on<ImageRecognitionChangeEvent>(&RarizUziveBloc::imageRecognitionChange);
}

RarizUziveBloc::~RarizUziveBloc() {
    *exists_ = false;
}

void RarizUziveBloc::close() {
    apiDisposeBag_->cancel();
    BaseBloc::close();
}

void RarizUziveBloc::emitNext(RarizUziveState next) {
    // The revision takes part in the comparison, so a state with the same fields still differs
    // from the one before, for instance when the same text is recognised twice.
    next.revision = state().revision + 1;
    emit(std::move(next));
}

void RarizUziveBloc::renewCancel() {
    // The old handle is replaced after its cancel, so the next request starts with an unused one.
    // The changed pointer is also how a waiting imageRecognitionConfirm sees that it was given up.
    apiDisposeBag_->cancel();
    apiDisposeBag_ = std::make_shared<zq_http_kit::APIDisposeBag>();
}

void RarizUziveBloc::closeLoading() {
    // Without an overlay nothing is cancelled, so a call at any other time leaves the handle as it
    // is.
    if (!core_module::ToastUtils::isLoadingShown()) return;
    core_module::ToastUtils::dismissLoading();
    renewCancel();
}

void RarizUziveBloc::textRecognitionChange(const TextRecognitionChangeEvent& event) {
    auto next = state();
    next.content = event.content;
    emitNext(std::move(next));
}

void RarizUziveBloc::expand(const ImageRecognitionExpandEvent& event) {
    auto next = state();
    next.isExpand = event.isExpand;
    emitNext(std::move(next));
}

QCoro::Task<> RarizUziveBloc::textRecognitionConfirm(const TextRecognitionConfirmEvent&) {
    const auto content = state().content;
    // blanks only say nothing to recognise
    if (!content || content->trimmed().isEmpty()) co_return;
    const auto api = core_module::DI::tryGet<zq_http_kit::ApiService>();
    if (!api) co_return;
    // Taken before the wait, because members may not be touched afterwards until it has been
    // checked.
    const auto alive = lifetime();
    core_module::ToastUtils::showLoading();
    RarizUziveVo vo;
    vo.userQuery = content->toStdString();
    auto request = orderInfoFromText(*api, std::move(vo));
    auto answer = co_await std::move(request);
    // The overlay belongs to the application, not to this bloc, so it is taken down before the
    // check that may end the handler.
    core_module::ToastUtils::dismissLoading();
    if (!erpGoesOnWith(answer, alive)) co_return;
    // A success without a value becomes an empty list, which present refuses, and the user sees
    // the tip.
    auto orders = std::make_shared<std::vector<RarizUziveTotalEntity>>(
        answer.right().value_or(List<RarizUziveTotalEntity>{}));
    if (!present(std::move(orders), true))
        core_module::showToast(erp_module::ErpTexts::current().ai_order_pilot_tips());
}

QCoro::Task<> RarizUziveBloc::imageRecognitionConfirm(const ImageRecognitionConfirmEvent&) {
    const auto url = state().imageUrl;
    if (!url || url->isEmpty()) {
        core_module::showToast(erp_module::ErpTexts::current().please_upload_images());
        co_return;
    }
    const auto api = core_module::DI::tryGet<zq_http_kit::ApiService>();
    if (!api) co_return;
    const auto alive = lifetime();
    // The overlay may call back after the bloc is gone; lock() then yields null and `this` is not
    // used.
    const std::weak_ptr<bool> exists = exists_;
    // a tap on the overlay gives up the recognition
    core_module::ToastUtils::showLoading(true, [this, exists] {
        if (exists.lock()) renewCancel();
    });
    RarizUziveVo vo;
    vo.imageUrl = url->toStdString();
    // Remembers the handle this request started with, to compare it with the member after the
    // wait.
    const auto cancel = apiDisposeBag_;
    auto request = picOrderGoodList(*api, std::move(vo), cancel);
    auto answer = co_await std::move(request);
    if (!alive) co_return;
    // a recognition given up is over already: its overlay may be a newer one's
    if (cancel != apiDisposeBag_) co_return;
    // Also renews the handle, so the next recognition does not share the one of this finished
    // request.
    closeLoading();
    if (answer.isLeft()) {
        // A cancelled request was ended on purpose and needs no message.
        if (answer.left().code != zq_http_kit::kCancelledCode)
            core_module::showToast(QString::fromStdString(answer.left().message));
        co_return;
    }
    auto orders = std::make_shared<std::vector<RarizUziveTotalEntity>>(
        answer.right().value_or(List<RarizUziveTotalEntity>{}));
    if (!present(std::move(orders), false))
        core_module::showToast(erp_module::ErpTexts::current().ai_order_pilot_tips());
}

QCoro::Task<> RarizUziveBloc::imageRecognitionChange(const ImageRecognitionChangeEvent&) {
    const auto alive = lifetime();
    // The local copy keeps the controller alive while the pick is running, even if the bloc goes
    // meanwhile.
    const auto controller = pickerController_;
    auto picking = controller->pickFile();
    const auto images = co_await std::move(picking);
    if (!alive || !images || images->empty()) co_return;
    const auto& latest = images->back();
    // The state is read after the wait, so text typed or a card opened during the upload is not
    // overwritten by an older copy.
    auto next = state();
    next.imageUrl = latest.url;
    next.imageLocalPath = latest.path;
    emitNext(std::move(next));
}

bool RarizUziveBloc::present(RarizUziveList orders, bool fromText) {
    // Reduces the shared list itself, so the state, the dialog and the opener all see the same
    // reduced first order. Nothing comes back for an empty list, which also makes front() below
    // valid.
    const auto counts = reduceRarizUziveResult(orders);
    if (!counts) return false;
    auto next = state();
    (fromText ? next.rarizUziveEntity : next.rarizUziveTotalEntity) = orders;
    // The result enters the state before the dialog is opened, since the default openConfirm
    // confirms at once, inside the call below.
    emitNext(std::move(next));
    const std::weak_ptr<bool> exists = exists_;
    options_.openConfirm(
        {.counts = *counts, .customerId = orders->front().customerId, .confirm = [this, exists, orders] {
             if (exists.lock()) confirmed(orders);
         }});
    return true;
}

void RarizUziveBloc::confirmed(RarizUziveList orders) {
    // The orders are handed over at once and only the leaving waits, 200 ms by default. The timer
    // has no owner that would stop it, so it checks `exists` itself.
    if (parameter_.onConfirm) parameter_.onConfirm(orders);
    const std::weak_ptr<bool> exists = exists_;
    QTimer::singleShot(options_.leaveDelay, [this, exists] {
        if (exists.lock()) options_.leave();
    });
}

}  // namespace erp_module
