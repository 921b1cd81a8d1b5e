/*
 * Shows a bottom sheet for editing one cart line: its serials, quantity and price, plus the
 * serials of the items its promotion bundles. The constructor copies the editable values out of
 * the line, and the handlers change only these copies. Changes to serials go through redraw(),
 * which rebuilds the serial sections, while quantity and price changes go to priceDidChanged(),
 * which recomputes the subtotal. confirm() checks the copies, asks the repository about zero and
 * lowest prices, then passes a new line to onConfirmed and closes the sheet. Work that waits for
 * an answer checks a shared alive flag before it touches the page again.
 */
#include "pos_module/src/screen/cashier/line_editor/edit_sku_page.h"

#include "config_module/src/config.h"
#include "core_base/src/di/di.h"
#include "core_base/src/helper/money_formatter.h"
#include "core_base/src/helper/string_ext.h"
#include "core_base/src/helper/text_direction.h"
#include "core_module/src/design/r.h"
#include "core_module/src/helper/image_utils.h"
#include "core_module/src/helper/text_input_formatters.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/ui/button/primary_button.h"
#include "core_module/src/ui/common/asset_image.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/component/toast.h"
#include "core_module/src/ui/input/primary_text_field.h"
#include "data_module/src/domain/aggregate/cart_aggregate.h"
#include "data_module/src/entity/stock_entity.h"
#include "data_module/src/helper/amount_compare.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/api/vo/goods_stock_vo.h"
#include "pos_module/src/helper/utils/display_text.h"
#include "pos_module/src/helper/utils/is_zero_price.h"
#include "pos_module/src/manager/cart_data_manager.h"
#include "pos_module/src/repository/goods_repository.h"
#include "pos_module/src/repository/pos_session.h"
#include "pos_module/src/screen/cashier/line_editor/edit_sku_rules.h"
#include "pos_module/src/screen/serial_selector/serial_selector_page.h"
#include "pos_module/src/ui/cell/quantity_selector.h"
#include "pos_module/src/ui/cell/struck_price_view.h"
#include "pos_module/src/ui/formatted_input_validator.h"
#include "service_module/src/user/user_open_service.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QDir>
#include <QHBoxLayout>
#include <QIcon>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace pos_module {
namespace {

using core_module::DI;
using core_module::R;
using data_module::PromotionKind;

// Compared with the line's production method in two places that must agree: stockRow() then shows
// a card without a stock label, and the constructor does not load the stock.
constexpr const char* kEditSkuMadeToOrder = "MADE_TO_ORDER";

QString editSkuText(const std::string& text) {
    return QString::fromStdString(text);
}

// A price drop changes the line's own price and has no items card, so the page treats it apart
// from the other promotion kinds.
bool editSkuIsPriceDrop(const data_module::SkuItem& line) {
    return line.promotion && line.promotion->kind() == PromotionKind::priceDrop;
}

// The link is returned without a parent; the layout it is added to gives it one.
QPushButton* editSkuSelectLink(const QString& text) {
    auto* link = new QPushButton(text);
    link->setObjectName(QStringLiteral("editSkuSelectSerials"));
    link->setFlat(true);
    link->setCursor(Qt::PointingHandCursor);
    link->setIcon(
        QIcon(QDir(core_module::ImageUtils::assetFolder()).filePath(QStringLiteral("images/add.svg"))));
    link->setStyleSheet(QStringLiteral("QPushButton { text-align: left; border: none; color: %1; }")
                            .arg(R::colorThemeExtension().colors->theme.name()));
    return link;
}

// The name serves both as object name and as the style sheet's id selector, so the background and
// radius apply to this card and not to the widgets inside it. It must therefore be a valid
// selector name.
QWidget* editSkuCard(const QString& name) {
    auto* card = new QWidget;
    card->setObjectName(name);
    card->setAttribute(Qt::WA_StyledBackground);
    card->setStyleSheet(QStringLiteral("#%1 { background: %2; border-radius: 8px; }")
                            .arg(name, R::color().backgroundGray.name()));
    return card;
}

// Asks for the whole height of its sections (a plain scroll area asks for at most 24 lines): the
// sheet may take the full height and only scrolls beyond it.
class EditSkuScroll : public QScrollArea {
public:
    // Only the height is taken from the content. With sections 700 high and no frame the hint is
    // 700 high, while the width stays that of the plain scroll area. Before a widget is set the
    // base hint is used.
    QSize sizeHint() const override {
        const QSize base = QScrollArea::sizeHint();
        if (!widget()) return base;
        const QSize wanted = widget()->sizeHint() + QSize(2 * frameWidth(), 2 * frameWidth());
        return {base.width(), wanted.height()};
    }
};

// What the selector's answer holds: the serials of its lines, in order.
std::vector<std::string> editSkuJoinedSerials(const std::vector<data_module::SkuItem>& lines) {
    // Lines holding {A, B} and {C} give A, B, C. Duplicates are kept, and no lines give an empty
    // list.
    std::vector<std::string> serials;
    for (const auto& line : lines) serials.insert(serials.end(), line.serials.begin(), line.serials.end());
    return serials;
}

}  // namespace

