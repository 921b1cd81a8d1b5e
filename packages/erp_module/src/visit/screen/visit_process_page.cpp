/*
 * Drives the main screen of a visit: customer card, sign-in block, sub-task list and sign-out
 * block. The cubit owns the data; the page draws its current state, listens to its stream and
 * rebuilds these sections from each new state. Taps go back to the cubit, and hub events make it
 * reload the task or the customer, so changed data reaches the widgets through render() alone. The
 * arrive status, 0 to 3, decides what the sign blocks show and which can be tapped. Pointers to
 * the section widgets are replaced with each rendering.
 */
#include "erp_module/src/visit/screen/visit_process_page.h"

#include "config_module/src/config.h"
#include "core_base/src/helper/app_date_format.h"
#include "core_base/src/helper/string_ext.h"
#include "core_module/src/design/page_bg_view.h"
#include "core_module/src/design/r.h"
#include "core_module/src/router/route_args.h"
#include "core_module/src/ui/app_bar/app_bar_column.h"
#include "core_module/src/ui/button/tw_elevated_button.h"
#include "core_module/src/ui/common/asset_image.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/common/transparent_scroll.h"
#include "core_module/src/ui/component/pavu_confirm_dialog.h"
#include "core_module/src/ui/input/pavu_input_selector.h"
#include "data_module/src/helper/date_text.h"
#include "erp_module/generated/l10n/erp_texts.h"
#include "erp_module/src/entity/main_task.h"
#include "erp_module/src/location/service/location_utils.h"
#include "erp_module/src/ui/erp_divider.h"
#include "erp_module/src/ui/red_star_text.h"
#include "erp_module/src/visit/bloc/visit_event_hub.h"
#include "erp_module/src/visit/bloc/visit_process_cubit.h"
#include "erp_module/src/visit/vo/visit_sub_tasks.h"
#include "erp_module/src/visit/widget/visit_page_frame.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

