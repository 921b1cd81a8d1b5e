/*
 * Puts the title, a search field and a sort button in one row and passes the user's input to the
 * goods bloc as events. The sort runs both ways: picks go out through onFilterApply(), and each
 * state from the stream is written back to the popup, so it shows the bloc's sort whoever changed
 * it. The search text only goes out; the field is not refilled from the state. Separately,
 * onEditing tells the owner when a search was sent and when typing ended.
 */
#include "pos_module/src/screen/cashier/page/cashier_top_bar.h"

#include "core_module/src/design/r.h"
#include "core_module/src/ui/input/pavu_search_bar.h"
#include "core_module/src/ui/popup/pavu_sort_filter_panel.h"
#include "core_module/src/ui/popup/pavu_sort_filter_popup.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/screen/cashier/page/goods_sort_filter_config.h"
#include "pos_module/src/screen/goods/goods_list_bloc.h"
#include "pos_module/src/ui/cell/rounded_fill.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace pos_module {
namespace {

using core_module::R;

QWidget* topBarTitle(QWidget* parent) {
    const auto texts = pos_module::PosTexts::current();
    auto* box = new QWidget(parent);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    auto* title = new QLabel(texts.cashier_t(), box);
    title->setStyleSheet(QStringLiteral("QLabel { font-size: 18px; font-weight: 700; color: %1; }")
                             .arg(R::color().text1.name()));
    auto* subtitle = new QLabel(texts.start_selling_your_products(), box);
    subtitle->setStyleSheet(
        QStringLiteral("QLabel { font-size: 13px; color: %1; }").arg(R::color().text2.name()));
    column->addWidget(title);
    column->addWidget(subtitle);
    return box;
}

QLabel* topBarFilterButton(QWidget* parent) {
    auto* button = new QLabel(pos_module::PosTexts::current().filter(), parent);
    button->setAccessibleName(pos_module::PosTexts::current().filter());
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral("QLabel { font-size: 14px; color: %1; padding: 8px 14px;"
                                         " border: 1px solid %2; border-radius: 8px; background: white; }")
                              .arg(R::color().text1.name(), R::color().moduleGray.name()));
    return button;
}

}  // namespace

CashierTopBar::CashierTopBar(GoodsListBloc& bloc, Params params, QWidget* parent)
    : QWidget(parent), bloc_(bloc), params_(std::move(params)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(20, 12, 20, 12);
    row->setSpacing(12);
    row->addWidget(topBarTitle(this));
    row->addStretch(1);

    // The text is trimmed before it is sent, so "  tea " searches for "tea", and a cleared field
    // sends an empty search. onSearch sends no event of its own; it only reports that typing
    // ended.
    search_ =
        new core_module::PavuSearchBar({.hintText = pos_module::PosTexts::current().product_name_hint(),
                                        .onChanged =
                                            [this](const QString& text) {
                                                bloc_.add(GoodsListSearchEvent{text.trimmed().toStdString()});
                                                reportEditing(true);
                                            },
                                        .onSearch = [this](const QString&) { reportEditing(false); },
                                        .debounce = params_.debounce,
                                        .look = core_module::PavuSearchBar::Look::compact},
                                       this);
    search_->textBox()->setMaxLength(kSearchMaxLength);
    search_->textBox()->setAccessibleName(pos_module::PosTexts::current().product_name_hint());
    // Leaving the field is noticed through this filter. It is installed after search_ is assigned
    // because eventFilter() reads that pointer.
    search_->textBox()->installEventFilter(this);
    search_->setFixedWidth(360);
    row->addWidget(search_);

    // The stream brings only later states, so the popup starts from the sort the bloc has now.
    const auto& state = bloc.state();
    sort_ = new core_module::PavuSortFilterPopup(
        topBarFilterButton(this),
        {.sections = GoodsSortFilterConfig::sections(),
         .values = GoodsSortFilterConfig::values(state.sortField, state.sortDirection),
         .resetValues = GoodsSortFilterConfig::resetValues(),
         .onApply = [this](core_module::PavuSortFilterValues picks) { onFilterApply(picks); }},
        this);
    sort_->setAccessibleName(pos_module::PosTexts::current().filter());
    row->addWidget(sort_);
    // Subscribed last, since the listener uses sort_.
    states_ = bloc.stream().listen([this](const GoodsListState& next) {
        sort_->setValues(GoodsSortFilterConfig::values(next.sortField, next.sortDirection));
    });
}

CashierTopBar::~CashierTopBar() {
    // The listener captures this and must not outlive the bar.
    states_.cancel();
}

// Picks that lack a field or direction turn into sales and high to low. The popup's own values are
// refreshed by the state that follows, not here.
void CashierTopBar::onFilterApply(const core_module::PavuSortFilterValues& picks) {
    bloc_.add(GoodsListApplySortFilterEvent{.sortField = GoodsSortFilterConfig::fieldOf(picks),
                                            .sortDirection = GoodsSortFilterConfig::directionOf(picks)});
}

void CashierTopBar::reportEditing(bool editing) {
    // The callback is optional, and calling an empty std::function would throw.
    if (params_.onEditing) params_.onEditing(editing);
}

// Only observes: the result comes from the base class, so the field still handles its own focus
// change. Enter followed by leaving the field reports false twice, so onEditing has to cope with
// repeats.
bool CashierTopBar::eventFilter(QObject* watched, QEvent* event) {
    if (watched == search_->textBox() && event->type() == QEvent::FocusOut) reportEditing(false);
    return QWidget::eventFilter(watched, event);
}

void CashierTopBar::paintEvent(QPaintEvent*) {
    paintRoundedFill(*this, Qt::white, 8);
}

}  // namespace pos_module
