/*
 * Turns one view model into a finished list card. The constructor first derives the shown texts
 * and colors into members, then builds the rows from those members, and last wraps the card in a
 * tap area that leads through tap() to the callback with the record's id. Texts and colors are
 * computed once, so the getters report what was laid out at construction. A changed document needs
 * a new card.
 */
#include "erp_module/src/other_stock/screen/other_stock_list_card.h"

#include "core_module/src/design/r.h"
#include "core_module/src/ui/common/text_view.h"
#include "erp_module/generated/l10n/erp_texts.h"
#include "erp_module/src/ui/erp_card_tap_area.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStringList>
#include <QVBoxLayout>

namespace erp_module {

namespace {

// True for the two count results, whichever side they belong to; the constructor gives them the
// blue tag and plain stock-in or stock-out the gray one.
bool otherStockCountRecord(OtherStockBusinessType type) {
    return type == OtherStockBusinessType::surplusRecord || type == OtherStockBusinessType::shortageRecord;
}

// The style sheet selects by object name, so the name set here and the one in the selector must
// stay equal or the tag loses its look. QColor::name() writes #rrggbb, so an alpha value in either
// color is dropped.
QWidget* otherStockTag(const QString& text, const QColor& background, const QColor& color) {
    auto* tag = new QLabel(text);
    tag->setObjectName(QStringLiteral("otherStockTypeTag"));
    tag->setStyleSheet(QStringLiteral("#otherStockTypeTag { background: %1; color: %2; border-radius: 4px; "
                                      "padding: 2px 6px; font-size: 12px; }")
                           .arg(background.name(), color.name()));
    return tag;
}

}  // namespace

OtherStockListCard::OtherStockListCard(OtherStockListItemViewModel item, std::function<void(int64_t)> onTap,
                                       QWidget* parent)
    : QWidget(parent), item_(std::move(item)), onTap_(std::move(onTap)) {
    // The parameter item has been moved from by now, so everything below reads item_.
    const erp_module::ErpTexts s;
    const auto& style = core_module::R::style();
    const auto& colors = core_module::R::color();
    tagText_ = otherStockBusinessTypeLabel(item_.businessType);
    const bool countRecord = otherStockCountRecord(item_.businessType);
    tagBackground_ = countRecord ? colors.blue11 : colors.backgroundGray;
    tagColor_ = countRecord ? colors.linkBlue : colors.text1;
    // The fallback text depends on the side of the document. It replaces an absent name; a name
    // that is present but empty is shown as it is.
    partyText_ = item_.partyName ? *item_.partyName : (item_.isStockIn ? s.no_vendor() : s.no_customer());
    // Two-way choice: a status other than approved gets the yellow color.
    const bool approved = item_.approvalStatus == OtherStockApprovalStatus::approved;
    statusText_ = otherStockApprovalStatusLabel(item_.approvalStatus);
    statusColor_ = approved ? colors.theme : colors.formTipYellow;
    quantityLine_ = s.qty() + QStringLiteral(": ") + item_.quantityText;

    auto* card = new QWidget;
    auto* column = erpListCardColumn(card, QStringLiteral("otherStockCard"), 8);

    auto* tagRow = new QHBoxLayout;
    tagRow->addWidget(otherStockTag(tagText_, tagBackground_, tagColor_));
    tagRow->addStretch(1);
    column->addLayout(tagRow);

    auto* first = new QHBoxLayout;
    auto* party = new core_module::TextView(partyText_, style.bodyMedium.bold().withColor(colors.text1));
    // Long names may take two lines. The stretch of 1 below gives the party the spare width, while
    // the amount beside it keeps its own.
    party->setMaxLines(2);
    first->addWidget(party, 1);
    first->addWidget(
        new core_module::TextView(item_.amountText, style.bodyMedium.bold().withColor(colors.text1)));
    column->addLayout(first);

    auto* second = new QHBoxLayout;
    auto* number = new core_module::TextView(item_.numberText, style.bodySmall.withColor(colors.text1));
    number->setMaxLines(2);
    second->addWidget(number, 1);
    second->addWidget(new core_module::TextView(item_.dateText, style.bodySmall.withColor(colors.text2)));
    column->addLayout(second);

    auto* third = new QHBoxLayout;
    third->addWidget(new core_module::TextView(statusText_, style.bodySmall.withColor(statusColor_)), 1);
    third->addWidget(new core_module::TextView(quantityLine_, style.bodySmall.withColor(colors.text1)));
    column->addLayout(third);

    // a document without a number is told apart by its party and date
    tapTarget_ =
        erpCardTapArea(this, card,
                       item_.numberText != QStringLiteral("--")
                           ? item_.numberText
                           : QStringList{partyText_, item_.dateText, item_.amountText}.join(QLatin1Char(' ')),
                       [this] { tap(); });
}

void OtherStockListCard::tap() {
    // An empty callback makes the tap do nothing.
    if (onTap_) onTap_(item_.recordId);
}

}  // namespace erp_module
