/*
 * Turns a record's status and its three progress states into localized tags and lays them out as a
 * wrapping row. tagsOf sorts the texts into done and pending, and the constructor draws the done
 * ones first. texts_ grows as tags are added; it decides whether a separator is needed and ends up
 * as the accessible name.
 */
#include "erp_module/src/sales_document/widget/sale_item_status_text.h"

#include "core_module/src/design/r.h"
#include "core_module/src/ui/common/flow_layout.h"
#include "core_module/src/ui/common/text_view.h"
#include "erp_module/generated/l10n/erp_texts.h"
#include "erp_module/src/sales_document/widget/sale_item_view_model.h"

#include <QFrame>
#include <QVBoxLayout>

#include <algorithm>

namespace erp_module {

namespace {

constexpr int kSaleStatusTagGap = 6;
constexpr int kSaleStatusSeparatorHeight = 10;

struct SaleProgressTexts {
    QString partial;
    QString none;
    QString complete;
};

// One progress state: partial is done, none is pending, complete is done and shown with showAll.
void saleStatusAddProgress(SaleItemStatusTags& tags, std::optional<int64_t> state,
                           const SaleProgressTexts& texts, bool showAll) {
    // An absent state adds no tag, unlike state 0, which adds the pending text. A value other than
    // 0, 1 or 2 adds nothing either.
    if (!state) return;
    if (*state == kSaleProgressPartial) tags.done << texts.partial;
    if (*state == kSaleProgressNone) tags.pending << texts.none;
    if (*state == kSaleProgressComplete && showAll) tags.done << texts.complete;
}

QString saleStatusText(SaleOrderStatus status) {
    const erp_module::ErpTexts s;
    switch (status) {
        case SaleOrderStatus::pendingApproval:
            return s.pending_approval();
        case SaleOrderStatus::approved:
            return s.approved();
        case SaleOrderStatus::manualClose:
            return s.manually_closed();
        case SaleOrderStatus::closed:
            return s.closed();
        case SaleOrderStatus::voided:
            return s.voided();
    }
    // Reached only when the value matches no case; the tag text is then empty.
    return {};
}

// As tall as a tag, the line centred in it, so a row stays vertically centred.
QWidget* saleStatusSeparator(int rowHeight) {
    auto* box = new QWidget;
    // A tag height of 18 gives a box of 1 by 18 around the line of 10; a height below 10 still
    // gives 10, so the line is not cut.
    box->setFixedSize(1, std::max(rowHeight, kSaleStatusSeparatorHeight));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    auto* line = new QFrame;
    line->setFixedSize(1, kSaleStatusSeparatorHeight);
    // HexArgb carries the colour's alpha into the style sheet; the default name format would drop
    // it.
    line->setStyleSheet(
        QStringLiteral("background: %1;").arg(core_module::R::color().dividerGray.name(QColor::HexArgb)));
    column->addWidget(line, 0, Qt::AlignCenter);
    return box;
}

}  // namespace

// Example without showAll: an approved record with shipping 1, invoice 0 and payment 2 gives done
// {approved, partially shipped} and pending {not invoiced}; the complete payment adds no tag.
SaleItemStatusTags SaleItemStatusText::tagsOf(const SaleItemViewModel& model, bool showAll) {
    const erp_module::ErpTexts s;
    SaleItemStatusTags tags;
    if (model.saleStatus) {
        // Pending approval is the one status in the pending group; closed and voided records count
        // as done too and so are drawn green.
        auto& group = *model.saleStatus == SaleOrderStatus::pendingApproval ? tags.pending : tags.done;
        group << saleStatusText(*model.saleStatus);
    }
    // An empty optional also differs from approved, so a record without a status returns here with
    // both lists empty unless showAll is set.
    if (model.saleStatus != SaleOrderStatus::approved && !showAll) return tags;
    saleStatusAddProgress(tags, model.shippingState, {s.partially_shipped(), s.no_shipped(), s.shipped()},
                          showAll);
    saleStatusAddProgress(tags, model.invoiceState, {s.partially_invoiced(), s.not_invoiced(), s.invoiced()},
                          showAll);
    saleStatusAddProgress(tags, model.paymentState, {s.partially_paid(), s.unpaid(), s.paid()}, showAll);
    return tags;
}

SaleItemStatusText::SaleItemStatusText(const SaleItemViewModel& model, bool showAll, QWidget* parent)
    : QWidget(parent) {
    const auto tags = tagsOf(model, showAll);
    const auto& colors = core_module::R::color();
    const auto style = core_module::R::style().bodySmall;
    auto* flow = new core_module::FlowLayout(kSaleStatusTagGap, kSaleStatusTagGap / 2, this);
    flow->setContentsMargins(0, 0, 0, 0);
    auto addTag = [&](const QString& text, const QColor& color) {
        // Created before its separator, which takes its height from the tag's size hint, but added
        // to the flow after it. texts_ is still empty for the first tag, so three tags get two
        // separators.
        auto* tag = new core_module::TextView(text, style.withColor(color));
        if (!texts_.isEmpty()) flow->addWidget(saleStatusSeparator(tag->sizeHint().height()));
        tag->setObjectName(QStringLiteral("saleStatusTag"));
        flow->addWidget(tag);
        texts_ << text;
    };
    for (const QString& text : tags.done) addTag(text, colors.green);
    for (const QString& text : tags.pending) addTag(text, colors.yellow100);
    setAccessibleName(texts_.join(QStringLiteral(", ")));
}

}  // namespace erp_module
