/*
 * Draws one transfer order in a wide dialog and in a narrow page, each either for viewing or for
 * receiving. The base layout listens to the bloc, switches between the loading indicator and the
 * content, and hands the order to showOrder() of the layout in use. That method builds the fixed
 * cards at the first order and afterwards refreshes just the goods lines. Edits travel the other
 * way: the line widgets and the Confirm button send events, and the screen changes when the bloc
 * answers with a new state. The remark bypasses this loop and is mirrored straight into the bloc's
 * text controller.
 */
#include "pos_module/src/screen/receive/layout/receipt_detail_layouts.h"

#include "core_base/src/di/di.h"
#include "core_base/src/helper/text_direction.h"
#include "core_module/src/design/box_style.h"
#include "core_module/src/design/r.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/ui/app_bar/pavu_app_bar.h"
#include "core_module/src/ui/button/tw_elevated_button.h"
#include "core_module/src/ui/button/tw_outline_button.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/component/common_dialog_header.h"
#include "core_module/src/ui/input/text_editing_controller.h"
#include "core_module/src/ui/loading/loading_indicator.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/screen/receive/view/receipt_goods_views.h"
#include "pos_module/src/screen/receive/view/receipt_serial_views.h"
#include "pos_module/src/screen/receive/view/receipt_status_progress.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>

#include <vector>

