/*
 * Lists the store's payment methods as cells on one white card under a title. A tap travels from
 * the cell through a shared handler, which looks the method up by id and passes it to onSelect.
 */
#include "pos_module/src/screen/settlement/sections/settlement_payment_section.h"

#include "core_module/src/design/box_style.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "pos_module/src/screen/settlement/desk/settlement_desk_support.h"
#include "pos_module/src/screen/settlement/payment/payment_cell.h"

#include "core_module/src/design/r.h"
#include "core_module/src/ui/common/text_view.h"
#include "pos_module/generated/l10n/pos_texts.h"

#include <QVBoxLayout>

namespace pos_module {

SettlementPaymentSection::SettlementPaymentSection(Params params, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("SettlementPaymentSection"));
    auto* column = core_module::columnLayout(this, {}, 8);
    // Leaves before the title is added, so without methods the section is blank and cells() is
    // empty.
    if (params.payments.empty()) return;
    const auto& R = core_module::R::style();
    column->addWidget(
        new core_module::TextView(pos_module::PosTexts::current().payment_options(), R.bodyLarge.bold()));
    auto* card = new QWidget;
    core_module::styleWhiteCard(*card, QStringLiteral("settlementPaymentOptions"), 8);
    auto* list = core_module::columnLayout(card, {12, 12, 12, 12}, 8);
    // Copies for the tap handler: params ends with the constructor, while taps come later.
    const auto methods = params.payments;
    auto onSelect = params.onSelect;
    // The owner receives the entry found in the list, not the object the cell reported. An id that
    // is not found, or a missing onSelect, makes the tap do nothing.
    auto onTap = [methods, onSelect](const service_module::OpenStorePayment& tapped) {
        if (!onSelect) return;
        if (auto method = findStoreMethod(methods, tapped.id)) onSelect(*method);
    };
    for (const auto& method : params.payments) {
        auto* cell = new PaymentCell({.payment = method,
                                      .selectedId = params.selectedId,
                                      .connectedNetwork = params.connectedNetwork,
                                      .onTap = onTap});
        list->addWidget(cell);
        // Kept in the order of params.payments, so cell and method share an index.
        cells_.push_back(cell);
    }
    column->addWidget(card);
}

}  // namespace pos_module
