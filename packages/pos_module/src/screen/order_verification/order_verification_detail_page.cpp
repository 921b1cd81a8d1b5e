/*
 * Shows one channel order in a dialog and passes the user's input to an
 * OrderVerificationDetailBloc that the page owns. The constructor builds the lasting frame
 * (header, body stack, button row), then follows the bloc's states through render(). While a state
 * is loading the stack shows a spinner; after that buildBody() makes the scrolling content from
 * the state. Typed text, serial entry and submission go to the bloc, not into page members. A
 * change of width throws the body away and builds it again, so whatever must outlast a resize has
 * to be in the state.
 */
#include "pos_module/src/screen/order_verification/order_verification_detail_page.h"

#include "core_base/src/di/di.h"
#include "core_module/src/design/box_style.h"
#include "core_module/src/design/r.h"
#include "core_module/src/design/text_color.h"
#include "core_module/src/helper/text_or_dashes.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/router/app_router.h"
#include "core_module/src/router/route.h"
#include "core_module/src/ui/button/touch_target.h"
#include "core_module/src/ui/button/tw_elevated_button.h"
#include "core_module/src/ui/button/tw_outline_button.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/component/common_dialog_header.h"
#include "core_module/src/ui/input/pavu_input_field.h"
#include "core_module/src/ui/loading/loading_indicator.h"
#include "core_module/src/ui/table/table_view.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/screen/order_verification/order_channel_status.h"
#include "pos_module/src/screen/order_verification/order_verification_route_args.h"
#include "pos_module/src/screen/receive/view/receipt_serial_views.h"
#include "pos_module/src/ui/dialog/order_serial_dialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QResizeEvent>
#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace pos_module {

namespace {

using core_module::R;

// Used both for the body's side margins and in availableWidth(); the entry widths come out wrong
// if the two uses part.
constexpr int kVerificationPadding = 20;

// The label is made without a parent; the layout or button it is handed to takes it over.
QLabel* verificationLabel(const QString& text, bool bold, const QColor& color) {
    auto* label = new QLabel(text);
    QFont font = R::style().bodyMedium.font();
    font.setBold(bold);
    label->setFont(font);
    core_module::setTextColor(*label, color);
    return label;
}

// The status decides both colours, and either may be missing: without a text colour the tag falls
// back to text1, without a background it gets no style sheet.
QWidget* verificationStatusTag(int64_t code) {
    const auto status = orderChannelStatusFromCode(code);
    auto* tag = verificationLabel(orderChannelStatusLabel(status), false,
                                  orderChannelStatusTextColor(status).value_or(R::color().text1));
    tag->setObjectName(QStringLiteral("orderVerificationStatusTag"));
    tag->setContentsMargins(8, 2, 8, 2);
    tag->setAttribute(Qt::WA_StyledBackground);
    // HexArgb writes the alpha channel into the colour name, so a translucent background stays
    // translucent in the style sheet.
    if (const auto background = orderChannelStatusBackgroundColor(status))
        tag->setStyleSheet(
            QStringLiteral("#orderVerificationStatusTag { background: %1; border-radius: 4px; }")
                .arg(background->name(QColor::HexArgb)));
    return tag;
}

}  // namespace

