/*
 * Turns checked stock rows into a warning dialog. Rows that pass isShortStockCherry become view
 * models, and the constructor builds one card with one caption from each. A tap in a caption runs
 * from tapPart through the jump callback to executeJumpToReservedDoc, which leaves the dialog
 * open. The view models must be filled before the cards are built, as the cards read them once and
 * are not rebuilt. The height of the card list depends on both the wrapping width and the window,
 * so it is fitted again on show and on resize.
 */
#include "pos_module/src/screen/stock/insufficient_stock_cherry_dialog_page.h"

#include "core_base/src/di/di.h"
#include "core_base/src/helper/string_ext.h"
#include "core_module/src/design/r.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/ui/button/touch_target.h"
#include "core_module/src/ui/common/asset_image.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/text_view.h"
#include "data_module/src/entity/stock_entity.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/ui/cell/linked_rich_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace pos_module {

namespace {

using core_module::R;

// Both colours are fully opaque, which matters for the card: name() writes #rrggbb into the style
// sheet and would drop any transparency.
const QColor kStockCherryGrey = QColor::fromRgba(0xFF667085u);
const QColor kStockCherryCard = QColor::fromRgba(0xFFF6F6F6u);

// Splits the translated caption at its "%s" and puts the documents in the gap. With "Held by %s
// now" and documents A (1), B (2) and C (3), the text reads "Held by A (1), B (2) and C (3) now".
// The type and the bracketed number are separate spans, so a tap reports one or the other and not
// the pair.
std::vector<RichTextSpan> stockCherryReservedSpans(
    const std::vector<InsufficientStockCherryReservedDocViewModel>& docs, qreal fontSize) {
    const auto base = R::style().bodySmall.withSize(fontSize).withColor(kStockCherryGrey);
    const QString caption = pos_module::PosTexts::current().pos_stock_reserved_caption();
    const auto at = caption.indexOf(QLatin1String("%s"));
    std::vector<RichTextSpan> spans;
    const auto plain = [&](const QString& text) {
        if (!text.isEmpty()) spans.push_back({text, base, false});
    };
    // Without a "%s" in the translation the whole caption comes first and the documents follow it,
    // so they are still shown.
    plain(at < 0 ? caption : caption.left(at));
    const QString andText = pos_module::PosTexts::current().and_();
    for (size_t i = 0; i < docs.size(); ++i) {
        const auto& doc = docs[i];
        // The last of several documents is joined by the "and" word, the earlier ones by commas; a
        // single document gets neither.
        if (i > 0 && i + 1 == docs.size())
            plain(QStringLiteral(" ") + andText + QStringLiteral(" "));
        else if (i > 0)
            plain(QStringLiteral(", "));
        spans.push_back({QString::fromStdString(doc.type), base.bold(), true});
        plain(QStringLiteral(" "));
        // Only a document type that can be opened gets the theme colour; the others keep the grey
        // of the surrounding text.
        const QColor numberColor =
            opensReservingDocument(doc.orderType) ? R::colorThemeExtension().colors->theme : kStockCherryGrey;
        const QString number =
            QStringLiteral("(") + QString::fromStdString(doc.documentNo) + QStringLiteral(")");
        spans.push_back({number, base.bold().withColor(numberColor), true, true});
    }
    // Skips the two characters of "%s" and adds what the translation has after it.
    if (at >= 0) plain(caption.mid(at + 2));
    return spans;
}

}  // namespace

// One reserving document is enough, even when the quantity would do. On quantity alone the
// comparison is strict: 5 asked of 5 available passes, 6 of 5 does not.
bool isShortStockCherry(const data_module::StockCherryEntity& row) {
    return (row.reservedStockDocList && !row.reservedStockDocList->empty()) ||
           row.reqNums > row.availableStockCount;
}

// A missing number and an empty one both become "--", so the caption never shows empty brackets.
// The type text is kept as it came, and the order type that decides on colour and jump is derived
// from it.
InsufficientStockCherryReservedDocViewModel InsufficientStockCherryReservedDocViewModel::from(
    const data_module::StockCherryReservedStockDocList& doc) {
    const std::string number = doc.documentNo.value_or(std::string());
    const std::string type = doc.type.value_or(std::string());
    return {.documentId = doc.documentId,
            .documentNo = number.empty() ? std::string("--") : number,
            .type = type,
            .orderType = stockOrderTypeOf(type)};
}

