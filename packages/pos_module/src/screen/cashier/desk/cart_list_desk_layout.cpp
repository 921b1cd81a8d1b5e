/*
 * Builds the cart panel's widgets once and afterwards only refreshes them from cart states. The
 * constructor makes the cart box and an empty action column, then starts following the bloc, whose
 * states go to render; that updates the actions, date, header rows, lines, tax and total in turn.
 * Buttons and shortcuts hold pointers into callbacks_, so a callback's address also identifies its
 * button. Line cells are matched to lines by id, and cells of removed lines go into a small hidden
 * pool from which later renders take them.
 */
#include "pos_module/src/screen/cashier/desk/cart_list_desk_layout.h"

#include "config_module/src/config.h"
#include "core_base/src/base/app_log.h"
#include "core_base/src/di/di.h"
#include "core_base/src/helper/money_formatter.h"
#include "core_module/src/design/r.h"
#include "core_module/src/ui/accessibility/keyboard_focus.h"
#include "core_module/src/ui/button/touch_target.h"
#include "core_module/src/ui/button/tw_elevated_button.h"
#include "core_module/src/ui/button/tw_outline_button.h"
#include "data_module/src/domain/value_object/sku_item.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/helper/utils/display_text.h"
#include "pos_module/src/helper/utils/local_date_time_qt.h"
#include "pos_module/src/screen/cashier/bloc/cart_list_bloc.h"
#include "pos_module/src/screen/cashier/bloc/cart_list_follow.h"
#include "pos_module/src/screen/cashier/bloc/cart_permissions.h"
#include "pos_module/src/screen/cashier/desk/cart_header_row.h"
#include "pos_module/src/screen/cashier/view/cart_date_row.h"
#include "pos_module/src/screen/cashier/view/cart_keyboard_shortcuts_view.h"
#include "pos_module/src/ui/cell/cell_icon.h"
#include "pos_module/src/ui/cell/sku_desk_cell.h"
#include "pos_module/src/ui/painted_box.h"
#include "pos_module/src/ui/styled_label.h"
#include "pos_module/src/ui/tax_amount_view.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QDateTime>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QVBoxLayout>

#include <algorithm>
#include <chrono>

namespace pos_module {

namespace {

// The callback an action button calls: a shortcut for the same action finds its button by it.
constexpr const char* kCartDeskActionCallback = "cartDeskActionCallback";

QLabel* deskBoldLabel(const QString& text, const QColor& color, int pixelSize = 14) {
    return styledLabel(text, {.pixelSize = pixelSize, .bold = true, .color = color});
}

// The scroll area shows the ground of the box it sits in.
void deskClearGround(QScrollArea* scroll) {
    scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    scroll->viewport()->setAutoFillBackground(false);
}

// Called twice: once for the header that scrolls with the content and once for the copy pinned
// over it. The solid white fill matters for the pinned copy, since the lines pass beneath it.
QWidget* deskColumnHeader() {
    const auto s = pos_module::PosTexts::current();
    auto* header = new QWidget;
    header->setAutoFillBackground(true);
    QPalette palette = header->palette();
    palette.setColor(QPalette::Window, Qt::white);
    header->setPalette(palette);
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(8, 6, 24, 6);
    const QColor text = core_module::R::color().text1;
    // The stretches 2, 1 and 1 give the item half of the free width and the quantity and total a
    // quarter each.
    row->addWidget(deskBoldLabel(s.item_t(), text), 2);
    row->addWidget(deskBoldLabel(s.qty(), text), 1);
    auto* total = deskBoldLabel(s.total_t(), text);
    total->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row->addWidget(total, 1);
    return header;
}

// The total's caption at its natural width on the left, the amount right-aligned in the rest. Placed
// without a layout: a new total repaints the bar and lays out nothing above it.
class CartDeskTotalBar : public PaintedBox {
public:
    static constexpr int kHeight = 46;
    static constexpr QMargins kPadding{16, 0, 16, 0};
    static constexpr int kGap = 8;

    // Both labels arrive without a parent and are adopted here, so the bar deletes them. The
    // caller may keep its pointers to change the texts, but only while the bar lives.
    CartDeskTotalBar(QLabel* caption, QLabel* amount)
        : PaintedBox(core_module::R::color().tipsBackgroundRed, std::nullopt, 4),
          caption_(caption),
          amount_(amount) {
        setObjectName(QStringLiteral("totalBar"));
        setFixedHeight(kHeight);
        caption_->setParent(this);
        amount_->setParent(this);
    }

