/*
 * Puts the printer selector panel into a dialog of fixed height and turns its Confirm into the
 * dialog's result. The panel calls choose, which stores the url and name and then closes with the
 * printer in a QVariant. selectPrinter hands PrintReceiptUtils a factory for the dialog and
 * returns the task it gets.
 */
#include "pos_module/src/ui/dialog/printer_list_dialog.h"

#include "core_base/src/di/di.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/receipt/printing/print_receipt_utils.h"
#include "pos_module/src/receipt/printing/printing_platform.h"
#include "pos_module/src/ui/dialog/printer_selector_panel.h"
#include "zq_storage_kit/src/kv_storage_service.h"

#include <QPointer>
#include <QVBoxLayout>

namespace pos_module {

PrinterListDialog::PrinterListDialog(QWidget* parent)
    : PosDialogFrame({.title = pos_module::PosTexts::current().select_printer(), .width = 560}, parent) {
    setObjectName(QStringLiteral("PrinterListDialog"));
    box()->setFixedHeight(kHeight);
    body()->setContentsMargins(16, 16, 16, 16);
    // no printer handed in: the panel picks the stored one
    panel_ =
        new PrinterSelectorPanel({.onConfirm = [this](Printer printer) { return choose(std::move(printer)); },
                                  .selectedUrl = std::nullopt,
                                  .selectedName = std::nullopt,
                                  .refreshCount = 0});
    body()->addWidget(panel_, 1);
    initState();
}

QCoro::Task<std::optional<Printer>> PrinterListDialog::selectPrinter() {
    return PrintReceiptUtils::selectPrinter([] { return new PrinterListDialog(); });
}

QCoro::Task<void> PrinterListDialog::choose(Printer printer) {
    // The dialog can be destroyed while the writes are awaited; the guard then keeps closeThen
    // from running on it. Without a storage service the choice is not remembered, but the dialog
    // still closes with it.
    QPointer<PrinterListDialog> self(this);
    if (auto storage = core_module::DI::tryGet<zq_storage_kit::KVStorageService>()) {
        co_await storage->setValue(kDesktopPrinterUrlKey, printer.url);
        co_await storage->setValue(kDesktopPrinterNameKey, printer.name);
    }
    if (self) closeThen(QVariant::fromValue(printer));
}

}  // namespace pos_module
