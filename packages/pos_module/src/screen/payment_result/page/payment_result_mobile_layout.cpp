#include "pos_module/src/screen/payment_result/page/payment_result_mobile_layout.h"

#include "core_base/src/di/di.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/ui/app_bar/app_bar_column.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/screen/payment_result/page/pre_view_receipt_mobile.h"
#include "pos_module/src/screen/payment_result/view/etims_status_box.h"
#include "pos_module/src/screen/payment_result/view/payment_points_card.h"
#include "pos_module/src/screen/payment_result/view/payment_result_button.h"
#include "pos_module/src/screen/payment_result/view/payment_result_header.h"
#include "pos_module/src/ui/bloc_state_rendering.h"
#include "pos_module/src/ui/dialog/print_receipt_mobile_utils.h"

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
    start(PaymentResultCubit::create(std::move(source), options_.cubit), true);
}

PaymentResultMobileLayout::PaymentResultMobileLayout(std::shared_ptr<PaymentResultCubit> cubit,
                                                     PaymentResultLayoutOptions options, QWidget* parent)
    : core_module::BasePageState(parent), options_(std::move(options)) {
    start(std::move(cubit), false);
}

void PaymentResultMobileLayout::start(std::shared_ptr<PaymentResultCubit> cubit, bool ownsCubit) {
    if (!options_.mobilePrint) options_.mobilePrint = &mobileResultDefaultPrint;
    cubit_ = std::move(cubit);
    const auto s = pos_module::PosTexts::current();
    setObjectName(QStringLiteral("PaymentResultMobileLayout"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#PaymentResultMobileLayout { background: white; }"));
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("PaymentResultMobileContent"));
    content->setAttribute(Qt::WA_StyledBackground);
    content->setStyleSheet(QStringLiteral("#PaymentResultMobileContent { background: white; }"));
    column_ = core_module::columnLayout(content, {16, 16, 16, 16}, 12);
    column_->addWidget(new PaymentResultHeader(cubit_->dataSource()->amount));
    print_ = new PaymentResultButton(QStringLiteral("images/printer.svg"), s.print_receipt(),
                                     [this] { printReceipt(); });
    share_ = new PaymentResultButton(QStringLiteral("images/ic_share.svg"), s.share_receipt(),
                                     [this] { shareReceipt(); });
    column_->addWidget(print_);
    column_->addWidget(share_);
    column_->addStretch();
    rows_.emplace(
        PaymentResultRows::Places{.column = column_, .print = print_, .bannerAfter = share_, .narrow = true},
        cubit_);
    core_module::appBarScrollPage(this, {.title = s.check_out(), .backgroundColor = Qt::white}, content);

    disposeBag().add(renderBlocStates(this, *cubit_, &PaymentResultMobileLayout::render));
    if (ownsCubit)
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
    rows_->render(state);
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
