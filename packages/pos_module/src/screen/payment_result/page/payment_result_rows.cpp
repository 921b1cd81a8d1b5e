#include "pos_module/src/screen/payment_result/page/payment_result_rows.h"

#include "core_module/src/helper/image_utils.h"
#include "pos_module/src/screen/payment_result/page/payment_result_actions.h"
#include "pos_module/src/screen/payment_result/view/etims_status_box.h"
#include "pos_module/src/screen/payment_result/view/payment_points_card.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QVBoxLayout>

namespace pos_module {

PaymentResultRows::PaymentResultRows(Places places, std::shared_ptr<PaymentResultCubit> cubit)
    : places_(places), cubit_(std::move(cubit)) {}

void PaymentResultRows::render(const PaymentResultState& state) {
    delete pointsCard_;
    pointsCard_ = nullptr;
    if (state.displayPointsSection) {
        pointsCard_ = new PaymentPointsCard(state, cubit_->dataSource()->isRefund(), places_.narrow);
        places_.column->insertWidget(1, pointsCard_);
    }
    delete etimsBox_;
    etimsBox_ = etimsStatusBoxFor(state, cubit_);
    if (etimsBox_) places_.column->insertWidget(places_.column->indexOf(places_.print), etimsBox_);
    renderBanner(state);
}

void PaymentResultRows::renderBanner(const PaymentResultState& state) {
    const bool shown = state.noteActivity && (places_.narrow || !cubit_->dataSource()->isRefund());
    const std::optional<std::string> image =
        shown ? std::optional(state.noteActivity->bannerImage.value_or(std::string())) : std::nullopt;
    if (image == bannerImage_) return;
    delete banner_;
    banner_ = nullptr;
    bannerImage_ = image;
    if (!image) return;
    auto* tap = new zu_devora_zar::SingleGestureDetector;
    const QString title = QString::fromStdString(state.noteActivity->title.value_or("Note"));
    // a banner that does not come still shows what a tap opens
    tap->setChild(
        core_module::ImageUtils::networkImage(QString::fromStdString(*image), {.placeholderText = title}));
    tap->setAccessibleName(title);
    if (!places_.narrow) tap->setCursor(Qt::PointingHandCursor);
    std::weak_ptr<PaymentResultCubit> weak = cubit_;
    tap->setOnTap([weak] {
        if (auto cubit = weak.lock()) updatePaymentNote(cubit);
    });
    banner_ = tap;
    places_.column->insertWidget(places_.column->indexOf(places_.bannerAfter) + 1, banner_);
}

}  // namespace pos_module