namespace erp_module {

namespace {

constexpr int kVisitProcessSignIn = 1;
constexpr int kVisitProcessSignOut = 2;
constexpr int kVisitProcessGap = 12;

// What one sign block shows; blank before the status came.
struct VisitProcessSignTemp {
    // Empty means no known place; buildSignSection() then shows the location-failed text unless
    // blank is set.
    QString locationText;
    // Empty leaves the time line out of the block.
    QString timeText;
    bool active = false;
    // Separates "nothing known yet", shown as no text, from a missing location, shown as a failure
    // text.
    bool blank = true;
};

// Unset and empty count alike as missing, so callers may dereference after a true result.
bool visitProcessPageHas(const std::optional<std::string>& text) {
    return text && !text->empty();
}

// The time of a sign block; "--" when there is none.
QString visitProcessSignTime(const std::optional<std::string>& time) {
    // Asked for only when the status says the sign was made, so the dashes mark a sign without a
    // time, whereas an unsigned block has an empty text and no time line.
    if (!time) return QStringLiteral("--");
    QString pattern = config_module::Config::symbol().dateTimeFormat;
    // A configuration without a date format falls back to day, month and year, before the time of
    // day is added.
    if (pattern.isEmpty()) pattern = QStringLiteral("dd/MM/yyyy");
    return data_module::displayDateEnUsOrEmpty(QString::fromStdString(*time),
                                               core_module::withTimeOfDay(pattern));
}

// Maps the arrive status to one block. Sign-in: 0 and 1 show the recorded place and time, 2 and 3
// the current address with the block active. Sign-out: 0 shows the current address and is active
// once leaving is allowed, 1 shows the recorded place and time, 2 and 3 show the current address
// but stay inactive. So at status 2 only sign-in is active, and at status 1 neither is.
VisitProcessSignTemp visitProcessSignTemp(const VisitProcessState& state, int kind) {
    VisitProcessSignTemp temp;
    if (!state.taskStatus) return temp;
    temp.blank = false;
    const auto& task = state.taskStatus->jdeVisitTaskVO;
    const QString failed = erp_module::ErpTexts::current().location_failed();
    const QString shownAddress = core_module::textOrEmpty(state.address);
    // For signs already made: a missing address reads as the failed text, not as an empty line.
    const auto placeOf = [&](const std::optional<std::string>& address) {
        return visitProcessPageHas(address) ? QString::fromStdString(*address) : failed;
    };
    // -1 matches no branch below, so an unset status leaves an inactive block without place or
    // time, yet not a blank one: it reads as location failed.
    const int64_t arriveStatus = state.taskStatus->arriveStatus.value_or(-1);
    if (kind == kVisitProcessSignIn) {
        if (arriveStatus == 0 || arriveStatus == 1) {
            temp.locationText = placeOf(task ? task->arriveLocationAddress : std::nullopt);
            temp.timeText = visitProcessSignTime(task ? task->arriveTime : std::nullopt);
        } else if (arriveStatus == 2 || arriveStatus == 3) {
            temp.locationText = shownAddress;
            temp.active = true;
        }
        return temp;
    }
    if (arriveStatus == 0) {
        temp.locationText = shownAddress;
        // Without a task there is nothing to check and the block stays inactive; a task without a
        // sub-task list is checked as if the list were empty.
        temp.active =
            task &&
            leavingPunchInCheck(task->jdeVisitSubTaskVOList.value_or(List<JdeVisitSubTaskVO>{})).mayLeave;
    } else if (arriveStatus == 1) {
        temp.locationText = placeOf(task ? task->leaveLocationAddress : std::nullopt);
        temp.timeText = visitProcessSignTime(task ? task->leaveTime : std::nullopt);
    } else if (arriveStatus == 2 || arriveStatus == 3) {
        temp.locationText = shownAddress;
    }
    return temp;
}

core_module::TextView* visitProcessLabel(const QString& text, const core_module::TextStyle& style,
                                         int maxLines = 0) {
    auto* label = new core_module::TextView(text, style);
    label->setMaxLines(maxLines);
    return label;
}

// Sign Out tapped too early: the first required sub-task still open is named; none, nothing.
void warnRequiredSubTask(const MainTask& task) {
    const auto text = requiredSubTaskWarning(task);
    if (!text) return;
    // The text is a parameter, not a capture: a coroutine copies its parameters into its frame,
    // while captures would stay in this temporary lambda object and be gone when the coroutine
    // resumes after the dialog.
    auto showing = [](QString content) -> QCoro::Task<> {
        const core_module::PavuConfirmDialog dialog{
            .title = erp_module::ErpTexts::current().tip(), .content = content, .hideCancel = true};
        const auto ignored = co_await dialog.show();
        (void)ignored;
    }(*text);
    (void)showing;
}

}  // namespace

VisitProcessPage::VisitProcessPage(QString mainTaskId, QString comBuyerId, QString mainTaskRuleId,
                                   QWidget* parent)
    : QWidget(parent), comBuyerId_(comBuyerId), cubit_(std::make_unique<VisitProcessCubit>()) {
    setObjectName(QStringLiteral("VisitProcessPage"));
    auto* content = new QWidget;
    auto* page = core_module::appBarColumn(content, {.title = erp_module::ErpTexts::current().visit()});

    auto* body = new QWidget;
    sections_ = new QVBoxLayout(body);
    sections_->setContentsMargins(16, 8, 16, 20);
    sections_->setSpacing(kVisitProcessGap);
    // Stays last because render() inserts at index 0; it keeps a short page at the top.
    sections_->addStretch(1);
    auto* scroll = core_module::transparentScroll(QStringLiteral("visitProcessScroll"), body);
    page->addWidget(scroll, 1);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new core_module::PageBgView(content));

    // Two separate reloads: this event re-reads the task, the next one the customer, whose id is
    // kept in comBuyerId_ because the parameter of nearly the same name is moved away below.
    taskRefreshes_ = VisitEventHub::on<ProcessDataRefreshEvent>().listen([this](const auto&) {
        auto reloading = cubit_->reloadTask();
        (void)reloading;
    });
    customerRefreshes_ = VisitEventHub::on<EditMemberRefreshEvent>().listen([this](const auto&) {
        auto reloading = cubit_->reloadCustomer(comBuyerId_);
        (void)reloading;
    });
    // The order matters: draw the current state, subscribe, then load. Subscribing after load()
    // could miss a state emitted before its first suspension.
    render(cubit_->state());
    states_ = cubit_->stream().listen([this](const VisitProcessState& state) { render(state); });
    auto loading = cubit_->load(std::move(comBuyerId), std::move(mainTaskId), std::move(mainTaskRuleId));
    (void)loading;
}

VisitProcessPage::~VisitProcessPage() {
    // The listeners capture this and use the cubit or the layout, so all three end before the
    // cubit is closed and destroyed.
    taskRefreshes_.cancel();
    customerRefreshes_.cancel();
    states_.cancel();
    cubit_->close();
}