// Default actions have to be filled in before the bloc is made, because the bloc takes them over.
// The body stack has to exist before the first render().
OrderVerificationDetailPage::OrderVerificationDetailPage(Params params, QWidget* parent)
    : BasePageState(parent) {
    // This default goes to the bloc only. The header's close button and the Okay and Cancel
    // buttons pop the navigator themselves, so a caller's own close action does not change what
    // they do.
    if (!params.actions.close) params.actions.close = [this] { leave(); };
    if (!params.actions.inputSerials)
        params.actions.inputSerials = [](OrderVerificationSerialQuery query) {
            // The query arrives by value, so its number list and caption can be moved on to the
            // entry page instead of copied.
            return ReceiptInputSerialNumberPage::open(std::move(query.current), std::move(query.caption),
                                                      int(query.maximum));
        };
    // params.actions is moved from here; nothing below may read it.
    bloc_ =
        std::make_unique<OrderVerificationDetailBloc>(params.id, params.canEditor, std::move(params.actions));
    const auto s = pos_module::PosTexts::current();
    auto* surface = new QVBoxLayout(this);
    surface->setContentsMargins(kInsetX, kInsetY, kInsetX, kInsetY);
    box_ = new QWidget;
    // The style sheet selects by this object name, which keeps the background and radius off the
    // widgets inside the box.
    box_->setObjectName(QStringLiteral("orderVerificationBox"));
    box_->setAttribute(Qt::WA_StyledBackground);
    box_->setStyleSheet(QStringLiteral("#orderVerificationBox { background: #F5F6F8; border-radius: 8px; }"));
    surface->addWidget(box_);
    auto* column = core_module::columnLayout(box_, {0, 0, 0, 16}, 0);
    auto* header = new core_module::CommonDialogHeader(
        s.order_verification(), {.onClose = [] {
            if (auto navigator = core_module::DI::tryGet<core_module::AppNavigator>())
                navigator->pop(std::nullopt, true);
        }});
    if (auto* close = header->closeButton()) close->setAccessibleName(s.close_t());
    column->addWidget(header);
    auto* area = new QWidget;
    bodyStack_ = new QStackedLayout(area);
    auto* loading = new QWidget;
    auto* loadingLayout = new QVBoxLayout(loading);
    loadingLayout->addWidget(new core_module::LoadingIndicator, 0, Qt::AlignCenter);
    // The spinner is added first and so holds index 0, the index render() switches to while
    // loading.
    bodyStack_->addWidget(loading);
    column->addWidget(area, 1);
    // The buttons sit outside the body stack: they show during loading as well and are not rebuilt
    // on a resize.
    column->addWidget(buildButtons());
    states_ = bloc_->stream().listen([this](const OrderVerificationDetailState& state) { render(state); });
    // Draws the state the bloc holds right now, so the page does not have to wait for the next
    // change to show something.
    render(bloc_->state());
}

// The subscription ends before the bloc closes, so no state can reach render() while the page is
// being torn down.
OrderVerificationDetailPage::~OrderVerificationDetailPage() {
    states_.cancel();
    bloc_->close();
}

// Without a registered navigator this finishes at once and shows nothing. The page is built with
// empty actions, so the constructor supplies the defaults.
QCoro::Task<> OrderVerificationDetailPage::open(int64_t id, bool canEditor) {
    const auto navigator = core_module::DI::tryGet<core_module::AppNavigator>();
    if (!navigator) co_return;
    auto shown = navigator->showDialog(
        [id, canEditor] { return new OrderVerificationDetailPage({.id = id, .canEditor = canEditor}); });
    co_await std::move(shown);
}

void OrderVerificationDetailPage::leave() {
    if (auto navigator = core_module::DI::tryGet<core_module::AppNavigator>()) navigator->pop();
}

// Depends on the box having been laid out: a box 1000 wide leaves 1000 - 2 * 20 = 960 for the
// blocks.
qreal OrderVerificationDetailPage::availableWidth() const {
    return box_->width() - 2 * kVerificationPadding;
}

// Entry and notes widths are fixed pixel values worked out when the body is built, so a new width
// needs a new body. A change of height alone keeps the body.
void OrderVerificationDetailPage::resizeEvent(QResizeEvent* event) {
    BasePageState::resizeEvent(event);
    // The limit itself counts as wide: at 600 the insets are 200 and the box is 200 wide, at 599
    // the insets are 8 and the box is 583 wide.
    const bool narrow = event->size().width() < kNarrowWidth;
    const int x = narrow ? kNarrowInset : kInsetX;
    const int y = narrow ? kNarrowInset : kInsetY;
    if (layout()->contentsMargins() != QMargins(x, y, x, y)) {
        layout()->setContentsMargins(x, y, x, y);
        layout()->activate();  // the body below is laid out for the box's new width
    }
    // Clearing the flag lets render() get past its early return. Before the first body exists
    // there is nothing to rebuild, and the first loaded state will use the current width anyway.
    if (builtLoaded_ && event->size().width() != event->oldSize().width()) {
        builtLoaded_ = false;
        render(bloc_->state());
    }
}

