/*
 * Collects a batch number and, for goods with a shelf life, a production date, then closes with
 * the finished BatchEntity. The calendar leads from selectDate to setProductionDate and on to
 * renderDates, which redraws both date fields. batchToSave builds the batch for display as well as
 * for the result, so the two cannot drift apart. The shelf life given to the constructor decides
 * whether the date fields exist, and the other methods follow that choice.
 */
#include "erp_module/src/carrier_batch/screen/batch_create_page.h"

#include "config_module/src/config.h"
#include "config_module/src/symbol_config.h"
#include "core_base/src/helper/text_direction.h"
#include "core_module/src/design/r.h"
#include "core_module/src/ui/app_bar/pavu_app_bar.h"
#include "core_module/src/ui/button/tw_elevated_button.h"
#include "core_module/src/ui/calendar/show_calendar_view.h"
#include "core_module/src/ui/common/asset_image.h"
#include "core_module/src/ui/common/route_host.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/component/toast.h"
#include "core_module/src/ui/input/pavu_input_field.h"
#include "core_module/src/ui/input/pavu_input_selector.h"
#include "erp_module/generated/l10n/erp_texts.h"
#include "erp_module/src/ui/erp_form_page.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QApplication>
#include <QScrollArea>
#include <QVBoxLayout>