std::vector<zu_devora_zar::SingleGestureDetector*> VisitProcessPage::subTaskRows() const {
    std::vector<zu_devora_zar::SingleGestureDetector*> rows;
    for (const auto& row : rows_)
        if (row) rows.push_back(row);
    return rows;
}

void VisitProcessPage::render(const VisitProcessState& state) {
    // rebuilt whole from each state; the old one goes after the current event (a tap may be in it)
    if (shown_) shown_->deleteLater();
    // Emptied before the sections are built, as buildSubTasks() appends the new rows to it.
    rows_.clear();
    auto* shown = new QWidget;
    auto* column = core_module::columnLayout(shown, {}, kVisitProcessGap);
    // Null until both the customer and the status are there; the page then starts with the sign-in
    // block.
    customerCard_ = buildCustomerCard(state);
    if (customerCard_) column->addWidget(customerCard_);
    column->addWidget(buildSignSection(state, kVisitProcessSignIn));
    column->addWidget(buildSubTasks(state));
    column->addWidget(buildSignSection(state, kVisitProcessSignOut));
    // Goes to the front, ahead of the stretch and of the old sections still waiting for deletion.
    sections_->insertWidget(0, shown);
    shown_ = shown;
}

QWidget* VisitProcessPage::buildCustomerCard(const VisitProcessState& state) {
    // Both are needed: the customer fills the card, and the status is dereferenced for the
    // supervisor's remarks at the end.
    if (!state.memberInfo || !state.taskStatus) return nullptr;
    const auto& customer = *state.memberInfo;
    const auto& style = core_module::R::style();
    const auto& colors = core_module::R::color();
    auto* card = new QWidget;
    card->setObjectName(QStringLiteral("visitCustomerCard"));
    auto* column = core_module::columnLayout(card, {}, 8);
    auto* row = new QHBoxLayout;
    row->setSpacing(10);
    row->addWidget(new core_module::AssetImage(QStringLiteral("images/ic_def_avator.svg"), {50, 50}), 0,
                   Qt::AlignTop);
    auto* middle = new QVBoxLayout;
    middle->setSpacing(4);
    const QString name = core_module::textOrEmpty(customer.name);
    middle->addWidget(
        visitProcessLabel(name.isEmpty() ? QStringLiteral("--") : name, style.bodyLarge.bold(), 1));
    const QString fullAddress = QString::fromStdString(customer.fullAddress());
    if (!fullAddress.isEmpty())
        middle->addWidget(visitProcessLabel(fullAddress, style.bodySmall.withColor(colors.text2), 2));
    middle->addStretch(1);
    row->addLayout(middle, 1);

    const bool positioned = customer.locationLat.has_value() && customer.locationLng.has_value();
    // Four cases: address and position give icon and distance, address alone the icon, position
    // alone the distance, and neither no map column at all. One coordinate without the other does
    // not count as a position.
    if (!fullAddress.isEmpty() || positioned) {
        auto* mapColumn = new QWidget;
        auto* mapLines = core_module::columnLayout(mapColumn, {}, 2);
        if (!fullAddress.isEmpty())
            mapLines->addWidget(new core_module::AssetImage(QStringLiteral("images/icon_location_nav.svg"),
                                                            {18, 18}, colors.theme),
                                0, Qt::AlignHCenter);
        if (positioned) {
            const auto s = erp_module::ErpTexts::current();
            // A position without a known distance gets a text of its own; otherwise the distance,
            // say "3.2", is formatted into the kilometre text.
            const QString distance = visitProcessPageHas(customer.distance)
                                         ? core_module::StringExt::format(
                                               s.about_s_km(), QString::fromStdString(*customer.distance))
                                         : s.about_no_km();
            mapLines->addWidget(visitProcessLabel(distance, style.bodySmall.withColor(colors.text2), 1));
        }
        // Independent of the position: any one of these parts is enough to open the map. With none
        // known the column is still shown, but a tap does nothing.
        const bool hasPlace =
            visitProcessPageHas(customer.address) || visitProcessPageHas(customer.cityName) ||
            visitProcessPageHas(customer.provinceName) || visitProcessPageHas(customer.regionName) ||
            visitProcessPageHas(customer.countryName);
        auto* tap = new zu_devora_zar::SingleGestureDetector;
        tap->setChild(mapColumn);
        if (hasPlace) {
            const QString title = core_module::textOrEmpty(customer.address) + QLatin1Char(' ') +
                                  core_module::textOrEmpty(customer.cityName) + QLatin1Char(' ') +
                                  core_module::textOrEmpty(customer.provinceName);
            // Either coordinate may be unset although the tap works, as hasPlace looks only at the
            // text parts; the map call then gets nullopt beside the title.
            const auto lat = customer.locationLat
                                 ? std::optional<QString>(QString::fromStdString(*customer.locationLat))
                                 : std::nullopt;
            const auto lng = customer.locationLng
                                 ? std::optional<QString>(QString::fromStdString(*customer.locationLng))
                                 : std::nullopt;
            // The opening is asynchronous and the page may be destroyed meanwhile; the QPointer
            // then reads null.
            QPointer<QWidget> context = this;
            tap->setOnTap([context, lat, lng, title] {
                auto opening = LocationUtils::openGoogleMap(context, lat, lng, title);
                (void)opening;
            });
        }
        row->addWidget(tap, 0, Qt::AlignTop);
    }
    column->addLayout(row);

    // Without remarks the divider and the heading are left out too.
    const std::string remarks = lastFailedRemarksText(*state.taskStatus);
    if (!remarks.empty()) {
        column->addWidget(erpDivider());
        column->addWidget(
            visitProcessLabel(erp_module::ErpTexts::current().supervisors_remarks_on_previous_visit(),
                              style.bodyMedium.withColor(colors.text2)));
        column->addWidget(
            visitProcessLabel(QString::fromStdString(remarks), style.bodyMedium.withColor(colors.red)));
    }
    return visitPageCard(card);
}

