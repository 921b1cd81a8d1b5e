/*
 * Draws the customer list, as a plain list or as a picker, around one CustomerBloc. Searching,
 * filtering, refreshing, loading more and multi-mode taps become events added to the bloc, and its
 * states come back to render, which updates the filter icon, the header and the cards. The frame
 * asks buildRow for a card by index, and a tap on it reaches tapCustomer, where the selection mode
 * decides what follows. Picked customers leave through onSelected after the page has been popped.
 * Row taps and the filter's confirm hold the page in a QPointer, as they may run after it is gone.
 */
#include "erp_module/src/customer/screen/customer_page.h"
#include "erp_module/src/text/document_name_text.h"

#include "core_base/src/di/di.h"
#include "core_base/src/helper/money_formatter.h"
#include "core_module/src/design/box_style.h"
#include "core_module/src/design/r.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/manager/navigator/toast_utils.h"
#include "core_module/src/ui/button/tw_elevated_button.h"
#include "core_module/src/ui/common/asset_image.h"
#include "core_module/src/ui/common/flow_layout.h"
#include "core_module/src/ui/common/route_host.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/widget/state_views.h"
#include "erp_module/generated/l10n/erp_texts.h"
#include "erp_module/src/customer/screen/customer_filter_bottom_sheet.h"
#include "erp_module/src/ui/stat_card_view.h"
#include "service_module/src/user/user_open_service.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <nlohmann/json.hpp>

#include <QApplication>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace erp_module {

namespace {

// A missing user service counts as no permission, which takes away both the floating add button
// and the create button of the empty view.
bool customerPageCanAdd() {
    const auto users = core_module::DI::tryGet<service_module::UserOpenService>();
    return users && users->permission().has(QStringLiteral("customer_add"));
}

// Takes the focus from whichever widget of the application holds it, such as a text field being
// typed in, before something opens above the page.
void customerPageClearFocus() {
    if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
}

// The style sheet selects by object name, so background and radius stay on the chip and do not
// reach the text inside. HexArgb keeps the alpha in the colour: 0xFFF3F3F3 is written as
// #fff3f3f3.
QWidget* customerPageChip(const QString& text, const QColor& color, const QColor& background) {
    auto* chip = new QWidget;
    chip->setObjectName(QStringLiteral("customerItemChip"));
    chip->setAttribute(Qt::WA_StyledBackground);
    chip->setStyleSheet(QStringLiteral("#customerItemChip { background: %1; border-radius: 4px; }")
                            .arg(background.name(QColor::HexArgb)));
    auto* row = new QHBoxLayout(chip);
    row->setContentsMargins(6, 2, 6, 2);
    row->addWidget(new core_module::TextView(text, core_module::R::style().bodySmall.withColor(color)));
    return chip;
}

// Keeps the order of the picks, so {3, 7} and {7, 3} compare as different. An absent list gives an
// empty one, and a customer without an id counts as 0.
std::vector<int64_t> customerPageIds(const std::optional<std::vector<CustomerEntity>>& customers) {
    std::vector<int64_t> ids;
    for (const auto& customer : customers.value_or(std::vector<CustomerEntity>{}))
        ids.push_back(customer.id.value_or(0));
    return ids;
}

// Compares the JSON forms, so a change in any field that toJson writes makes the row a different
// one, while a newly loaded object with the same content still counts as the same.
bool customerPageSameRow(const CustomerEntity& shown, const CustomerEntity& next) {
    return shown.toJson() == next.toJson();
}

}  // namespace