// The base class receives two empty widgets, which the body then fills through content() and
// footer(). Optional rows leave their member pointers null, so the methods that use the quantity
// selector, price field or stock label test them first.
EditSkuPage::EditSkuPage(Params params, QWidget* parent)
    : core_module::BottomSheetBox(new QWidget, pos_module::PosTexts::current().edit_item(), new QWidget,
                                  parent),
      params_(std::move(params)) {
    setObjectName(QStringLiteral("EditSkuPage"));
    // A caller can supply its own picker; otherwise the serial selector page is used. After this
    // line pickSerials can be called without a check.
    if (!params_.pickSerials)
        params_.pickSerials = [](auto query) { return showSerialSelectorPage(std::move(query)); };
    const auto& line = params_.skuItem;
    // From here on edits go to serials_, promotionItemSerials_ and quantity_, while
    // params_.skuItem keeps the original line. Leaving the sheet without confirming therefore
    // changes nothing in it.
    serials_ = line.serials;
    // Each bundled item gets an entry under its id, with an empty list if it has no serials yet.
    if (line.promotion)
        for (const auto& item : line.promotion->bundledItems)
            promotionItemSerials_[item.id] = item.serial.value_or(std::vector<std::string>{});
    quantity_ = line.quantity;

    const auto s = pos_module::PosTexts::current();
    auto* contentColumn = new QVBoxLayout(content());
    contentColumn->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new EditSkuScroll;
    // Lets the sections follow the width of the scroll area, so their rows stretch with the sheet.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* sections = new QWidget;
    auto* column = new QVBoxLayout(sections);
    column->setContentsMargins(16, 12, 16, 12);
    column->setSpacing(12);
    column->addWidget(lineCard());
    // This layout is an empty slot that holds the place of the serial sections between the line
    // card and the rows below. redraw() fills it and swaps its content later.
    serialColumn_ = new QVBoxLayout;
    column->addLayout(serialColumn_);
    // A line tracked by serials takes its quantity from the number of serials, so it gets no
    // selector.
    if (!line.isSerial) column->addWidget(quantityRow());
    column->addWidget(stockRow());
    const auto users = DI::tryGet<service_module::UserOpenService>();
    // Without the user service or the permission there is no price field, and the price logic then
    // works with an empty typed text.
    if (users && users->permission().posCashierChangePrice) column->addWidget(priceRow());
    column->addStretch(1);
    scroll->setWidget(sections);
    contentColumn->addWidget(scroll, 1);

    auto* footerColumn = new QVBoxLayout(footer());
    footerColumn->setContentsMargins(16, 8, 16, 16);
    footerColumn->addWidget(subtotalRow());
    auto* button = core_module::PrimaryButton::full(s.order_now(), {.onTap = [this] { (void)confirm(); }});
    button->setObjectName(QStringLiteral("editSkuConfirm"));
    button->setAccessibleName(s.order_now());
    confirmButton_ = button;
    footerColumn->addWidget(button);

    // Comes after the rows and the footer, because redraw() needs serialColumn_ and also updates
    // the subtotal label.
    redraw();
    priceDidChanged();
    // The task is not awaited: the sheet appears at once with "--" as stock, and loadStock() fills
    // in the number when the answer arrives.
    if (line.productionMethod.value_or(std::string()) != kEditSkuMadeToOrder) (void)loadStock();
}