    // With a caption 100 wide and an amount 60 wide this gives 16 + 100 + 8 + 60 + 16 = 200 by 46.
    QSize sizeHint() const override {
        return {kPadding.left() + caption_->sizeHint().width() + kGap + amount_->sizeHint().width() +
                    kPadding.right(),
                kHeight};
    }

protected:
    // With no layout on the bar, Qt posts LayoutRequest to it when a visible child's size hint
    // changes. Without this branch a longer amount would keep its old room until the next resize.
    bool event(QEvent* event) override {
        // a label's text changed: only its room here can change
        if (event->type() == QEvent::LayoutRequest) place();
        return PaintedBox::event(event);
    }
    void resizeEvent(QResizeEvent* event) override {
        PaintedBox::resizeEvent(event);
        place();
    }

private:
    // In a bar 200 wide the inner area starts at 16 and is 168 wide. A caption of 100 puts the
    // amount at 16 + 100 + 8 = 124, with 183 + 1 - 124 = 60 left for it; the + 1 is there because
    // QRect::right() is the last pixel inside. A caption that fills the inner width would leave
    // -8, which max turns into 0.
    void place() {
        const QRect inner = rect().marginsRemoved(kPadding);
        const int captionWidth = std::min(caption_->sizeHint().width(), inner.width());
        caption_->setGeometry(inner.left(), inner.top(), captionWidth, inner.height());
        const int amountLeft = inner.left() + captionWidth + kGap;
        amount_->setGeometry(amountLeft, inner.top(), std::max(0, inner.right() + 1 - amountLeft),
                             inner.height());
    }

    QLabel* caption_;
    QLabel* amount_;
};

}  // namespace

// The shortcuts keep addresses of members of callbacks_, so callbacks_ has to be filled first and
// must not be moved to another place later. Replacing a function inside it is fine, because it is
// read at the moment of the call.
CartListDeskLayout::CartListDeskLayout(Callbacks callbacks, QWidget* parent)
    : QWidget(parent), callbacks_(std::move(callbacks)) {
    setObjectName(QStringLiteral("CartListDeskLayout"));
    // the sale's own actions from anywhere on the cashier page, as the empty cart lists them
    addActionShortcut(QKeySequence(Qt::CTRL | Qt::Key_M), &callbacks_.onMember, false);
    // True makes this shortcut depend on its button, which is there only with the salesperson
    // permission. The member button is in the column for every user, so its shortcut needs no such
    // test.
    addActionShortcut(QKeySequence(Qt::CTRL | Qt::Key_E), &callbacks_.onSalesPerson, true);
    setFixedWidth(kWidth);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* ground = new PaintedBox(Qt::white, std::nullopt, 8);
    outer->addWidget(ground);
    auto* row = new QHBoxLayout(ground);
    row->setContentsMargins(8, 8, 8, 8);
    row->setSpacing(8);
    row->addWidget(buildCartBox(), 1);
    row->addWidget(buildActionColumn());

    // Comes last because render writes to widgets made by the two build methods. bloc_ is set only
    // once followCartList returns, and the line cells' callbacks test it before use.
    bloc_ = followCartList(subscription_, [this](const CartListState& state) { render(state); });
}

// The subscription's callback captures this, so it is cancelled before the members and child
// widgets it uses are destroyed.
CartListDeskLayout::~CartListDeskLayout() {
    subscription_.cancel();
}

// The column stays empty until the first render calls renderActions. Both scroll bars are off, so
// actions that don't fit the height are reached by scrolling without a visible bar.
QWidget* CartListDeskLayout::buildActionColumn() {
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("actionColumn"));
    // a surface that scrolls, not a stop for the keyboard: the controls in it take the focus
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setFixedWidth(kActionWidth);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidgetResizable(true);
    deskClearGround(scroll);
    auto* column = new QWidget;
    actionColumn_ = new QVBoxLayout(column);
    actionColumn_->setContentsMargins(0, 0, 0, 0);
    actionColumn_->setSpacing(16);
    scroll->setWidget(column);
    // Has to follow setWidget, which turns the background fill of the widget on; set earlier, it
    // would be undone and the column would cover the ground.
    column->setAutoFillBackground(false);
    return scroll;
}

