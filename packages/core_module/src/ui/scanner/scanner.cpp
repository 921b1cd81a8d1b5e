#include "core_module/src/ui/scanner/scanner.h"

#include "core_module/src/ui/common/dialog_route.h"
#include "core_module/src/ui/scanner/scanner_view.h"

#include <QDebug>
#include <QWidget>

namespace core_module {

namespace {
// Clears the open flag however the page ends, also when opening it throws.
struct ScannerOpenFlag {
    bool& flag;
    ~ScannerOpenFlag() { flag = false; }
};
}  // namespace

Scanner& Scanner::instance() {
    static Scanner scanner;
    return scanner;
}

QCoro::Task<std::optional<QString>> Scanner::scan(QWidget* context) {
    if (isOpen_) {
        qDebug().noquote() << "already open scanner!";
        co_return std::nullopt;
    }
    isOpen_ = true;
    const ScannerOpenFlag open{isOpen_};
    qDebug().noquote() << "open scanner";
    auto* page = new ScannerView({.closeOnScan = true, .vibrate = true});
    QWidget* window = context ? context->window() : nullptr;
    const auto result = co_await DialogRoute::open(page, DialogRoute::Placement::center, Qt::black, window,
                                                   /*barrierDismissible=*/false);
    if (!result) co_return std::nullopt;
    co_return result->toString();
}

}  // namespace core_module
