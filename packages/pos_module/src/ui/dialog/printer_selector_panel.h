#pragma once

#include "pos_module/src/receipt/printing/printing_platform.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QWidget>

#include <functional>
#include <optional>

class QVBoxLayout;

namespace core_module {
class TextView;
}

namespace pos_module {

// The installed printers as a list to pick one from, and Confirm, which hands the picked printer
// to onConfirm (nothing while none is picked). The panel preselects the printer of selectedUrl,
// else of selectedName (each falling back to the stored one), and loads again whenever it is given
// another refreshCount.
class PrinterSelectorPanel : public QWidget {
    Q_OBJECT
public:
    struct Params {
        std::function<QCoro::Task<void>(Printer)> onConfirm;
        std::optional<QString> selectedUrl;
        std::optional<QString> selectedName;
        int refreshCount = 0;
    };

    explicit PrinterSelectorPanel(Params params, QWidget* parent = nullptr);

    // The owner's new parameters; a new refreshCount reloads the list.
    void setParams(Params params);

    const QList<Printer>& printers() const { return printers_; }
    const std::optional<Printer>& selected() const { return selected_; }
    bool isLoading() const { return isLoading_; }
    // One row per printer, in the platform's order (empty while loading).
    QList<QWidget*> rows() const { return rows_; }
    QWidget* confirmButton() const { return confirm_; }
    // The text of the list area when it has no rows: "No service", or empty while loading.
    QString emptyText() const;
    // How to add a printer, shown under the empty list's text; empty otherwise.
    QString setUpHint() const;
    QString selectedText() const;

    void tapRow(int index);
    // Confirm: onConfirm with the picked printer.
    void confirm();

Q_SIGNALS:
    void loaded();

private:
    QCoro::Task<void> load();
    void render();

    Params params_;
    QList<Printer> printers_;
    std::optional<Printer> selected_;
    bool isLoading_ = true;
    int loadGeneration_ = 0;

    QWidget* listArea_ = nullptr;
    QVBoxLayout* listLayout_ = nullptr;
    QList<QWidget*> rows_;
    core_module::TextView* selectedName_ = nullptr;
    QWidget* confirm_ = nullptr;
};

}  // namespace pos_module
