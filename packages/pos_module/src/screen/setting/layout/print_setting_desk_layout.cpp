/*
 * Lets the user pick a printer, a printing method and a paper type, and stores them together. The
 * constructor builds the header, the option rows and the panel and then starts loadOptions and
 * loadPrinters, which finish independently and redraw as their values arrive. The members hold the
 * current choice and renderOptions and renderPanel draw from them, so a change sets the member
 * first and renders afterwards. A confirm in the panel calls save, which does the writing to
 * storage. The loading coroutines check a QPointer after a wait, before they touch members.
 */
#include "pos_module/src/screen/setting/layout/print_setting_desk_layout.h"

#include "core_base/src/base/app_events.h"
#include "core_base/src/base/event_hub.h"
#include "core_base/src/di/di.h"
#include "core_module/src/design/r.h"
#include "core_module/src/manager/navigator/toast_utils.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/input/pavu_input_selector.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/receipt/printing/print_receipt_utils.h"
#include "pos_module/src/ui/cell/cell_icon.h"
#include "pos_module/src/ui/dialog/printer_selector_panel.h"
#include "zq_storage_kit/src/kv_storage_service.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QStringList>
#include <QVBoxLayout>

#include <functional>
#include <string>

namespace pos_module {

namespace {

// Compared with the name in AppTabDidChangedEvent, so it must match the name under which the
// settings tab is announced.
const std::string kSettingTabName = "SettingTab";

// The round mark of one option: filled in the theme colour when chosen.
class PrintOptionMark : public QWidget {
public:
    explicit PrintOptionMark(bool chosen) : chosen_(chosen) { setFixedSize(18, 18); }

protected:
    // The ring fits the 18 pixel widget: its box runs from 1 to 17, and the 1.5 wide pen adds 0.75
    // on either side, giving 0.25 to 17.75. The dot, 8 wide from 5, shares the ring's centre at 9.
    // The theme colour is read at paint time, so a repaint picks up a new theme.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor theme = core_module::R::colorThemeExtension().colors->theme;
        p.setPen(QPen(chosen_ ? theme : core_module::R::color().moduleGray, 1.5));
        p.setBrush(Qt::white);
        p.drawEllipse(QRectF(1, 1, 16, 16));
        if (chosen_) {
            p.setPen(Qt::NoPen);
            p.setBrush(theme);
            p.drawEllipse(QRectF(5, 5, 8, 8));
        }
    }

private:
    bool chosen_;
};

// Replaces the whole content of one option instead of altering it. tapArea must be a
// SingleGestureDetector, as the ones made by addRow are, because the static_cast below does not
// check it.
void fillPrintOption(QWidget* tapArea, const QString& label, bool chosen) {
    auto* content = new QWidget;
    auto* row = core_module::rowLayout(content, {}, 6);
    row->addWidget(new PrintOptionMark(chosen));
    const auto style = core_module::R::style().bodyMedium;
    row->addWidget(new core_module::TextView(
        label, chosen ? style.bold().withColor(core_module::R::colorThemeExtension().colors->theme) : style));
    auto* tap = static_cast<zu_devora_zar::SingleGestureDetector*>(tapArea);
    // Deleted later rather than at once, because this can run from a tap on the very option whose
    // content is being replaced.
    if (auto* old = tap->child()) old->deleteLater();
    tap->setChild(content);
    // Kept on the tap area, which survives the replacement of its content, so the state can be
    // read from outside.
    tap->setProperty("chosen", chosen);
}

QWidget* makeCard(QWidget* content) {
    return new core_module::PavuCard(content, {.padding = QMargins(16, 12, 16, 12)});
}

}  // namespace