QWidget* VisitProcessPage::buildSignSection(const VisitProcessState& state, int kind) {
    const auto s = erp_module::ErpTexts::current();
    const auto& style = core_module::R::style();
    const auto& colors = core_module::R::color();
    const VisitProcessSignTemp temp = visitProcessSignTemp(state, kind);
    auto* box = new QWidget;
    auto* row = core_module::rowLayout(box, {}, 8);
    row->addWidget(new core_module::AssetImage(QStringLiteral("images/icon_location.webp"), {16, 16}), 0,
                   Qt::AlignTop);
    auto* lines = new QVBoxLayout;
    lines->setSpacing(4);
    // Three outcomes: blank shows nothing, an empty address the failed text, anything else the
    // address. At status 2 with no address found yet, the sign-in block therefore reads as
    // location failed.
    const QString location =
        temp.blank ? QString() : (temp.locationText.isEmpty() ? s.location_failed() : temp.locationText);
    lines->addWidget(visitProcessLabel(location, style.bodyMedium, 3));
    auto* relocationFace = new QWidget;
    auto* relocation = core_module::rowLayout(relocationFace, {}, 4);
    relocation->addWidget(visitProcessLabel(s.reposition(), style.bodySmall.withColor(colors.theme), 1));
    relocation->addWidget(new core_module::AssetImage(QStringLiteral("images/arrows_counter_clockwise.svg"),
                                                      {14, 14}, colors.theme));
    auto* relocationTap = new zu_devora_zar::SingleGestureDetector;
    relocationTap->setChild(relocationFace);
    relocationTap->setAccessibleName(s.reposition());
    // The reposition label is drawn in either case, but an inactive block gives it no action.
    if (temp.active)
        relocationTap->setOnTap([cubit = cubit_.get()] {
            auto relocating = cubit->relocate();
            (void)relocating;
        });
    (kind == kVisitProcessSignIn ? signInRelocation_ : signOutRelocation_) = relocationTap;
    auto* relocationLine = new QHBoxLayout;
    relocationLine->addWidget(relocationTap);
    relocationLine->addStretch(1);
    lines->addLayout(relocationLine);
    if (!temp.timeText.isEmpty()) {
        const QString label = kind == kVisitProcessSignIn ? s.sign_in_colon() : s.sign_back_colon();
        lines->addWidget(
            visitProcessLabel(label + temp.timeText, style.bodySmall.withColor(colors.text2), 1));
    }
    row->addLayout(lines, 1);
    const QString title = kind == kVisitProcessSignIn ? s.sign_in() : s.sign_out();
    VisitProcessCubit* cubit = cubit_.get();
    std::function<void()> onTap;
    // Sign-out has an action while inactive in one case: status 0 with leaving not yet allowed. If
    // a required sub-task is open there, active is false and the tap leads to the warning; at
    // status 1, 2 or 3 the button has no action.
    const bool warns = kind == kVisitProcessSignOut && !temp.active && state.taskStatus &&
                       state.taskStatus->arriveStatus == 0 && state.taskStatus->jdeVisitTaskVO;
    // Copies the task into the callback, because state is only borrowed for this call and the tap
    // comes later.
    if (warns) onTap = [task = *state.taskStatus->jdeVisitTaskVO] { warnRequiredSubTask(task); };
    // Does not replace a warning, since warns requires an inactive block; when neither applies,
    // onTap stays an empty function.
    if (temp.active)
        onTap = kind == kVisitProcessSignIn ? std::function<void()>([cubit] {
            auto signing = cubit->signIn();
            (void)signing;
        })
                                            : std::function<void()>([cubit] {
                                                  auto signing = cubit->signOut();
                                                  (void)signing;
                                              });
    // The colour follows active, not whether a tap does something, so the button that warns is
    // grey as well.
    auto* button =
        new core_module::TWElevatedButton(visitProcessLabel(title, style.bodyMedium.withColor(Qt::white), 2),
                                          {.onTap = std::move(onTap),
                                           .padding = QMargins(12, 0, 12, 0),
                                           .height = 36,
                                           .color = temp.active ? colors.theme : colors.moduleGray});
    button->setAccessibleName(title);
    button->setProperty("active", temp.active);
    row->addWidget(button, 0, Qt::AlignVCenter);
    (kind == kVisitProcessSignIn ? signIn_ : signOut_) = button;
    return visitPageCard(box);
}