InsufficientStockCherryGoodsViewModel InsufficientStockCherryGoodsViewModel::from(
    const data_module::StockCherryEntity& row) {
    InsufficientStockCherryGoodsViewModel goods{.goodsName = row.goodsName.value_or(std::string()),
                                                .specName = row.goodSpecificsInfoName.value_or(std::string()),
                                                .reqNums = row.reqNums,
                                                .availableStockCount = row.availableStockCount};
    // An absent list leaves reservedDocs empty, which the caption treats as not reserved.
    if (row.reservedStockDocList)
        for (const auto& doc : *row.reservedStockDocList)
            goods.reservedDocs.push_back(InsufficientStockCherryReservedDocViewModel::from(doc));
    return goods;
}

QString InsufficientStockCherryGoodsViewModel::title() const {
    QString text = QString::fromStdString(goodsName);
    if (!specName.empty()) text += QStringLiteral(" - ") + QString::fromStdString(specName);
    return text;
}

// The two captions are independent: a goods can show either or both. The documents are moved into
// the member first, because the spans are built from it here and tapPart searches it later.
InsufficientStockCherryCaptionRichText::InsufficientStockCherryCaptionRichText(
    core_module::QuantityElement reqNums, core_module::QuantityElement availableStockCount,
    std::vector<InsufficientStockCherryReservedDocViewModel> reservedDocs, Jump jump, qreal fontSize,
    QWidget* parent)
    : QWidget(parent), reservedDocs_(std::move(reservedDocs)), jump_(std::move(jump)) {
    auto* column = core_module::columnLayout(this, {}, 8);
    if (!reservedDocs_.empty()) {
        reserved_ = new LinkedRichText({.spans = stockCherryReservedSpans(reservedDocs_, fontSize),
                                        .onLink = [this](const QString& part) { tapPart(part); }});
        reserved_->setObjectName(QStringLiteral("stockReservedCaption"));
        column->addWidget(reserved_);
    }
    // Uses the same strict comparison as isShortStockCherry. The available quantity fills the
    // first placeholder and the requested one the second, so translations must keep that order.
    if (reqNums > availableStockCount) {
        auto* text = new core_module::TextView(
            core_module::StringExt::fillEach(
                pos_module::PosTexts::current().pos_stock_available_vs_requested_tip(),
                {availableStockCount.toString(), reqNums.toString()}),
            R::style().bodySmall.withSize(fontSize).withColor(kStockCherryGrey));
        text->setObjectName(QStringLiteral("stockAvailableCaption"));
        available_ = text;
        column->addWidget(text);
    }
}

// Finds the document by the text that was tapped: "(A12)" loses its brackets and is compared with
// each documentNo. The first match is passed on; a text that matches no number, or an empty jump
// callback, does nothing.
void InsufficientStockCherryCaptionRichText::tapPart(const QString& part) {
    QString number = part;
    number.remove(QLatin1Char('(')).remove(QLatin1Char(')'));
    const auto doc = std::find_if(reservedDocs_.begin(), reservedDocs_.end(), [&](const auto& d) {
        return QString::fromStdString(d.documentNo) == number;
    });
    if (doc != reservedDocs_.end() && jump_) jump_(*doc);
}

InsufficientStockCherryDialogPage::InsufficientStockCherryDialogPage(
    const std::vector<data_module::StockCherryEntity>& rows, QWidget* parent)
    : PosDialogFrame(
          {.title = pos_module::PosTexts::current().information_t(), .showClose = true, .width = kMaxWidth},
          parent) {
    const auto s = pos_module::PosTexts::current();
    // Rows that do not stop the sale are dropped here, so shownRows() can be lower than the number
    // of rows passed in.
    for (const auto& row : rows)
        if (isShortStockCherry(row)) viewModels_.push_back(InsufficientStockCherryGoodsViewModel::from(row));
    box()->setMaximumWidth(kMaxWidth);
    body()->setContentsMargins(24, 16, 24, 24);
    body()->setSpacing(0);

    auto* warning = new core_module::AssetImage(QStringLiteral("images/warning_tip.svg"), QSizeF(100, 100));
    warning->setObjectName(QStringLiteral("stockWarningIcon"));
    body()->addWidget(warning, 0, Qt::AlignHCenter);
    body()->addSpacing(8);
    auto* message = new core_module::TextView(s.pos_stock_insufficient_not_allowed(),
                                              R::style().bodyMedium.withColor(kStockCherryGrey));
    message->setObjectName(QStringLiteral("stockWarningText"));
    message->setAlignment(Qt::AlignHCenter);
    body()->addWidget(message);
    body()->addSpacing(12);

    auto* list = new QWidget;
    auto* listColumn = core_module::columnLayout(list, {}, 12);
    // The cards go into the list before it is handed to the scroll area, which needs the widget's
    // layout to be in place by then.
    for (const auto& goods : viewModels_) listColumn->addWidget(buildCard(goods));
    cards_ = new QScrollArea;
    cards_->setObjectName(QStringLiteral("stockCards"));
    cards_->setFrameShape(QFrame::NoFrame);
    // The list follows the width of the viewport, so long texts wrap instead of running under the
    // hidden horizontal scroll bar. fitCardList relies on this when it asks for the height at that
    // width.
    cards_->setWidgetResizable(true);
    cards_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    cards_->setWidget(list);
    body()->addWidget(cards_);
    body()->addSpacing(12);

    auto* closing = makePosDialogFilledButton(s.close_t(), [this] { executeClose(); });
    closing->setFixedHeight(core_module::kMinTouchTarget);
    closing->setMinimumWidth(120);
    close_ = closing;
    body()->addWidget(closing, 0, Qt::AlignHCenter);
}

