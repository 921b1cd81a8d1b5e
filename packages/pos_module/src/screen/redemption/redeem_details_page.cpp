/*
 * Reads one redemption order and shows it as product cards with a summary, either on a page or in
 * a dialog. The page creates the bloc, whose constructor queues the single read; the answer
 * becomes a new state holding an order, an error or neither. Both layouts, narrow and wide, listen
 * to that same bloc, so one read serves them both. Each state passes through a shared step that
 * picks the loading view, the message or the details, and only then does a layout fill its details
 * column. Widgets are handed to Qt parents, and the label and card pointers kept here are for
 * later reading.
 */
#include "pos_module/src/screen/redemption/redeem_details_page.h"

#include "core_base/src/bloc/state_text.h"
#include "core_base/src/di/di.h"
#include "core_base/src/helper/money_formatter.h"
#include "core_base/src/helper/text_direction.h"
#include "core_module/src/design/r.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/ui/common/asset_image.h"
#include "core_module/src/ui/loading/loading_indicator.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/repository/order_repository.h"
#include "pos_module/src/ui/text_or_dashes.h"
#include "zq_http_kit/src/api_service.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace pos_module {

namespace {

// The loading view, the message and the scrolled details of a layout, stacked in `layout`.
struct RedeemDetailsViews {
    QWidget* loading = nullptr;
    QLabel* message = nullptr;
    // The content inside the scroll area, not the scroll area itself; hiding the whole region
    // means going up from here to the scroll area.
    QWidget* details = nullptr;
    QVBoxLayout* detailsColumn = nullptr;
};

// Builds the three views empty and hands out pointers to them. They become children of `layout`
// through its column, so Qt deletes them along with it and the returned struct owns nothing.
RedeemDetailsViews redeemDetailsStateViews(QWidget* layout) {
    RedeemDetailsViews views;
    auto* column = new QVBoxLayout(layout);
    column->setContentsMargins(0, 0, 0, 0);
    views.loading = core_module::loadingBox();
    column->addWidget(views.loading);
    views.message = new QLabel;
    views.message->setAlignment(Qt::AlignCenter);
    views.message->setWordWrap(true);
    views.message->setMinimumHeight(120);
    column->addWidget(views.message);
    auto* scroll = new QScrollArea;
    // Lets the details follow the width of the scroll area, so the cards stretch and wrap with the
    // window instead of staying at their own size.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setMinimumHeight(360);
    views.details = new QWidget;
    views.detailsColumn = new QVBoxLayout(views.details);
    views.detailsColumn->setSpacing(8);
    // The scroll area puts the widget under its viewport, which makes the scroll area the
    // grandparent of `details`. redeemDetailsShowState depends on that depth.
    scroll->setWidget(views.details);
    column->addWidget(scroll);
    return views;
}

// Shows the state's loading view or message; true when the order is there to show.
bool redeemDetailsShowState(const RedeemDetailsState& state, const RedeemDetailsViews& views) {
    const auto s = pos_module::PosTexts::current();
    views.loading->setVisible(state.isLoading);
    // Exactly one of the three views is visible for a given state. Loading wins over everything,
    // then an error wins over an order, and a finished read with neither gives the "nothing to
    // see" text. For example, isLoading false with no err and a null order shows the message.
    const bool showMessage = !state.isLoading && (state.err || !state.order);
    views.message->setVisible(showMessage);
    views.message->setText(state.err ? *state.err : s.nothing_to_see_here());
    // Two steps up from the details: first the viewport, then the scroll area. Hiding the scroll
    // area itself also frees its minimum height of 360 for the message; another container put in
    // between would make this reach the wrong widget.
    views.details->parentWidget()->parentWidget()->setVisible(!state.isLoading && !showMessage);
    return !state.isLoading && !showMessage;
}

}  // namespace

// The order is written as its type name, which keeps the state's text short however many lines the
// order has.
QString RedeemDetailsState::toString() const {
    return core_module::stateText(*this, core_module::StateWords{[](const data_module::OrderDetailEntity&) {
        return QStringLiteral("OrderDetailEntity");
    }});
}

