#include "pos_module/src/screen/payment_result/page/payment_result_mobile_layout.h"

#include "core_base/src/di/di.h"
#include "core_module/src/helper/image_utils.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/ui/app_bar/pavu_app_bar.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/screen/payment_result/page/pre_view_receipt_mobile.h"
#include "pos_module/src/screen/payment_result/view/etims_status_box.h"
#include "pos_module/src/screen/payment_result/view/payment_points_card.h"
#include "pos_module/src/screen/payment_result/view/payment_result_button.h"
#include "pos_module/src/screen/payment_result/view/payment_result_header.h"
#include "pos_module/src/ui/dialog/print_receipt_mobile_utils.h"

#include <QScrollArea>
#include <QVBoxLayout>

namespace pos_module {

namespace {

QCoro::Task<void> mobileResultDefaultPrint(ReceiptOutputParams receipt, std::function<void()> onPrint) {
    co_await PrintReceiptMobileUtils::printReceipt(std::move(receipt), std::move(onPrint));
}

}  // namespace

PaymentResultMobileLayout::PaymentResultMobileLayout(std::shared_ptr<PaymentDataSource> source,
                                                     PaymentResultLayoutOptions options, QWidget* parent)
    : core_module::BasePageState(parent), options_(std::move(options)) {
    if (!options_.mobilePrint) options_.mobilePrint = &mobileResultDefaultPrint;
    cubit_ = PaymentResultCubit::create(std::move(source), options_.cubit);
    const auto s = pos_module::PosTexts::current();
    setObjectName(QStringLiteral("PaymentResultMobileLayout"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#PaymentResultMobileLayout { background: white; }"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(new core_module::PavuAppBar({.title = s.check_out(), .backgroundColor = Qt::white}));
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("PaymentResultMobileContent"));
    content->setAttribute(Qt::WA_StyledBackground);
    content->setStyleSheet(QStringLiteral("#PaymentResultMobileContent { background: white; }"));
    column_ = new QVBoxLayout(content);
    column_->setContentsMargins(16, 16, 16, 16);
    column_->setSpacing(12);
    column_->addWidget(new PaymentResultHeader(cubit_->dataSource()->amount));
    print_ = new PaymentResultButton(QStringLiteral("images/printer.svg"), s.print_receipt(),
                                     [this] { printReceipt(); });
    share_ = new PaymentResultButton(QStringLiteral("images/ic_share.svg"), s.share_receipt(),
                                     [this] { shareReceipt(); });
    column_->addWidget(print_);
    column_->addWidget(share_);
    column_->addStretch();
    scroll->setWidget(content);
    outer->addWidget(scroll, 1);

    render(cubit_->state());
    QPointer<PaymentResultMobileLayout> self(this);
    disposeBag().add(cubit_->stream().listen([self](const PaymentResultState& state) {
        if (self) self->render(state);
    }));
    disposeBag().add([cubit = cubit_] {
        cubit->cancelTimer();
        cubit->close();
    });
    initState();
}

PaymentResultMobileLayout::~PaymentResultMobileLayout() {
    dispose();
}

void PaymentResultMobileLayout::render(const PaymentResultState& state) {
    delete pointsCard_;
    pointsCard_ = nullptr;
    if (state.displayPointsSection) {
        pointsCard_ = new PaymentPointsCard(state, cubit_->dataSource()->isRefund(), true);
        column_->insertWidget(1, pointsCard_);
    }
    delete etimsBox_;
    etimsBox_ = etimsStatusBoxFor(state, cubit_);
    if (etimsBox_) column_->insertWidget(column_->indexOf(print_), etimsBox_);
    // the banner shows for a refund too on this layout
    const std::optional<std::string> image =
        state.noteActivity ? std::optional(state.noteActivity->bannerImage.value_or(std::string()))
                           : std::nullopt;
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
    std::weak_ptr<PaymentResultCubit> weak = cubit_;
    tap->setOnTap([weak] {
        if (auto cubit = weak.lock()) updatePaymentNote(cubit);
    });
    banner_ = tap;
    column_->insertWidget(column_->indexOf(share_) + 1, banner_);
}

QCoro::Task<void> PaymentResultMobileLayout::printReceipt() {
    updateOnboardingPrintStep(options_);
    const auto& state = cubit_->state();
    if (!state.receiptTemplate) co_return;
    ReceiptOutputParams receipt{.receiptTemplate = state.receiptTemplate,
                                .order = cubit_->dataSource()->order,
                                .etimsInfo = state.etimsInfo};
    // after a print the result page closes too
    co_await options_.mobilePrint(std::move(receipt), [] {
        if (auto navigator = core_module::DI::tryGet<core_module::AppNavigator>()) navigator->pop();
    });
}

void PaymentResultMobileLayout::shareReceipt() {
    const auto& state = cubit_->state();
    if (!state.receiptTemplate) return;
    auto navigator = core_module::DI::tryGet<core_module::AppNavigator>();
    if (!navigator) return;
    PreViewReceiptMobileArgs args;
    args.receiptTemplate = state.receiptTemplate;
    args.data = cubit_->dataSource()->order;
    args.etimsInfo = state.etimsInfo;
    (void)navigator->push(preViewReceiptMobileRoute(std::move(args)));
}

}  // namespace pos_module
