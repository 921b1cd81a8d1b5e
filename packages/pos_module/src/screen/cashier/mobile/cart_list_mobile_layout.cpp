/*
 * Draws the narrow cart page and keeps it in step with the cart bloc. The constructor builds the
 * fixed parts and then subscribes; from there each state goes through render, which fills the
 * date, chips, lines, tax and total. User input takes the other way: menus, chips, line cells and
 * the checkout button call the actions object, and the effect on the cart shows once a new state
 * comes back. Date, chip and total widgets are made once and refilled, while line cells are
 * rebuilt for each state.
 */
#include "pos_module/src/screen/cashier/mobile/cart_list_mobile_layout.h"

#include "config_module/src/config.h"
#include "core_base/src/di/di.h"
#include "core_base/src/helper/money_formatter.h"
#include "core_module/src/design/app_theme.h"
#include "core_module/src/design/r.h"
#include "core_module/src/ui/app_bar/pavu_app_bar.h"
#include "core_module/src/ui/button/primary_button.h"
#include "core_module/src/ui/button/touch_target.h"
#include "core_module/src/ui/popup/custom_popup.h"
#include "data_module/src/domain/value_object/sku_item.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/helper/utils/display_text.h"
#include "pos_module/src/helper/utils/local_date_time_qt.h"
#include "pos_module/src/screen/cashier/bloc/cart_list_bloc.h"
#include "pos_module/src/screen/cashier/bloc/cart_list_follow.h"
#include "pos_module/src/screen/cashier/bloc/cart_permissions.h"
#include "pos_module/src/screen/cashier/mobile/cart_chip.h"
#include "pos_module/src/screen/cashier/view/cart_date_row.h"
#include "pos_module/src/ui/cell/cell_icon.h"
#include "pos_module/src/ui/cell/empty_page.h"
#include "pos_module/src/ui/cell/rounded_fill.h"
#include "pos_module/src/ui/cell/sku_cell.h"
#include "pos_module/src/ui/styled_label.h"
#include "pos_module/src/ui/tax_amount_view.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QDateTime>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace pos_module {

namespace {

using core_module::R;

// One entry of a menu: its picture, text (and colour) and what it runs once the menu is closing.
struct CartMobileMenuEntry {
    QString icon;
    QString title;
    // Empty means the default colours of icon and text.
    std::optional<QColor> color;
    // Takes the actions as an argument, so an entry holds no pointer to the page and can also be
    // built just to read its title.
    std::function<void(const CartListMobileActions&)> run;
};

// Entries are built anew on each call, so the texts and the salesperson permission are those of
// the moment.
std::vector<CartMobileMenuEntry> cartMobileAddEntries() {
    const auto s = pos_module::PosTexts::current();
    std::vector<CartMobileMenuEntry> entries{
        {QStringLiteral("images/add.svg"), s.add_items(), std::nullopt,
         [](const CartListMobileActions& a) { a.onAddProduct(); }},
        {QStringLiteral("images/ic_user.svg"), s.add_customer(), std::nullopt,
         [](const CartListMobileActions& a) { (void)a.onAddCustomer(); }},
    };
    // Without the permission the menu goes straight from customer to note: three entries in place
    // of four.
    if (cartPermissions().salesPerson)
        entries.push_back({QStringLiteral("images/ic_tag.svg"), s.sale_person(), std::nullopt,
                           [](const CartListMobileActions& a) { (void)a.onAddSalesPerson(); }});
    entries.push_back({QStringLiteral("images/note.svg"), s.general_note(), std::nullopt,
                       [](const CartListMobileActions& a) { (void)a.onAddNote(); }});
    return entries;
}

std::vector<CartMobileMenuEntry> cartMobileMoreEntries() {
    const auto s = pos_module::PosTexts::current();
    return {
        {QStringLiteral("images/hand.svg"), s.suspend_order(), std::nullopt,
         [](const CartListMobileActions& a) { (void)a.onSuspend(); }},
        {QStringLiteral("images/trash.svg"), s.clear_all(), R::color().deleteRed,
         [](const CartListMobileActions& a) { (void)a.onClearAll(); }},
    };
}

// Returns the row without a tap handler; menuContent sets one, because it holds the function that
// closes the menu.
zu_devora_zar::SingleGestureDetector* cartMobileMenuRow(const CartMobileMenuEntry& entry) {
    auto* body = new QWidget;
    body->setFixedHeight(40);
    auto* row = new QHBoxLayout(body);
    row->setContentsMargins(12, 0, 16, 0);
    row->setSpacing(8);
    row->addWidget(new CellIcon(entry.icon, {18, 18}, entry.color, body));
    auto* text = new QLabel(entry.title);
    if (entry.color) {
        QPalette palette = text->palette();
        palette.setColor(QPalette::WindowText, *entry.color);
        text->setPalette(palette);
    }
    row->addWidget(text, 1);
    auto* tap = new zu_devora_zar::SingleGestureDetector;
    tap->setChild(body);
    tap->setAccessibleName(entry.title);
    return tap;
}

QLabel* cartMobileBold(const QString& text, const QColor& color) {
    return styledLabel(text, {.pixelSize = 16, .bold = true, .color = color});
}

}  // namespace