// The callback is a pointer to a member of callbacks_ and serves two ends: it is the function to
// call and the key that finds the matching button. It must not be null, though the function it
// points to may be empty.
void CartListDeskLayout::addActionShortcut(const QKeySequence& key, std::function<void()>* callback,
                                           bool salesPerson) {
    auto* shortcut = new QShortcut(key, this);
    shortcut->setContext(Qt::WindowShortcut);
    // Holding the keys down triggers the action once, not again with each key repeat.
    shortcut->setAutoRepeat(false);
    connect(shortcut, &QShortcut::activated, this, [this, callback, salesPerson] {
        // not under a dialog, and only where the cart shows the action's button
        if (!isVisible() || &core_module::keyboardFocusScope(*window()) != window()) return;
        // Looks at the column as last rendered, so a user without the permission gets no action
        // from the keyboard either.
        if (salesPerson && !actionButtonOf(callback)) return;
        // the shortcut stands for its button: what it opens gives the keyboard back there
        if (QWidget* button = actionButtonOf(callback); button && button->isVisible())
            button->setFocus(Qt::ShortcutFocusReason);
        if (*callback) (*callback)();
    });
}

// The actions the user may take, in their column's order, each with its title in the current language.
std::vector<CartListDeskLayout::ShownAction> CartListDeskLayout::shownActionsFor(
    const CartPermissions& flags) {
    const auto s = pos_module::PosTexts::current();
    // The name takes the title unless an entry gives its own, as the member entry does. Members
    // are initialised in declaration order, so title has to stay above name.
    struct DeskAction {
        QString title;
        std::function<void()>* callback;
        bool shown;
        QString name = title;  // what a reader says, where the title alone repeats the navigation's
    };
    const DeskAction actions[] = {
        {s.member_t(), &callbacks_.onMember, true, s.add_customer()},
        {s.change_price(), &callbacks_.onChangePrice, flags.changePrice},
        {s.change_quantity(), &callbacks_.onChangeQuantity, true},
        {s.promotion(), &callbacks_.onAddPromotion, true},
        {s.sales_person_t(), &callbacks_.onSalesPerson, flags.salesPerson},
        {s.note_t(), &callbacks_.onRemark, true},
    };
    std::vector<ShownAction> shown;
    // The title and the name are both copied, so a change of language makes the list differ from
    // the shown one and the buttons are built again.
    for (const auto& action : actions)
        if (action.shown) shown.push_back({action.title, action.name, action.callback});
    return shown;
}

// Called on every render but usually returns at the comparison, which keeps the buttons and the
// keyboard focus on them. Before the first render shownActions_ holds no value, which is unequal
// to any list, so the column is then built.
void CartListDeskLayout::renderActions(const CartPermissions& flags) {
    auto wanted = shownActionsFor(flags);
    if (shownActions_ == wanted) return;
    shownActions_ = std::move(wanted);
    // takeAt hands over the layout item but leaves its widget alone, so both are disposed of here.
    // The stretch at the end has no widget, hence the test. deleteLater lets a button whose own
    // tap led to this render finish its handler first.
    while (auto* item = actionColumn_->takeAt(0)) {
        if (auto* widget = item->widget()) widget->deleteLater();
        delete item;
    }
    for (const auto& action : *shownActions_) {
        auto* text = new QLabel(action.title);
        text->setAlignment(Qt::AlignCenter);
        text->setWordWrap(true);
        QFont small = text->font();
        small.setPixelSize(12);
        text->setMinimumHeight(36);  // room for two lines
        text->setFont(small);
        // The lambda copies this pointer, not the loop's action, which is a reference into
        // shownActions_ and would dangle after the next rebuild. The pointer's target lives in
        // callbacks_, as long as the layout itself.
        auto* callback = action.callback;
        auto* button = new core_module::TWOutlineButton(text, {.onTap =
                                                                   [callback] {
                                                                       if (*callback) (*callback)();
                                                                   },
                                                               .padding = QMargins(4, 4, 4, 4),
                                                               .height = 64});
        button->setAccessibleName(action.name);
        button->setObjectName(action.title);
        // The address is stored as a plain integer, which QVariant can hold and actionButtonOf can
        // compare without depending on the language of the title.
        button->setProperty(kCartDeskActionCallback, QVariant::fromValue(quintptr(callback)));
        actionColumn_->addWidget(button);
    }
    // Takes the spare height so that the buttons stay together at the top.
    actionColumn_->addStretch(1);
}