// Fills the values behind the getters together with the widgets, so both come from the same
// customer. Nothing updates a card later: a changed customer or pick needs a new card.
CustomerItemView::CustomerItemView(const CustomerEntity& customer, std::function<void()> onTap,
                                   bool selectable, bool selected, QWidget* parent)
    : QWidget(parent) {
    const erp_module::ErpTexts s;
    const auto& colors = core_module::R::color();
    // Only an explicit false greys the name and adds the chip; a customer whose state is absent is
    // drawn as active.
    const bool inactive = customer.state == std::optional<bool>(false);
    const QString fullName = shownNameText(QString::fromStdString(customer.name.value_or("")));
    // a count of characters would cut a name a wide window has room for
    nameText_ = fullName;

    auto* card = new QWidget;
    core_module::styleWhiteCard(*card, QStringLiteral("customerItemCard"), 8);
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(12, 12, 12, 12);
    row->setSpacing(8);
    auto* column = new QVBoxLayout;
    column->setSpacing(8);

    auto* firstLine = new QWidget;
    auto* flow = new core_module::FlowLayout(6, 4, firstLine);
    flow->setContentsMargins(0, 0, 0, 0);
    nameView_ =
        new core_module::TextView(nameText_, core_module::R::style().bodyMedium.bold().withColor(
                                                 inactive ? QColor::fromRgba(0xFF9E9E9Eu) : colors.text1));
    nameView_->setMaxLines(1);
    flow->addWidget(nameView_);
    if (inactive) {
        chipTexts_ << s.disable();
        flow->addWidget(
            customerPageChip(s.disable(), QColor::fromRgba(0xFF9E9E9Eu), QColor::fromRgba(0xFFF3F3F3u)));
    }
    // Missing grade data and a grade without a name both end as an empty string, so neither leaves
    // an empty chip behind the name.
    const std::string gradeName = customer.gradeData ? customer.gradeData->name.value_or("") : std::string();
    if (!gradeName.empty()) {
        const QString grade = QString::fromStdString(gradeName);
        chipTexts_ << grade;
        flow->addWidget(
            customerPageChip(grade, QColor::fromRgba(0xFF006DFFu), QColor::fromRgba(0xFFEBF9FFu)));
    }
    column->addWidget(firstLine);

    auto* secondLine = new QHBoxLayout;
    // Without a currency the symbol keeps the default of CurrencyOptions, and an absent balance is
    // formatted as "0", so the line is there for each customer.
    core_module::CurrencyOptions money;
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
    // The status must be present and 0. An absent one differs from 0 and shows no pending text.
    showsPending_ = customer.auditStatus == std::optional<int64_t>(0);
    if (showsPending_)
        secondLine->addWidget(new core_module::TextView(
            s.pending_approval(),
            core_module::R::style().bodySmall.withColor(QColor::fromRgba(0xFFF59A23u))));
    column->addLayout(secondLine);
    row->addLayout(column, 1);

    // Both flags are needed: a customer marked as selected gets no check mark in the plain list.
    showsCheck_ = selectable && selected;
    if (showsCheck_)
        row->addWidget(
            new core_module::AssetImage(QStringLiteral("images/ic_checkbox_checked.svg"), {20, 20}), 0,
            Qt::AlignVCenter);

    auto* tap = new zu_devora_zar::SingleGestureDetector;
    tap->setChild(card);
    tap->setOnTap(std::move(onTap));
    tap->setAccessibleName(fullName);
    tapTarget_ = tap;
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(tap);
}