PrintSettingDeskLayout::PrintSettingDeskLayout(QWidget* parent) : BasePageState(parent) {
    const auto s = pos_module::PosTexts::current();
    setObjectName(QStringLiteral("PrintSettingDeskLayout"));
    auto* column = core_module::columnLayout(this, {16, 16, 16, 16}, 12);

    auto* header = new QWidget;
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(0, 0, 0, 0);
    auto* texts = new QVBoxLayout;
    texts->addWidget(
        new core_module::TextView(s.select_printer(), core_module::R::style().titleMedium.bold()));
    texts->addWidget(new core_module::TextView(
        s.select_printer_desc(),
        core_module::R::style().bodyMedium.withColor(core_module::R::color().text2)));
    headerRow->addLayout(texts, 1);
    auto* refresh = new zu_devora_zar::SingleGestureDetector;
    refresh->setChild(new CellIcon(QStringLiteral("images/ic_arrow_counter_clockwise.svg"), QSizeF(24, 24)));
    refresh->setFixedSize(36, 36);
    refresh->setAccessibleName(s.refresh_t());
    refresh->setOnTap([this] { (void)this->refresh(); });
    refresh_ = refresh;
    headerRow->addWidget(refresh_);
    column->addWidget(makeCard(header));

    auto* options = new QWidget;
    auto* optionRows = core_module::columnLayout(options, {}, 12);
    // An option's index in labels is its value: it is passed to choose, is the position in taps,
    // and is what renderOptions compares with the member. The tap handlers hold copies of choose
    // and value, since both are gone when the constructor returns.
    const auto addRow = [&](const QString& title, const QStringList& labels, QList<QWidget*>& taps,
                            std::function<void(int)> choose) {
        auto* row = new QHBoxLayout;
        row->setSpacing(24);
        row->addWidget(new core_module::TextView(title + QStringLiteral(":"),
                                                 core_module::R::style().bodyMedium.bold()));
        for (int value = 0; value < labels.size(); ++value) {
            auto* tap = new zu_devora_zar::SingleGestureDetector;
            tap->setAccessibleName(labels[value]);
            // renderOptions reads the text back from this property whenever it refills the tap
            // area.
            tap->setProperty("label", labels[value]);
            tap->setOnTap([choose, value] { choose(value); });
            taps << tap;
            row->addWidget(tap);
        }
        row->addStretch(1);
        optionRows->addLayout(row);
    };
    // the method's options are listed as the platform numbers them: 0 image, 1 command
    addRow(s.printing_method(), {s.receipt_pdf_print(), s.receipt_esc_pos_print()}, methodOptions_,
           [this](int value) { choosePrintingMethod(value); });
    // The values are 0 for automatic, 1 for thermal and 2 for A4. save stores these numbers, so a
    // new order of labels would change the meaning of settings already stored.
    addRow(s.printer_properties(), {s.automatic_printer_recognition(), s.thermal_printer(), s.a4()},
           typeOptions_, [this](int value) { choosePrintType(value); });
    column->addWidget(makeCard(options));

    // Starts without a selection, which loadPrinters supplies later. The panel has to exist before
    // that call, because renderPanel uses panel_ without a test.
    panel_ =
        new PrinterSelectorPanel({.onConfirm = [this](Printer printer) { return save(std::move(printer)); },
                                  .selectedUrl = std::nullopt,
                                  .selectedName = std::nullopt,
                                  .refreshCount = refreshCount_});
    column->addWidget(panel_, 1);
    // Fills the still empty tap areas with the defaults, method 1 and type 0, which show until the
    // stored values are read.
    renderOptions();

    // The subscription goes into the dispose bag, and the QPointer covers an event that arrives
    // when the view is already gone.
    auto tabs = core_module::EventHub::on<core_module::AppTabDidChangedEvent>().listen(
        [self = QPointer<PrintSettingDeskLayout>(this)](const core_module::AppTabDidChangedEvent& event) {
            if (self && event.name == kSettingTabName) (void)self->loadOptions();
        });
    disposeBag().add(std::move(tabs));
    initState();
    (void)loadOptions();
    (void)loadPrinters();
}

// QList::value returns null for an index outside the list, so a wrong value gives no widget
// instead of a failed access.
QWidget* PrintSettingDeskLayout::printingMethodOption(int value) const {
    return methodOptions_.value(value);
}

QWidget* PrintSettingDeskLayout::printTypeOption(int value) const {
    return typeOptions_.value(value);
}

// Changes only the member and the drawing; save picks the value up when a printer is confirmed.
void PrintSettingDeskLayout::choosePrintingMethod(int value) {
    printingMethod_ = value;
    renderOptions();
}

void PrintSettingDeskLayout::choosePrintType(int value) {
    printType_ = value;
    renderOptions();
}

QCoro::Task<void> PrintSettingDeskLayout::loadOptions() {
    // the two reads run side by side; each shows its value as soon as it has it
    pendingOptionReads_ += 2;
    (void)loadPrintType();
    co_await loadPrintingMethod();
}