// A form value that is present wins even when it is 0, and the lines are then not added up.
// Without it, lines of 30, none and 20 points give 50, and an order with neither form points nor
// lines gives 0.
int64_t redeemDetailsTotalPoints(const data_module::OrderDetailEntity& order) {
    if (order.form && order.form->pointDeductPoints) return *order.form->pointDeductPoints;
    int64_t total = 0;
    if (order.infoList)
        for (const auto& line : *order.infoList) total += line.pointDeductPoints.value_or(0);
    return total;
}

RedeemDetailsBloc::RedeemDetailsBloc(int64_t orderId) : BaseBloc(RedeemDetailsState{}), orderId_(orderId) {
    // The handler is registered before the event is added, so the started event finds it.
    // Constructing the bloc is all it takes to begin the read.
    on<RedeemDetailsStartedEvent>(&RedeemDetailsBloc::onStart);
    add(RedeemDetailsStartedEvent{});
}

RedeemDetailsBloc::~RedeemDetailsBloc() {
    // The bloc may have been closed before it is destroyed, hence the check against closing it
    // twice.
    if (!isClosed()) close();
}

// Runs once per bloc and turns the answer into one final state. The error and the order are never
// both set here, because each branch fills only its own field of a state that started with
// neither.
QCoro::Task<> RedeemDetailsBloc::onStart(const RedeemDetailsStartedEvent&) {
    const auto alive = lifetime();
    auto repository = core_module::DI::tryGet<OrderRepository>();
    // A registered repository is preferred; otherwise one is made on the spot around the
    // registered ApiService and lives as long as this coroutine needs it.
    if (!repository) {
        const auto api = core_module::DI::tryGet<zq_http_kit::ApiService>();
        if (!api) co_return;
        repository = std::make_shared<OrderRepository>(api);
    }
    auto reading = repository->getOrderInfo(orderId_);
    auto answer = co_await std::move(reading);
    // The page may be closed during the read and take the bloc with it, so no member may be
    // touched after the wait until this check has passed.
    if (!alive) co_return;
    auto next = state();
    next.isLoading = false;
    // A left answer carries the failure's message. A right answer can still be empty, and then the
    // order stays null and the layouts show the "nothing to see" message instead of an error.
    if (answer.isLeft())
        next.err = QString::fromStdString(answer.left().message);
    else
        next.order = answer.right() ? std::make_shared<const data_module::OrderDetailEntity>(*answer.right())
                                    : nullptr;
    emit(std::move(next));
}