// Only the date, header rows, column header and lines lie inside the scroll area; tax, total and
// checkout are added to the outer column and stay in view.
QWidget* CartListDeskLayout::buildCartBox() {
    using core_module::R;
    const auto s = pos_module::PosTexts::current();
    auto* box = new PaintedBox(Qt::white, R::color().dividerGray, 6);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(8, 8, 8, 8);
    column->setSpacing(10);

    scroll_ = new QScrollArea;
    scroll_->setFrameShape(QFrame::NoFrame);
    // a surface that scrolls, not a stop for the keyboard: the controls in it take the focus
    scroll_->setFocusPolicy(Qt::NoFocus);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    scroll_->verticalScrollBar()->setAccessibleName(s.cart_t());
    scroll_->verticalScrollBar()->setStyleSheet(
        QStringLiteral("QScrollBar:vertical { width: 6px; background: %1; border-radius: 3px; }"
                       "QScrollBar::handle:vertical { background: %2; border-radius: 3px; min-height: 24px; }"
                       "QScrollBar::add-line, QScrollBar::sub-line { height: 0; }")
            .arg(R::color().dividerGray.name(), R::color().moduleGray.name()));
    scroll_->setWidgetResizable(true);
    deskClearGround(scroll_);
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("cartContent"));
    // it paints nothing itself: a new height (the shortcuts gone, a line added) repaints the rows
    // that moved or changed, not the date and header rows above them
    content->setAttribute(Qt::WA_StaticContents);
    content_ = new QVBoxLayout(content);
    content_->setContentsMargins(0, 0, 4, 0);
    content_->setSpacing(8);

    auto date = cartDateRow({.calendarIcon = QStringLiteral("images/calendar.svg"),
                             .pickerName = QStringLiteral("dateBox"),
                             .pickerGround = new PaintedBox(R::color().backgroundGray, std::nullopt, 4),
                             .pickerMargins = {8, 4, 8, 4},
                             .pickerAtEnd = true},
                            [this] {
                                if (callbacks_.onDateTime) callbacks_.onDateTime();
                            });
    date.picker->setMinimumHeight(core_module::kMinTouchTarget);
    dateRow_ = date.row;
    dateText_ = date.time;
    content_->addWidget(dateRow_);

    memberRow_ = makeCartMemberRow(
        [this] {
            if (callbacks_.onMember) callbacks_.onMember();
        },
        [this] {
            if (callbacks_.onDeleteMember) callbacks_.onDeleteMember();
        });
    // Both header rows start hidden, and render shows each one once the state has a member or a
    // salesperson.
    memberRow_->hide();
    content_->addWidget(memberRow_);
    salesPersonRow_ = makeCartSalesPersonRow(
        [this] {
            if (callbacks_.onSalesPerson) callbacks_.onSalesPerson();
        },
        [this] {
            if (callbacks_.onDeleteSalesPerson) callbacks_.onDeleteSalesPerson();
        });
    salesPersonRow_->hide();
    content_->addWidget(salesPersonRow_);
    header_ = deskColumnHeader();
    content_->addWidget(header_);
    linesBox_ = new QWidget;
    lines_ = new QVBoxLayout(linesBox_);
    lines_->setContentsMargins(0, 0, 0, 0);
    lines_->setSpacing(8);
    // The cart starts out as an empty one, with the shortcuts filling the room of the lines;
    // renderLines later takes the view out of the layout or puts it back.
    shortcuts_ = new CartKeyboardShortcutsView;
    lines_->addWidget(shortcuts_, 1);
    content_->addWidget(linesBox_, 1);
    scroll_->setWidget(content);
    // Again after setWidget, which would switch the fill back on.
    content->setAutoFillBackground(false);

    // the column header stays at the top once the rows above it have scrolled away
    pinnedHeader_ = deskColumnHeader();
    // A child of the viewport, not of the content, so it keeps its place while the content
    // scrolls.
    pinnedHeader_->setParent(scroll_->viewport());
    pinnedHeader_->hide();
    connect(scroll_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        // The header's y is its place in the content and depends on which rows above are shown.
        // With y at 80 a scroll value of 80 still shows the header itself, and from 81 on the
        // pinned copy takes over. The copy gets the same width so that the columns line up.
        pinnedHeader_->setVisible(value > header_->y());
        pinnedHeader_->setGeometry(0, 0, header_->width(), header_->height());
        pinnedHeader_->raise();
    });
    column->addWidget(scroll_, 1);

    tax_ = new TaxAmountView({});
    column->addWidget(new TaxAmountPlace(tax_));

    // Made without a text or a parent: render fills in the text, and CartDeskTotalBar adopts both
    // labels.
    totalLabel_ = deskBoldLabel({}, R::color().text1);
    totalAmount_ = deskBoldLabel({}, R::color().formTipYellow, 18);
    totalAmount_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    column->addWidget(new CartDeskTotalBar(totalLabel_, totalAmount_));

    auto* checkoutText = deskBoldLabel(s.check_out(), Qt::white, 16);
    checkoutText->setAlignment(Qt::AlignCenter);
    checkout_ = new core_module::TWElevatedButton(checkoutText, {.onTap =
                                                                     [this] {
                                                                         if (callbacks_.onCheckout)
                                                                             callbacks_.onCheckout();
                                                                     },
                                                                 .height = 44});
    checkout_->setAccessibleName(s.check_out());
    column->addWidget(checkout_);
    return box;
}