namespace pos_module {

namespace {

using core_module::R;

QString receiptDetailText(const std::string& text) {
    return QString::fromStdString(text);
}

// a date text from the server is one left-to-right run inside right-to-left text
QString receiptDetailDate(const std::string& text) {
    return core_module::leftToRightRun(receiptDetailText(text));
}

// The selector by object name keeps the white background and the round corners from spreading to
// the widgets inside, so the name must be usable as a style sheet id.
QWidget* receiptDetailCard(const QString& name) {
    auto* card = new QWidget;
    card->setObjectName(name);
    card->setAttribute(Qt::WA_StyledBackground);
    card->setStyleSheet(QStringLiteral("#%1 { background: white; border-radius: 8px; }").arg(name));
    return card;
}

// "Title: value" with the title in bold; one line with an ellipsis unless it wraps.
QWidget* receiptDetailField(const QString& title, const QString& value, bool wrap, bool tooltip) {
    auto* field = new QWidget;
    auto* row = core_module::rowLayout(field, {}, 0);
    row->addWidget(new core_module::TextView(title + QStringLiteral(": "), R::style().bodyMedium.bold()), 0,
                   Qt::AlignTop);
    auto* shown = new core_module::TextView(value, R::style().bodyMedium.withColor(R::color().text2));
    // 0 lifts the limit, so a wrapping value takes as many lines as it needs.
    shown->setMaxLines(wrap ? 0 : 1);
    // Lets the reader see the full value when the single line cuts it off.
    if (tooltip) shown->setToolTip(value);
    row->addWidget(shown, 1, Qt::AlignTop);
    return field;
}

// A titled value: a card row of the narrow pages ("Title:" at the start, the value at the end) or a
// field of the wide ones.
struct ReceiptDetailLine {
    QString title;
    QString value;
    bool boldValue = false;
};

// A card of the narrow pages with its rows, top to bottom.
QWidget* receiptMobileCard(const QString& name, const std::vector<ReceiptDetailLine>& lines) {
    auto* card = receiptDetailCard(name);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(12, 12, 12, 12);
    for (const auto& line : lines) {
        auto* row = new QHBoxLayout;
        row->setSpacing(8);
        row->addWidget(
            new core_module::TextView(line.title + QStringLiteral(":"), R::style().bodyMedium.bold()));
        // Takes the free width, which pushes the title and the value to opposite ends of the row.
        row->addStretch(1);
        auto* shown = new core_module::TextView(
            line.value, line.boldValue ? R::style().bodyMedium.bold() : R::style().bodyMedium);
        shown->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        row->addWidget(shown);
        column->addLayout(row);
    }
    return card;
}

// The carrier's fields, as both layouts show them.
std::vector<ReceiptDetailLine> receiptCarrierFields(const ReceiptModel& model) {
    const auto s = pos_module::PosTexts::current();
    return {{s.carrier(), receiptDetailText(model.carrierName)},
            {s.driver_name(), receiptDetailText(model.driverName)},
            {s.driver_phone(), receiptDetailText(model.driverPhone)},
            {s.license_plate(), receiptDetailText(model.licensePlate)}};
}

// The wide card: the carrier's fields side by side.
QWidget* receiptCarrierDeskCard(const ReceiptModel& model) {
    auto* card = receiptDetailCard(QStringLiteral("receiptCarrierCard"));
    auto* grid = new QGridLayout(card);
    grid->setContentsMargins(16, 12, 16, 12);
    grid->setHorizontalSpacing(16);
    const auto fields = receiptCarrierFields(model);
    for (int c = 0; c < int(fields.size()); ++c) {
        const auto& field = fields[size_t(c)];
        // Carrier values wrap instead of being cut, so they need no tooltip.
        grid->addWidget(receiptDetailField(field.title, field.value, true, false), 0, c);
        grid->setColumnStretch(c, 1);
    }
    return card;
}

QWidget* receiptCarrierMobileCard(const ReceiptModel& model) {
    return receiptMobileCard(QStringLiteral("receiptCarrierCard"), receiptCarrierFields(model));
}

// Closes the page without a result; when no navigator is registered the tap does nothing.
void receiptPopRoot() {
    if (auto navigator = core_module::DI::tryGet<core_module::AppNavigator>())
        navigator->pop(std::nullopt, true);
}

QWidget* receiptButtonText(const QString& text, QColor color) {
    return new core_module::TextView(text, R::style().bodyMedium.withColor(color));
}

// The parameters are taken by value, because the coroutine outlives the call and a reference to
// the caller's line could dangle after the wait. The bloc is a bare pointer, so guard has to tell
// whether it still exists.
QCoro::Task<> receiptEnterSerials(QPointer<QObject> guard, ReceiptDetailBloc* bloc, ReceiptGoodsInfo line) {
    // Serials already entered win; otherwise the shipped ones are offered as a start. With A1 and
    // A2 shipped and nothing received the page opens with both, and once A1 alone is received it
    // opens with A1.
    auto start = line.receivedSerials.empty() ? line.shippedSerials : line.receivedSerials;
    auto asking = ReceiptInputSerialNumberPage::open(std::move(start), QString::fromStdString(line.specText));
    const auto serials = co_await std::move(asking);
    // The order of the checks matters: guard comes first, so the bloc is not touched once it is
    // gone. No value means the entry was left without a result, while an empty list is a value and
    // is sent on.
    if (!guard || !serials || bloc->isClosed()) co_return;
    bloc->add(ReceiptDetailUpdateSerials{line, *serials});
}

}  // namespace

void enterReceiptSerials(ReceiptDetailBloc& bloc, const ReceiptGoodsInfo& line) {
    auto* guard = bloc.remarkController();  // released with the bloc
    // A QCoro task starts at once and runs on after its Task object is dropped, so nobody has to
    // wait for it here.
    auto entering = receiptEnterSerials(QPointer<QObject>(guard), &bloc, line);
    (void)entering;
}

// Mirrors the text between the field and the controller in both directions. Each direction
// compares before it writes, which ends the echo: typing changes the controller, its signal finds
// the field already equal, and nothing more happens.
ReceiptRemarkField::ReceiptRemarkField(core_module::TextEditingController* controller, QWidget* parent)
    : QWidget(parent) {
    const auto s = pos_module::PosTexts::current();
    auto* column = core_module::columnLayout(this, {}, 6);
    column->addWidget(new core_module::TextView(s.remark(), R::style().bodyMedium.bold()));
    field_ = new QPlainTextEdit;
    field_->setObjectName(QStringLiteral("receiptRemarkField"));
    field_->setAccessibleName(s.remark());
    field_->setFont(R::style().bodyMedium.font());
    field_->setStyleSheet(QStringLiteral(
        "#receiptRemarkField { background: white; border: 1px solid #D0D5DD; border-radius: 4px; }"));
    // Room for five lines plus 12 pixels for border and padding: a line spacing of 20 gives 5 * 20
    // + 12 = 112.
    field_->setFixedHeight(field_->fontMetrics().lineSpacing() * 5 + 12);
    column->addWidget(field_);
    // Without a controller there is nothing to mirror, and the field just holds its own text.
    if (!controller) return;
    // Filled before the signals are connected, so the first text is not reported back as an edit.
    field_->setPlainText(controller->text().left(kMaxLength));
    QPointer<core_module::TextEditingController> held(controller);
    connect(field_, &QPlainTextEdit::textChanged, this, [this, held] {
        auto text = field_->toPlainText();
        if (text.size() > kMaxLength) {
            text.truncate(kMaxLength);
            // Setting the cut text fires textChanged again, and that second pass stores it in the
            // controller; hence the return below. The cursor is moved because setPlainText() puts
            // it back at the start.
            field_->setPlainText(text);
            field_->moveCursor(QTextCursor::End);
            return;
        }
        if (held && held->text() != text) held->setText(text);
    });
    connect(controller, &core_module::TextEditingController::changed, this, [this, held] {
        // A controller text over the limit is cut on its way in, and the field's own change signal
        // then writes the shorter text back.
        if (held && field_->toPlainText() != held->text())
            field_->setPlainText(held->text().left(kMaxLength));
    });
}

// Builds nothing yet. A derived constructor has to call placeBody() once the widgets its
// showOrder() fills exist.
ReceiptDetailLayoutBase::ReceiptDetailLayoutBase(ReceiptDetailBloc& bloc, QWidget* parent)
    : QWidget(parent), bloc_(bloc) {}

ReceiptDetailLayoutBase::~ReceiptDetailLayoutBase() {
    // The listener captures this, so it must end with the widget even if the bloc lives on.
    states_.cancel();
}

// Means that loading is over, not that it succeeded: a failed load counts as loaded too. Ask
// loadFailed() to tell the two apart.
bool ReceiptDetailLayoutBase::isLoaded() const {
    return !std::holds_alternative<ReceiptDetailLoading>(bloc_.state());
}

bool ReceiptDetailLayoutBase::loadFailed() const {
    return std::holds_alternative<ReceiptDetailLoadFailed>(bloc_.state());
}

// Stacks the loading indicator and the content in one place and starts following the bloc. It runs
// inside the derived constructor and may call showOrder() right away, so what that method uses
// must be set before this call.
void ReceiptDetailLayoutBase::placeBody(QVBoxLayout* column, QWidget* content) {
    auto* body = new QWidget;
    body_ = new QStackedLayout(body);
    loading_ = new QWidget;
    auto* loadingColumn = new QVBoxLayout(loading_);
    loadingColumn->addWidget(new core_module::LoadingIndicator, 0, Qt::AlignCenter);
    body_->addWidget(loading_);
    content_ = content;
    body_->addWidget(content_);
    column->addWidget(body, 1);
    // The current state is drawn before listening starts, so an order that was loaded before this
    // widget was built appears without waiting for another change.
    render(bloc_.state());
    states_ = bloc_.stream().listen([this](const ReceiptDetailState& state) { render(state); });
}

void ReceiptDetailLayoutBase::showLoading(bool loading) {
    body_->setCurrentWidget(loading ? loading_ : content_);
}

void ReceiptDetailLayoutBase::render(const ReceiptDetailState& state) {
    // Returns before shown_ is set, so loading states do not use up the first showing.
    if (std::holds_alternative<ReceiptDetailLoading>(state)) return showLoading(true);
    showLoading(false);
    // True for the first state that is not loading, a failed one included. The layouts build their
    // cards on this flag, so a second true would add the cards twice.
    const bool first = !shown_;
    shown_ = true;
    if (const auto* source = std::get_if<ReceiptDetailDataSource>(&state))
        return showOrder(source->model, source->goodsList, first);
    showOrder(ReceiptModel::fromEntity(nullptr, nullptr), {}, first);  // the empty order
}

void ReceiptDetailLayoutBase::confirm() {
    // nothing while the order loads; the bloc refuses a failed load itself
    if (!isLoaded() || bloc_.isClosed()) return;
    // Read at the moment of the tap, so the text last typed in the remark field goes along.
    const auto* remark = bloc_.remarkController();
    bloc_.add(ReceiptDetailReceivedConfirm{remark ? remark->text() : QString()});
}

// Builds the box from top to bottom: header, body, buttons. The table and the cards column come
// before placeBody(), which may fill them at once, and the buttons come after it because they sit
// below the body.
ReceiptDeskLayout::ReceiptDeskLayout(ReceiptDetailBloc& bloc, bool isEdit, QWidget* parent)
    : ReceiptDetailLayoutBase(bloc, parent), isEdit_(isEdit) {
    const auto s = pos_module::PosTexts::current();
    setObjectName(isEdit ? QStringLiteral("ReceiptEditDeskLayout")
                         : QStringLiteral("ReceiptDetailDeskLayout"));
    auto* surface = new QVBoxLayout(this);
    surface->setContentsMargins(kInsetX, kInsetY, kInsetX, kInsetY);
    box_ = new QWidget;
    core_module::styleWhiteCard(*box_, QStringLiteral("receiptDialogBox"), 8);
    surface->addWidget(box_);
    auto* column = core_module::columnLayout(box_, {0, 0, 0, 16}, 12);
    auto* header = new core_module::CommonDialogHeader(isEdit ? s.receive() : s.view_details(),
                                                       {.onClose = &receiptPopRoot});
    header->nameCloseByTitle();
    column->addWidget(header);

    auto* content = new QWidget;
    auto* contentColumn = core_module::columnLayout(content, {16, 0, 16, 0}, 12);
    auto* cards = new QWidget;
    cards_ = core_module::columnLayout(cards, {}, 12);
    contentColumn->addWidget(cards);
    table_ = new ReceiptTableView(
        isEdit,
        [this](const ReceiptGoodsInfo& line) {
            // Sends the edited line and leaves the table alone; the new state brings the lines
            // back through showOrder(). The this-> is needed because the constructor's parameter
            // hides the accessor of the same name.
            if (!this->bloc().isClosed()) this->bloc().add(ReceiptDetailUpdateGoodsInfo{line});
        },
        [this](const ReceiptGoodsInfo& line) { enterReceiptSerials(this->bloc(), line); });
    contentColumn->addWidget(table_, 1);
    if (isEdit) {
        // Just the receiving dialog gets an input; the detail shows the stored remark in its
        // header card.
        remark_ = new ReceiptRemarkField(bloc.remarkController());
        contentColumn->addWidget(remark_);
    }
    placeBody(column, content);

    buttons_ = new QWidget;
    auto* buttonRow = core_module::rowLayout(buttons_, {}, 16);
    buttonRow->addStretch(1);
    close_ = new core_module::TWOutlineButton(receiptButtonText(s.close_t(), R::color().text1),
                                              {.onTap = &receiptPopRoot, .height = 40, .width = 120});
    close_->setAccessibleName(s.close_t());
    buttonRow->addWidget(close_);
    if (isEdit) {
        confirm_ =
            new core_module::TWElevatedButton(receiptButtonText(s.confirm_t(), Qt::white),
                                              {.onTap = [this] { confirm(); }, .height = 40, .width = 120});
        confirm_->setAccessibleName(s.confirm_t());
        buttonRow->addWidget(confirm_);
    }
    buttonRow->addStretch(1);
    column->addWidget(buttons_);
    // placeBody() has already drawn the state, but the buttons did not exist then. This second
    // call gives them the visibility that fits the state.
    showLoading(!isLoaded());
}

// While receiving, loading hides both buttons, a failed load shows Close alone, and a loaded order
// shows both. The null checks are needed because this can run before the constructor has made the
// buttons.
void ReceiptDeskLayout::showLoading(bool loading) {
    ReceiptDetailLayoutBase::showLoading(loading);
    // the receiving dialog's buttons come with the order; the detail's Close is always there
    if (buttons_) buttons_->setVisible(!isEdit_ || !loading);
    if (confirm_) confirm_->setVisible(!loading && !loadFailed());
}

// Adds the cards above the table: the status flow, the order's fields and the carrier. It appends
// without clearing, so it may run just once per layout.
void ReceiptDeskLayout::fillHeader(const ReceiptModel& model) {
    const auto s = pos_module::PosTexts::current();
    // An order without a status gets no flow card, and neither does the receiving dialog.
    if (model.status && !isEdit_) {
        statusCard_ = receiptDetailCard(QStringLiteral("receiptStatusCard"));
        auto* statusColumn = new QVBoxLayout(statusCard_);
        statusColumn->setContentsMargins(16, 12, 16, 12);
        statusColumn->addWidget(new core_module::TextView(s.status_flow(), R::style().bodyMedium.bold()));
        progress_ = new ReceiptStatusProgress(*model.status);
        statusColumn->addWidget(progress_);
        cards_->addWidget(statusCard_);
    }
    headerCard_ = receiptDetailCard(QStringLiteral("receiptHeaderCard"));
    auto* grid = new QGridLayout(headerCard_);
    grid->setContentsMargins(16, 12, 16, 12);
    grid->setHorizontalSpacing(16);
    grid->setVerticalSpacing(10);
    grid->addWidget(receiptDetailField(s.date(), receiptDetailDate(model.date), false, false), 0, 0);
    grid->addWidget(receiptDetailField(s.transfer_no(), receiptDetailText(model.transferNo), false, false), 0,
                    1);
    // The detail shows the whole route over several lines, with a tooltip; the receiving dialog
    // keeps it to one line.
    grid->addWidget(receiptDetailField(s.from_to(), receiptDetailText(model.fromTo), !isEdit_, !isEdit_), 0,
                    2);
    grid->addWidget(receiptDetailField(s.create_by(), receiptDetailText(model.createBy), false, false), 0, 3);
    if (!isEdit_) {
        grid->addWidget(
            receiptDetailField(s.received_time(), receiptDetailDate(model.receivedDate), false, false), 1, 0);
        grid->addWidget(
            receiptDetailField(s.received_by(), receiptDetailText(model.receivedBy), false, false), 1, 1);
        // Spans the last two columns, so the second row fills the same four columns as the first:
        // 1 + 1 + 2.
        grid->addWidget(receiptDetailField(s.remark(), receiptDetailText(model.remark), false, true), 1, 2, 1,
                        2);
    }
    // Equal stretch keeps the columns the same width whatever their texts are.
    for (int c = 0; c < 4; ++c) grid->setColumnStretch(c, 1);
    cards_->addWidget(headerCard_);
    carrierCard_ = receiptCarrierDeskCard(model);
    cards_->addWidget(carrierCard_);
}

// The cards come from the first state and stay; later states, such as those after an edit, change
// just the table's lines.
void ReceiptDeskLayout::showOrder(const ReceiptModel& model, const std::vector<ReceiptGoodsInfo>& goods,
                                  bool first) {
    if (first) fillHeader(model);
    table_->setLines(goods);
    showLoading(false);
}

// Builds the app bar, a scrolling body and, for receiving, a bar with two buttons under it. The
// cards are not made here but by the first showOrder().
ReceiptMobileLayout::ReceiptMobileLayout(ReceiptDetailBloc& bloc, bool isEdit, QWidget* parent)
    : ReceiptDetailLayoutBase(bloc, parent), isEdit_(isEdit) {
    const auto s = pos_module::PosTexts::current();
    setObjectName(isEdit ? QStringLiteral("ReceiptEditMobileLayout")
                         : QStringLiteral("ReceiptDetailMobileLayout"));
    setAttribute(Qt::WA_StyledBackground);
    // Uses the object name as its selector, so the name must be set before this line.
    setStyleSheet(QStringLiteral("#%1 { background: #F6F6F6; }").arg(objectName()));
    auto* page = core_module::columnLayout(this, {}, 0);
    page->addWidget(new core_module::PavuPosAppbar({.title = isEdit ? s.receive() : s.view_details()}));
    auto* inner = new QWidget;
    column_ = core_module::columnLayout(inner, {12, 12, 12, 12}, 8);
    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(inner);
    // column_ has to exist by now, since an order that is already loaded is drawn during this
    // call.
    placeBody(page, scroll);
    // The detail page ends here, without a button bar.
    if (!isEdit) return;
    auto* bar = new QWidget;
    bar->setObjectName(QStringLiteral("receiptMobileBar"));
    bar->setAttribute(Qt::WA_StyledBackground);
    bar->setStyleSheet(QStringLiteral("#receiptMobileBar { background: white; }"));
    auto* barRow = core_module::rowLayout(bar, {12, 8, 12, 8}, 12);
    cancel_ = new core_module::TWOutlineButton(
        receiptButtonText(s.cancel_t(), R::color().text1),
        {.onTap =
             [] {
                 if (auto navigator = core_module::DI::tryGet<core_module::AppNavigator>())
                     navigator->popAny();
             },
         .height = 44});
    cancel_->setAccessibleName(s.cancel_t());
    barRow->addWidget(cancel_, 1);
    // The bar lies outside the stacked body and so stays visible during loading; confirm() ignores
    // taps until loading is over.
    confirm_ = new core_module::TWElevatedButton(receiptButtonText(s.confirm_t(), Qt::white),
                                                 {.onTap = [this] { confirm(); }, .height = 44});
    confirm_->setAccessibleName(s.confirm_t());
    barRow->addWidget(confirm_, 1);
    page->addWidget(bar);
}

// Builds the cards at the first order, then fits the number of goods cells to the lines. Existing
// cells are reused rather than rebuilt, so an edit of one line does not replace the widget being
// edited as long as the count stays the same.
void ReceiptMobileLayout::showOrder(const ReceiptModel& model, const std::vector<ReceiptGoodsInfo>& goods,
                                    bool first) {
    const auto s = pos_module::PosTexts::current();
    if (first) {
        std::vector<ReceiptDetailLine> head;
        if (!isEdit_) head.push_back({s.date(), receiptDetailDate(model.date), true});
        head.push_back({s.transfer_no(), receiptDetailText(model.transferNo)});
        cardsTop_ = receiptMobileCard(QStringLiteral("receiptMobileHead"), head);
        column_->addWidget(cardsTop_);
        // A box of its own keeps the cells between the head and the cards below, even when cells
        // are added later.
        auto* goodsBox = new QWidget;
        goods_ = core_module::columnLayout(goodsBox, {}, 8);
        column_->addWidget(goodsBox);
        if (isEdit_) {
            remark_ = new ReceiptRemarkField(bloc().remarkController());
            column_->addWidget(remark_);
        } else {
            column_->addWidget(receiptMobileCard(QStringLiteral("receiptMobilePeople"),
                                                 {{s.create_by(), receiptDetailText(model.createBy)},
                                                  {s.received_by(), receiptDetailText(model.receivedBy)},
                                                  {s.received_time(), receiptDetailDate(model.receivedDate)},
                                                  {s.remark(), receiptDetailText(model.remark)}}));
        }
        cardsBottom_ = receiptCarrierMobileCard(model);
        column_->addWidget(cardsBottom_);
        // Collects the spare height at the bottom, so a short order stays at the top of the page.
        column_->addStretch(1);
    }
    while (cells_.size() > goods.size()) {
        // Deleting the widget also takes it out of the layout. The list holds bare pointers, so
        // the entry must be removed together with it.
        delete cells_.back();
        cells_.pop_back();
    }
    while (cells_.size() < goods.size()) {
        auto* cell = new ReceiptGoodsCell(
            isEdit_,
            [this](const ReceiptGoodsInfo& line) {
                // The cell hands over its edited line, and the bloc's next state writes it back
                // through setLine().
                if (!bloc().isClosed()) bloc().add(ReceiptDetailUpdateGoodsInfo{line});
            },
            [this](const ReceiptGoodsInfo& line) { enterReceiptSerials(bloc(), line); });
        goods_->addWidget(cell);
        cells_.push_back(cell);
    }
    for (size_t i = 0; i < goods.size(); ++i) cells_[i]->setLine(goods[i]);
}

}  // namespace pos_module