// Tasks that are still waiting hold their own copy of alive_, so they see this flag after the page
// is gone and stop before using its members.
EditSkuPage::~EditSkuPage() {
    *alive_ = false;
}

// Returns at once when no navigator is registered. The builder captures params by value, because
// it may run after this function's argument has been used elsewhere.
QCoro::Task<> EditSkuPage::open(Params params) {
    const auto navigator = DI::tryGet<core_module::AppNavigator>();
    if (!navigator) co_return;
    // a desktop has no on-screen keyboard whose inset would pad the sheet
    auto shown = navigator->showModalBottomSheet([params] { return new EditSkuPage(params); }, std::nullopt,
                                                 std::nullopt, true, true, true);
    (void)co_await std::move(shown);
}

QWidget* EditSkuPage::lineCard() {
    const auto& line = params_.skuItem;
    auto* card = new QWidget;
    card->setObjectName(QStringLiteral("editSkuLineCard"));
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(0, 0, 0, 0);
    core_module::NetworkImageOptions imageOptions;
    imageOptions.fit = core_module::ImageFit::contain;
    imageOptions.placeholder = QStringLiteral("images/img_no proudct.svg");
    auto* picture = core_module::ImageUtils::networkImage(editSkuText(line.imageURL), imageOptions, card);
    picture->setFixedSize(72, 72);
    row->addWidget(picture, 0, Qt::AlignTop);
    auto* column = new QVBoxLayout;
    auto* name = new core_module::TextView(editSkuText(line.name), R::style().bodyMedium.bold());
    name->setObjectName(QStringLiteral("editSkuName"));
    name->setMaxLines(2);
    column->addWidget(name);
    // With a price drop the card shows the original price struck through and the effective price
    // below it; otherwise only the original price appears.
    const bool priceDrop = editSkuIsPriceDrop(line);
    if (priceDrop) {
        auto* origin = new StruckPriceView(core_module::formatCurrency(line.originPrice),
                                           R::style().bodySmall.withColor(R::color().text2));
        origin->setObjectName(QStringLiteral("editSkuOriginPrice"));
        column->addWidget(origin);
    }
    column->addStretch(1);
    auto* bottom = new QHBoxLayout;
    QString price = core_module::formatCurrency(priceDrop ? line.effectivePrice() : line.originPrice);
    // The unit is appended as in "price/kg", and the whole is kept as one left-to-right run so
    // that a right-to-left language does not reorder its parts.
    if (!line.unitName.empty())
        price = core_module::leftToRightRun(price + QLatin1Char('/') + editSkuText(line.unitName));
    auto* priceView = new core_module::TextView(
        price, R::style().bodyMedium.bold().withColor(R::colorThemeExtension().colors->theme));
    priceView->setObjectName(QStringLiteral("editSkuUnitPrice"));
    bottom->addWidget(priceView, 1);
    auto* attribute = new core_module::TextView(editSkuText(line.specificationAttribute),
                                                R::style().bodySmall.withColor(R::color().text2));
    attribute->setAlignment(Qt::AlignRight);
    bottom->addWidget(attribute);
    column->addLayout(bottom);
    row->addLayout(column, 1);
    return card;
}

// Builds one serial with its trash icon. What removal means is left to onRemove, so the line's own
// serials and those of bundled items share this row.
QWidget* EditSkuPage::serialRow(const std::string& serial, std::function<void()> onRemove) {
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("editSkuSerialRow"));
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 2, 0, 2);
    line->addWidget(new core_module::TextView(editSkuText(serial), R::style().bodySmall), 1);
    auto* trash = new zu_devora_zar::SingleGestureDetector;
    trash->setObjectName(QStringLiteral("editSkuRemoveSerial"));
    trash->setInterval(zu_devora_zar::SingleGestureDetector::kDefaultInterval);
    trash->setChild(new core_module::AssetImage(QStringLiteral("images/trash.svg"), {16, 16}));
    // The serial is part of the accessible name, so the trash icons of several rows can be told
    // apart.
    trash->setAccessibleName(pos_module::PosTexts::current().delete_() + QLatin1Char(' ') +
                             editSkuText(serial));
    trash->setOnTap(std::move(onRemove));
    line->addWidget(trash);
    return row;
}

