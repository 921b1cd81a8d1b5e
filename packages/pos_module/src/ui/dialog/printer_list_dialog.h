#pragma once

#include "pos_module/src/ui/dialog/pos_dialog_frame.h"

#include <QCoro/QCoroTask>

#include <optional>

namespace pos_module {

struct Printer;
class PrinterSelectorPanel;

// "Select Printer": the printer selector panel in a dialog. Confirming a printer stores its url
// under "desktop_printer_url" and its name under "desktop_printer_name", then closes the dialog
// with the printer; the close button closes it with nothing.
class PrinterListDialog : public PosDialogFrame {
    Q_OBJECT
public:
    static constexpr int kHeight = 560;

    explicit PrinterListDialog(QWidget* parent = nullptr);

    // Asks for a printer in this dialog over the application's navigator; the chosen one, or none.
    static QCoro::Task<std::optional<Printer>> selectPrinter();

    PrinterSelectorPanel* panel() const { return panel_; }

    QCoro::Task<void> choose(Printer printer);

private:
    PrinterSelectorPanel* panel_ = nullptr;
};

}  // namespace pos_module