// The order matters: the actions and the empty view must exist before the frame options take them,
// and follow comes after buildFrame because render writes to the header and the filter icon of the
// built frame.
CustomerPage::CustomerPage(const CustomerRouteArgs& args, QWidget* parent)
    : ErpPagedListFrame(parent),
      bloc_(std::make_unique<CustomerBloc>(args.selectedMode,
                                           args.selected.value_or(std::vector<CustomerEntity>{}))),
      onSelected_(args.onSelected) {
    const erp_module::ErpTexts s;
    const bool management = !args.selectedMode;
    setObjectName(QStringLiteral("CustomerPage"));

    QList<QWidget*> actions;
    // Only multi mode gathers picks until they are confirmed, so only it needs the button; single
    // mode hands the customer over on the tap itself.
    if (args.selectedMode == CustomerSelectorMode::multi) {
        auto* label =
            new core_module::TextView(s.select(), core_module::R::style().bodyMedium.withColor(Qt::white));
        select_ = new core_module::TWElevatedButton(
            label,
            {.onTap = [this] { confirmSelection(); }, .padding = QMargins(12, 4, 12, 4), .height = 32});
        select_->setAccessibleName(s.select());
        actions << select_;
    }
    const bool canAdd = customerPageCanAdd();
    // Button text and callback depend on the same permission, so the view never gets one without
    // the other.
    emptyView_ = new core_module::ListEmptyView(
        {.text = s.tip_empty_customers(),
         .buttonText = canAdd ? std::optional<QString>(s.create_customer()) : std::nullopt,
         .onButtonTap =
             canAdd ? std::function<void()>([this] { goCustomerEditor(); }) : std::function<void()>()});
    ErpPagedListFrameOptions frame{.title = s.customers_t(),
                                   .actions = actions,
                                   .searchHint = s.hint_customers_search(),
                                   .onSearch = [this](const QString& text) { search(text); },
                                   .itemBuilder = [this](int index) { return buildRow(index); },
                                   .onRefresh = [this] { bloc_->add(bloc_->state().refreshEvent()); },
                                   .onLoadMore = [this] { bloc_->add(CustomerLoadMoreEvent{}); },
                                   .emptyView = emptyView_,
                                   .addName = s.create_customer(),
                                   .addObjectName = QStringLiteral("customer_floating_button")};
    // A picker gets neither a filter nor a header, which is why render tests header() before
    // writing to it.
    if (management) {
        frame.onFilter = [this] {
            // A QCoro task starts at once and runs on after its handle is dropped, so nothing has
            // to keep it.
            auto opening = openFilter();
            (void)opening;
        };
        // These values stand until the first state is rendered. Their order, count before
        // receivables, must match the list render passes to setValues.
        frame.header = {{s.total_customers(), QStringLiteral("0")}, {s.receivables(), QString()}};
    }
    if (canAdd) frame.onAdd = [this] { goCustomerEditor(); };
    buildFrame(std::move(frame));
    follow<CustomerBloc, CustomerState>(*bloc_, [this](const CustomerState& state) { render(state); });
}

// The body of a destructor runs before the members are destroyed, so the bloc is still alive while
// it is torn down.
CustomerPage::~CustomerPage() {
    tearDown(*bloc_);
}

core_module::ListEmptyView* CustomerPage::emptyView() const {
    return emptyView_;
}

void CustomerPage::search(const QString& text) {
    // only the text changes: every filter stays
    auto event = bloc_->state().refreshEvent();
    event.searchContent = text.toStdString();
    bloc_->add(std::move(event));
}

QCoro::Task<> CustomerPage::openFilter() {
    return openFilterOf(QPointer<CustomerPage>(this));
}

// Static, with the page as a QPointer: the page may close during the wait, and a member coroutine
// would then resume with a dangling this. The pointer is used unchecked up to the first wait, so
// the call needs a live page.
QCoro::Task<> CustomerPage::openFilterOf(QPointer<CustomerPage> self) {
    customerPageClearFocus();
    const auto& grades = self->bloc_->state().priceGrades;
    // Only a list that is present but empty is loaded again; an absent one goes straight to the
    // sheet.
    if (grades && grades->empty()) {
        core_module::ToastUtils::showLoading();
        auto reloading = self->bloc_->reloadPriceGrades();
        co_await std::move(reloading);
        // Comes before the check of the page: the other way round, a page closed during the reload
        // would leave the overlay on the screen.
        core_module::ToastUtils::dismissLoading();
        if (!self) co_return;
    }
    // The state is read again after the wait, since the reload may have replaced it along with the
    // grades; the reference taken before the wait is not used from here on.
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
             // The search text is the one at the moment of confirming, not of opening. The choice
             // replaces all five filters, so one left unset in the sheet is cleared in the list
             // too.
             self->bloc_->add(CustomerRefreshEvent{self->bloc_->state().searchContent, choice.state,
                                                   choice.priceGradeIds, choice.auditStatus,
                                                   choice.orderPlace, choice.visit, false});
         }});
}