QWidget* EditSkuPage::lineSerialSection() {
    const auto s = pos_module::PosTexts::current();
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("editSkuLineSerials"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    auto* head = new QHBoxLayout;
    head->addWidget(
        new core_module::TextView(s.serial_no1() + QLatin1Char(':'), R::style().bodySmall.bold()));
    auto* link = editSkuSelectLink(s.please_select() + QStringLiteral("(%1)").arg(serials_.size()));
    connect(link, &QPushButton::clicked, this, [this] { (void)selectLineSerials(); });
    head->addWidget(link, 1);
    column->addLayout(head);
    // The handler captures the serial by value, since the loop variable refers to an element of
    // serials_ that a removal moves or destroys.
    for (const auto& serial : serials_)
        column->addWidget(serialRow(serial, [this, serial] { removeLineSerial(serial); }));
    return box;
}

// An item without serial tracking shows just its name and quantity. For a tracked one the count is
// added to the link only once something is chosen, so it reads "(2)" with two serials and has no
// number with none.
QWidget* EditSkuPage::itemBlock(const data_module::PromotionBundledItem& item) {
    const auto s = pos_module::PosTexts::current();
    auto* block = new QWidget;
    block->setObjectName(QStringLiteral("editSkuPromotionItem"));
    auto* column = new QVBoxLayout(block);
    column->setContentsMargins(0, 4, 0, 4);
    auto* head = new QHBoxLayout;
    head->addWidget(new core_module::TextView(editSkuText(item.name), R::style().bodySmall), 1);
    head->addWidget(new core_module::TextView(
        QStringLiteral("x%1 %2").arg(item.qty).arg(editSkuText(item.unitName)), R::style().bodySmall));
    column->addLayout(head);
    if (!item.isSerial.value_or(false)) return block;
    const auto entry = promotionItemSerials_.find(item.id);
    const std::vector<std::string> chosen =
        entry == promotionItemSerials_.end() ? std::vector<std::string>{} : entry->second;
    auto* serialHead = new QHBoxLayout;
    serialHead->addWidget(
        new core_module::TextView(s.serial_no1() + QLatin1Char(':'), R::style().bodySmall.bold()));
    QString linkText = s.please_select();
    if (!chosen.empty()) linkText += QStringLiteral("(%1)").arg(chosen.size());
    auto* link = editSkuSelectLink(linkText);
    // The id is captured instead of the item, and the handlers look up the current serials by it
    // when they run.
    const int64_t itemId = item.id;
    connect(link, &QPushButton::clicked, this, [this, itemId] { (void)selectPromotionItemSerials(itemId); });
    serialHead->addWidget(link, 1);
    column->addLayout(serialHead);
    for (const auto& serial : chosen)
        column->addWidget(
            serialRow(serial, [this, itemId, serial] { removePromotionItemSerial(itemId, serial); }));
    return block;
}

// Returns null without a promotion or for a price drop, and redraw() then leaves the card out.
QWidget* EditSkuPage::buildItemsCard() {
    const auto& promotion = params_.skuItem.promotion;
    if (!promotion || promotion->kind() == PromotionKind::priceDrop) return nullptr;
    const auto s = pos_module::PosTexts::current();
    auto* card = editSkuCard(QStringLiteral("editSkuItemsCard"));
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(12, 12, 12, 12);
    QString header = s.to_get1();
    if (promotion->kind() == PromotionKind::addOn) {
        // The cast relies on kind() being addOn only for PromotionAddOn objects; a new class
        // reporting that kind would break it.
        const auto& addOn = static_cast<const data_module::PromotionAddOn&>(*promotion);
        header = core_module::StringExt::format(s.add_to_get(),
                                                core_module::MoneyFormatter::format(addOn.addPrice));
    }
    auto* title = new core_module::TextView(header, R::style().bodySmall.bold());
    title->setObjectName(QStringLiteral("editSkuItemsHeader"));
    column->addWidget(title);
    for (const auto& item : promotion->bundledItems) column->addWidget(itemBlock(item));
    return card;
}

// Rebuilds the serial sections from the current copies instead of patching single rows. Call it
// after each change to serials_ or promotionItemSerials_, or the rows, the counts and the subtotal
// go stale.
void EditSkuPage::redraw() {
    if (serialSections_) {
        serialColumn_->removeWidget(serialSections_);
        serialSections_->hide();
        // Removal is often started by a tap on a widget inside this very section, so its handler
        // is still running. deleteLater() keeps it alive until control is back in the event loop,
        // and hide() takes it off the screen meanwhile.
        serialSections_->deleteLater();
    }
    serialSections_ = new QWidget;
    auto* column = new QVBoxLayout(serialSections_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    if (params_.skuItem.isSerial) column->addWidget(lineSerialSection());
    itemsCard_ = buildItemsCard();
    if (itemsCard_) column->addWidget(itemsCard_);
    serialColumn_->addWidget(serialSections_);
    priceDidChanged();  // a serial-tracked line's subtotal follows its serials
}

QWidget* EditSkuPage::quantityRow() {
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("editSkuQuantityRow"));
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->addWidget(new core_module::TextView(pos_module::PosTexts::current().quantity_t() + QLatin1Char(':'),
                                              R::style().bodySmall.bold()));
    line->addStretch(1);
    // The selector reports to setQuantity(), which may adjust the value and writes the stored one
    // back into the selector.
    quantitySelector_ =
        new QuantitySelector({.quantity = quantity_, .onChanged = [this](core_module::QuantityElement value) {
                                  setQuantity(value);
                              }});
    quantitySelector_->setAccessibleName(pos_module::PosTexts::current().quantity_t());
    line->addWidget(quantitySelector_);
    return row;
}

// For a made-to-order line stockLabel_ stays null. Otherwise it shows "--" until loadStock() has a
// number, and keeps that if none comes.
QWidget* EditSkuPage::stockRow() {
    const auto s = pos_module::PosTexts::current();
    if (params_.skuItem.productionMethod.value_or(std::string()) == kEditSkuMadeToOrder) {
        auto* card = editSkuCard(QStringLiteral("editSkuMadeToOrder"));
        auto* line = new QHBoxLayout(card);
        line->addWidget(new core_module::TextView(s.made_to_order(), R::style().bodySmall.bold()));
        return card;
    }
    auto* row = new QWidget;
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->addWidget(new core_module::TextView(s.stock() + QLatin1Char(':'), R::style().bodySmall.bold()));
    stockLabel_ = new core_module::TextView(QStringLiteral("--"), R::style().bodySmall);
    stockLabel_->setObjectName(QStringLiteral("editSkuStock"));
    line->addWidget(stockLabel_, 1);
    return row;
}

QWidget* EditSkuPage::priceRow() {
    const auto s = pos_module::PosTexts::current();
    const auto& line = params_.skuItem;
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("editSkuPriceRow"));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new core_module::TextView(s.price() + QLatin1Char(':'), R::style().bodySmall.bold()));
    auto* symbol = editSkuCard(QStringLiteral("editSkuCurrency"));
    auto* symbolLine = new QHBoxLayout(symbol);
    symbolLine->setContentsMargins(8, 4, 8, 4);
    symbolLine->addWidget(
        new core_module::TextView(config_module::Config::symbol().currencySymbol, R::style().bodySmall));
    layout->addWidget(symbol);
    const bool priceDrop = editSkuIsPriceDrop(line);
    // The field starts empty with the effective price as its hint, so the page can tell a typed
    // price from an untouched one.
    priceField_ = new core_module::PrimaryTextField({.enable = !priceDrop,
                                                     .hintText = editSkuText(line.effectivePrice()),
                                                     .textAlign = Qt::AlignLeft | Qt::AlignVCenter});
    priceField_->setObjectName(QStringLiteral("editSkuPrice"));
    priceField_->setAccessibleName(s.price());
    priceField_->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    priceField_->setEnabled(!priceDrop);
    // Limits typing to nine integer digits and four decimals without a minus sign, so
    // 123456789.1234 is the longest number that fits.
    new FormattedInputValidator(
        priceField_,
        {core_module::decimalInputFormatter(),
         core_module::AmountTextInputFormatter{.decimalDigits = 4, .integerDigits = 9, .allowMinus = false}});
    connect(priceField_, &QLineEdit::textChanged, this, [this] { priceDidChanged(); });
    // The tap area wraps the field so that a tap on the disabled field of a price-drop line can
    // explain why the price is fixed. On other lines the tap handler does nothing.
    priceTapArea_ = new zu_devora_zar::SingleGestureDetector;
    priceTapArea_->setObjectName(QStringLiteral("editSkuPriceTap"));
    priceTapArea_->setInterval(zu_devora_zar::SingleGestureDetector::kDefaultInterval);
    priceTapArea_->setChild(priceField_);
    priceTapArea_->setOnTap([priceDrop] {
        if (priceDrop)
            core_module::showToast(pos_module::PosTexts::current().price_drop_not_support_change_price());
    });
    layout->addWidget(priceTapArea_, 1);
    return row;
}

