/*
 * Runs the detail view of one channel order: it loads the order, prepares the two information
 * grids and the goods table, collects serial numbers and submits the verification. The constructor
 * registers the handlers and queues the load, whose answer goes out as one new state holding
 * order, columns, rows and note together. Table cells look their line up again in the current
 * state by row index, and the button in the quantity cell leads through enterSerials to an event
 * that stores the serials per line id. onSubmit then joins the loaded lines with those serials,
 * and both steps take their limit from verificationRemainder. Code that needs the bloc after a
 * wait must first check the token from lifetime(), because the bloc can be gone by then.
 */
#include "pos_module/src/screen/order_verification/order_verification_detail_bloc.h"

#include "config_module/src/config.h"
#include "core_base/src/base/app_log.h"
#include "core_base/src/base/event_hub.h"
#include "core_base/src/bloc/state_text.h"
#include "core_base/src/di/di.h"
#include "core_base/src/helper/app_date_format.h"
#include "core_base/src/helper/money_formatter.h"
#include "core_module/src/design/r.h"
#include "core_module/src/design/text_color.h"
#include "core_module/src/helper/text_or_dashes.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/manager/navigator/toast_utils.h"
#include "core_module/src/ui/button/tw_elevated_button.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/component/toast.h"
#include "data_module/generated/json/json_convert.h"
#include "data_module/src/helper/date_text.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/api/pos_api.h"
#include "pos_module/src/helper/utils/display_text.h"
#include "pos_module/src/screen/order_verification/order_verification_receipt.h"
#include "pos_module/src/screen/property_list.h"
#include "pos_module/src/ui/table_cell_box.h"
#include "zq_http_kit/src/api_service.h"

#include <QHBoxLayout>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>

#include <nlohmann/json.hpp>

#include <limits>

