#pragma once

#include "core_module/src/base/base_page_state.h"
#include "pos_module/src/receipt/printing/printing_platform.h"

#include <QCoro/QCoroTask>
#include <QList>

#include <optional>

class QHBoxLayout;

namespace pos_module {

class PrinterSelectorPanel;

// "Print Settings": the printer, the printing method and the printer's paper. Options chosen here
// are stored only together with a confirmed printer; coming back to the settings tab reads the
// stored ones again.
class PrintSettingDeskLayout : public core_module::BasePageState {
    Q_OBJECT
public:
    explicit PrintSettingDeskLayout(QWidget* parent = nullptr);

    const QList<Printer>& printers() const { return printers_; }
    const std::optional<Printer>& selectedPrinter() const { return selectedPrinter_; }
    int refreshCount() const { return refreshCount_; }
    int printType() const { return printType_; }
    int printingMethod() const { return printingMethod_; }

    PrinterSelectorPanel* panel() const { return panel_; }
    QWidget* refreshButton() const { return refresh_; }
    // The option's tap area: the printing method (0, 1) or the printer's paper (0, 1, 2).
    QWidget* printingMethodOption(int value) const;
    QWidget* printTypeOption(int value) const;

    void choosePrintingMethod(int value);
    void choosePrintType(int value);
    QCoro::Task<void> refresh();
    QCoro::Task<void> save(Printer printer);

Q_SIGNALS:
    void optionsLoaded();
    void printersLoaded();
    void saved();

private:
    QCoro::Task<void> loadOptions();
    QCoro::Task<void> loadPrintType();
    QCoro::Task<void> loadPrintingMethod();
    QCoro::Task<void> loadPrinters();
    void renderOptions();
    void renderPanel();

    QList<Printer> printers_;
    std::optional<Printer> selectedPrinter_;
    int refreshCount_ = 0;
    int printType_ = 0;
    int printingMethod_ = 1;
    int pendingOptionReads_ = 0;

    QWidget* refresh_ = nullptr;
    QList<QWidget*> methodOptions_;
    QList<QWidget*> typeOptions_;
    PrinterSelectorPanel* panel_ = nullptr;
};

}  // namespace pos_module
