/*
 * Shows the customer's address as a form whose data lives in a cubit, not in the widgets. Typing,
 * a map pick and a country choice each become events for the cubit; its states come back through
 * the stream to render(), which rebuilds just the fields whose text differs. submit() adds one
 * more event with the ids, and the callback given to the cubit closes the page. Whether the visit
 * is finished is decided once, in the constructor, and locks the fields, the map pick and the
 * country sheet.
 */
#include "erp_module/src/visit/screen/add_address_from_task_page.h"

#include "core_base/src/di/di.h"
#include "core_base/src/helper/string_ext.h"
#include "core_module/src/design/page_bg_view.h"
#include "core_module/src/design/r.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/ui/app_bar/app_bar_column.h"
#include "core_module/src/ui/common/asset_image.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/route_host.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/common/transparent_scroll.h"
#include "core_module/src/ui/input/pavu_input_selector.h"
#include "erp_module/generated/l10n/erp_texts.h"
#include "erp_module/src/location/screen/select_location_route.h"
#include "erp_module/src/ui/selector/erp_selector_sheets.h"
#include "erp_module/src/visit/bloc/add_address_from_task_cubit.h"
#include "erp_module/src/visit/widget/visit_submit_bar.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include <utility>

namespace erp_module {

namespace {

constexpr int64_t kAddAddressFinished = 1;
constexpr const char* kAddAddressKind = "5";

// Takes the focus from whichever widget of the application holds it, so that no field keeps the
// cursor behind a picker or a sheet.
void addAddressClearFocus() {
    if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
}

// Empty text counts as missing, just like no value.
bool addAddressHas(const std::optional<QString>& text) {
    return text && !text->isEmpty();
}

}  // namespace

// The arguments are copied, as pickLocation() and submit() read them long after the constructor
// has returned.
AddAddressFromTask::AddAddressFromTask(const AddAddressFromTaskArgs& args, QWidget* parent)
    : BasePageState(parent), args_(args), finished_(args.arriveStatus == kAddAddressFinished) {
    setObjectName(QStringLiteral("AddAddressFromTask"));
    QPointer<QWidget> self = this;
    // The cubit may call this after the page is gone, hence the guarded pointer and not a plain
    // this.
    cubit_ = std::make_unique<AddAddressFromTaskCubit>(args_.buyerInfo, [self] {
        if (self) core_module::RouteHost::pop(self);
    });
    const auto s = erp_module::ErpTexts::current();
    // The sub-task's own rule name is the title; with no sub-task, or one without a name, the
    // general title below is used.
    const QString name =
        QString::fromStdString(args_.nowSubTask ? args_.nowSubTask->subRuleName.value_or("") : "");
    auto* page = new QWidget;
    auto* column = core_module::appBarColumn(page, {.title = name.isEmpty() ? s.add_stores_address() : name});

    card_ = new QWidget;
    auto* fields = core_module::columnLayout(card_, {}, 16);
    auto* chip = new QWidget;
    chip->setObjectName(QStringLiteral("addAddressLocation"));
    chip->setAttribute(Qt::WA_StyledBackground);
    // The id selector keeps the background and the rounded corners on the chip itself, so the icon
    // and text inside do not take them over.
    chip->setStyleSheet(QStringLiteral("#addAddressLocation { background: %1; border-radius: 6px; }")
                            .arg(core_module::R::color().green1.name()));
    auto* chipRow = new QHBoxLayout(chip);
    chipRow->setContentsMargins(12, 8, 12, 8);
    chipRow->setSpacing(10);
    chipRow->addWidget(new core_module::AssetImage(QStringLiteral("images/ic_location_green.svg"), {16, 16}));
    chipRow->addWidget(new core_module::TextView(
        s.upload_location(), core_module::R::style().bodyMedium.withColor(core_module::R::color().theme)));
    location_ = new zu_devora_zar::SingleGestureDetector;
    location_->setChild(chip);
    location_->setAccessibleName(s.upload_location());
    // Set for a finished visit too; pickLocation() itself checks for that.
    location_->setOnTap([this] { pickLocation(); });
    auto* locationLine = new QHBoxLayout;
    locationLine->addWidget(location_);
    // The stretch takes the rest of the line, so the chip keeps its own width at the start.
    locationLine->addStretch(1);
    fields->addLayout(locationLine);

    addText(street_, s.street_address(), [this](const QString& t) {
        cubit_->add(AddAddressFromTaskAddressChangedEvent{t.toStdString()});
    });
    fields->addWidget(street_.field);
    addText(city_, s.city(),
            [this](const QString& t) { cubit_->add(AddAddressFromTaskCityChangedEvent{t.toStdString()}); });
    fields->addWidget(city_.field);
    addText(province_, s.province_state(), [this](const QString& t) {
        cubit_->add(AddAddressFromTaskProvinceChangedEvent{t.toStdString()});
    });
    fields->addWidget(province_.field);

    country_.params.label = s.country();
    country_.params.hintText = s.hint_please_enter();
    // The country is chosen in the sheet and not typed, so the field has no onChanged.
    country_.params.readOnly = true;
    country_.params.enabled = !finished_;
    // The arrow is put into a copy. country_.params is reused at each rebuild and must not keep a
    // pointer to a widget already handed to the field.
    auto first = country_.params;
    first.suffix = new core_module::AssetImage(QStringLiteral("images/arrow_right.svg"), {18, 18});
    country_.field = new core_module::PavuInputField(std::move(first));
    country_.field->setAttribute(Qt::WA_TransparentForMouseEvents);  // the whole field answers the tap
    countryTap_ = new zu_devora_zar::SingleGestureDetector;
    countryTap_->setChild(country_.field);
    countryTap_->setAccessibleName(s.country());
    // Without a handler the tap on a finished visit opens nothing.
    if (!finished_) countryTap_->setOnTap([this] { openCountry(); });
    fields->addWidget(countryTap_);

    auto* body = new QWidget;
    auto* lines = new QVBoxLayout(body);
    lines->setContentsMargins(12, 12, 12, 0);
    lines->setSpacing(0);
    lines->addWidget(
        new core_module::PavuCard(card_, {.padding = QMargins(16, 16, 16, 16), .borderRadius = 8}));
    lines->addSpacing(50);
    lines->addStretch(1);
    column->addWidget(core_module::transparentScroll(QStringLiteral("addAddressScroll"), body), 1);
    submitBar_ = new VisitSubmitBar([this] { submit(); });
    column->addWidget(submitBar_);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new core_module::PageBgView(page));

