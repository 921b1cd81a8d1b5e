/*
 * Shows the platform's printers as rows, keeps one of them picked and hands it to the owner on
 * Confirm. load() fetches the list and the preferred url and name, then fills printers_ and
 * selected_, while tapRow changes the pick. Both end in render(), which rebuilds the rows and the
 * bottom text from those members, so a change of state shows up once render() has run. Loads can
 * overlap, and loadGeneration_ lets the newest one win.
 */
#include "pos_module/src/ui/dialog/printer_selector_panel.h"

#include "core_base/src/di/di.h"
#include "core_module/src/design/r.h"
#include "core_module/src/ui/button/tw_elevated_button.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/input/pavu_input_selector.h"
#include "core_module/src/ui/loading/loading_indicator.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/receipt/printing/print_receipt_utils.h"
#include "pos_module/src/ui/cell/cell_icon.h"
#include "zq_storage_kit/src/kv_storage_service.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace pos_module {

namespace {

// The key is taken by value because the coroutine can outlive the caller's string while it waits
// for storage.
QCoro::Task<std::optional<QString>> printerPanelStored(QString key) {
    auto storage = core_module::DI::tryGet<zq_storage_kit::KVStorageService>();
    if (!storage) co_return std::nullopt;
    co_return co_await storage->get<QString>(key);
}

// The platform's printers; a printing system that cannot answer has none to offer ("No service").
QList<Printer> printerPanelList() {
    try {
        return PrintingPlatform::listPrinters();
    } catch (...) {
        return {};
    }
}

QWidget* makePrinterRow(const Printer& printer, bool selected) {
    const QColor theme = core_module::R::colorThemeExtension().colors->theme;
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("printerRow"));
    row->setAttribute(Qt::WA_StyledBackground);
    // The id selector keeps the border off the child widgets. HexArgb carries the alpha, about 20
    // of 255 for an opacity of 0.08; the plain name() would drop it and paint the row in the full
    // theme colour.
    row->setStyleSheet(
        selected ? QStringLiteral("#printerRow { background: %1; border: 1px solid %2;"
                                  " border-radius: 6px; }")
                       .arg(core_module::withOpacity(theme, 0.08).name(QColor::HexArgb), theme.name())
                 : QStringLiteral("#printerRow { background: %1; border-radius: 6px; }")
                       .arg(core_module::R::color().backgroundGray.name()));
    auto* line = core_module::rowLayout(row, {12, 10, 12, 10}, 8);
    line->addWidget(new CellIcon(QStringLiteral("images/printer.svg"), QSizeF(24, 24)));
    line->addWidget(new core_module::TextView(printer.name, core_module::R::style().bodyMedium), 1);
    auto* check = new CellIcon(selected ? QStringLiteral("images/circle_checkbox_selected.svg")
                                        : QStringLiteral("images/circle_checkbox_normal.svg"),
                               QSizeF(20, 20), selected ? std::optional<QColor>(theme) : std::nullopt);
    check->setObjectName(QStringLiteral("check"));
    line->addWidget(check);
    return row;
}

}  // namespace

PrinterSelectorPanel::PrinterSelectorPanel(Params params, QWidget* parent)
    : QWidget(parent), params_(std::move(params)) {
    const auto s = pos_module::PosTexts::current();
    auto* content = new QWidget;
    auto* column = core_module::columnLayout(content, {}, 0);
    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    listArea_ = new QWidget;
    listLayout_ = core_module::columnLayout(listArea_, {16, 16, 16, 16}, 8);
    scroll->setWidget(listArea_);
    // the card's white shows through the list
    scroll->setStyleSheet(
        QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    column->addWidget(scroll, 1);
    auto* divider = new QFrame;
    divider->setFrameShape(QFrame::HLine);
    divider->setStyleSheet(QStringLiteral("color: %1;").arg(core_module::R::color().dividerGray.name()));
    column->addWidget(divider);
    auto* bottom = new QHBoxLayout;
    bottom->setContentsMargins(16, 12, 16, 12);
    bottom->addWidget(new core_module::TextView(
        s.selected_t() + QStringLiteral(": "),
        core_module::R::style().bodyMedium.withColor(core_module::R::color().text3)));
    selectedName_ = new core_module::TextView(QString(), core_module::R::style().bodyMedium);
    bottom->addWidget(selectedName_, 1);
    confirm_ = new core_module::TWElevatedButton(
        new core_module::TextView(s.confirm_t(), core_module::R::style().bodyMedium.withColor(Qt::white)),
        {.onTap = [this] { confirm(); }, .padding = QMargins(24, 0, 24, 0), .height = 40});
    confirm_->setAccessibleName(s.confirm_t());
    bottom->addWidget(confirm_);
    column->addLayout(bottom);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new core_module::PavuCard(content, {}));
    // Both calls write to listLayout_ and selectedName_, so they come after the widgets are built.
    // With a url and a name both given, load() has nothing to wait for and emits loaded() before
    // the constructor returns; isLoading() tells a caller that this has happened.
    render();
    (void)load();
}

