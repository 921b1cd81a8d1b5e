#pragma once

#include "core_base/src/base/stream.h"
#include "pos_module/src/screen/serial_selector/serial_selector_state.h"
#include "zq_extensions_kit/src/function_ext.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class QLineEdit;
class QTimer;
class QVBoxLayout;

namespace core_module {
class NumberPaginatorController;
class PaginationWrapper;
class TextView;
}  // namespace core_module

namespace pos_module {

class BarcodeScanner;
class SerialSelectorBloc;

// The serial-number selector as a 930 wide dialog (at most 700 high): the product, the pre-sale
// SKUs, a searchable table of six serials a page with their page bar, and the chosen serials.
// It keeps the keyboard focus so that a barcode scanner always types into it: a scanned code, read
// by the key listener around the content or typed into the search field up to Enter, is searched.
class SerialSelectorDeskLayout : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 930;
    static constexpr int kMaxHeight = 700;
    static constexpr int kTableHeight = 420;
    static constexpr int kChosenWidth = 300;
    static constexpr std::chrono::milliseconds kFocusInterval{1000};

    struct Params {
        std::function<void()> onClose;                        // closes the dialog without result
        zq_extensions_kit::DebounceTimerFactory focusTimers;  // default: a periodic Qt timer
    };

    SerialSelectorDeskLayout(SerialSelectorBloc& bloc, Params params, QWidget* parent = nullptr);
    ~SerialSelectorDeskLayout() override;

    void render(const SerialSelectorState& state);

    QLineEdit* searchField() const { return search_; }
    core_module::NumberPaginatorController* pageController() const { return pageController_; }
    core_module::PaginationWrapper* pagination() const { return pagination_; }
    BarcodeScanner* scanner() const { return scanner_; }
    // A scanned code: it fills the search field and is searched from the first page.
    void onScannedCode(const QString& code);
    // Gives the focus back to the search field when neither the dialog nor one of its fields has it.
    void keepFocus();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* header();
    QWidget* preSalePanel();
    QWidget* tableSide();
    QWidget* chosenSide();
    QWidget* buttons();
    void renderPreSale(const SerialSelectorState& state);
    void renderRows(const SerialSelectorState& state);
    void renderChosen(const SerialSelectorState& state);
    void startFocusTimer();

    SerialSelectorBloc& bloc_;
    Params params_;
    core_module::StreamSubscription states_;
    core_module::NumberPaginatorController* pageController_ = nullptr;
    BarcodeScanner* scanner_ = nullptr;
    core_module::TextView* name_ = nullptr;
    QWidget* preSale_ = nullptr;
    QVBoxLayout* preSaleChips_ = nullptr;
    QLineEdit* search_ = nullptr;
    QWidget* selectAll_ = nullptr;
    QVBoxLayout* selectAllBox_ = nullptr;
    QWidget* loading_ = nullptr;
    QWidget* rows_ = nullptr;
    QVBoxLayout* rowsColumn_ = nullptr;
    core_module::PaginationWrapper* pagination_ = nullptr;
    int64_t paginationTotal_ = -1;
    core_module::TextView* chosenTitle_ = nullptr;
    QVBoxLayout* chosenColumn_ = nullptr;
    QTimer* focusTimer_ = nullptr;
    std::unique_ptr<zq_extensions_kit::DebounceTimer> injectedFocusTimer_;
    bool firstShown_ = false;
};

}  // namespace pos_module