QWidget* VisitProcessPage::buildSubTasks(const VisitProcessState& state) {
    const auto& style = core_module::R::style();
    const auto& colors = core_module::R::color();
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("visitSubTasks"));
    // The selector by object name keeps the background and the radius off the child widgets.
    box->setStyleSheet(QStringLiteral("#visitSubTasks { background: white; border-radius: 8px; }"));
    auto* column = core_module::columnLayout(box, {}, 0);
    auto* header = new QWidget;
    header->setObjectName(QStringLiteral("visitSubTasksHeader"));
    header->setFixedHeight(40);
    // The header paints over the box's top corners, so it repeats the 8 px radius there.
    header->setStyleSheet(
        QStringLiteral("#visitSubTasksHeader { background: %1; border-top-left-radius: 8px; "
                       "border-top-right-radius: 8px; }")
            .arg(colors.theme.name()));
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(12, 0, 12, 0);
    headerRow->addWidget(visitProcessLabel(erp_module::ErpTexts::current().perform_a_task(),
                                           style.bodyMedium.bold().withColor(Qt::white), 1));
    column->addWidget(header);
    // Without a status the list is empty and the section is just its header.
    const auto subTasks =
        state.taskStatus ? visitSubTasks(*state.taskStatus) : std::vector<JdeVisitSubTaskVO>{};
    for (std::size_t i = 0; i < subTasks.size(); ++i) {
        const auto& subTask = subTasks[i];
        if (i > 0) {
            column->addWidget(erpDivider());
        }
        // An unset flag reads as not done, and on the next line a missing isRequired, or one other
        // than 1, as optional.
        const bool complete = subTask.isComplete.value_or(false);
        const bool required = subTask.isRequired == 1;
        auto* content = new QWidget;
        auto* line = new QHBoxLayout(content);
        line->setContentsMargins(12, 12, 12, 12);
        line->setSpacing(8);
        line->addWidget(complete
                            ? new core_module::AssetImage(QStringLiteral("images/ic_checkbox_checked.svg"),
                                                          {24, 24}, colors.theme)
                            : new core_module::AssetImage(
                                  QStringLiteral("images/ic_checkbox_unavailable.svg"), {24, 24}));
        const QString name = core_module::textOrEmpty(subTask.subRuleName);
        line->addWidget(new RedStarText(required, name, std::nullopt, 14), 1);
        line->addWidget(new core_module::AssetImage(QStringLiteral("images/arrow_right.svg"), {18, 18}));
        auto* tap = new zu_devora_zar::SingleGestureDetector;
        tap->setChild(content);
        tap->setAccessibleName(name);
        tap->setAccessibleDescription(complete ? QStringLiteral("done") : QString());
        tap->setProperty("required", required);
        tap->setProperty("complete", complete);
        VisitProcessCubit* cubit = cubit_.get();
        // Captured by value: subTasks is a local vector and subTask a reference into it, both gone
        // by the time of a tap.
        tap->setOnTap([cubit, subTask] { cubit->tapSubTask(subTask); });
        column->addWidget(tap);
        rows_.emplace_back(tap);
    }
    return box;
}

}  // namespace erp_module