CartListMobileLayout::CartListMobileLayout(CartListMobileActions::Dialogs dialogs, QWidget* parent)
    : QWidget(parent), actions_(std::move(dialogs)) {
    setObjectName(QStringLiteral("CartListMobileLayout"));
    // A QWidget subclass paints a style sheet background only with this attribute set.
    setAttribute(Qt::WA_StyledBackground);
    // The selector names this object, so the grey ground does not spread to the child widgets.
    setStyleSheet(
        QStringLiteral("#CartListMobileLayout { background: %1; }").arg(R::color().backgroundGray.name()));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new core_module::PavuPosAppbar(
        {.title = pos_module::PosTexts::current().cart_t(), .actions = QList<QWidget*>{buildMoreMenu()}}));
    column->addWidget(buildHeader());
    column->addWidget(buildChips());

    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("cartLines"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The content follows the viewport's width, which matters as there is no horizontal scroll
    // bar.
    scroll->setWidgetResizable(true);
    auto* linesBox = new QWidget;
    lines_ = new QVBoxLayout(linesBox);
    lines_->setContentsMargins(12, 4, 12, 12);
    lines_->setSpacing(10);
    const auto s = pos_module::PosTexts::current();
    empty_ = new EmptyPage(80, QStringLiteral("images/order_empty.svg"), s.nothing_to_see_here());
    lines_->addWidget(empty_);
    scroll->setWidget(linesBox);
    column->addWidget(scroll, 1);
    column->addWidget(buildFooter());

    // Comes last, since render touches widgets that the steps above create.
    bloc_ = followCartList(subscription_, [this](const CartListState& state) { render(state); });
}

CartListMobileLayout::~CartListMobileLayout() {
    // The subscription's callback holds `this`, so it must not run once the widgets are being
    // destroyed.
    subscription_.cancel();
}

void CartListMobileLayout::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // the chips' width limits follow the window
    renderChips(bloc_ ? bloc_->state() : CartListState{});
}

// Builds the content for either menu. Each row starts closing the menu first and then runs its
// action, so a page or dialog the action opens does not wait for the menu to fade.
QWidget* CartListMobileLayout::menuContent(bool moreMenu, std::function<QCoro::Task<>()> close) {
    auto* card = new QWidget;
    card->setObjectName(moreMenu ? QStringLiteral("cartMoreMenu") : QStringLiteral("cartAddMenu"));
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(0, 4, 0, 4);
    column->setSpacing(0);
    // A tap checks the page through this pointer, which turns null when the page is destroyed,
    // before it touches actions_.
    QPointer<CartListMobileLayout> self(this);
    for (auto& entry : moreMenu ? cartMobileMoreEntries() : cartMobileAddEntries()) {
        auto* row = cartMobileMenuRow(entry);
        // `run` is copied because the entry lives only as long as this loop's list.
        row->setOnTap([self, close, run = entry.run] {
            auto closing = close();
            (void)closing;  // fades out by itself
            if (self) run(self->actions_);
        });
        column->addWidget(row);
    }
    return card;
}

QWidget* CartListMobileLayout::buildMoreMenu() {
    // The builder receives the popup's own close function, which menuContent hands to each row.
    more_ = new core_module::CustomPopup(
        new CellIcon(QStringLiteral("images/more.svg"), {24, 24}),
        {.contentBuilder = [this](core_module::CustomPopup::Close close) { return menuContent(true, close); },
         .contentWidth = 200});
    more_->setMinimumSize(core_module::kMinTouchTarget, core_module::kMinTouchTarget);
    more_->setAccessibleName(pos_module::PosTexts::current().more());
    return more_;
}

