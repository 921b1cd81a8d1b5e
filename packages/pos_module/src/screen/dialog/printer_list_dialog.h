#pragma once

#include <QCoro/QCoroTask>
#include <QWidget>

class QListWidget;
class QPushButton;

namespace pos_module {

struct Printer;

// The printers of the system to choose from. Confirming one stores its url under
// "desktop_printer_url" and its name under "desktop_printer_name", then closes the dialog with the
// printer; the close button closes it with nothing. A plain list until the print settings' printer
// selector panel lands.
class PrinterListDialog : public QWidget {
    Q_OBJECT
public:
    explicit PrinterListDialog(QWidget* parent = nullptr);

    QListWidget* list() const { return list_; }
    QPushButton* confirmButton() const { return confirm_; }

    QCoro::Task<void> choose(Printer printer);

private:
    void onConfirm();

    QListWidget* list_;
    QPushButton* confirm_;
};

}  // namespace pos_module