// May run any number of times, since every step sets the full state instead of adding to the last
// one. The same flags decide on the actions and the date row, so the two agree within one render.
void CartListDeskLayout::render(const CartListState& state) {
    // the user's permissions are read once a render
    const auto flags = cartPermissions();
    renderActions(flags);
    dateRow_->setVisible(flags.orderDate);
    // Without the permission the date text is left as it was; the comparison in renderDate brings
    // it up to date when the row shows again.
    if (flags.orderDate) renderDate(state.time);

    memberRow_->setVisible(state.member.has_value());
    // The name is read only when there is a member; a hidden row just keeps its last name.
    if (state.member) memberRow_->setName(QString::fromStdString(state.member->name));
    salesPersonRow_->setVisible(state.salesPerson.has_value());
    if (state.salesPerson) salesPersonRow_->setName(QString::fromStdString(state.salesPerson->name));

    renderLines(state);
    tax_->update(state.items);
    const auto s = pos_module::PosTexts::current();
    // With total_amount() giving "Total" and a quantity of 3 this reads "Total(3)".
    totalLabel_->setText(s.total_amount() + QStringLiteral("(") + state.totalQuantity.toString() +
                         QStringLiteral(")"));
    totalAmount_->setText(core_module::MoneyFormatter::format(QString::fromStdString(state.totalAmount)));
}

void CartListDeskLayout::renderDate(const data_module::LocalDateTime& time) {
    // compared as written: the company's pattern may have changed, not the date
    const QString text = formatDateWith(toQDateTime(time), config_module::Config::symbol().dateTimeFormat);
    // shownDate_ has no value at first, so the first text is written whatever it is.
    if (shownDate_ == text) return;
    shownDate_ = text;
    dateText_->setText(text);
    ++dateRebuilds_;
    core_module::app_log::debug(QStringLiteral("d当前时间：") + text);
}