QWidget* CartListMobileLayout::buildHeader() {
    auto* header = new QWidget;
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(12, 10, 12, 6);
    row->setSpacing(6);

    // The row, its picker and its time label are kept, as render sets the label and hides the
    // whole row without the order date permission.
    auto date = cartDateRow({.calendarIcon = QStringLiteral("images/calendar_blank.svg"),
                             .pickerName = QStringLiteral("dateCard"),
                             .pickerGround = new RoundedFill(Qt::white, 6),
                             .pickerMargins = {8, 5, 8, 5},
                             .spacing = 4},
                            [this] { (void)actions_.onTimeChanged(); });
    dateRow_ = date.row;
    dateCard_ = date.picker;
    dateLabel_ = date.time;
    row->addWidget(dateRow_);
    // Keeps the add menu at the far end, also when the date row is hidden.
    row->addStretch(1);
    row->addWidget(buildAddMenu());
    return header;
}

QWidget* CartListMobileLayout::buildAddMenu() {
    const auto s = pos_module::PosTexts::current();
    auto* card = new RoundedFill(Qt::white, 6);
    auto* cardRow = new QHBoxLayout(card);
    // Raises the card to the touch minimum, since its text and small margins alone may be lower.
    card->setMinimumHeight(core_module::kMinTouchTarget);
    cardRow->setContentsMargins(10, 5, 8, 5);
    cardRow->setSpacing(4);
    auto* text = new QLabel(s.add());
    QPalette palette = text->palette();
    palette.setColor(QPalette::WindowText, core_module::colorsOf(*this)->theme);
    text->setPalette(palette);
    cardRow->addWidget(text);
    cardRow->addWidget(new CellIcon(QStringLiteral("images/arrow_down.svg"), {14, 14}, R::color().text2));
    add_ = new core_module::CustomPopup(
        card, {.contentBuilder =
                   [this](core_module::CustomPopup::Close close) { return menuContent(false, close); },
               .contentWidth = 200,
               .alignCenter = false});
    add_->setAccessibleName(s.add());
    return add_;
}

QWidget* CartListMobileLayout::buildChips() {
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(12, 0, 12, 4);
    column->setSpacing(6);
    chipRow_ = new QWidget;
    chipRow_->setObjectName(QStringLiteral("chipRow"));
    chipLayout_ = new QHBoxLayout(chipRow_);
    chipLayout_->setContentsMargins(0, 0, 0, 0);
    const auto s = pos_module::PosTexts::current();
    memberChip_ = new CartChip({.icon = QStringLiteral("images/tolben.svg"),
                                .kind = s.customer_t(),
                                .onTap = [this] { (void)actions_.onAddCustomer(); },
                                .onClose = [this] { actions_.onRemoveMember(); }});
    memberChip_->setObjectName(QStringLiteral("memberChip"));
    salesPersonChip_ = new CartChip({.icon = QStringLiteral("images/ic_tag.svg"),
                                     .kind = s.sale_person(),
                                     .onTap = [this] { (void)actions_.onAddSalesPerson(); },
                                     .onClose = [this] { actions_.onRemoveSalesPerson(); }});
    salesPersonChip_->setObjectName(QStringLiteral("salesPersonChip"));
    // The two chips get a parent but no place in the layout yet; renderChips adds just those in
    // use. The parent also owns them while they are out of the layout.
    memberChip_->setParent(chipRow_);
    salesPersonChip_->setParent(chipRow_);
    column->addWidget(chipRow_);
    noteChip_ = new CartChip({.icon = QStringLiteral("images/note.svg"),
                              .kind = s.general_note(),
                              .onTap = [this] { (void)actions_.onAddNote(); },
                              .onClose = [this] { actions_.onRemoveNote(); }});
    noteChip_->setObjectName(QStringLiteral("noteChip"));
    // The alignment lets the chip keep its own width instead of stretching across the column.
    column->addWidget(noteChip_, 0, Qt::AlignLeft);
    return box;
}

QWidget* CartListMobileLayout::buildFooter() {
    const auto s = pos_module::PosTexts::current();
    auto* footer = new QWidget;
    footer->setObjectName(QStringLiteral("cartFooter"));
    footer->setAttribute(Qt::WA_StyledBackground);
    footer->setStyleSheet(QStringLiteral("#cartFooter { background: white; }"));
    auto* column = new QVBoxLayout(footer);
    column->setContentsMargins(12, 8, 12, 12);
    column->setSpacing(8);
    tax_ = new TaxAmountView({});
    column->addWidget(tax_);
    auto* totalRow = new QHBoxLayout;
    totalRow->setSpacing(6);
    totalRow->addWidget(cartMobileBold(s.total_amount() + QStringLiteral(":"), R::color().text1));
    // Empty until render writes the formatted total; only the amount takes the theme colour.
    total_ = cartMobileBold({}, core_module::colorsOf(*this)->theme);
    totalRow->addWidget(total_);
    totalRow->addStretch(1);
    column->addLayout(totalRow);
    checkout_ = core_module::PrimaryButton::full(s.check_out(), {.onTap = [this] { actions_.checkout(); }});
    checkout_->setAccessibleName(s.check_out());
    column->addWidget(checkout_);
    return footer;
}

