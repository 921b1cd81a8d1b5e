#include "pos_module/src/screen/refund/refund_promotion_serial_qty_dialog.h"

#include "core_base/generated/l10n/l10n.h"
#include "core_base/src/di/di.h"
#include "core_module/src/design/r.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/ui/common/text_view.h"

#include <QCheckBox>
#include <QVBoxLayout>

#include <algorithm>

namespace pos_module {
namespace {

constexpr int64_t kRefundSerialBundleAct = 1;
constexpr int64_t kRefundSerialAddOnAct = 2;

bool refundSerialItemCarriesSerials(const data_module::PromotionBundledItem& item) {
    return item.serial && std::any_of(item.serial->begin(), item.serial->end(),
                                      [](const std::string& serial) { return !serial.empty(); });
}

}  // namespace

std::vector<data_module::PromotionBundledItem> refundPromotionSerialItems(
    const data_module::OrderDetailInfoList& line, int64_t refundQuantity) {
    const std::optional<data_module::PromotionItem>* promotion = nullptr;
    if (line.promotionActType == kRefundSerialBundleAct) promotion = &line.promotionBundledSale;
    if (line.promotionActType == kRefundSerialAddOnAct &&
        core_module::QuantityElement::from(refundQuantity).value == line.nums.value)
        promotion = &line.promotionAddPurchase;
    std::vector<data_module::PromotionBundledItem> items;
    if (!promotion || !*promotion || !(*promotion)->bundledItems) return items;
    for (const auto& item : *(*promotion)->bundledItems)
        if (refundSerialItemCarriesSerials(item)) items.push_back(item);
    return items;
}

RefundPromotionSerialQtyDialog::RefundPromotionSerialQtyDialog(
    data_module::OrderDetailInfoList line, int64_t refundQuantity,
    std::vector<data_module::RefundPromotionSerialSelection> preselected, OnConfirm onConfirm,
    QWidget* parent)
    : PosDialogFrame({.title = core_module::S::current().confirm_sub_products()}, parent),
      onConfirm_(std::move(onConfirm)) {
    const auto s = core_module::S::current();
    setObjectName(QStringLiteral("RefundPromotionSerialQtyDialog"));
    for (const auto& item : refundPromotionSerialItems(line, refundQuantity)) {
        body()->addWidget(new core_module::TextView(QString::fromStdString(item.name),
                                                    core_module::R::style().bodyMedium.bold()));
        const auto chosen = std::find_if(preselected.begin(), preselected.end(),
                                         [&](const auto& selection) { return selection.id == item.id; });
        for (const auto& serial : *item.serial) {
            if (serial.empty()) continue;
            auto* box = new QCheckBox(QString::fromStdString(serial));
            box->setChecked(chosen != preselected.end() &&
                            std::find(chosen->serials.begin(), chosen->serials.end(), serial) !=
                                chosen->serials.end());
            body()->addWidget(box);
            boxes_.emplace_back(item.id, box);
        }
    }
    addButtonRow({makePosDialogOutlineButton(s.close_t(), [this] { closeThen(std::nullopt); }),
                  makePosDialogFilledButton(s.confirm_t(), [this] { confirm(); })});
    initState();
}

QCoro::Task<void> RefundPromotionSerialQtyDialog::open(
    data_module::OrderDetailInfoList line, int64_t refundQuantity,
    std::vector<data_module::RefundPromotionSerialSelection> preselected, OnConfirm onConfirm) {
    auto navigator = core_module::DI::get<core_module::AppNavigator>();
    auto shown = navigator->showDialog(
        [=] { return new RefundPromotionSerialQtyDialog(line, refundQuantity, preselected, onConfirm); });
    (void)co_await std::move(shown);
}

void RefundPromotionSerialQtyDialog::confirm() {
    std::vector<data_module::RefundPromotionSerialSelection> chosen;
    for (const auto& [id, box] : boxes_) {
        if (!box->isChecked()) continue;
        if (chosen.empty() || chosen.back().id != id) chosen.push_back({.id = id, .serials = {}});
        chosen.back().serials.push_back(box->text().toStdString());
    }
    auto onConfirm = onConfirm_;
    closeThen(std::nullopt, [onConfirm, chosen] {
        if (onConfirm) onConfirm(chosen);
    });
}

}  // namespace pos_module