// A loading state only switches to the spinner. The first loaded state builds the body, and later
// ones are ignored until resizeEvent() clears builtLoaded_.
void OrderVerificationDetailPage::render(const OrderVerificationDetailState& state) {
    if (state.isLoading) {
        bodyStack_->setCurrentIndex(0);
        return;
    }
    if (builtLoaded_) return;  // the fields keep what is typed; the loaded parts never change
    builtLoaded_ = true;
    // Building the new body already redirects table_, tableBox_ and the two field pointers to the
    // new widgets, so pointers fetched earlier through the accessors must not be kept across a
    // rebuild.
    auto* body = buildBody(state);
    if (body_) {
        // Taking a widget out of the stack does not delete it, hence the separate deleteLater(),
        // which puts the deletion off until control is back in the event loop.
        bodyStack_->removeWidget(body_);
        body_->deleteLater();
    }
    body_ = body;
    bodyStack_->addWidget(body_);
    bodyStack_->setCurrentWidget(body_);
}

QWidget* OrderVerificationDetailPage::buildBody(const OrderVerificationDetailState& state) {
    const auto s = pos_module::PosTexts::current();
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* content = new QWidget;
    auto* column =
        core_module::columnLayout(content, {kVerificationPadding, 12, kVerificationPadding, 12}, 12);
    const qreal available = availableWidth();
    // Both the order and its orderInfo may be missing; then there is no status to read.
    const auto status = state.data && state.data->orderInfo.isSet()
                            ? std::optional<int64_t>(state.data->orderInfo->orderStatus)
                            : std::nullopt;
    // The basic block gets a status in every case, code 0 when the order has none, so its tag is
    // always drawn. The customer block passes nullopt and has no tag.
    column->addWidget(buildGridMessage(s.basic_information(), status.value_or(0), basicEntryWidth(available),
                                       false, state.basicInformation));
    column->addWidget(buildGridMessage(s.customer_details_t(), std::nullopt, customerEntryWidth(available),
                                       true, state.customerDetail));
    column->addWidget(verificationLabel(s.product_details(), true, R::color().text1));
    // Without an order the grid is given the height for one line; an order without lines gives 0
    // and leaves a single row extent.
    const int lines = state.data ? static_cast<int>(state.data->productDetails->size()) : 1;
    tableBox_ = new QWidget;
    tableBox_->setObjectName(QStringLiteral("orderVerificationGridBox"));
    tableBox_->setFixedHeight(gridHeight(lines));
    auto* tableLayout = new QVBoxLayout(tableBox_);
    tableLayout->setContentsMargins(0, 0, 0, 0);
    table_ =
        new core_module::TableViewPro({.columns = state.columnList.value_or(core_module::PlutoColumnList{}),
                                       .rows = state.rowsMaps.value_or(QList<QVariantMap>{}),
                                       .onSelected = [this](int rowIdx) { openRow(rowIdx); }});
    tableLayout->addWidget(table_);
    column->addWidget(tableBox_);
    column->addWidget(buildCodeAndNotes(state));
    column->addStretch(1);
    scroll->setWidget(content);
    return scroll;
}