QWidget* EditSkuPage::subtotalRow() {
    auto* row = new QWidget;
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->addWidget(new core_module::TextView(pos_module::PosTexts::current().subtotal_t() + QLatin1Char(':'),
                                              R::style().bodyMedium.bold()));
    // The label starts empty; priceDidChanged() writes the first amount once the page is built.
    subtotalLabel_ = new core_module::TextView(
        QString(), R::style().bodyMedium.bold().withColor(R::colorThemeExtension().colors->theme));
    subtotalLabel_->setObjectName(QStringLiteral("editSkuSubtotal"));
    line->addWidget(subtotalLabel_, 1);
    return row;
}

// Three chosen serials count as a quantity of 3, whatever quantity_ holds. The subtotal and the
// promotion check in confirm() both use this value.
core_module::QuantityElement EditSkuPage::subtotalQuantity() const {
    if (params_.skuItem.isSerial)
        return core_module::QuantityElement::from(static_cast<int64_t>(serials_.size()));
    return quantity_;
}

// Computes the subtotal from the typed price, or an empty text if there is no field, together with
// the line and the current quantity. The early return covers calls made before the footer exists.
void EditSkuPage::priceDidChanged() {
    if (!subtotalLabel_) return;
    const QString typed = priceField_ ? priceField_->text() : QString();
    const std::string price = edit_sku::priceText(typed, params_.skuItem);
    subtotal_ = edit_sku::subtotal(price, subtotalQuantity(), config_module::Config::symbol().decimalDigits);
    subtotalLabel_->setText(core_module::formatCurrency(subtotal_));
}