QCoro::Task<void> PrintSettingDeskLayout::loadPrintType() {
    QPointer<PrintSettingDeskLayout> self(this);
    std::optional<qint64> stored;
    if (auto storage = core_module::DI::tryGet<zq_storage_kit::KVStorageService>())
        stored = co_await storage->get<qint64>(kPrintTypeKey);
    if (!self) co_return;
    // Without a storage service or a stored value the type is automatic. A stored number outside 0
    // to 2 would leave the row with no option marked.
    printType_ = int(stored.value_or(kPrintTypeAutomatic));
    renderOptions();
    // The counter goes from 2 to 1 to 0, so whichever read ends last sends the signal. If the tab
    // is entered again while both reads are running, it rises to 4 and one signal follows after
    // all four.
    if (--pendingOptionReads_ == 0) Q_EMIT optionsLoaded();
}

QCoro::Task<void> PrintSettingDeskLayout::loadPrintingMethod() {
    QPointer<PrintSettingDeskLayout> self(this);
    // No default is added here: whatever receiptPrintingMethod gives is taken as the choice.
    const int method = co_await receiptPrintingMethod();
    if (!self) co_return;
    printingMethod_ = method;
    renderOptions();
    if (--pendingOptionReads_ == 0) Q_EMIT optionsLoaded();
}

QCoro::Task<void> PrintSettingDeskLayout::loadPrinters() {
    QPointer<PrintSettingDeskLayout> self(this);
    std::optional<QString> url;
    if (auto storage = core_module::DI::tryGet<zq_storage_kit::KVStorageService>())
        url = co_await storage->get<QString>(kDesktopPrinterUrlKey);
    if (!self) co_return;
    // Listed after the wait for the stored address, so the list is as fresh as possible when the
    // two are compared.
    printers_ = PrintingPlatform::listPrinters();
    // a stored address that no printer has leaves the earlier choice
    if (url)
        for (const auto& printer : printers_)
            if (printer.url == *url) {
                // The first printer with the stored address wins if several share it.
                selectedPrinter_ = printer;
                break;
            }
    renderPanel();
    Q_EMIT printersLoaded();
}

// loadPrinters already redraws the panel with the new list but the old count. The count rises only
// afterwards, so the panel sees a new refreshCount once the fresh list is in place.
QCoro::Task<void> PrintSettingDeskLayout::refresh() {
    QPointer<PrintSettingDeskLayout> self(this);
    co_await loadPrinters();
    if (!self) co_return;
    ++refreshCount_;
    renderPanel();
}

// The printer is taken by value, so it lives in the coroutine's frame through the four writes,
// even if the panel or the view goes away.
QCoro::Task<void> PrintSettingDeskLayout::save(Printer printer) {
    QPointer<PrintSettingDeskLayout> self(this);
    selectedPrinter_ = printer;
    renderPanel();
    // Both options are copied before the first co_await: what is stored is the choice at the
    // moment of the confirm, even if the user taps another option during the writes.
    const int printType = printType_;
    const int method = printingMethod_;
    if (auto storage = core_module::DI::tryGet<zq_storage_kit::KVStorageService>()) {
        co_await storage->setValue(kDesktopPrinterUrlKey, printer.url);
        co_await storage->setValue(kDesktopPrinterNameKey, printer.name);
        co_await storage->setValue(kPrintTypeKey, printType);
        co_await storage->setValue(kReceiptPrintingMethodKey, method);
    }
    // The message needs no view and appears even when the settings were closed meanwhile; only the
    // signal depends on it.
    core_module::ToastUtils::showMsg(pos_module::PosTexts::current().save_succ());
    if (self) Q_EMIT saved();
}

// Refills both rows, not just the option that changed, so the old choice loses its mark in the
// same pass.
void PrintSettingDeskLayout::renderOptions() {
    for (int value = 0; value < methodOptions_.size(); ++value)
        fillPrintOption(methodOptions_[value], methodOptions_[value]->property("label").toString(),
                        value == printingMethod_);
    for (int value = 0; value < typeOptions_.size(); ++value)
        fillPrintOption(typeOptions_[value], typeOptions_[value]->property("label").toString(),
                        value == printType_);
}

// setParams receives a full set of parameters, so onConfirm is passed again with each redraw.
// Without a selected printer both the address and the name are nullopt.
void PrintSettingDeskLayout::renderPanel() {
    panel_->setParams(
        {.onConfirm = [this](Printer printer) { return save(std::move(printer)); },
         .selectedUrl = selectedPrinter_ ? std::optional<QString>(selectedPrinter_->url) : std::nullopt,
         .selectedName = selectedPrinter_ ? std::optional<QString>(selectedPrinter_->name) : std::nullopt,
         .refreshCount = refreshCount_});
}

}  // namespace pos_module
