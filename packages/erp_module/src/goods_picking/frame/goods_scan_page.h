#pragma once

// The frame of the camera pages on which a document collects goods: the scanner with the page's
// panel below it, each read taken at most once a throttle step and vibrating. `GoodsScanPage` adds
// the scanned line's card above the page's bar, whose picture flies to the cart. Each page gives
// its bloc, its bar and what a read does.

#include "core_module/src/ui/animation/item_view_manager.h"
#include "erp_module/src/pricing/sku_item.h"
#include "erp_module/src/ui/erp_item_view_manager.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QVBoxLayout;

namespace core_module {
class ScannerPlatform;
class ScannerView;
class VibrationPlugin;
}  // namespace core_module

namespace erp_module {

class GoodsScannerPage : public QWidget {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kVibration{100};

    // What tests replace; every default is the program's.
    struct Options {
        std::shared_ptr<core_module::ScannerPlatform> platform;   // default: registered, else the wedge
        std::shared_ptr<core_module::VibrationPlugin> vibration;  // default: VibrationPlugin::current()
        core_module::OneShotTimerFactory timers;                  // the card's 3 seconds; default Qt timers
    };

    core_module::ScannerView* scanner() const { return scanner_; }

    // The scanner's callback: one decoded text.
    void onScanChangeListener(QString text);

protected:
    GoodsScannerPage(Options options, QWidget* parent);

    // The scanner filling the page, `bottom` below its picture.
    void buildScanner(QWidget* bottom);
    // One read let through the throttle, after the vibration.
    virtual void read(const QString& text) = 0;

    const Options& options() const { return options_; }

private:
    QCoro::Task<> onScanned(QString text);
    void scanStep();

    Options options_;
    QString lastText_;
    std::function<void()> changedListener_;
    core_module::ScannerView* scanner_ = nullptr;
};

class GoodsScanPage : public GoodsScannerPage, public ErpScanItemPage {
    Q_OBJECT
public:
    // Null while no line is shown.
    ErpItemViewManager* card() const { return card_; }

    std::shared_ptr<const ErpScannedLine> scanItemShown() const override;

protected:
    GoodsScanPage(Options options, QWidget* parent);

    // The scanner with the card's slot (inset by `cardInset` at the sides) above `bar`; the card's
    // picture flies to `cartTarget`.
    void buildCardAndBar(QWidget* bar, QWidget* cartTarget, int cardInset);
    // The card made, refreshed or, without a line, removed at once.
    void showCard(const std::optional<SkuItem>& item);
    // Before the page's bloc closes: its time-out and flights go with it.
    void dropCard();
    // What the bloc shows now.
    virtual const std::optional<SkuItem>& shownItem() const = 0;
    // Back to the page below with `items`.
    void returnLines(const std::vector<SkuItem>& items);

private:
    QWidget* cartTarget_ = nullptr;
    QVBoxLayout* cardSlot_ = nullptr;
    QPointer<ErpItemViewManager> card_;
};

}  // namespace erp_module