// Stores the adjusted quantity first and then brings the selector into line with it, so the
// screen, the subtotal and confirm() work with the same number.
void EditSkuPage::setQuantity(core_module::QuantityElement value) {
    quantity_ = edit_sku::steppedQuantity(value);
    if (quantitySelector_) {
        auto next = quantitySelector_->params();
        next.quantity = quantity_;
        quantitySelector_->update(std::move(next));
        // the stepper keeps showing what it reported (an empty entry as 0) when its own value
        // did not change: it shows what was stored instead
        const QString stored = quantity_.toString();
        // setText moves the cursor to the end, so it is called only when the shown text really
        // differs.
        if (quantitySelector_->field()->text() != stored) quantitySelector_->field()->setText(stored);
    }
    priceDidChanged();
}

void EditSkuPage::removeLineSerial(const std::string& serial) {
    // The line must keep at least one serial: with {A, B} removing A leaves {B}, and a further tap
    // on B only shows the message.
    if (serials_.size() <= 1) {
        core_module::showToast(pos_module::PosTexts::current().select_at_least_one_item());
        return;
    }
    // The argument must not refer to an element of serials_, because erasing moves elements while
    // they are still being compared with it. The row handlers pass their own copy.
    std::erase(serials_, serial);
    redraw();
}

// Unlike the line's own serials, these may be removed down to none; confirm() validates the
// promotion's serials later.
void EditSkuPage::removePromotionItemSerial(int64_t itemId, const std::string& serial) {
    auto& chosen = promotionItemSerials_[itemId];
    std::vector<std::string> kept;
    for (const auto& s : chosen)
        if (s != serial) kept.push_back(s);
    chosen = std::move(kept);
    redraw();
}