// Rebuilds the order of the lines while keeping their cells. If the cart held ids 7, 7, 9 and now
// holds 7, 5, the first 7 keeps its cell, 5 gets a spare or new one, and the cells of the second 7
// and of 9 are put away.
void CartListDeskLayout::renderLines(const CartListState& state) {
    auto previous = std::move(cellsById_);
    // A moved-from map is valid but its content is unspecified, so it is cleared before it is
    // filled again.
    cellsById_.clear();
    while (auto* item = lines_->takeAt(0)) delete item;
    shownCells_.clear();
    // The view was just taken out of the layout but is still a child of linesBox_, so it has to be
    // hidden explicitly when there are lines.
    shortcuts_->setVisible(state.items.empty());
    if (state.items.empty()) lines_->addWidget(shortcuts_, 1);

    for (std::size_t i = 0; i < state.items.size(); ++i) {
        const auto& line = state.items[i];
        // The callbacks capture the line's position, not the line. Kept cells get new params on
        // each render too, as the position shifts when an earlier line is removed.
        const auto index = int64_t(i);
        SkuDeskCell::Params params{
            .item = line,
            .onTap =
                [this, index](const data_module::SkuItem&) {
                    if (bloc_) bloc_->add(CartListUpdateIndexSelectedItem{index});
                },
            .onDelete =
                [this, index](const data_module::SkuItem&) {
                    if (bloc_) bloc_->add(CartListDeleteSkuItem{index});
                },
            .onPromotion =
                [this, index](const data_module::SkuItem& item) {
                    if (callbacks_.onAddSkuPromotion) callbacks_.onAddSkuPromotion(index, item);
                },
            .isSelected = state.selectedUuid.has_value() && *state.selectedUuid == line.uuid,
        };
        SkuDeskCell* cell = nullptr;
        // Several lines may share an id, so each id has a list of cells, used up from the front to
        // keep their order. An unknown id gets an empty list here, which the last loop passes
        // over.
        auto& kept = previous[line.id];
        if (!kept.empty()) {
            cell = kept.front();
            kept.erase(kept.begin());
            cell->update(std::move(params));
        } else {
            // a removed line's cell, polished and holding its texts' shapes, else one made in the
            // list (not as a window moved into it); sized at the list's width before it shows, so
            // that it measures its texts at that width only
            cell = takeSpareCell();
            if (cell)
                cell->reuse(std::move(params));
            else
                cell = new SkuDeskCell(std::move(params), linesBox_);
            // The cell isn't in the layout yet, so its size is set by hand from the list's current
            // width.
            const int width = linesBox_->width();
            cell->resize(width, cell->heightForWidth(width));
        }
        cellsById_[line.id].push_back(cell);
        shownCells_.push_back(cell);
        lines_->addWidget(cell);
        // Needed for a spare cell, which putAway had hidden.
        cell->show();
    }
    // Keeps a short list at the top instead of spreading its cells over the height.
    if (!state.items.empty()) lines_->addStretch(1);
    // What is left belongs to lines that are gone. This runs after the loop above, so cells freed
    // by this render serve only later ones.
    for (auto& [id, cells] : previous) {
        for (auto* cell : cells) putAway(cell);
    }
}

// Returns null when the pool is empty, and the caller then makes a cell. The cell leaves the pool
// here, so it can't be given to two lines.
SkuDeskCell* CartListDeskLayout::takeSpareCell() {
    if (spareCells_.empty()) return nullptr;
    SkuDeskCell* cell = spareCells_.back();
    spareCells_.pop_back();
    return cell;
}

// A few cells are kept hidden for the next new lines, such as the next customer's first ones.
void CartListDeskLayout::putAway(SkuDeskCell* cell) {
    // Cells enter the pool only below, one at a time, so its size can't pass the limit and
    // equality is enough. Clearing a cart of 12 lines with an empty pool keeps 8 cells and deletes
    // 4.
    if (spareCells_.size() == kSpareCells) {
        cell->deleteLater();
        return;
    }
    // The cell remains a child of linesBox_ without a layout place, so it would still be drawn
    // over the lines if it weren't hidden.
    cell->hide();
    spareCells_.push_back(cell);
}

QStringList CartListDeskLayout::actionTitles() const {
    QStringList titles;
    for (int i = 0; i < actionColumn_->count(); ++i) {
        if (auto* widget = actionColumn_->itemAt(i)->widget()) titles << widget->accessibleName();
    }
    return titles;
}

// Returns null when the action isn't in the column, such as the price change without its
// permission.
QWidget* CartListDeskLayout::actionButtonOf(const std::function<void()>* callback) const {
    for (int i = 0; i < actionColumn_->count(); ++i) {
        auto* widget = actionColumn_->itemAt(i)->widget();
        if (widget && widget->property(kCartDeskActionCallback).value<quintptr>() == quintptr(callback))
            return widget;
    }
    return nullptr;
}

// Compares with the accessible name, so the member button is found by the add_customer() text and
// not by the title it shows.
QWidget* CartListDeskLayout::actionButton(const QString& title) const {
    for (int i = 0; i < actionColumn_->count(); ++i) {
        auto* widget = actionColumn_->itemAt(i)->widget();
        if (widget && widget->accessibleName() == title) return widget;
    }
    return nullptr;
}

std::vector<SkuDeskCell*> CartListDeskLayout::cells() const {
    return shownCells_;
}

QString CartListDeskLayout::totalLabelText() const {
    return totalLabel_->text();
}

QString CartListDeskLayout::totalAmountText() const {
    return totalAmount_->text();
}

QWidget* CartListDeskLayout::firstScrollItem() const {
    for (int i = 0; i < content_->count(); ++i) {
        auto* widget = content_->itemAt(i)->widget();
        // isHidden tells only whether the item itself was hidden, so the answer is right even
        // before the window is shown, when isVisible would be false for all items.
        if (widget && !widget->isHidden()) return widget;
    }
    return nullptr;
}

}  // namespace pos_module
