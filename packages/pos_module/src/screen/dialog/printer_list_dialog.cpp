/*
 * Lists the system's printers and closes with the confirmed one as the route's result. Each list
 * item carries its whole Printer, so confirming needs no second lookup. The click handler starts
 * choose(), which waits for both settings to be written before it pops the dialog.
 */
#include "pos_module/src/screen/dialog/printer_list_dialog.h"

#include "core_module/generated/l10n/l10n.h"
#include "core_module/src/di/di.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/ui/component/common_dialog_header.h"
#include "pos_module/src/helper/utils/printing/print_receipt_utils.h"
#include "pos_module/src/helper/utils/printing/printing_platform.h"
#include "zq_storage_kit/src/kv_storage_service.h"

#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace pos_module {

namespace {

// No result means the dialog was closed without a choice. If no navigator is registered, nothing
// happens.
void closePrinterListDialog(std::optional<QVariant> result) {
    if (auto navigator = core_module::DI::tryGet<core_module::AppNavigator>())
        navigator->pop(std::move(result), true);
}

}  // namespace

PrinterListDialog::PrinterListDialog(QWidget* parent) : QWidget(parent) {
    const auto s = core_module::S::current();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 16);
    layout->addWidget(new core_module::CommonDialogHeader(
        s.select_printer(), {.onClose = [] { closePrinterListDialog(std::nullopt); }}, this));
    list_ = new QListWidget(this);
    list_->setAccessibleName(s.select_printer());
    for (const Printer& printer : PrintingPlatform::listPrinters()) {
        // The description is added only when it says more than the name: name "P1" with
        // description "Office" reads "P1  (Office)", while "P1" with "P1" stays "P1".
        const QString text =
            printer.description.isEmpty() || printer.description == printer.name
                ? printer.name
                : printer.name + QStringLiteral("  (") + printer.description + QLatin1Char(')');
        auto* item = new QListWidgetItem(text, list_);
        item->setData(Qt::UserRole, QVariant::fromValue(printer));
    }
    // Preselecting the first row lets the user confirm without clicking in the list; with no
    // printers the button below stays disabled.
    if (list_->count() > 0) list_->setCurrentRow(0);
    layout->addWidget(list_, 1);
    confirm_ = new QPushButton(s.confirm_t(), this);
    confirm_->setEnabled(list_->count() > 0);
    layout->addWidget(confirm_, 0, Qt::AlignHCenter);
    connect(confirm_, &QPushButton::clicked, this, &PrinterListDialog::onConfirm);
    resize(420, 360);
}

void PrinterListDialog::onConfirm() {
    auto* item = list_->currentItem();
    if (!item) return;
    (void)choose(item->data(Qt::UserRole).value<Printer>());
}

// The printer is taken by value so that it lives in the coroutine across both waits. Without a
// storage service the choice is not remembered, but the dialog still closes with it.
QCoro::Task<void> PrinterListDialog::choose(Printer printer) {
    if (auto storage = core_module::DI::tryGet<zq_storage_kit::KVStorageService>()) {
        co_await storage->setValue(kDesktopPrinterUrlKey, printer.url);
        co_await storage->setValue(kDesktopPrinterNameKey, printer.name);
    }
    closePrinterListDialog(QVariant::fromValue(printer));
}

}  // namespace pos_module