QCoro::Task<> EditSkuPage::loadStock() {
    // The flag is copied into the coroutine before the wait, because members cannot be read once
    // the page has been destroyed.
    const auto alive = alive_;
    GoodsStockVo query;
    query.goodsId = params_.skuItem.goodsId;
    query.goodSpecificsInfoId = params_.skuItem.skuId;
    query.showAllWarehouse = false;
    GoodsRepository repository;
    auto fetching = repository.fetchGoodsStock(query);
    const auto answer = co_await std::move(fetching);
    if (!*alive) co_return;
    stockLoaded_ = true;
    // Only the first row of the answer is used. A failed or empty answer leaves stock_ unset, and
    // the label goes on showing "--".
    if (answer.isRight()) {
        const auto& rows = answer.right();
        if (!rows.empty()) stock_ = rows.front().availableStockCount;
    }
    if (stockLabel_) stockLabel_->setText(stock_ ? stock_->toString() : QStringLiteral("--"));
}

// Lets the user choose the line's own serials again, starting from the present selection.
QCoro::Task<> EditSkuPage::selectLineSerials() {
    const auto alive = alive_;
    const auto& line = params_.skuItem;
    auto query = std::make_shared<SerialSelectorQuerySku>();
    query->skuId = line.skuId;
    query->goodsId = line.goodsId;
    query->preselectedSerials = serials_;
    // The serials already chosen for bundled items are passed along with the carts, so that the
    // exclusion can take unsaved choices into account. Without a cart manager an empty list and a
    // blank cart stand in.
    if (const auto carts = DI::tryGet<CartDataManager>())
        query->excludedSerials = edit_sku::lineUnavailableSerials(line, promotionItemSerials_, carts->carts(),
                                                                  carts->currentCart());
    else
        query->excludedSerials = edit_sku::lineUnavailableSerials(
            line, promotionItemSerials_, {}, data_module::CartAggregate(0, std::string()));
    query->preselectCartSerials = true;
    query->requireOnSale = true;
    auto picking = params_.pickSerials(std::move(query));
    const auto lines = co_await std::move(picking);
    // The alive test has to come first. No answer or an empty one keeps the earlier selection, so
    // the line is not left without serials by a cancelled choice.
    if (!*alive || !lines || lines->empty()) co_return;
    // The query names a single SKU, so only the first returned line is read.
    serials_ = lines->front().serials;
    redraw();
}

// Works like selectLineSerials() for one bundled item, but with serials_ as a further input to the
// exclusion and with other rules for the answer.
QCoro::Task<> EditSkuPage::selectPromotionItemSerials(int64_t itemId) {
    const auto alive = alive_;
    const auto& line = params_.skuItem;
    if (!line.promotion) co_return;
    const data_module::PromotionBundledItem* item = nullptr;
    // The pointer refers to an item inside the line's promotion and is used only before the wait.
    // An id that matches no item ends the task.
    for (const auto& candidate : line.promotion->bundledItems)
        if (candidate.id == itemId) item = &candidate;
    if (!item) co_return;
    auto query = std::make_shared<SerialSelectorQuerySku>();
    query->skuId = item->skuId;
    query->goodsId = item->goodsId;
    const auto entry = promotionItemSerials_.find(itemId);
    if (entry != promotionItemSerials_.end()) query->preselectedSerials = entry->second;
    if (const auto carts = DI::tryGet<CartDataManager>())
        query->excludedSerials = edit_sku::itemUnavailableSerials(
            itemId, line, promotionItemSerials_, serials_, carts->carts(), carts->currentCart());
    else
        query->excludedSerials = edit_sku::itemUnavailableSerials(
            itemId, line, promotionItemSerials_, serials_, {}, data_module::CartAggregate(0, std::string()));
    query->preselectCartSerials = false;
    // A gift may be picked even if it is not on sale; items of the other promotion kinds must be.
    query->requireOnSale = line.promotion->kind() != PromotionKind::gift;
    auto picking = params_.pickSerials(std::move(query));
    const auto lines = co_await std::move(picking);
    // Only a missing answer keeps the old choice. An answer without lines is accepted and clears
    // the item's serials.
    if (!*alive || !lines) co_return;
    // The answer may spread the serials over several lines, so they are joined into one list.
    promotionItemSerials_[itemId] = editSkuJoinedSerials(*lines);
    redraw();
}