void PrinterSelectorPanel::setParams(Params params) {
    // Compared before params_ is overwritten, and load() starts after that, as it reads the new
    // values. A different selectedUrl with refreshCount still at 1 is kept but does not move the
    // pick until the next load.
    const bool reload = params.refreshCount != params_.refreshCount;
    params_ = std::move(params);
    if (reload) (void)load();
}

QString PrinterSelectorPanel::emptyText() const {
    if (isLoading_ || !printers_.isEmpty()) return QString();
    return pos_module::PosTexts::current().no_service();
}

QString PrinterSelectorPanel::setUpHint() const {
    if (isLoading_ || !printers_.isEmpty()) return QString();
    return pos_module::PosTexts::current().no_printer_set_up_tip();
}

QString PrinterSelectorPanel::selectedText() const {
    return selectedName_->text();
}

void PrinterSelectorPanel::tapRow(int index) {
    if (index < 0 || index >= printers_.size()) return;
    selected_ = printers_[index];
    render();
}

void PrinterSelectorPanel::confirm() {
    // The owner's task is dropped, so the panel neither waits for it nor sees it fail.
    if (!selected_ || !params_.onConfirm) return;
    (void)params_.onConfirm(*selected_);
}

QCoro::Task<void> PrinterSelectorPanel::load() {
    // Each load takes its own number: if load 1 is waiting for storage when load 2 starts, it
    // finds 2 instead of 1 on waking and leaves the list and the pick alone. The panel may also be
    // gone by then, so self is tested before the member is read.
    const int generation = ++loadGeneration_;
    QPointer<PrinterSelectorPanel> self(this);
    isLoading_ = true;
    // Cleared at once, so that Confirm does not hand over a pick from the old list during the
    // reload.
    selected_.reset();
    render();
    // the printer look-up stays on the UI thread: the print support of Qt is not made for others
    QList<Printer> printers = printerPanelList();
    if (!self || generation != loadGeneration_) co_return;
    std::optional<QString> url = params_.selectedUrl;
    // A url that is given but empty still counts as given: the stored one is not read and the
    // match below falls to the name.
    if (!url) url = co_await printerPanelStored(kDesktopPrinterUrlKey);
    if (!self || generation != loadGeneration_) co_return;
    std::optional<QString> name = params_.selectedName;
    if (!name) name = co_await printerPanelStored(kDesktopPrinterNameKey);
    if (!self || generation != loadGeneration_) co_return;
    printers_ = std::move(printers);
    // The url decides and the name is the fallback: with a stored url that no printer has and a
    // stored name Kitchen, the first printer called Kitchen is picked. With no match either way
    // nothing is preselected.
    if (url && !url->isEmpty())
        for (const auto& printer : printers_)
            if (printer.url == *url) {
                selected_ = printer;
                break;
            }
    if (!selected_ && name && !name->isEmpty())
        for (const auto& printer : printers_)
            if (printer.name == *name) {
                selected_ = printer;
                break;
            }
    // Lowered before render(), which would otherwise draw the loading indicator again; loaded()
    // comes last so that listeners find the rows in place.
    isLoading_ = false;
    render();
    Q_EMIT loaded();
}

void PrinterSelectorPanel::render() {
    // Deferred because a tap gets here from inside a row's own handler, and deleting that row at
    // once would pull it from under the call. The rows come up again in the loop below, where a
    // second deleteLater does no harm.
    for (auto* row : rows_) row->deleteLater();
    rows_.clear();
    while (auto* item = listLayout_->takeAt(0)) {
        if (auto* widget = item->widget()) widget->deleteLater();
        delete item;
    }
    if (isLoading_) {
        listLayout_->addWidget(new core_module::LoadingIndicator, 1, Qt::AlignCenter);
    } else if (printers_.isEmpty()) {
        auto* empty = new core_module::TextView(
            pos_module::PosTexts::current().no_service(),
            core_module::R::style().bodyMedium.withColor(core_module::R::color().text3));
        empty->setObjectName(QStringLiteral("noService"));
        empty->setAlignment(Qt::AlignCenter);
        // a first day has no printer yet: say where one is added
        auto* hint = new QLabel(setUpHint());
        hint->setObjectName(QStringLiteral("printerSetUpHint"));
        hint->setWordWrap(true);
        hint->setAlignment(Qt::AlignCenter);
        core_module::R::style().bodySmall.withColor(core_module::R::color().text3).applyTo(*hint);
        listLayout_->addStretch(1);
        listLayout_->addWidget(empty, 0, Qt::AlignHCenter);
        listLayout_->addWidget(hint);
        listLayout_->addStretch(1);
    } else {
        for (int i = 0; i < printers_.size(); ++i) {
            const Printer& printer = printers_[i];
            auto* tap = new zu_devora_zar::SingleGestureDetector;
            tap->setChild(makePrinterRow(printer, selected_ && selected_->url == printer.url));
            tap->setAccessibleName(printer.name);
            // The index fits as long as the rows match printers_, so whoever replaces the list
            // must call render() afterwards, as load() does.
            tap->setOnTap([this, i] { tapRow(i); });
            listLayout_->addWidget(tap);
            rows_ << tap;
        }
        listLayout_->addStretch(1);
    }
    selectedName_->setText(selected_ ? selected_->name : QString());
}

}  // namespace pos_module