// Lays the entries out row by row in as many fixed-width columns as fit. A status adds a tag
// beside the title, and tooltips give the full value of each entry.
QWidget* OrderVerificationDetailPage::buildGridMessage(
    const QString& title, std::optional<int64_t> status, qreal entryWidth, bool tooltips,
    const std::vector<OrderVerificationGridData>& entries) {
    auto* panel = new QWidget;
    core_module::styleWhiteCard(*panel, QStringLiteral("orderVerificationPanel"), 8);
    auto* column = new QVBoxLayout(panel);
    auto* head = new QHBoxLayout;
    head->addWidget(verificationLabel(title, true, R::color().text1));
    if (status) head->addWidget(verificationStatusTag(*status));
    head->addStretch(1);
    column->addLayout(head);
    auto* grid = new QWidget;
    grid->setObjectName(QStringLiteral("orderVerificationEntries"));
    grid->setAttribute(Qt::WA_StyledBackground);
    grid->setStyleSheet(
        QStringLiteral("#orderVerificationEntries { background: #F7F8FA; border-radius: 4px; }"));
    auto* wrap = new QGridLayout(grid);
    wrap->setHorizontalSpacing(10);
    // With 960 available, a basic entry is (960 - 42) / 3 = 306 wide and 940 / 306 gives 3 per
    // row; a customer entry is 227 wide and gives 4. A very small box can make the entry width
    // zero or negative, and the result is then 1, which also keeps the division and remainder
    // below valid.
    const int perRow =
        entryWidth > 0 ? std::max(1, static_cast<int>((availableWidth() - 20) / entryWidth)) : 1;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        auto* entry = new QWidget;
        entry->setObjectName(QStringLiteral("orderVerificationEntry"));
        entry->setFixedWidth(std::max(1, static_cast<int>(entryWidth)));
        auto* entryColumn = new QVBoxLayout(entry);
        entryColumn->setContentsMargins(0, 4, 0, 4);
        entryColumn->addWidget(verificationLabel(entries[i].label, true, R::color().text1));
        auto* value =
            new core_module::TextView(entries[i].value, R::style().bodyMedium.withColor(R::color().text1));
        // Longer values are cut after two lines; where tooltips are on, the whole text can still
        // be read there.
        value->setMaxLines(2);
        if (tooltips) value->setToolTip(entries[i].value);
        entryColumn->addWidget(value);
        // With 4 per row, entry 5 lands in row 1, column 1.
        wrap->addWidget(entry, static_cast<int>(i) / perRow, static_cast<int>(i) % perRow);
    }
    column->addWidget(grid);
    return panel;
}

// A page that may not edit shows the code and note stored with the order; an editable one shows
// input fields that start from the state.
QWidget* OrderVerificationDetailPage::buildCodeAndNotes(const OrderVerificationDetailState& state) {
    const auto s = pos_module::PosTexts::current();
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* code = new QWidget;
    code->setFixedWidth(kCodeWidth);
    auto* notes = new QWidget;
    notes->setFixedWidth(std::max(1, static_cast<int>(availableWidth() / 2)));
    auto* codeColumn = new QVBoxLayout(code);
    auto* notesColumn = new QVBoxLayout(notes);
    codeColumn->setContentsMargins(0, 0, 0, 0);
    notesColumn->setContentsMargins(0, 0, 0, 0);
    if (!bloc_->canEditor()) {
        // Points into the state and is used only within this call. A missing order is treated like
        // empty texts.
        const auto* info = state.data && state.data->orderInfo.isSet() ? &*state.data->orderInfo : nullptr;
        codeColumn->addWidget(verificationLabel(s.verification_code(), true, R::color().text1));
        codeColumn->addWidget(verificationLabel(
            core_module::textOrDashes(info ? info->verifyCode : std::string()), false, R::color().text3));
        notesColumn->addWidget(verificationLabel(s.note_t(), true, R::color().text1));
        notesColumn->addWidget(verificationLabel(core_module::textOrDashes(info ? info->data : std::string()),
                                                 false, R::color().text3));
        // Read-only pages have no fields, so users of codeField() and noteField() must expect
        // null.
        codeField_ = nullptr;
        noteField_ = nullptr;
    } else {
        // Starting from the state's text is what brings the input back after a rebuild. Each
        // change is sent to the bloc, since the submit event itself carries no text.
        codeField_ = new core_module::PavuInputField(
            {.value = state.verificationCode,
             .onChanged =
                 [this](const QString& text) {
                     bloc_->add(OrderVerificationDetailVerificationCodeChangedEvent{.text = text});
                 },
             .label = s.verification_code(),
             .hintText = s.enter_verification_code(),
             .maxLength = kCodeMaxLength});
        codeField_->setAccessibleName(s.verification_code());
        // The inner text box gets the name too, as it is a widget of its own; it may be absent,
        // hence the check.
        if (codeField_->textBox()) codeField_->textBox()->setAccessibleName(s.verification_code());
        noteField_ = new core_module::PavuInputField(
            {.value = state.note,
             .onChanged =
                 [this](const QString& text) {
                     bloc_->add(OrderVerificationDetailNoteChangedEvent{.text = text});
                 },
             .label = s.note_t(),
             .hintText = s.add_any_delivery_notes(),
             .maxLength = kNoteMaxLength,
             .height = 3 * 22 + 20});
        noteField_->setAccessibleName(s.note_t());
        if (noteField_->textBox()) noteField_->textBox()->setAccessibleName(s.note_t());
        codeColumn->addWidget(codeField_);
        notesColumn->addWidget(noteField_);
    }
    codeColumn->addStretch(1);
    notesColumn->addStretch(1);
    layout->addWidget(code, 0, Qt::AlignTop);
    layout->addStretch(1);
    layout->addWidget(notes, 0, Qt::AlignTop);
    return row;
}