namespace pos_module {

namespace {

using core_module::R;
using data_module::OrderChannelDetailEntity;
using data_module::OrderChannelDetailProductDetails;
using Context = core_module::PlutoColumnRendererContext;

// Falls back to two dashes when the helper returns no formatted date, so the grid cell is not left
// blank.
QString verificationDate(const std::string& text) {
    const auto formatted = data_module::displayDateEnUs(QString::fromStdString(text),
                                                        config_module::Config::symbol().dateTimeFormat);
    return formatted ? *formatted : QStringLiteral("--");
}

// Joins the non-empty parts in the order street, city, province, with a comma and no space. With
// "1 Main St", an empty city and "Ontario" the result is "1 Main St,Ontario". If all parts are
// empty, or the single one present is only blanks, two dashes are shown.
QString verificationAddress(const data_module::OrderChannelDetailClientInfo& client) {
    QStringList parts;
    for (const auto* part : {&client.detailAddress, &client.city, &client.province})
        if (!part->empty()) parts << QString::fromStdString(*part);
    const QString joined = parts.join(QLatin1Char(','));
    return joined.trimmed().isEmpty() ? QStringLiteral("--") : joined;
}

QWidget* verificationTextCell(const QString& value, const QString& tooltip) {
    auto* text = new core_module::TextView(value, R::style().bodyMedium.withColor(R::color().text1));
    text->setMaxLines(1);
    return tableCellBox(text, tooltip, TableCellWidth::fill);
}

// The line (counted from 1) whose counts no order can have: it is not verified.
QString verificationLineRefusal(int rowIdx) {
    return formatWithArgs(pos_module::PosTexts::current().the_amount_in_line_is_incorrect(),
                          {QString::number(rowIdx + 1)});
}

// Builds one JSON object for the log and for toString. JSON keys must be strings, so the numeric
// line id is converted: id 7 with serials A and B gives {"7":["A","B"]}, and no entries give {}.
std::string verificationSerialsText(const OrderVerificationSerials& serials) {
    nlohmann::json map = nlohmann::json::object();
    for (const auto& [id, list] : serials) map[std::to_string(id)] = list;
    return map.dump();
}

data_module::json::Json verificationLineJson(const OrderChannelDetailProductDetails& line) {
    return line.toJson();
}

}  // namespace

// The isSet check has to come first because it guards the dereference. A line without goods data
// counts as not serial, so onSubmit verifies its whole remainder without asking for serials.
bool isSerialChannelLine(const OrderChannelDetailProductDetails& line) {
    return line.goodsData.isSet() && line.goodsData->serialGoodStatus;
}

// How many pieces of the line are still to be verified. Ordered 5 with 2 verified gives 3; ordered
// 5 with 5 verified gives 0, which is a valid answer and not the same as none. None means that the
// counts contradict each other, such as 2 ordered and 5 verified, and callers must refuse the
// line.
std::optional<int64_t> verificationRemainder(const OrderChannelDetailProductDetails& line) {
    // a count read at the 64-bit limit was clamped there: it is no count an order can have
    constexpr int64_t kClamped = std::numeric_limits<int64_t>::max();
    if (line.nums < 0 || line.verificationNums < 0 || line.verificationNums > line.nums) return std::nullopt;
    if (line.nums == kClamped || line.verificationNums == kClamped) return std::nullopt;
    // Cannot overflow: the checks above leave both counts non-negative and the verified count no
    // larger than the ordered one.
    return line.nums - line.verificationNums;
}

// Accepts a null order, and an order without its info block, and then returns the same six labels
// with dashes as values, so the grid keeps its shape. The external and sales order numbers are
// passed on as they are, so an empty one stays empty.
std::vector<OrderVerificationGridData> orderVerificationBasicInformation(
    const OrderChannelDetailEntity* order) {
    const auto s = pos_module::PosTexts::current();
    // Points into the caller's order, so it must not outlive this call; the entries returned hold
    // their own texts.
    const auto* info = order && order->orderInfo.isSet() ? &*order->orderInfo : nullptr;
    // Dashes remain when the order has no verification time yet. Otherwise the configured date
    // format is extended by the time of day, unlike the two plain dates in this grid.
    QString verificationTime = QStringLiteral("--");
    if (info && !info->verificationTime.empty())
        verificationTime = data_module::displayDateEnUsOrEmpty(
            QString::fromStdString(info->verificationTime),
            core_module::withTimeOfDay(config_module::Config::symbol().dateTimeFormat));
    const QString dash = QStringLiteral("--");
    return {
        {s.date(), info ? verificationDate(info->time) : dash},
        {s.external_order(), info ? QString::fromStdString(info->externalNo) : dash},
        {s.sales_order(), info ? QString::fromStdString(info->number) : dash},
        {s.expected_delivery_date(), info ? verificationDate(info->delivery) : dash},
        {s.verification_time(), verificationTime},
        {s.verified_by(), info ? core_module::textOrDashes(info->verifyUserName) : dash},
    };
}

// Works like the basic information: a null order or missing client block yields the four labels
// with dashes, and an empty single field is replaced by dashes on its own.
std::vector<OrderVerificationGridData> orderVerificationCustomerDetail(
    const OrderChannelDetailEntity* order) {
    const auto s = pos_module::PosTexts::current();
    const auto* client = order && order->clientInfo.isSet() ? &*order->clientInfo : nullptr;
    const QString dash = QStringLiteral("--");
    return {
        {s.customer_name(), client ? core_module::textOrDashes(client->customerName) : dash},
        {s.phone_no(), client ? core_module::textOrDashes(client->contactPhone) : dash},
        {s.card_id(), client ? core_module::textOrDashes(client->cardId) : dash},
        {s.address(), client ? verificationAddress(*client) : dash},
    };
}

// Hashes the table part of a state from its columns and rows. Both lists are optional, and the
// order of their elements counts.
std::size_t orderVerificationGridHash(const std::optional<core_module::PlutoColumnList>& columnList,
                                      const std::optional<QList<QVariantMap>>& rowsMaps) {
    std::size_t seed = 0;
    const auto mix = [&seed](std::size_t value) { seed = propertyHashCombine(seed, value); };
    // The added 1 keeps a missing list apart from an empty one: missing mixes in 0, empty mixes in
    // 1, and five columns mix in 6.
    mix(columnList ? static_cast<std::size_t>(columnList->size()) + 1 : 0);
    // Columns are hashed by address and not by content, so a list rebuilt by buildColumns normally
    // hashes differently even when its titles and widths are the same.
    if (columnList)
        for (const auto& column : *columnList) mix(std::hash<const void*>()(column.get()));
    mix(rowsMaps ? static_cast<std::size_t>(rowsMaps->size()) + 1 : 0);
    if (rowsMaps)
        for (const auto& row : *rowsMaps)
            for (auto it = row.begin(); it != row.end(); ++it) {
                mix(qHash(it.key()));
                // Values enter through their text form. A nested list or map has none, so a change
                // inside one does not alter this hash.
                mix(qHash(it.value().toString()));
            }
    return seed;
}

std::size_t OrderVerificationDetailState::hash() const {
    // every field, lists element by element: equal states hash alike
    std::size_t seed = std::hash<std::string_view>()("OrderVerificationDetailState");
    const auto mix = [&seed](std::size_t value) { seed = propertyHashCombine(seed, value); };
    const auto mixEntries = [&mix](const std::vector<OrderVerificationGridData>& entries) {
        mix(entries.size());
        for (const auto& entry : entries) {
            mix(qHash(entry.label));
            mix(qHash(entry.value));
        }
    };
    mix(std::hash<bool>()(isLoading));
    // The order is hashed through its JSON text, so fields that toJson writes take part without
    // being named here. A missing order mixes in 0.
    mix(data ? std::hash<std::string>()(data_module::json::dumpText(data->toJson())) + 1 : 0);
    mixEntries(basicInformation);
    mixEntries(customerDetail);
    mix(qHash(verificationCode));
    mix(qHash(note));
    mix(serials.size());
    for (const auto& [id, list] : serials) {
        mix(std::hash<int64_t>()(id));
        for (const auto& serial : list) mix(std::hash<std::string>()(serial));
    }
    mix(orderVerificationGridHash(columnList, rowsMaps));
    return seed;
}

// Passes stateText one formatter for each type in the state that needs its own wording; stateText
// applies them to the fields.
QString OrderVerificationDetailState::toString() const {
    // the order as its JSON, the table by its counts
    return core_module::stateText(
        *this,
        core_module::StateWords{
            [](const OrderChannelDetailEntity& order) {
                return QString::fromStdString(data_module::json::dumpText(order.toJson()));
            },
            [](const OrderVerificationGridData& entry) {
                return entry.label + QStringLiteral(": ") + entry.value;
            },
            [](const OrderVerificationSerials& serials) {
                return QString::fromStdString(verificationSerialsText(serials));
            },
            [](const core_module::PlutoColumnList& columns) { return QString::number(columns.size()); },
            [](const QList<QVariantMap>& rows) { return QString::number(rows.size()); }});
}

// The actions can be replaced by the caller, and only close gets a default here. An unset
// inputSerials is allowed and makes enterSerials end without asking.
OrderVerificationDetailBloc::OrderVerificationDetailBloc(int64_t id, bool canEditor,
                                                         OrderVerificationDetailActions actions)
    : BaseBloc(OrderVerificationDetailState{}), id_(id), canEditor_(canEditor), actions_(std::move(actions)) {
    // The default pops the current page through the registered navigator and does nothing when
    // none is registered.
    if (!actions_.close)
        actions_.close = [] {
            if (const auto navigator = core_module::DI::tryGet<core_module::AppNavigator>()) navigator->pop();
        };
    on<OrderVerificationDetailVerificationCodeChangedEvent>(
        &OrderVerificationDetailBloc::onVerificationCodeChanged);
    on<OrderVerificationDetailNoteChangedEvent>(&OrderVerificationDetailBloc::onNoteChanged);
    on<OrderVerificationDetailSubmitEvent>(&OrderVerificationDetailBloc::onSubmit);
    on<OrderVerificationDetailShareEvent>(&OrderVerificationDetailBloc::onShare);
    on<OrderVerificationDetailPrintEvent>(&OrderVerificationDetailBloc::onPrint);
    on<OrderVerificationDetailLoadDataEvent>(&OrderVerificationDetailBloc::onLoadData);
    on<OrderVerificationDetailModifySerialEvent>(&OrderVerificationDetailBloc::onModifySerial);
    // Must stay after the registrations, so that the load event finds its handler.
    add(OrderVerificationDetailLoadDataEvent{});
}

// The check avoids closing a second time when the owner has already closed the bloc.
OrderVerificationDetailBloc::~OrderVerificationDetailBloc() {
    if (!isClosed()) close();
}

// Returns null before the order is loaded and for a negative or too large index. The pointer leads
// into the current state, so it must not be kept across an emit or a wait; enterSerials copies the
// line for that reason.
const OrderChannelDetailProductDetails* OrderVerificationDetailBloc::lineAt(int rowIdx) const {
    const auto& data = state().data;
    if (!data || rowIdx < 0 || static_cast<std::size_t>(rowIdx) >= data->productDetails->size())
        return nullptr;
    return &(*data->productDetails)[static_cast<std::size_t>(rowIdx)];
}

// True for a serial line of a completed order. A non-null line implies that the order is loaded,
// so testing the line first is what permits the dereference of data after it.
bool OrderVerificationDetailBloc::opensSerialList(int rowIdx) const {
    const auto* line = lineAt(rowIdx);
    const auto& data = state().data;
    return line && data->orderInfo.isSet() && data->orderInfo->orderStatus == kChannelOrderCompleted &&
           isSerialChannelLine(*line);
}

void OrderVerificationDetailBloc::onVerificationCodeChanged(
    const OrderVerificationDetailVerificationCodeChangedEvent& event) {
    emitWith(&OrderVerificationDetailState::verificationCode, event.text);
}

void OrderVerificationDetailBloc::onNoteChanged(const OrderVerificationDetailNoteChangedEvent& event) {
    emitWith(&OrderVerificationDetailState::note, event.text);
}

// Replaces the whole serial list of the line and does not append, so the event must carry the full
// list. An empty list keeps its entry, and onSubmit treats it like a line with no serials entered.
void OrderVerificationDetailBloc::onModifySerial(const OrderVerificationDetailModifySerialEvent& event) {
    auto next = state();
    next.serials[event.lineId] = event.serials;
    emit(std::move(next));
}

QCoro::Task<> OrderVerificationDetailBloc::onLoadData(const OrderVerificationDetailLoadDataEvent&) {
    // Taken before the wait and tested after it, because the view may be closed while the request
    // runs. Without the test, the code below would touch a destroyed bloc.
    const auto alive = lifetime();
    const auto api = core_module::DI::tryGet<zq_http_kit::ApiService>();
    if (!api) co_return;
    auto reading = getSaleOrderChannelDetail(*api, id_);
    const auto answer = co_await std::move(reading);
    if (!alive) co_return;
    // A failed request only shows its message and emits nothing. As long as no order is in the
    // state, onSubmit refuses to verify.
    if (answer.isLeft()) {
        core_module::showToast(QString::fromStdString(answer.left().message));
        co_return;
    }
    // The state is copied after the wait, not before, so a verification code typed during the
    // request is kept.
    auto next = state();
    next.isLoading = false;
    next.data = answer.right();
    // Points into next, so it is valid only until next is moved into emit at the end.
    const auto* order = next.data ? &*next.data : nullptr;
    next.columnList = buildColumns();
    QList<QVariantMap> rows;
    // Each line becomes a map keyed by its JSON field names, which the column fields in
    // buildColumns must match. Rows follow the order of productDetails, because the quantity cell
    // uses the row index to find its line there. An answer without an order leaves an empty list,
    // not a missing one.
    if (order)
        for (const auto& line : *order->productDetails)
            rows << QVariantMap(QJsonDocument::fromJson(QByteArray::fromStdString(data_module::json::dumpText(
                                                            verificationLineJson(line))))
                                    .object()
                                    .toVariantMap());
    next.rowsMaps = std::move(rows);
    next.basicInformation = orderVerificationBasicInformation(order);
    next.customerDetail = orderVerificationCustomerDetail(order);
    // The text stored with the order becomes the starting note and replaces the one in the state;
    // without order info the note is cleared.
    next.note =
        order && order->orderInfo.isSet() ? QString::fromStdString(order->orderInfo->data) : QString();
    // Everything goes out in a single emit, so the cells never see new rows beside an old order
    // when they call lineAt.
    emit(std::move(next));
}

// Defines five columns by field name, title, width and cell renderer. The quantity renderer
// captures the bloc, so the columns may be drawn only while the bloc lives.
core_module::PlutoColumnList OrderVerificationDetailBloc::buildColumns() {
    const auto s = pos_module::PosTexts::current();
    // Shows dashes for an empty value but gives the raw value as tooltip, so the dashes themselves
    // never appear there.
    const auto text = [](const Context& c) {
        return verificationTextCell(c.value.isEmpty() ? QStringLiteral("--") : c.value, c.value);
    };
    const auto plain = [](const Context& c) { return verificationTextCell(c.value, QString()); };
    // The cell shows the formatted amount, while the tooltip keeps the value as it was received.
    const auto money = [](const Context& c) {
        return verificationTextCell(core_module::MoneyFormatter::format(c.value), c.value);
    };
    // Reads the line from the state at drawing time, because the cell's text alone does not tell
    // whether the goods carry serials. If no line is found, the plain cell value is shown and
    // there is no button.
    const auto quantity = [this](const Context& c) -> QWidget* {
        const auto* line = lineAt(c.rowIdx);
        const bool serial = line && isSerialChannelLine(*line);
        auto* box = new QWidget;
        auto* row = core_module::rowLayout(box, {8, 0, 8, 0}, 8);
        auto* number = new QLabel(line ? QString::number(line->nums) : c.value);
        number->setObjectName(QStringLiteral("orderVerificationQuantity"));
        QFont font = R::style().bodyMedium.font();
        QPalette palette = number->palette();
        // Underline and theme colour mark a quantity whose serial list can be opened; other
        // quantities look like normal text.
        if (opensSerialList(c.rowIdx)) {
            font.setUnderline(true);
            palette.setColor(QPalette::WindowText, R::colorThemeExtension().colors->theme);
        } else {
            palette.setColor(QPalette::WindowText, R::color().text1);
        }
        number->setFont(font);
        number->setPalette(palette);
        row->addWidget(number, 0, Qt::AlignLeft | Qt::AlignVCenter);
        row->addStretch(1);
        // Needs both the editing right given to the constructor and a serial line, since other
        // lines are verified by count and have nothing to enter.
        if (canEditor_ && serial) {
            // Copied because the tap comes after this call, when the renderer's context can no
            // longer be relied on.
            const int rowIdx = c.rowIdx;
            auto* label = new QLabel(pos_module::PosTexts::current().enter());
            core_module::setTextColor(*label, Qt::white);
            // The task returned by enterSerials is dropped on purpose: a QCoro task starts at once
            // and runs on without its handle.
            auto* enter = new core_module::TWElevatedButton(
                label, {.onTap = [this, rowIdx] { (void)enterSerials(rowIdx); },
                        .padding = QMargins(8, 0, 8, 0),
                        .height = 22});
            enter->setObjectName(QStringLiteral("orderVerificationEnter"));
            enter->setAccessibleName(pos_module::PosTexts::current().enter());
            row->addWidget(enter, 0, Qt::AlignRight | Qt::AlignVCenter);
        }
        return box;
    };
    auto list = core_module::plutoFlexColumns({
        {"goodsName", s.item_name(), 125, text},
        {"skuCode", s.sku_code(), 141, plain},
        {"specName", s.specification_t(), 144, text},
        {"money", s.amount_t(), 144, money},
        {"nums", s.purchase_qty(), 118, quantity},
    });
    return list;
}

// Asks for the serials of one line and stores the answer through an event. The limit is the line's
// remainder: with 5 ordered and 2 already verified, at most 3 are requested.
QCoro::Task<> OrderVerificationDetailBloc::enterSerials(int rowIdx) {
    const auto* found = lineAt(rowIdx);
    if (!found) co_return;
    // A copy, since the state that lineAt points into may be replaced while the input is open.
    const auto line = *found;
    // This iterator belongs to the current state, so it is used only before the wait, to prefill
    // the query with what was entered earlier.
    const auto entered = state().serials.find(line.id);
    core_module::app_log::debug(
        QStringLiteral("当前serialList:") + QString::fromStdString(verificationSerialsText(state().serials)) +
        QStringLiteral("  nums：") + QString::number(line.nums) + QStringLiteral("  verificationNums：") +
        QString::number(line.verificationNums));
    if (!actions_.inputSerials) co_return;
    const auto remainder = verificationRemainder(line);
    if (!remainder) {
        core_module::showToast(verificationLineRefusal(rowIdx));
        co_return;
    }
    const auto alive = lifetime();
    OrderVerificationSerialQuery query{
        .current = entered == state().serials.end() ? std::vector<std::string>{} : entered->second,
        .caption = QString::fromStdString(line.specName),
        .maximum = *remainder};
    auto asking = actions_.inputSerials(std::move(query));
    const auto answer = co_await std::move(asking);
    // No answer leaves the stored serials untouched, whereas an answer with an empty list goes on
    // and replaces them.
    if (!alive || !answer) co_return;
    add(OrderVerificationDetailModifySerialEvent{.lineId = line.id, .serials = *answer});
}

// Checks the input, builds one JSON line per product and sends them in one request. Lines are
// checked in order and the first bad one ends the submission; as the request comes after the loop,
// nothing has been sent by then.
QCoro::Task<> OrderVerificationDetailBloc::onSubmit(const OrderVerificationDetailSubmitEvent&) {
    const auto s = pos_module::PosTexts::current();
    if (state().verificationCode.isEmpty()) {
        core_module::showToast(s.enter_verification_code());
        co_return;
    }
    // an order the cashier never saw is not verified
    if (!state().data) {
        core_module::showToast(s.something_went_wrong());
        co_return;
    }
    const auto alive = lifetime();
    // Code, note, serials and lines all come from this one snapshot. It also keeps the details
    // reference below valid, because that points into it.
    const auto submitted = state();
    // Shown only after the first two checks, which therefore can return directly. From here on,
    // each return has to dismiss the loading display first, or it would stay on the screen.
    core_module::ToastUtils::showLoading();
    zq_http_kit::Json lines = zq_http_kit::Json::array();
    const auto& details = *submitted.data->productDetails;
    for (std::size_t index = 0; index < details.size(); ++index) {
        // A deep copy, because the counts and serials are overwritten for the request and the
        // order in the state must stay as loaded.
        auto line = details[index].deepCopy();
        // Must be computed before verificationNums is overwritten. In the loaded line that field
        // is the count verified so far; in the line sent it is the count verified by this
        // submission.
        const auto remainder = verificationRemainder(line);
        if (!remainder) {
            core_module::ToastUtils::dismissLoading();
            core_module::showToast(verificationLineRefusal(static_cast<int>(index)));
            co_return;
        }
        if (!isSerialChannelLine(line)) {
            // Lines without serials are verified in full: 5 ordered and 2 verified sends 3.
            line.verificationNums = *remainder;
        } else {
            const auto entered = submitted.serials.find(line.id);
            line.serial = entered == submitted.serials.end() ? std::vector<std::string>{} : entered->second;
            // For serial lines the number of serials is the count, and it must lie between 1 and
            // the remainder. With 3 left, 2 serials send 2 and leave one open, while 4 are refused
            // with the line number.
            line.verificationNums = static_cast<int64_t>(line.serial->size());
            if (line.verificationNums == 0) {
                core_module::ToastUtils::dismissLoading();
                core_module::showToast(s.please_enter_imei());
                co_return;
            }
            if (line.verificationNums > *remainder) {
                core_module::ToastUtils::dismissLoading();
                core_module::showToast(verificationLineRefusal(static_cast<int>(index)));
                co_return;
            }
        }
        // The line passes through text because the entity's JSON and the request's JSON are built
        // by different modules.
        lines.push_back(zq_http_kit::Json::parse(data_module::json::dumpText(verificationLineJson(line))));
    }
    const auto api = core_module::DI::tryGet<zq_http_kit::ApiService>();
    if (!api) {
        core_module::ToastUtils::dismissLoading();
        co_return;
    }
    auto verifying = verifyAndBuildOutbound(*api, submitted.verificationCode.toStdString(), std::move(lines),
                                            submitted.note.toStdString(), id_);
    const auto answer = co_await std::move(verifying);
    // Comes before the answer is examined, so that both success and failure clear the loading
    // display.
    core_module::ToastUtils::dismissLoading();
    if (answer.isLeft()) {
        core_module::showToast(QString::fromStdString(answer.left().message));
        co_return;
    }
    core_module::EventHub::fire(OrderVerificationCompleteEvent{.saleOrderId = id_});
    core_module::showToast(s.verification_successful());
    if (alive) actions_.close();
}

// Builds the receipt from the loaded order and shows it, ending quietly when no receipt data comes
// back. After the first wait this handler uses only its own locals, so it needs no lifetime check.
QCoro::Task<> OrderVerificationDetailBloc::onShare(const OrderVerificationDetailShareEvent&) {
    auto building = buildVerificationReceiptData(state().data);
    auto data = co_await std::move(building);
    if (!data) co_return;
    auto showing = showVerificationReceipt(std::move(*data), false);
    co_await std::move(showing);
}

// Takes the same path as onShare; only the flag handed to showVerificationReceipt differs, true
// here and false there.
QCoro::Task<> OrderVerificationDetailBloc::onPrint(const OrderVerificationDetailPrintEvent&) {
    auto building = buildVerificationReceiptData(state().data);
    auto data = co_await std::move(building);
    if (!data) co_return;
    auto showing = showVerificationReceipt(std::move(*data), true);
    co_await std::move(showing);
}

}  // namespace pos_module