// Sets everything from `state` and the current permissions, so running it again with the same
// state does no harm.
void CartListMobileLayout::render(const CartListState& state) {
    const auto permissions = cartPermissions();
    // Permissions are read again each time, so a change shows with the next state.
    dateRow_->setVisible(permissions.orderDate);
    dateLabel_->setText(
        formatDateWith(toQDateTime(state.time), config_module::Config::symbol().dateTimeFormat));
    renderChips(state);
    renderLines(state);
    tax_->update(state.items);
    total_->setText(core_module::formatCurrency(QString::fromStdString(state.totalAmount)));
}

// Lays the chips out again from `state`. It runs for new states and on resize, because the width
// limits come from the window.
void CartListMobileLayout::renderChips(const CartListState& state) {
    // The width is that of the whole window, not of this widget: at 400 pixels a name gets up to
    // 80 and the note up to 120. Emptying the layout next deletes only its item wrappers and
    // stretches; the chips stay children of chipRow_.
    const int screenWidth = window()->width();
    while (auto* item = chipLayout_->takeAt(0)) delete item;
    const bool member = state.member.has_value();
    const bool salesPerson = state.salesPerson.has_value();
    memberChip_->setVisible(member);
    salesPersonChip_->setVisible(salesPerson);
    if (member) {
        memberChip_->setText(QString::fromStdString(state.member->name), screenWidth / 5);
        chipLayout_->addWidget(memberChip_);
    }
    // with both the two sit at the two ends, one alone at the start
    if (member && salesPerson) chipLayout_->addStretch(1);
    if (salesPerson) {
        salesPersonChip_->setText(QString::fromStdString(state.salesPerson->name), screenWidth / 5);
        chipLayout_->addWidget(salesPersonChip_);
    }
    // Differing flags mean exactly one chip. With both shown this adds no second stretch, and with
    // none the row is hidden.
    if (member != salesPerson) chipLayout_->addStretch(1);
    chipRow_->setVisible(member || salesPerson);

    noteChip_->setVisible(!state.note.empty());
    if (!state.note.empty()) noteChip_->setText(QString::fromStdString(state.note), screenWidth * 3 / 10);
}

void CartListMobileLayout::renderLines(const CartListState& state) {
    for (auto* cell : cells_) {
        // the delete mark that led here may be one of them
        cell->hide();
        // Deletion waits for the event loop, so a cell whose tap is still being handled stays
        // valid until its handler returns. Hiding it first keeps it from showing beside the new
        // cells.
        cell->deleteLater();
    }
    // Drops the old pointers before the layout is emptied. That loop frees only layout items, so
    // empty_ itself survives and can be added again.
    cells_.clear();
    while (auto* item = lines_->takeAt(0)) delete item;
    empty_->setVisible(state.items.empty());
    if (state.items.empty()) {
        lines_->addWidget(empty_);
        lines_->addStretch(1);
        return;
    }
    for (std::size_t i = 0; i < state.items.size(); ++i) {
        // Each cell's callbacks use its position in this state. Since a new state rebuilds all
        // cells, the numbers stay in step: after the first of three lines is deleted, the other
        // two become 0 and 1.
        const auto index = int64_t(i);
        auto* cell = new SkuCell({
            .item = state.items[i],
            .onEdit = [this,
                       index](const data_module::SkuItem& line) { (void)actions_.onEditLine(index, line); },
            .onDelete = [this, index](const data_module::SkuItem&) { actions_.onDeleteLine(index); },
            .onPromotion =
                [this, index](const data_module::SkuItem& line) { actions_.onLinePromotion(index, line); },
        });
        cells_.push_back(cell);
        lines_->addWidget(cell);
    }
    // Takes the spare height, so a few lines sit at the top at their own height.
    lines_->addStretch(1);
}

// Builds the entries afresh rather than reading the open menu, so it also answers while the menu
// is closed.
QStringList CartListMobileLayout::addMenuTitles() const {
    QStringList titles;
    for (const auto& entry : cartMobileAddEntries()) titles << entry.title;
    return titles;
}

QString CartListMobileLayout::dateText() const {
    return dateLabel_->text();
}

QString CartListMobileLayout::totalText() const {
    return total_->text();
}

}  // namespace pos_module