    // Fills the form from the current state before listening for later ones. render() dereferences
    // the field pointers, so this has to stay after all fields are built.
    render(cubit_->state());
    states_ = cubit_->stream().listen([this](const AddAddressFromTaskState& state) { render(state); });
    initState();
}

// The listener holds a plain this, so it is cancelled first; closing the cubit can then no longer
// reach render() on a page being destroyed.
AddAddressFromTask::~AddAddressFromTask() {
    states_.cancel();
    cubit_->close();
}

// The handler, label and lock are stored in field.params as well as given to the widget, because
// render() rebuilds from a copy of these params and would lose whatever is missing there.
void AddAddressFromTask::addText(Field& field, const QString& label,
                                 std::function<void(const QString&)> onChanged) {
    field.params.onChanged = std::move(onChanged);
    field.params.label = label;
    field.params.hintText = erp_module::ErpTexts::current().hint_please_enter();
    field.params.enabled = !finished_;
    field.params.readOnly = finished_;
    field.field = new core_module::PavuInputField(field.params);
    field.field->setAccessibleName(label);
    field.field->textBox()->setAccessibleName(label);
}

// Brings the state into the fields. When the user types "Main St", the event leads to a state with
// the same text, the comparison finds no difference and the field is left alone. A map pick that
// gives "Oak Rd 5" differs, so that field is rebuilt with the new value.
void AddAddressFromTask::render(const AddAddressFromTaskState& state) {
    const auto show = [](Field& field, const std::optional<std::string>& value) {
        const QString text = core_module::textOrEmpty(value);
        if (field.field->text() == text) return;  // the user's own typing stays as it is
        // The value goes into a copy, so the stored params hold no old text.
        auto params = field.params;
        params.value = text;
        field.field->rebuild(std::move(params));
    };
    show(street_, state.detailAddress);
    show(city_, state.city);
    show(province_, state.province);
    auto params = country_.params;
    params.value = core_module::textOrEmpty(state.country);
    // The arrow was handed over when the field was first built, so a rebuild passes none.
    params.suffix = nullptr;
    if (country_.field->text() != *params.value) country_.field->rebuild(std::move(params));
}