namespace erp_module {

namespace {

// Midnight of the chosen day: the batch's dates carry no time of their own.
QDateTime batchCreatePageMidnight(const QDate& day) {
    // No time zone is given, so this is midnight in local time: 5 March becomes 5 March 00:00 on
    // this device.
    return QDateTime(day, QTime(0, 0));
}

}  // namespace

BatchCreatePage::BatchCreatePage(std::optional<int64_t> expirationDate, QWidget* parent)
    : BasePageState(parent), expirationDate_(expirationDate) {
    setObjectName(QStringLiteral("BatchCreatePage"));
    const erp_module::ErpTexts s;

    auto* saveLabel = new core_module::TextView(
        s.save(), core_module::R::style().bodySmall.withColor(core_module::R::color().whiteText));
    save_ = new core_module::TWElevatedButton(
        saveLabel, {.onTap = [this] { save(); }, .padding = QMargins(12, 0, 12, 0), .height = 28});
    save_->setAccessibleName(s.save());

    auto* form = new QWidget;
    auto* fields = erpFormFields(form);
    // The typed text is mirrored into numberText_, and the checks and the batch read that copy,
    // not the widget.
    number_ =
        new core_module::PavuInputField({.onChanged = [this](const QString& text) { numberText_ = text; },
                                         .label = s.batch_number(),
                                         .isRequired = true,
                                         .hintText = s.please_enter()});
    fields->addWidget(number_);
    // Without a shelf life the date pointers stay null; renderDates then returns at once and
    // saveFailure asks for no date.
    if (expirationDate_) {
        // The tap handlers hold a QPointer because the calendar they start can outlast the page.
        // The arrow and the field itself share this one handler, so a tap on either opens the
        // calendar.
        QPointer<BatchCreatePage> self(this);
        const auto pick = [self] {
            auto picking = selectDate(self);
            (void)picking;  // ends with the calendar
        };
        auto* arrow = new zu_devora_zar::SingleGestureDetector;
        arrow->setObjectName(QStringLiteral("batchProductionDateArrow"));
        arrow->setChild(new core_module::AssetImage(QStringLiteral("images/arrow_right.svg"), {16, 16},
                                                    core_module::R::color().text3));
        arrow->setAccessibleName(s.production_date());
        arrow->setOnTap(pick);
        // Kept so that renderDates can hand the same arrow back to the field on a rebuild.
        productionButton_ = arrow;
        production_ = new core_module::PavuInputField({.label = s.production_date(),
                                                       .isRequired = true,
                                                       .hintText = s.please_select(),
                                                       .readOnly = true,
                                                       .suffix = arrow,
                                                       .onTap = pick});
        due_ = new core_module::PavuInputField({.label = s.due_date(), .readOnly = true});
        fields->addWidget(production_);
        fields->addWidget(due_);
    }

    layOutErpFormPage(this, s.new_batch(), save_, form);
    initState();
}

// Null clears the choice, and for goods with a shelf life saveFailure then asks for a date again.
void BatchCreatePage::setProductionDate(std::optional<QDate> date) {
    productionDate_ = std::move(date);
    renderDates();
}

BatchEntity BatchCreatePage::batchToSave() const {
    // Stays empty until a day is chosen. That is a normal case here, since renderDates also calls
    // this after the date has been cleared.
    std::optional<QDateTime> produced;
    if (productionDate_) produced = batchCreatePageMidnight(*productionDate_);
    return BatchEntity::created(numberText_.toStdString(), produced, expirationDate_,
                                config_module::Config::symbol());
}

// The order of the checks decides which message is seen. With a shelf life of 30, an empty number
// and no date, the number is asked for first; once it is typed, the date is asked for. Without a
// shelf life the number alone is enough.
std::optional<QString> BatchCreatePage::saveFailure() const {
    const erp_module::ErpTexts s;
    if (numberText_.isEmpty()) return s.tip_enter_batch_number();
    if (expirationDate_ && !productionDate_) return s.tip_select_product_date();
    return std::nullopt;
}

void BatchCreatePage::save() {
    if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
    // A failed check shows its message and leaves the page open with its input intact.
    if (const auto failure = saveFailure()) {
        core_module::showToast(*failure);
        return;
    }
    // The batch travels as a QVariant, so the receiver has to unpack it as a BatchEntity.
    core_module::RouteHost::pop(this, QVariant::fromValue(batchToSave()));
}

// Both fields show the texts the saved batch will carry.
void BatchCreatePage::renderDates() {
    // production_ and due_ are created together, so this one check covers both.
    if (!production_) return;
    const BatchEntity batch = batchToSave();
    // Dates are marked as left-to-right text, so their parts keep their order within a
    // right-to-left language. A missing date goes in as an empty string.
    const auto shown = [](const std::optional<std::string>& text) {
        return core_module::leftToRightRun(QString::fromStdString(text.value_or(std::string())));
    };
    // The rebuild is given the label, hint, arrow and tap again along with the new value, so a
    // change to these in the constructor has to be repeated here.
    production_->rebuild({.value = shown(batch.productionDateStr),
                          .label = erp_module::ErpTexts().production_date(),
                          .isRequired = true,
                          .hintText = erp_module::ErpTexts().please_select(),
                          .readOnly = true,
                          .suffix = productionButton_,
                          .onTap = [self = QPointer<BatchCreatePage>(this)] {
                              auto picking = selectDate(self);
                              (void)picking;
                          }});
    due_->rebuild({.value = shown(batch.maturityTimeStr),
                   .label = erp_module::ErpTexts().due_date(),
                   .readOnly = true});
}

// Static, with the page passed as a QPointer by value: the coroutine waits while the calendar is
// open, and the page may be destroyed meanwhile. Members are therefore reached through self, which
// is checked again after the wait.
QCoro::Task<> BatchCreatePage::selectDate(QPointer<BatchCreatePage> self) {
    if (!self) co_return;
    if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
    core_module::ShowCalendarViewOptions options;
    // The last selectable day is 1 January a hundred years ahead; during 2030 that is 1 January
    // 2130.
    options.lastDay = QDate(QDate::currentDate().year() + 100, 1, 1);
    options.mode = core_module::PavuCalendarMode::single;
    const std::optional<QDate> chosen = self->productionDate_;
    // The calendar works with ranges, so the one chosen day is given as both start and end, and
    // the calendar opens on the earlier choice if there is one.
    auto picking = core_module::showCalendarView(self, chosen, chosen, options);
    const auto picked = co_await std::move(picking);
    // Closing the calendar without a pick keeps the earlier date.
    if (!self || !picked) co_return;
    // In single mode the picked day is read from the start of the range, and its time is dropped.
    self->setProductionDate(picked->rangeStartDay.date());
}

}  // namespace erp_module
