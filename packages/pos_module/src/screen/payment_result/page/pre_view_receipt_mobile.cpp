#include "pos_module/src/screen/payment_result/page/pre_view_receipt_mobile.h"

#include "core_module/src/design/r.h"
#include "core_module/src/router/args_route_declaration.h"
#include "core_module/src/ui/app_bar/pavu_app_bar.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/input/pavu_input_selector.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/screen/payment_result/view/receipt_pdf_preview.h"
#include "pos_module/src/ui/cell/cell_icon.h"
#include "pos_module/src/ui/dialog/temp_common_dialog.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

namespace pos_module {

namespace {

QWidget* buildPreViewReceiptMobile(const PreViewReceiptMobileArgs& args) {
    return new PreViewReceiptMobile(
        {.receiptTemplate = args.receiptTemplate, .order = args.data, .etimsInfo = args.etimsInfo});
}

}  // namespace

QString PreViewReceiptMobileArgs::toString() const {
    return QStringLiteral("PreViewReceiptMobileArgs{number: %1}")
        .arg(data.form && data.form->number ? QString::fromStdString(*data.form->number)
                                            : QStringLiteral("null"));
}

core_module::PageRouteInfo preViewReceiptMobileRoute(PreViewReceiptMobileArgs args) {
    return core_module::argsRoute(kPreViewReceiptMobileRouteName, std::move(args));
}

core_module::RouteDeclaration preViewReceiptMobileRouteDeclaration() {
    return core_module::argsRouteDeclaration<PreViewReceiptMobileArgs>(kPreViewReceiptMobileRouteName,
                                                                       &buildPreViewReceiptMobile);
}

PreViewReceiptMobile::PreViewReceiptMobile(ReceiptOutputParams receipt, QWidget* parent)
    : core_module::BasePageState(parent), receipt_(std::move(receipt)) {
    const auto s = pos_module::PosTexts::current();
    auto* action = new QWidget;
    auto* row = core_module::rowLayout(action, {}, 4);
    row->addWidget(new CellIcon(QStringLiteral("images/ic_share.svg"), QSizeF(18, 18)));
    row->addWidget(new core_module::TextView(s.share(), core_module::R::style().labelLarge));
    auto* tap = new zu_devora_zar::SingleGestureDetector;
    tap->setChild(new core_module::PavuCard(
        action,
        {.padding = QMargins(10, 6, 10, 6), .color = core_module::R::color().grey400, .borderRadius = 8}));
    tap->setAccessibleName(s.share());
    tap->setOnTap([this] { share(); });
    share_ = tap;

    auto* column = core_module::columnLayout(this, {}, 0);
    column->addWidget(new core_module::PavuAppBar(
        {.title = s.share_receipt(), .actions = QList<QWidget*>{tap}, .backgroundColor = Qt::white}));
    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setAlignment(Qt::AlignHCenter);
    preview_ = new ReceiptPdfPreview(receipt_);
    scroll->setWidget(preview_);
    scroll->setWidgetResizable(true);
    column->addWidget(scroll, 1);
    initState();
}

PreViewReceiptMobile::~PreViewReceiptMobile() {
    dispose();
}

void PreViewReceiptMobile::share() {
    // the title of the shared receipt is the dialog's own; nothing is printed here
    (void)TempCommonDialog::open({.receipt = receipt_, .isPrint = false, .printerAddress = std::nullopt});
}

}  // namespace pos_module