void AddAddressFromTask::pickLocation() {
    addAddressClearFocus();
    if (finished_) return;
    const auto navigator = core_module::DI::tryGet<core_module::AppNavigator>();
    if (!navigator) return;
    SelectLocationRouteArgs args;
    // the picker starts at the customer's stored place, also after a pick here
    args.lat = core_module::textOrEmpty(args_.buyerInfo.locationLat);
    args.lng = core_module::textOrEmpty(args_.buyerInfo.locationLng);
    // The picker can answer after this page is gone; the callback then does nothing.
    QPointer<AddAddressFromTask> self(this);
    args.onClick = [self](std::optional<QString> latitude, std::optional<QString> longitude,
                          std::optional<QString> /*district*/, std::optional<QString> city,
                          std::optional<QString> state, std::optional<QString> country,
                          std::optional<QString> address) {
        if (!self) return;
        // A place without latitude, longitude or address is dropped whole, so the form does not
        // end up with half of a new place. A missing city, state or country is accepted and passed
        // on as empty text.
        if (!addAddressHas(latitude) || !addAddressHas(longitude) || !addAddressHas(address)) return;
        const auto text = [](const std::optional<QString>& value) {
            return value.value_or(QString()).toStdString();
        };
        auto& cubit = *self->cubit_;
        cubit.add(AddAddressFromTaskLatLngEvent{text(latitude), text(longitude)});
        cubit.add(AddAddressFromTaskAddressChangedEvent{text(address)});
        cubit.add(AddAddressFromTaskCityChangedEvent{text(city)});
        cubit.add(AddAddressFromTaskProvinceChangedEvent{text(state)});
        // The picker gives the country as mere text, so it goes out as a match event; the country
        // sheet hands over a whole CountryEntity through the changed event.
        cubit.add(AddAddressFromTaskCountryMatchEvent{text(country)});
    };
    auto pushed = navigator->push(selectLocationRoute(std::move(args)));
    (void)pushed;  // the place comes back through the callback
}

void AddAddressFromTask::openCountry() {
    addAddressClearFocus();
    QPointer<AddAddressFromTask> self(this);
    auto sheet = std::make_shared<CountrySelectorBottomSheet>(
        CountrySelectorBottomSheet::Params{.onSelected = [self](std::optional<CountryEntity> country) {
            // Without a chosen country no event is added and the form stays as it was.
            if (self && country)
                self->cubit_->add(AddAddressFromTaskCountryChangedEvent{std::move(*country)});
        }});
    sheet->show();
}

void AddAddressFromTask::submit() {
    addAddressClearFocus();
    // The address itself is not passed, since the cubit has received it through the change events.
    // A customer without an id is sent as 0, while a missing sub-task stays none.
    cubit_->add(
        AddAddressFromTaskSubmitEvent{.type = kAddAddressKind,
                                      .customerId = args_.buyerInfo.id.value_or(0),
                                      .subTaskId = args_.nowSubTask ? args_.nowSubTask->id : std::nullopt});
}

}  // namespace erp_module
