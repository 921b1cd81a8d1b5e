/*
 * Shows the customer list in three roles: management with filter and totals, picking one customer,
 * and picking several. User actions become bloc events, and each new state comes back through
 * render(), which updates the header, decides whether built rows can stay and hands the paging
 * state to the list. The list asks buildRow() for its rows, which reads the items that render()
 * stored. A single pick or a confirmed selection closes the page before the caller's callback
 * runs.
 */
#include "erp_module/src/presentation/screen/customer/customer_page.h"

#include "core_base/generated/l10n/l10n.h"
#include "core_base/src/di/di.h"
#include "core_base/src/helper/money_formatter.h"
#include "core_module/src/design/r.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/manager/navigator/toast_utils.h"
#include "core_module/src/ui/app_bar/pavu_app_bar.h"
#include "core_module/src/ui/button/tw_elevated_button.h"
#include "core_module/src/ui/common/asset_image.h"
#include "core_module/src/ui/common/route_host.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/paging/pavu_infinite_list_view.h"
#include "core_module/src/ui/widget/state_views.h"
#include "erp_module/src/presentation/screen/customer/customer_filter_bottom_sheet.h"
#include "erp_module/src/presentation/widget/stat_card_view.h"
#include "erp_module/src/ui/flow_layout.h"
#include "erp_module/src/ui/pavu_search_bar.h"
#include "service_module/src/user/user_open_service.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <nlohmann/json.hpp>

#include <QApplication>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>