int OrderVerificationDetailPage::gridHeight(int lines) {
    // One row extent more than there are lines: 3 lines take 4 extents.
    return (lines + 1) * core_module::TableView::kRowExtent;
}

// Called once from the constructor; this relies on canEditor() staying the same for the life of
// the bloc.
QWidget* OrderVerificationDetailPage::buildButtons() {
    const auto s = pos_module::PosTexts::current();
    auto* row = new QWidget;
    auto* layout = core_module::rowLayout(row, {0, 12, 0, 0}, 16);
    layout->addStretch(1);
    const auto filled = [](const QString& text, std::function<void()> onTap) {
        auto* button = new core_module::TWElevatedButton(verificationLabel(text, false, Qt::white),
                                                         {.onTap = std::move(onTap),
                                                          .padding = QMargins(24, 0, 24, 0),
                                                          .height = core_module::kMinTouchTarget});
        // The caption is a separate label widget, so the button needs its text set as the
        // accessible name.
        button->setAccessibleName(text);
        return button;
    };
    if (!bloc_->canEditor()) {
        layout->addWidget(filled(s.okay(), [this] { leave(); }));
    } else {
        auto* cancel =
            new core_module::TWOutlineButton(verificationLabel(s.cancel_t(), false, R::color().text1),
                                             {.onTap = [this] { leave(); },
                                              .padding = QMargins(24, 0, 24, 0),
                                              .height = core_module::kMinTouchTarget});
        cancel->setAccessibleName(s.cancel_t());
        layout->addWidget(cancel);
        // Only queues the submission; the tap itself does not close the page.
        layout->addWidget(
            filled(s.verify_and_ship(), [this] { bloc_->add(OrderVerificationDetailSubmitEvent{}); }));
    }
    layout->addStretch(1);
    return row;
}

void OrderVerificationDetailPage::openRow(int rowIdx) {
    // This check has to come first: lineAt() returns null outside the loaded rows, and the pointer
    // is used below without another test.
    if (!bloc_->opensSerialList(rowIdx)) return;
    const auto* line = bloc_->lineAt(rowIdx);
    // A line without a serial list opens the dialog with an empty list, not with nullopt.
    OrderSerialDialog::open(line->serial
                                ? std::optional<std::vector<std::string>>(*line->serial)
                                : std::optional<std::vector<std::string>>(std::vector<std::string>{}));
}

// Route entry to the same page that open() shows as a dialog. Missing arguments give id 0 and a
// read-only page.
QWidget* buildOrderVerificationDetailRoutePage(const core_module::PageRouteInfo& route) {
    const auto args = core_module::routeArgs<OrderVerificationDetailRouteArgs>(
        route, OrderVerificationDetailRouteArgs::kHasDefault);
    return new OrderVerificationDetailPage({.id = args ? args->id : 0, .canEditor = args && args->canEditor});
}

}  // namespace pos_module
