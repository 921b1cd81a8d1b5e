/*
 * Shows the items of a transfer order as cards, with totals and, when prices may be seen, the
 * expenses and the allocate button. On each render the section passes one key per item to lines_,
 * whose hooks make a card, compute its texts from params_ and draw them. A card compares those
 * texts with the ones it last drew and skips the work when nothing differs. Taps travel the other
 * way: a card's callback asks lines_ for the card's current place and passes that index to the
 * owner. params_ must therefore be replaced before lines_ is shown again, and must outlive the
 * cards.
 */
#include "erp_module/src/stock_transfer/screen/transfer_stock_create_items_section.h"

#include "core_base/src/helper/money_formatter.h"
#include "core_module/src/design/r.h"
#include "core_module/src/ui/button/tw_elevated_button.h"
#include "core_module/src/ui/common/asset_image.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/input/pavu_input_selector.h"
#include "erp_module/generated/l10n/erp_texts.h"
#include "erp_module/src/stock_transfer/screen/transfer_stock_detail_parts.h"
#include "erp_module/src/ui/erp_goods_picture.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <utility>

namespace erp_module {

namespace {

constexpr int kTransferCreateLineImageSize = 64;

// The left widget takes all the spare width and the right one keeps its own. The returned layout
// has no parent yet, so the caller must add it to a layout or set it on a widget.
QHBoxLayout* transferCreateRow(QWidget* left, QWidget* right) {
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(left, 1);
    row->addWidget(right);
    return row;
}

// An empty share reads as 0 in the company's money form.
QString transferCreateMoney(const std::optional<std::string>& amount) {
    return core_module::MoneyFormatter::format(
        QString::fromStdString(amount && !amount->empty() ? *amount : std::string("0")));
}

}  // namespace

// Stock is looked up by the item's id. An item missing from the map reads as 0, the same as one
// with nothing in stock, so the text is never blank for want of an entry.
QString transferCreateStockText(const TransferStockMap& stock, const SkuItem& item) {
    const auto found = stock.find(item.id());
    return found == stock.end() ? QStringLiteral("0") : found->second.toString();
}

// Creates the widgets with empty texts and leaves the filling to show() at the end, which needs
// all of them to exist.
TransferStockCreateProductLine::TransferStockCreateProductLine(Params params, QWidget* parent)
    : ErpKeptHeightCard(parent) {
    setObjectName(QStringLiteral("TransferStockCreateProductLine"));
    const erp_module::ErpTexts s;
    const auto& style = core_module::R::style();
    const auto& colors = core_module::R::color();
    const auto grey = style.bodySmall.withColor(colors.text2);
    const auto plain = style.bodySmall.withColor(colors.text1);

    face_ = new QWidget;
    auto* top = core_module::rowLayout(face_, {}, 12);
    // Only holds the place in the row: shown_ is still empty at the first draw, so that draw
    // always puts a fresh picture here.
    picture_ = erpGoodsPicture(QString(), kTransferCreateLineImageSize);
    top->addWidget(picture_, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(4);
    auto* nameRow = new QHBoxLayout;
    nameRow->setSpacing(8);
    name_ = transferDetailLabel(QString(), style.bodyMedium.bold(), 4);
    nameRow->addWidget(name_, 1);
    remove_ = new zu_devora_zar::SingleGestureDetector;
    remove_->setChild(
        new core_module::AssetImage(QStringLiteral("images/trash.svg"), {18, 18}, colors.deleteRed));
    nameRow->addWidget(remove_, 0, Qt::AlignTop);
    texts->addLayout(nameRow);
    attribute_ = transferDetailLabel(QString(), grey);
    texts->addWidget(attribute_);
    source_ = transferDetailLabel(QString(), grey);
    destination_ = transferDetailLabel(QString(), grey);
    destination_->setAlignment(Qt::AlignRight);
    texts->addLayout(transferCreateRow(source_, destination_));
    requested_ = transferDetailLabel(QString(), plain.bold());
    texts->addLayout(transferCreateRow(transferDetailLabel(s.requested_qty(), plain), requested_));
    // A widget rather than a bare layout, because draw() hides the label and the amount together
    // with a single setVisible.
    expenseRow_ = new QWidget;
    expense_ = transferDetailLabel(QString(), plain);
    expenseRow_->setLayout(transferCreateRow(transferDetailLabel(s.expenses(), plain), expense_));
    texts->addWidget(expenseRow_);
    top->addLayout(texts, 1);

    card_ = new zu_devora_zar::SingleGestureDetector;
    card_->setObjectName(QStringLiteral("transferCreateLineCard"));
    card_->setChild(
        new core_module::PavuCard(face_, {.padding = QMargins(12, 12, 12, 12), .color = colors.formGray}));
    setPart(card_);
    show(std::move(params));
}

// Turns an item into the plain texts of a card without touching any widget, so the result can be
// compared before anything is drawn. A quantity reading 3 with the unit box gives "3 box", and
// without a unit just "3". With showPrice false the expense is nullopt, which draw() takes as the
// order to hide the row; a missing amount with showPrice true still shows as zero money.
TransferStockCreateProductLine::Shown TransferStockCreateProductLine::shownOf(const SkuItem& item,
                                                                              const QString& sourceStock,
                                                                              const QString& destinationStock,
                                                                              bool showPrice) {
    const erp_module::ErpTexts s;
    QString requested = item.quantity.toString();
    if (!item.unitName.empty()) requested += QStringLiteral(" ") + QString::fromStdString(item.unitName);
    return {.image = item.image,
            .name = QString::fromStdString(item.goodsName),
            .attribute = QString::fromStdString(item.attributeValue),
            .source = s.transfer_source_warehouse() + QStringLiteral(": ") + sourceStock,
            .destination = s.transfer_destination_warehouse() + QStringLiteral(": ") + destinationStock,
            .requested = requested,
            .expense = showPrice ? std::optional(transferCreateMoney(item.expenses)) : std::nullopt};
}

// The callbacks are set apart from the texts because draw() returns early when the texts are
// unchanged, and new callbacks must take effect even then.
void TransferStockCreateProductLine::show(Params params) {
    setCallbacks(std::move(params.onTap), std::move(params.onRemove));
    draw(shownOf(params.item, params.sourceStock, params.destinationStock, params.showPrice));
}

void TransferStockCreateProductLine::setCallbacks(std::function<void()> onTap,
                                                  std::function<void()> onRemove) {
    card_->setOnTap(std::move(onTap));
    remove_->setOnTap(std::move(onRemove));
}

// The line's texts in the widgets made once.
void TransferStockCreateProductLine::draw(const Shown& shown) {
    // Equal content leaves the widgets alone, which makes it cheap to draw every card on each
    // render. Anything new the card displays has to be part of Shown, or a change in it would be
    // missed here.
    if (shown_ && *shown_ == shown) return;
    const erp_module::ErpTexts s;
    // The picture is replaced only when its path changes, so an edit to the quantity alone keeps
    // the one on screen.
    if (!shown_ || shown.image != shown_->image) {
        QWidget* fresh = erpGoodsPicture(QString::fromStdString(shown.image), kTransferCreateLineImageSize);
        // replaceWidget returns the layout item that held the old picture and leaves it to the
        // caller, hence the delete. The item does not own the widget, so the old picture is
        // deleted separately, and only once it is out of the layout.
        delete face_->layout()->replaceWidget(picture_, fresh);
        delete picture_;
        picture_ = fresh;
    }
    name_->setText(shown.name);
    remove_->setAccessibleName(s.delete_() + QStringLiteral(" ") + shown.name);
    attribute_->setText(shown.attribute);
    // A hidden label takes up no line, so an item without attributes closes the gap between its
    // name and the stock.
    attribute_->setVisible(!shown.attribute.isEmpty());
    source_->setText(shown.source);
    destination_->setText(shown.destination);
    requested_->setText(shown.requested);
    expense_->setText(shown.expense.value_or(QString()));
    expenseRow_->setVisible(shown.expense.has_value());
    card_->setAccessibleName(shown.name);
    // Stored last, since the picture test above still needs the previous content.
    shown_ = shown;
}

QString TransferStockCreateProductLine::sourceStockText() const {
    return source_->text();
}

QString TransferStockCreateProductLine::destinationStockText() const {
    return destination_->text();
}

QString TransferStockCreateProductLine::requestedText() const {
    return requested_->text();
}

// Empty both before the first draw and while prices are hidden.
QString TransferStockCreateProductLine::expenseText() const {
    return shown_ && shown_->expense ? expense_->text() : QString();
}

// build() has to run before render(), which writes into the labels and into lines_ that build()
// creates.
TransferStockCreateItemsSection::TransferStockCreateItemsSection(Params params, QWidget* parent)
    : QWidget(parent), params_(std::move(params)) {
    setObjectName(QStringLiteral("TransferStockCreateItemsSection"));
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    build();
    render();
}

// The cards go first, while what their callbacks read is alive.
TransferStockCreateItemsSection::~TransferStockCreateItemsSection() {
    // exchange sets lines_ to null before the deletion starts, so a card callback that fires
    // meanwhile finds no column and does nothing. Left to the base class, the cards would be
    // deleted after params_ was already gone.
    delete std::exchange(lines_, nullptr);
}

// The hooks given to lines_ read params_ directly, so the new values must be stored before
// render() triggers them.
void TransferStockCreateItemsSection::rebuild(Params params) {
    params_ = std::move(params);
    render();
}

// The section's frame and rows, made once; the lines' cards are kept by line.
void TransferStockCreateItemsSection::build() {
    const erp_module::ErpTexts s;
    const auto& style = core_module::R::style();
    const auto& colors = core_module::R::color();
    auto* content = new QWidget;
    auto* column = core_module::columnLayout(content, {}, 8);
    column->addWidget(transferDetailLabel(s.items(), style.titleSmall.bold().withColor(colors.text1)));
    // The three hooks split the work: make returns a blank card, view computes the texts for an
    // index from the current params_, and draw puts them into a card. The parameters are looked up
    // on each call, so the hooks are set once and survive every rebuild.
    lines_ = new LineColumn(
        {.make = [this] { return makeLine(); },
         .view =
             [this](std::size_t index) {
                 // There is no range check. The index is valid as long as there is one key per
                 // item in the same order, which render() takes care of.
                 const SkuItem& item = params_.items[index];
                 return TransferStockCreateProductLine::shownOf(
                     item, transferCreateStockText(params_.sourceGoodsStock, item),
                     transferCreateStockText(params_.destinationGoodsStock, item), params_.showPrice);
             },
         .draw = [](TransferStockCreateProductLine& line, const TransferStockCreateProductLine::Shown& shown,
                    std::size_t) { line.draw(shown); }},
        8);
    column->addWidget(lines_);
    const auto plain = style.bodyMedium.withColor(colors.text1);
    totalItem_ = transferDetailLabel(QString(), plain);
    column->addLayout(transferCreateRow(transferDetailLabel(s.total_item(), plain), totalItem_));
    totalQuantity_ = transferDetailLabel(QString(), plain);
    column->addLayout(transferCreateRow(transferDetailLabel(s.total_quantity(), plain), totalQuantity_));

    auto* face = new QWidget;
    auto* row = new QHBoxLayout(face);
    row->setContentsMargins(0, 4, 0, 4);
    row->setSpacing(4);
    expensesLabel_ = transferDetailLabel(QString(), plain.bold());
    row->addWidget(expensesLabel_);
    row->addWidget(new core_module::AssetImage(QStringLiteral("images/ic_eidt.svg"), {16, 16},
                                               core_module::R::colorThemeExtension().colors->theme));
    row->addStretch(1);
    expenseTotal_ = transferDetailLabel(QString(), plain.bold());
    row->addWidget(expenseTotal_);
    expensesRow_ = new zu_devora_zar::SingleGestureDetector;
    expensesRow_->setChild(face);
    expensesRow_->setOnTap([this] {
        if (params_.onExpenses) params_.onExpenses();
    });
    column->addWidget(expensesRow_);
    auto* text = new core_module::TextView(s.allocate(), style.bodySmall.bold().withColor(Qt::white));
    text->setAlignment(Qt::AlignCenter);
    allocateButton_ = new core_module::TWElevatedButton(text, {.onTap =
                                                                   [this] {
                                                                       if (params_.onAllocate)
                                                                           params_.onAllocate();
                                                                   },
                                                               .padding = QMargins(16, 4, 16, 4),
                                                               .height = 30});
    column->addWidget(allocateButton_, 0, Qt::AlignRight);
    body_ = new core_module::PavuCard(content, {.padding = QMargins(16, 12, 16, 12)});
    column_->addWidget(body_);
}

// A line's callbacks name its place when they are called, and nothing once it is gone.
TransferStockCreateProductLine* TransferStockCreateItemsSection::makeLine() {
    // Built from default parameters, so the card is blank and its callbacks empty until they are
    // set below; its texts arrive through the draw hook.
    auto* line = new TransferStockCreateProductLine({});
    // Takes a pointer to a member of Params instead of the callback itself, so one helper serves
    // both tap and remove, and the function is fetched from params_ only when called.
    auto call = [this, line](std::function<void(int)> Params::*member) {
        return [this, line, member] {
            // The place is looked up at the time of the tap because a card can move: once the
            // first of three items is removed, the card that was at index 1 reports 0. A card no
            // longer in the column gives -1 and the tap is dropped.
            const int index = lines_ ? lines_->indexOf(line) : -1;
            if (index >= 0 && params_.*member) (params_.*member)(index);
        };
    };
    line->setCallbacks(call(&Params::onLineTap), call(&Params::onLineRemove));
    return line;
}

// Brings the cards, totals and visibility in line with params_. It builds no frame widgets and can
// be repeated freely.
void TransferStockCreateItemsSection::render() {
    const erp_module::ErpTexts s;
    // The sum starts from zero, so an empty order shows a zero quantity. Units play no part: lines
    // of 2 and 3 add up to 5 whatever their unitName.
    core_module::QuantityElement quantity = core_module::QuantityElement::from(0);
    std::vector<std::string> keys;
    keys.reserve(params_.items.size());
    for (const SkuItem& item : params_.items) {
        quantity = quantity + item.quantity;
        // One key is pushed per item, in item order, so that position i in lines_ stands for
        // params_.items[i].
        keys.push_back(item.id());
    }
    lines_->show(std::move(keys));

    // Counts lines, not pieces: two items of quantity 5 give 2 here and 10 in the total below.
    totalItem_->setText(QString::number(static_cast<qulonglong>(params_.items.size())));
    totalQuantity_->setText(quantity.toString());
    const QString label = s.expenses() + QStringLiteral("(") + params_.currencySymbol + QStringLiteral(")");
    expensesLabel_->setText(label);
    expensesRow_->setAccessibleName(label);
    // The total comes ready from the parameters and is not summed from the items' own expenses.
    expenseTotal_->setText(core_module::MoneyFormatter::format(QString::fromStdString(params_.expenseTotal)));
    expensesRow_->setVisible(params_.showPrice);
    allocateButton_->setVisible(params_.showPrice);
    // These two pointers follow showPrice and are null while prices are hidden, whereas
    // expensesRow_ and allocateButton_ keep the widgets themselves throughout.
    expenses_ = params_.showPrice ? expensesRow_ : nullptr;
    allocate_ = params_.showPrice ? allocateButton_ : nullptr;
}

QString TransferStockCreateItemsSection::totalItemText() const {
    return totalItem_->text();
}

QString TransferStockCreateItemsSection::totalQuantityText() const {
    return totalQuantity_->text();
}

// The hidden label still receives its text in render(), so the flag is checked here to return
// nothing while prices are not shown.
QString TransferStockCreateItemsSection::expenseTotalText() const {
    return params_.showPrice ? expenseTotal_->text() : QString();
}

}  // namespace erp_module