// Runs the local checks first, then the two that need the repository, and builds the result only
// when all have passed. A refused check shows its message or simply stops, and the sheet stays
// open.
QCoro::Task<> EditSkuPage::confirm() {
    if (confirming_) co_return;
    const auto alive = alive_;
    const auto s = pos_module::PosTexts::current();
    // A copy, not a reference, since the line is read again after the waits.
    const data_module::SkuItem line = params_.skuItem;
    data_module::SkuItem edited = line;
    // The chosen item serials are written into a new promotion on `edited`; `line` keeps the
    // original one for the later checks.
    if (line.promotion) {
        data_module::SkuItemOverrides withSerials;
        withSerials.promotion = promotionWithItemSerials(*line.promotion, promotionItemSerials_);
        edited = line.copyWith(withSerials);
    }
    // A promotion needs a whole quantity, which here means a multiple of 10000 in value: 20000
    // passes, while 15000 leaves 5000 and is refused.
    if (edited.promotion && quantity_.value % 10000 != 0) {
        core_module::showToast(s.decimal_quantity_product_cannot_join_promotion());
        co_return;
    }
    const PromotionList promotions = edited.promotion ? PromotionList{edited.promotion} : PromotionList{};
    if (!validatePromotionSerials(promotions, subtotalQuantity())) co_return;
    // Read once before the waits, so that both price checks and the result use the same text even
    // if the field changes meanwhile.
    const std::string price = edit_sku::confirmedPrice(priceField_ ? priceField_->text() : QString(), line);

    // Set just before the first wait, so a second tap during the requests returns at the top. The
    // checks above run without waiting and can return without resetting it.
    confirming_ = true;
    const auto session = DI::tryGet<PosSession>();
    GoodsRepository repository;
    auto asking = repository.isZeroPriceSaleAllowed(session ? session->companyId() : std::string());
    const bool zeroAllowed = co_await std::move(asking);
    if (!*alive) co_return;
    if (!zeroAllowed && isZeroPrice(price)) {
        // Each refusal after the flag was set must clear it, or the button would stay dead for a
        // corrected second try.
        confirming_ = false;
        core_module::showToast(
            core_module::StringExt::format(s.product_price_zero_not_for_sale(), editSkuText(line.name)));
        co_return;
    }
    auto reading = repository.queryLowestPrice(line.goodsId, line.id);
    const std::string lowest = co_await std::move(reading);
    if (!*alive) co_return;
    // The limit applies only if it is positive and the line has no promotion. With a lowest price
    // of 5, a price of 4.99 is refused and 5 is accepted.
    if (data_module::isPositiveAmount(lowest) && data_module::compareAmounts(price, lowest) < 0 &&
        !line.promotion) {
        confirming_ = false;
        core_module::showToast(core_module::StringExt::format(s.the_price_must_not_be_lower(),
                                                              core_module::MoneyFormatter::format(lowest)));
        co_return;
    }
    // Only the fields set here are overridden. A serial line passes its serials and no quantity,
    // any other line its quantity and no serials.
    data_module::SkuItemOverrides result;
    result.changedPrice = price;
    if (line.isSerial)
        result.serials = serials_;
    else
        result.quantity = quantity_;
    // Built from `edited` rather than `line`, because `edited` carries the item serials chosen for
    // the promotion.
    if (params_.onConfirmed) params_.onConfirmed(edited.copyWith(result));
    // The callback runs outside code that may close or destroy the page, so the flag is tested
    // once more before the sheet is popped.
    if (!*alive) co_return;
    if (const auto navigator = DI::tryGet<core_module::AppNavigator>()) navigator->pop();
}

}  // namespace pos_module