namespace erp_module {

namespace {

constexpr int kCustomerPageRowGap = 8;
constexpr int kCustomerPageAddSize = 56;
// Counted in UTF-16 units, as QString::size() does.
constexpr int kCustomerNameLimit = 14;

// Without a registered user service the answer is no, and the add buttons are not created.
bool customerPageCanAdd() {
    const auto users = core_module::DI::tryGet<service_module::UserOpenService>();
    return users && users->permission().has(QStringLiteral("customer_add"));
}

void customerPageClearFocus() {
    if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
}

QWidget* customerPageChip(const QString& text, const QColor& color, const QColor& background) {
    auto* chip = new QWidget;
    // The name ties the style to this widget; a rule without a selector would also reach the text
    // inside and give it its own background.
    chip->setObjectName(QStringLiteral("customerItemChip"));
    chip->setAttribute(Qt::WA_StyledBackground);
    chip->setStyleSheet(QStringLiteral("#customerItemChip { background: %1; border-radius: 4px; }")
                            .arg(background.name(QColor::HexArgb)));
    // HexArgb writes alpha first, the order that style sheets expect in an eight-digit colour.
    auto* row = new QHBoxLayout(chip);
    row->setContentsMargins(6, 2, 6, 2);
    row->addWidget(new core_module::TextView(text, core_module::R::style().bodySmall.withColor(color)));
    return chip;
}

// Reduces the selection to ids so that render() can compare it cheaply with the one last drawn.
// The order counts, and a customer without an id is entered as 0.
std::vector<int64_t> customerPageIds(const std::optional<std::vector<CustomerEntity>>& customers) {
    std::vector<int64_t> ids;
    for (const auto& customer : customers.value_or(std::vector<CustomerEntity>{}))
        ids.push_back(customer.id.value_or(0));
    return ids;
}

// Whether `now` only adds rows after those of `before`, each of them unchanged.
bool customerPageAppended(const std::vector<CustomerEntity>& before, const std::vector<CustomerEntity>& now) {
    if (now.size() < before.size()) return false;
    // Comparing the full JSON means that any changed field, not just another id, counts as a
    // changed row. Going from 20 rows to 40 passes if the first 20 are equal; an unchanged list
    // passes too.
    for (std::size_t i = 0; i < before.size(); ++i)
        if (before[i].toJson() != now[i].toJson()) return false;
    return true;
}

}  // namespace

QString CustomerItemView::cutName(const QString& name) {
    // A name of exactly 14 units stays whole; one of 15 is cut to 14 and gets the dots.
    if (name.size() <= kCustomerNameLimit) return name;
    int cut = kCustomerNameLimit;
    // If unit 13 (from 0) opens a surrogate pair, the cut moves to 13, as half a pair would not be
    // a valid character.
    if (name.at(cut - 1).isHighSurrogate()) --cut;  // the pair stays whole, outside the cut
    return name.left(cut) + QStringLiteral("...");
}

// Builds the row once from the given customer and has no way to update it: a changed customer or
// selection needs a new row, which render() brings about by reloading the list.
CustomerItemView::CustomerItemView(const CustomerEntity& customer, std::function<void()> onTap,
                                   bool selectable, bool selected, QWidget* parent)
    : QWidget(parent) {
    const core_module::S s;
    const auto& colors = core_module::R::color();
    // An unknown state counts as active; only an explicit false greys the name and adds the chip.
    const bool inactive = customer.state == std::optional<bool>(false);
    const QString fullName = QString::fromStdString(customer.name.value_or(""));
    nameText_ = cutName(fullName);

    auto* card = new QWidget;
    card->setObjectName(QStringLiteral("customerItemCard"));
    card->setAttribute(Qt::WA_StyledBackground);
    card->setStyleSheet(QStringLiteral("#customerItemCard { background: white; border-radius: 8px; }"));
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(12, 12, 12, 12);
    row->setSpacing(8);
    auto* column = new QVBoxLayout;
    column->setSpacing(8);

    auto* firstLine = new QWidget;
    auto* flow = new FlowLayout(6, 4, firstLine);
    flow->setContentsMargins(0, 0, 0, 0);
    auto* name =
        new core_module::TextView(nameText_, core_module::R::style().bodyMedium.bold().withColor(
                                                 inactive ? QColor::fromRgba(0xFF9E9E9Eu) : colors.text1));
    name->setMaxLines(1);
    flow->addWidget(name);
    if (inactive) {
        // chipTexts_ is filled alongside the chips, in the order they are shown.
        chipTexts_ << s.disable();
        flow->addWidget(
            customerPageChip(s.disable(), QColor::fromRgba(0xFF9E9E9Eu), QColor::fromRgba(0xFFF3F3F3u)));
    }
    // No grade and a grade with an empty name look the same: no chip.
    const std::string gradeName = customer.gradeData ? customer.gradeData->name.value_or("") : std::string();
    if (!gradeName.empty()) {
        const QString grade = cutName(QString::fromStdString(gradeName));
        chipTexts_ << grade;
        flow->addWidget(
            customerPageChip(grade, QColor::fromRgba(0xFF006DFFu), QColor::fromRgba(0xFFEBF9FFu)));
    }
    column->addWidget(firstLine);

    auto* secondLine = new QHBoxLayout;
    core_module::CurrencyOptions money;
    // Without currency data the formatter's default symbol setting stays in force.
    if (customer.currencyDTO)
        money.currencySymbol = QString::fromStdString(customer.currencyDTO->currencySymbol);
    money.digitsFlag = true;
    receivablesText_ =
        s.receivables() + QStringLiteral(":") +
        core_module::formatCurrency(QString::fromStdString(customer.balance.value_or("0")), money);
    auto* receivables = new core_module::TextView(receivablesText_,
                                                  core_module::R::style().bodySmall.withColor(colors.text2));
    receivables->setMaxLines(1);
    secondLine->addWidget(receivables, 1);
    // Compared as optionals, so a customer without an audit status is not shown as pending.
    showsPending_ = customer.auditStatus == std::optional<int64_t>(0);
    if (showsPending_)
        secondLine->addWidget(new core_module::TextView(
            s.pending_approval(),
            core_module::R::style().bodySmall.withColor(QColor::fromRgba(0xFFF59A23u))));
    column->addLayout(secondLine);
    row->addLayout(column, 1);

    // An unselected row shows no empty box, even while customers are being picked.
    showsCheck_ = selectable && selected;
    if (showsCheck_)
        row->addWidget(
            new core_module::AssetImage(QStringLiteral("images/ic_checkbox_checked.svg"), {20, 20}), 0,
            Qt::AlignVCenter);

    auto* tap = new zu_devora_zar::SingleGestureDetector;
    tap->setChild(card);
    tap->setOnTap(std::move(onTap));
    // Assistive tools get the full name, although the visible one may be cut.
    tap->setAccessibleName(fullName);
    tapTarget_ = tap;
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(tap);
}

CustomerPage::CustomerPage(const CustomerRouteArgs& args, QWidget* parent)
    : QWidget(parent),
      bloc_(std::make_unique<CustomerBloc>(args.selectedMode,
                                           args.selected.value_or(std::vector<CustomerEntity>{}))),
      onSelected_(args.onSelected) {
    const core_module::S s;
    // No selection mode means management; the filter, the totals header and the detail page on tap
    // belong to this role alone.
    const bool management = !args.selectedMode;
    setObjectName(QStringLiteral("CustomerPage"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    QList<QWidget*> actions;
    // Picking several needs an explicit confirmation; a single pick ends with the tap itself.
    if (args.selectedMode == CustomerSelectorMode::multi) {
        auto* label =
            new core_module::TextView(s.select(), core_module::R::style().bodyMedium.withColor(Qt::white));
        select_ = new core_module::TWElevatedButton(
            label,
            {.onTap = [this] { confirmSelection(); }, .padding = QMargins(12, 4, 12, 4), .height = 32});
        select_->setAccessibleName(s.select());
        actions << select_;
    }
    column->addWidget(new core_module::PavuAppBar(
        {.title = s.customers_t(), .actions = actions.isEmpty() ? std::nullopt : std::optional(actions)}));

    if (management) {
        // The box starts empty. The first render() at the end of the constructor puts the icon in,
        // and later ones replace it when the filter turns on or off.
        filterIconBox_ = new QWidget;
        auto* iconRow = new QHBoxLayout(filterIconBox_);
        iconRow->setContentsMargins(0, 0, 0, 0);
        filter_ = new core_module::TWElevatedButton(filterIconBox_, {.onTap =
                                                                         [this] {
                                                                             auto opening = openFilter();
                                                                             (void)opening;
                                                                         },
                                                                     .padding = QMargins(8, 8, 8, 8),
                                                                     .height = 40,
                                                                     .color = QColor(Qt::transparent)});
        filter_->setAccessibleName(s.filter());
    }
    // Typing and submitting both call search(), so the list follows the text without waiting for
    // Enter.
    searchBar_ = new PavuSearchBar({.hintText = s.hint_customers_search(),
                                    .onChanged = [this](const QString& text) { search(text); },
                                    .onSearch = [this](const QString& text) { search(text); },
                                    .trailing = filter_});
    column->addWidget(searchBar_);

    QWidget* headerBox = nullptr;
    if (management) {
        // The zero and the empty amount are placeholders until render() sets the values.
        header_ =
            new StatCardView({{s.total_customers(), QStringLiteral("0")}, {s.receivables(), QString()}});
        headerBox = new QWidget;
        auto* headerRow = new QVBoxLayout(headerBox);
        headerRow->setContentsMargins(16, 0, 16, kCustomerPageRowGap);
        headerRow->addWidget(header_);
    }
    // Asked once, when the page is built: a permission that changes later does not add or remove
    // the buttons of an open page.
    const bool canAdd = customerPageCanAdd();
    emptyView_ = new core_module::ListEmptyView(
        {.text = s.tip_empty_customers(),
         .buttonText = canAdd ? std::optional<QString>(s.create_customer()) : std::nullopt,
         .onButtonTap =
             canAdd ? std::function<void()>([this] { goCustomerEditor(); }) : std::function<void()>()});
    // The refresh event is made from the current state, so pulling to refresh keeps the search
    // text and filters. The bottom padding of 80 equals the add button's 56 plus its distance of
    // 24 from the edge, which lets the last row scroll clear of it.
    list_ = new core_module::PavuInfiniteListView(
        {.itemBuilder = [this](int index) { return buildRow(index); },
         .onRefresh = [this] { bloc_->add(bloc_->state().refreshEvent()); },
         .onLoadMore = [this] { bloc_->add(CustomerLoadMoreEvent{}); },
         .separatorBuilder =
             [](int) {
                 auto* gap = new QWidget;
                 gap->setFixedHeight(kCustomerPageRowGap);
                 return gap;
             },
         .emptyView = emptyView_,
         .header = headerBox,
         .padding = QMargins(16, 0, 16, 80)});
    column->addWidget(list_, 1);

    if (canAdd) {
        auto* plus = new core_module::AssetImage(QStringLiteral("images/add.svg"), {24, 24}, Qt::white);
        // The button is a direct child of the page and in no layout, because it floats over the
        // list; resizeEvent() gives it its place.
        add_ = new core_module::TWElevatedButton(plus,
                                                 {.onTap = [this] { goCustomerEditor(); },
                                                  .height = kCustomerPageAddSize,
                                                  .width = kCustomerPageAddSize,
                                                  .borderRadius = kCustomerPageAddSize / 2.0},
                                                 this);
        add_->setObjectName(QStringLiteral("customer_floating_button"));
        add_->setAccessibleName(s.create_customer());
        add_->raise();
    }

    // The present state is drawn before listening, so the page does not depend on a first event to
    // fill its header and filter icon.
    render(bloc_->state());
    states_ = bloc_->stream().listen([this](const CustomerState& state) { render(state); });
}

CustomerPage::~CustomerPage() {
    // Cancelled first, so that no state reaches render() while the list is being taken down.
    states_.cancel();
    delete list_;  // the rows read the items: they go before the bloc
    list_ = nullptr;
    bloc_->close();
}

core_module::ListEmptyView* CustomerPage::emptyView() const {
    return emptyView_;
}

std::vector<CustomerItemView*> CustomerPage::rows() const {
    std::vector<CustomerItemView*> built;
    // Entries whose row is gone, or was never built, are null and left out.
    for (const auto& row : rows_)
        if (row) built.push_back(row);
    return built;
}

void CustomerPage::search(const QString& text) {
    // only the text changes: every filter stays
    auto event = bloc_->state().refreshEvent();
    event.searchContent = text.toStdString();
    bloc_->add(std::move(event));
}

QCoro::Task<> CustomerPage::openFilter() {
    // The work is done on a guarded pointer instead of `this`, as the page can be closed while the
    // grades are loading.
    return openFilterOf(QPointer<CustomerPage>(this));
}

QCoro::Task<> CustomerPage::openFilterOf(QPointer<CustomerPage> self) {
    customerPageClearFocus();
    const auto& grades = self->bloc_->state().priceGrades;
    // Only a list that is present but empty is fetched again; with no list at all the sheet opens
    // straight away.
    if (grades && grades->empty()) {
        core_module::ToastUtils::showLoading();
        auto reloading = self->bloc_->reloadPriceGrades();
        co_await std::move(reloading);
        // Comes before the check of the page, or the loading display would stay up after the page
        // has been closed.
        core_module::ToastUtils::dismissLoading();
        if (!self) co_return;
    }
    // Read anew after the wait, so the sheet starts from the filters in force now.
    const CustomerState& state = self->bloc_->state();
    CustomerFilterBottomSheet::show(
        {.state = state.state,
         .auditStatus = state.auditStatus,
         .priceGradeIds = state.priceGradeIds,
         .priceGrades = state.priceGrades,
         .orderPlace = state.orderPlace,
         .visit = state.visit,
         .onConfirm = [self](CustomerFilterChoice choice) {
             if (!self) return;
             // The search text is taken from the state at the moment of confirming, while the
             // filters come from the sheet. The guard above it covers a sheet that outlives the
             // page.
             self->bloc_->add(CustomerRefreshEvent{self->bloc_->state().searchContent, choice.state,
                                                   choice.priceGradeIds, choice.auditStatus,
                                                   choice.orderPlace, choice.visit, false});
         }});
}

void CustomerPage::goCustomerEditor() {
    // Takes the focus from the search field before another page covers this one.
    customerPageClearFocus();
    const auto navigator = core_module::DI::tryGet<core_module::AppNavigator>();
    if (!navigator) return;
    auto pushed = navigator->push(customerEditorRoute());
    (void)pushed;
}

void CustomerPage::tapCustomer(const CustomerEntity& customer) {
    // The mode decides what a tap means: open the detail, return this one customer, or send the
    // customer to the bloc as a selection event and stay open.
    const auto mode = bloc_->selectedMode();
    if (!mode) {
        customerPageClearFocus();
        openCustomerDetail(customer.id.value_or(0));
        return;
    }
    if (*mode == CustomerSelectorMode::single) {
        // Copied before closing, because the page and its members may not outlast the pop.
        const auto onSelected = onSelected_;
        closePage();
        if (onSelected) onSelected({customer});
        return;
    }
    bloc_->add(CustomerSelectedEvent{customer});
}

void CustomerPage::confirmSelection() {
    const auto onSelected = onSelected_;
    // Copied for the same reason as the callback. With nothing picked the callback still runs and
    // gets an empty list.
    const auto picked = bloc_->state().selected.value_or(std::vector<CustomerEntity>{});
    closePage();
    if (onSelected) onSelected(picked);
}

void CustomerPage::closePage() {
    core_module::RouteHost::pop(this);
}

// Runs for the first state and for every later one, so parts that are costly to rebuild are
// compared with what was last shown.
void CustomerPage::render(const CustomerState& state) {
    if (filterIconBox_) {
        const bool filtered = state.hasFilter();
        const QString icon =
            filtered ? QStringLiteral("images/ic_filter_fill.svg") : QStringLiteral("images/filter.svg");
        // The icon depends on whether there is any filter, so switching from one filter to another
        // leaves the widget alone.
        if (icon != filterIcon_) {
            filterIcon_ = icon;
            auto* row = filterIconBox_->layout();
            // takeAt() hands the layout item over without its widget, so both must be disposed of;
            // the widget goes later, once control is back in the event loop.
            while (auto* item = row->takeAt(0)) {
                if (item->widget()) item->widget()->deleteLater();
                delete item;
            }
            row->addWidget(new core_module::AssetImage(
                icon, {20, 20},
                filtered ? std::optional<QColor>(core_module::R::colorThemeExtension().colors->theme)
                         : std::nullopt));
        }
    }
    // The header exists in management alone; a missing total is shown as 0.
    if (header_)
        header_->setValues({QString::number(state.total.value_or(0)),
                            core_module::formatCurrency(state.totalBalance, {.digitsFlag = true})});
    // a further page only adds rows; a replaced, dropped or picked row builds them again
    const auto& keys = state.pagingState.keys;
    auto items = state.pagingState.items();
    const auto picks = customerPageIds(state.selected);
    // Keys {1} growing to {1, 2} with the old rows and picks unchanged is an addition, and built
    // rows stay. A failed refresh that empties the keys, an edited customer or a new pick makes
    // this false and rebuilds the list.
    const bool appended = state.pagingState.pages && keys.size() >= shownKeys_.size() &&
                          std::equal(shownKeys_.begin(), shownKeys_.end(), keys.begin()) &&
                          customerPageAppended(items_, items) && picks == shownPicks_;
    // The shown values are replaced after the comparison that needs the old ones and before the
    // list is told, since buildRow() reads items_.
    shownKeys_ = keys;
    shownPicks_ = picks;
    items_ = std::move(items);
    // Forgotten before the list is updated, so that rows built during the update are not cleared
    // from the record.
    if (!appended) rows_.clear();
    list_->setPagingState(state.pagingState.snapshot());
    if (!appended) list_->reloadItems();
}

QWidget* CustomerPage::buildRow(int index) {
    // Also covers an index from before the items shrank.
    if (index < 0 || index >= int(items_.size())) return nullptr;
    // A copy, because the tap handler keeps the customer while items_ may be replaced by a later
    // state.
    const CustomerEntity customer = items_[std::size_t(index)];
    QPointer<CustomerPage> self(this);
    auto* row = new CustomerItemView(
        customer,
        [self, customer] {
            if (self) self->tapCustomer(customer);
        },
        bloc_->selectedMode().has_value(), bloc_->state().isSelected(customer));
    // Building row 3 keeps the records of rows 0 to 2, drops those from 3 on and then stores the
    // new one at 3. If earlier rows were not built, their places are filled with nulls, which
    // rows() skips.
    rows_.resize(std::size_t(index));
    rows_.emplace_back(row);
    return row;
}

void CustomerPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeAddButton();
}

void CustomerPage::placeAddButton() {
    // There is no button when the user may not add customers.
    if (!add_) return;
    // On a page of 400 x 800 the button's corner is at 328, 720: 16 from the right edge and 24
    // from the bottom.
    add_->setGeometry(width() - kCustomerPageAddSize - 16, height() - kCustomerPageAddSize - 24,
                      kCustomerPageAddSize, kCustomerPageAddSize);
    add_->raise();
}

// Wraps the same customer page under its own object name for the selector route. The inner page is
// made without a parent and gets one when it is added to the layout.
CustomerSelectorPage::CustomerSelectorPage(const CustomerSelectorRouteArgs& args, QWidget* parent)
    : QWidget(parent), page_(new CustomerPage(args)) {
    setObjectName(QStringLiteral("CustomerSelectorPage"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(page_);
}

}  // namespace erp_module