// Puts the picture at the left, the texts beside it and the serial box below both. Everything is
// copied into labels as text, so `line` need not outlive the constructor.
RedeemDetailsProductCard::RedeemDetailsProductCard(const data_module::OrderDetailInfoList& line,
                                                   QWidget* parent)
    : QWidget(parent) {
    const auto s = pos_module::PosTexts::current();
    const QString theme = core_module::R::colorThemeExtension().colors->theme.name();
    setObjectName(QStringLiteral("redeemDetailsProductCard"));
    // A plain QWidget subclass paints its style sheet background only with this attribute. The
    // rule selects by object name, so the background and radius don't spread to the labels inside.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#redeemDetailsProductCard { background: #F9FAFB; border-radius: 8px; }"));
    auto* column = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    row->setSpacing(2);
    row->addWidget(new core_module::AssetImage(QStringLiteral("images/ic_no_proudct.svg"), QSizeF(77, 77)), 0,
                   Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    name_ = new QLabel(textOrDashes(line.goodsName));
    name_->setWordWrap(true);
    name_->setStyleSheet(QStringLiteral("font-weight: 500;"));
    texts->addWidget(name_);
    if (line.goodSpecificsInfo) {
        auto* spec = new QLabel(QString::fromStdString(*line.goodSpecificsInfo));
        spec->setStyleSheet(QStringLiteral("color: #98A2B3;"));
        texts->addWidget(spec);
    }
    auto* priceRow = new QHBoxLayout;
    auto* price = new QLabel(
        core_module::formatCurrency(line.finalPriceIncludingTax
                                        ? std::optional<std::string_view>(*line.finalPriceIncludingTax)
                                        : std::nullopt) +
        QStringLiteral("/") + QString::fromStdString(line.baseUnitName.value_or("")));
    price->setStyleSheet(QStringLiteral("color: #98A2B3; text-decoration: line-through;"));
    priceRow->addWidget(price, 1);
    priceRow->addWidget(new QLabel(QStringLiteral("x") + line.nums.toString()));
    texts->addLayout(priceRow);
    const int64_t points = line.pointDeductPoints.value_or(0);
    // The first arg call fills %1 and %2 together, then the two chained calls fill the lowest
    // markers left, %3 with the points and %4 with the unit. Changing the order of the calls would
    // swap the texts.
    points_ = new QLabel(QStringLiteral("%1: <b style=\"color:%2\">%3</b> %4")
                             .arg(s.points_used(), theme)
                             .arg(points)
                             .arg(s.pts()));
    points_->setTextFormat(Qt::RichText);
    // The visible text contains markup, so the accessible name repeats the same words and number
    // without it.
    points_->setAccessibleName(QStringLiteral("%1: %2 %3").arg(s.points_used()).arg(points).arg(s.pts()));
    texts->addWidget(points_);
    row->addLayout(texts, 1);
    column->addLayout(row);
    // Both a missing list and an empty one leave the box out, and serial_ then stays null.
    if (line.serial && !line.serial->empty()) {
        QStringList numbers;
        for (const auto& number : *line.serial) numbers << QString::fromStdString(number);
        auto* box = new QWidget;
        box->setObjectName(QStringLiteral("redeemDetailsSerial"));
        box->setAttribute(Qt::WA_StyledBackground);
        box->setStyleSheet(
            QStringLiteral("#redeemDetailsSerial { background: white; border: 1px solid #EAECF0; "
                           "border-radius: 6px; }"));
        auto* boxColumn = new QVBoxLayout(box);
        auto* title = new QLabel(s.serial_no());
        title->setStyleSheet(QStringLiteral("color: #667085; font-weight: bold;"));
        boxColumn->addWidget(title);
        serial_ = new QLabel(numbers.join(QStringLiteral("/")));
        serial_->setWordWrap(true);
        // Long lists are cut off at two lines of text plus 2 pixels; with a line spacing of 16
        // that is 34. The tooltip carries the full list, for instance "A1/A2/A3".
        serial_->setMaximumHeight(serial_->fontMetrics().lineSpacing() * 2 + 2);
        serial_->setToolTip(serial_->text());
        boxColumn->addWidget(serial_);
        column->addSpacing(8);
        column->addWidget(box);
    }
}

// Only the empty views are made here. Rendering has to wait for the derived constructor, because
// `render` is pure virtual at this level.
RedeemDetailsLayout::RedeemDetailsLayout(RedeemDetailsBloc& bloc, QWidget* parent)
    : QWidget(parent), bloc_(bloc) {
    const auto views = redeemDetailsStateViews(this);
    loading_ = views.loading;
    message_ = views.message;
    details_ = views.details;
    detailsColumn_ = views.detailsColumn;
}

RedeemDetailsLayout::~RedeemDetailsLayout() {
    // The listener captures `this`, so it is cut off before the members it uses go away.
    states_.cancel();
}

// Called from derived constructors, where the virtual call already reaches that class's own
// `render`. A class derived further would not get its override called for this first render.
void RedeemDetailsLayout::followStates() {
    render(bloc_.state());
    states_ = bloc_.stream().listen([this](const RedeemDetailsState& state) { render(state); });
}

// Not a mere query: it also switches the visible view, so `render` has to call it for every state,
// including those that add no widgets.
bool RedeemDetailsLayout::showsDetails(const RedeemDetailsState& state) const {
    return redeemDetailsShowState(state, {loading_, message_, details_, detailsColumn_});
}

RedeemDetailsDeskLayout::RedeemDetailsDeskLayout(RedeemDetailsBloc& bloc, QWidget* parent)
    : RedeemDetailsLayout(bloc, parent) {
    followStates();
}

// Gives {-1, -1} for an index past the last card or before the details are built.
std::pair<int, int> RedeemDetailsDeskLayout::cardPlace(size_t index) const {
    return index < places_.size() ? places_[index] : std::pair<int, int>{-1, -1};
}

std::vector<QString> RedeemDetailsDeskLayout::summaryValues() const {
    std::vector<QString> values;
    for (auto* label : summary_) values.push_back(label->text());
    return values;
}

void RedeemDetailsDeskLayout::render(const RedeemDetailsState& state) {
    const auto s = pos_module::PosTexts::current();
    // The order of the tests matters: showsDetails runs first and updates the views, and only then
    // do cards already in place stop a second build. Past this line state.order is not null.
    if (!showsDetails(state) || !cards_.empty()) return;
    const auto& order = *state.order;
    const auto lines = order.infoList.value_or(std::vector<data_module::OrderDetailInfoList>{});
    auto* grid = new QGridLayout;
    grid->setSpacing(8);
    for (size_t i = 0; i < lines.size(); ++i) {
        auto* card = new RedeemDetailsProductCard(lines[i]);
        // A single line sits at 0, 0 and spans both columns. Otherwise the index fills rows from
        // the left: with five lines, index 3 goes to row 1, column 1 and index 4 goes to row 2,
        // column 0.
        const int row = lines.size() == 1 ? 0 : static_cast<int>(i / 2);
        const int col = lines.size() == 1 ? 0 : static_cast<int>(i % 2);
        if (lines.size() == 1)
            grid->addWidget(card, 0, 0, 1, 2);
        else
            grid->addWidget(card, row, col);
        cards_.push_back(card);
        places_.emplace_back(row, col);
    }
    // Equal stretch gives both columns the same share of spare width, so the last card of an odd
    // number keeps to its half.
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    detailsColumn_->addLayout(grid);

    // Adds the quantities of all lines, not the number of lines: two lines of 2 and 3 show 5.
    core_module::QuantityElement quantity = core_module::QuantityElement::from(0);
    for (const auto& line : lines) quantity = quantity + line.nums;
    const auto& form = order.form;
    // Takes a pointer to a form field, so one lambda serves every text row. An order without a
    // form gives "--" here, and a field within the form is left to textOrDashes.
    const auto formText = [&](auto member) {
        return form ? textOrDashes((*form).*member) : QStringLiteral("--");
    };
    // The sequence of these rows is also the sequence of summaryValues, so moving a row moves its
    // index for callers.
    const std::vector<std::pair<QString, QString>> rows{
        {s.point_order_no(), formText(&data_module::OrderDetailForm::number)},
        {s.quantity(), quantity.toString()},
        {s.total_points(), QStringLiteral("%1 %2").arg(redeemDetailsTotalPoints(order)).arg(s.pts())},
        {s.customer_no(), formText(&data_module::OrderDetailForm::customerNumber)},
        {s.customer_name(), formText(&data_module::OrderDetailForm::customerName)},
        {s.phone_t(), formText(&data_module::OrderDetailForm::customerPhone)},
        {s.redeem_time(),
         core_module::leftToRightRun(formText(&data_module::OrderDetailForm::gmtCreateSecStr))},
    };
    auto* summary = new QWidget;
    summary->setObjectName(QStringLiteral("redeemDetailsSummary"));
    summary->setAttribute(Qt::WA_StyledBackground);
    summary->setStyleSheet(
        QStringLiteral("#redeemDetailsSummary { background: #F9FAFB; border-radius: 8px; }"));
    auto* summaryGrid = new QGridLayout(summary);
    for (size_t i = 0; i < rows.size(); ++i) {
        // Trimmed so that spaces around a translated label don't end up before the colon.
        auto* label = new QLabel(rows[i].first.trimmed() + QStringLiteral(":"));
        label->setStyleSheet(QStringLiteral("font-weight: bold;"));
        auto* value = new QLabel(rows[i].second);
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        summaryGrid->addWidget(label, static_cast<int>(i), 0);
        summaryGrid->addWidget(value, static_cast<int>(i), 1);
        summary_.push_back(value);
    }
    detailsColumn_->addWidget(summary);
    // The stretch has to come last: it takes the spare height and keeps the cards and summary at
    // the top.
    detailsColumn_->addStretch(1);
}

// Fills its rows once from the order and keeps no reference to it, so another order needs another
// card.
RedeemDetailsCustomerCard::RedeemDetailsCustomerCard(const data_module::OrderDetailEntity& order,
                                                     QWidget* parent)
    : QWidget(parent) {
    const auto s = pos_module::PosTexts::current();
    setObjectName(QStringLiteral("redeemDetailsCustomerCard"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#redeemDetailsCustomerCard { background: #F9FAFB; border-radius: 8px; }"));
    const auto& form = order.form;
    const auto formText = [&](auto member) {
        return form ? textOrDashes((*form).*member) : QStringLiteral("--");
    };
    // Unlike the wide summary, this list has no order number and no quantity, and the name comes
    // before the customer number. values() follows this sequence.
    const std::vector<std::pair<QString, QString>> rows{
        {s.customer_name(), formText(&data_module::OrderDetailForm::customerName)},
        {s.customer_no(), formText(&data_module::OrderDetailForm::customerNumber)},
        {s.phone_t(), formText(&data_module::OrderDetailForm::customerPhone)},
        {s.total_points(), QStringLiteral("%1 %2").arg(redeemDetailsTotalPoints(order)).arg(s.pts())},
        {s.redeem_time(),
         core_module::leftToRightRun(formText(&data_module::OrderDetailForm::gmtCreateSecStr))},
    };
    auto* grid = new QGridLayout(this);
    for (size_t i = 0; i < rows.size(); ++i) {
        auto* label = new QLabel(rows[i].first.trimmed() + QStringLiteral(":"));
        label->setStyleSheet(QStringLiteral("color: #667085;"));
        auto* value = new QLabel(rows[i].second);
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        value->setWordWrap(true);
        grid->addWidget(label, static_cast<int>(i), 0);
        grid->addWidget(value, static_cast<int>(i), 1);
        values_.push_back(value);
    }
}

std::vector<QString> RedeemDetailsCustomerCard::values() const {
    std::vector<QString> texts;
    for (auto* label : values_) texts.push_back(label->text());
    return texts;
}

RedeemDetailsMobileLayout::RedeemDetailsMobileLayout(RedeemDetailsBloc& bloc, QWidget* parent)
    : RedeemDetailsLayout(bloc, parent) {
    followStates();
}

void RedeemDetailsMobileLayout::render(const RedeemDetailsState& state) {
    // The customer card marks the details as built. It is made even for an order without lines, so
    // a later state only switches the views.
    if (!showsDetails(state) || customer_) return;
    const auto& order = *state.order;
    if (order.infoList)
        for (const auto& line : *order.infoList) {
            auto* card = new RedeemDetailsProductCard(line);
            detailsColumn_->addWidget(card);
            cards_.push_back(card);
        }
    customer_ = new RedeemDetailsCustomerCard(order);
    detailsColumn_->addWidget(customer_);
    detailsColumn_->addStretch(1);
}

RedeemDetailsPage::RedeemDetailsPage(int64_t orderId, QWidget* parent)
    : WindowLayoutsPage(std::make_unique<RedeemDetailsBloc>(orderId), parent) {
    // The base class has taken ownership of the bloc by now, so bloc() can be handed to the
    // layouts, which keep a reference to it.
    setObjectName(QStringLiteral("RedeemDetailsPage"));
    auto* mobile = new RedeemDetailsMobileLayout(bloc());
    // Both layouts exist from the start and follow the bloc whether or not they are the one on
    // screen. The narrow one is passed first.
    showLayouts(mobile, new RedeemDetailsDeskLayout(bloc()));
}

RedeemDetailsPage::~RedeemDetailsPage() = default;

// The frame takes its width from the wide layout's kWidth, so changing that constant resizes this
// dialog too.
RedeemDetailDialog::RedeemDetailDialog(int64_t orderId, QWidget* parent)
    : PosDialogFrame({.title = pos_module::PosTexts::current().redeem_details(),
                      .showClose = true,
                      .width = RedeemDetailsDeskLayout::kWidth},
                     parent) {
    setObjectName(QStringLiteral("RedeemDetailDialog"));
    page_ = new RedeemDetailsPage(orderId);
    body()->addWidget(page_);
}

QCoro::Task<> RedeemDetailDialog::show(int64_t orderId) {
    auto navigator = core_module::DI::tryGet<core_module::AppNavigator>();
    if (!navigator) co_return;
    // The id is captured by value, so the builder doesn't depend on when the navigator calls it.
    // Without a navigator the task has already ended and no dialog is made.
    auto shown = navigator->showDialog([orderId]() -> QWidget* { return new RedeemDetailDialog(orderId); });
    co_await std::move(shown);
}

}  // namespace pos_module