void CustomerPage::goCustomerEditor() {
    customerPageClearFocus();
    const auto navigator = core_module::DI::tryGet<core_module::AppNavigator>();
    if (!navigator) return;
    auto pushed = navigator->push(customerEditorRoute());
    (void)pushed;
}

// Without a mode the tap opens the detail, in single mode it closes the page and returns this one
// customer, and in multi mode the page stays open.
void CustomerPage::tapCustomer(const CustomerEntity& customer) {
    const auto mode = bloc_->selectedMode();
    if (!mode) {
        customerPageClearFocus();
        openCustomerDetail(customer.id.value_or(0));
        return;
    }
    if (*mode == CustomerSelectorMode::single) {
        // Copied first, because popping the page may destroy it together with onSelected_.
        const auto onSelected = onSelected_;
        closePage();
        if (onSelected) onSelected({customer});
        return;
    }
    // The page keeps no pick of its own here: the new check mark appears when the bloc's next
    // state reaches render.
    bloc_->add(CustomerSelectedEvent{customer});
}

// Callback and picks are both copied before the pop, for the same reason as in tapCustomer. With
// nothing picked the callback still runs, with an empty list.
void CustomerPage::confirmSelection() {
    const auto onSelected = onSelected_;
    const auto picked = bloc_->state().selected.value_or(std::vector<CustomerEntity>{});
    closePage();
    if (onSelected) onSelected(picked);
}

void CustomerPage::closePage() {
    core_module::RouteHost::pop(this);
}

void CustomerPage::render(const CustomerState& state) {
    showFilterIcon(state.hasFilter());
    if (header())
        header()->setValues({QString::number(state.total.value_or(0)),
                             core_module::formatCurrency(state.totalBalance, {.digitsFlag = true})});
    // a replaced row or a changed pick builds the cards again
    const auto picks = customerPageIds(state.selected);
    // Must be compared before shownPicks_ is overwritten, or the two would always be equal. With
    // {12} shown and {12, 15} in the new state, picksKept is false and the cards are built again
    // with the second check mark.
    const bool picksKept = picks == shownPicks_;
    shownPicks_ = picks;
    // rows_ takes the new state before the frame shows it, since buildRow reads its customers from
    // rows_.
    const bool appended = rows_.take(state.pagingState, customerPageSameRow, picksKept);
    showPaging(state.pagingState.snapshot(), appended);
}

// Gives null for an index without a customer. The pick is read from the bloc while the card is
// built, so the check mark belongs to the state of that moment.
QWidget* CustomerPage::buildRow(int index) {
    const CustomerEntity* item = rows_.item(index);
    if (!item) return nullptr;
    // A copy, because the item pointer leads into rows_, whose content may have changed by the
    // time the card is tapped.
    const CustomerEntity customer = *item;
    QPointer<CustomerPage> self(this);
    return rows_.hold(index, new CustomerItemView(
                                 customer,
                                 [self, customer] {
                                     if (self) self->tapCustomer(customer);
                                 },
                                 bloc_->selectedMode().has_value(), bloc_->state().isSelected(customer)));
}

// The inner page is created without a parent; adding it to the layout makes this widget its parent
// and so its owner.
CustomerSelectorPage::CustomerSelectorPage(const CustomerSelectorRouteArgs& args, QWidget* parent)
    : QWidget(parent), page_(new CustomerPage(args)) {
    setObjectName(QStringLiteral("CustomerSelectorPage"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(page_);
}

}  // namespace erp_module