QWidget* InsufficientStockCherryDialogPage::buildCard(const InsufficientStockCherryGoodsViewModel& goods) {
    auto* card = new QWidget;
    card->setObjectName(QStringLiteral("stockGoodsCard"));
    card->setAttribute(Qt::WA_StyledBackground);
    // The selector names the card itself, which keeps the background and the rounded corners off
    // the labels inside it. It must match the object name set above.
    card->setStyleSheet(QStringLiteral("#stockGoodsCard { background: %1; border-radius: 6px; }")
                            .arg(kStockCherryCard.name()));
    auto* column = core_module::columnLayout(card, {8, 8, 8, 8}, 12);
    auto* title = new core_module::TextView(goods.title(), R::style().bodyMedium.withSize(14).bold());
    title->setObjectName(QStringLiteral("stockGoodsTitle"));
    column->addWidget(title);
    // The callback captures the dialog, which holds the card in its widget tree and so outlives
    // the caption in normal use.
    column->addWidget(new InsufficientStockCherryCaptionRichText(
        goods.reqNums, goods.availableStockCount, goods.reservedDocs,
        [this](const InsufficientStockCherryReservedDocViewModel& doc) { executeJumpToReservedDoc(doc); },
        12));
    return card;
}

std::vector<InsufficientStockCherryCaptionRichText*> InsufficientStockCherryDialogPage::captions() const {
    auto found = cards_->widget()->findChildren<InsufficientStockCherryCaptionRichText*>();
    return {found.begin(), found.end()};
}

void InsufficientStockCherryDialogPage::executeClose() {
    closeThen(std::nullopt);
}

// Passes on the type and the id, not the shown number, so a document shown as "--" can still be
// addressed.
void InsufficientStockCherryDialogPage::executeJumpToReservedDoc(
    const InsufficientStockCherryReservedDocViewModel& doc) {
    jumpToOrderDetail(doc.orderType, doc.documentId);
}

// The base class handles the new size first, so that the fitting works with the updated geometry.
// A new width changes how the texts wrap, and a new window height changes the limit.
void InsufficientStockCherryDialogPage::resizeEvent(QResizeEvent* event) {
    PosDialogFrame::resizeEvent(event);
    fitCardList();
}

// Fits once more on show, since sizes taken before the dialog is shown need not be the final ones.
void InsufficientStockCherryDialogPage::showEvent(QShowEvent* event) {
    PosDialogFrame::showEvent(event);
    fitCardList();
}

void InsufficientStockCherryDialogPage::fitCardList() {
    // the cards take their own height up to a share of the window's, and scroll beyond it
    const int limit = static_cast<int>(window()->height() * kCardsHeightShare);
    auto* list = cards_->widget();
    // The viewport can still have no width before the first layout; 1 keeps the height query
    // valid.
    const int width = std::max(1, cards_->viewport()->width());
    const int wanted = list->layout()->hasHeightForWidth() ? list->layout()->heightForWidth(width)
                                                           : list->sizeHint().height();
    // In a window 800 high the limit is 360: cards needing 200 get 200, cards needing 500 get 360
    // and scroll.
    cards_->setFixedHeight(std::min(wanted, limit));
}

// The rows are taken by value because the coroutine can outlast the caller's list. They move on
// into the builder, which creates the dialog when the navigator calls it.
QCoro::Task<> showInsufficientStockCherryDialog(std::vector<data_module::StockCherryEntity> rows) {
    auto navigator = core_module::DI::get<core_module::AppNavigator>();
    auto shown = navigator->showDialog(
        [rows = std::move(rows)] { return new InsufficientStockCherryDialogPage(rows); });
    co_await std::move(shown);
}

}  // namespace pos_module
