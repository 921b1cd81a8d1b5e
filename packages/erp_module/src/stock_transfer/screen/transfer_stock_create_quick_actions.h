#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

namespace zu_devora_zar {
class SingleGestureDetector;
}

namespace erp_module {

// The two ways to add goods to a stock document, side by side: pick from the catalogue or scan
// barcodes. The transfer editor and the other stock editor share it.
class TransferStockCreateQuickActions : public QWidget {
    Q_OBJECT
public:
    struct Params {
        std::function<void()> onSelectProduct;
        std::function<void()> onScanBarcode;
    };
    explicit TransferStockCreateQuickActions(Params params, QWidget* parent = nullptr);
    // The tiles of an editor page: they run its `select` and `scan` while it lives.
    template <class Page, class Selected, class Scanned>
    static TransferStockCreateQuickActions* of(Page* page, Selected (Page::*select)(),
                                               Scanned (Page::*scan)()) {
        QPointer<Page> self(page);
        return new TransferStockCreateQuickActions({.onSelectProduct =
                                                        [self, select] {
                                                            if (self) (void)(self->*select)();
                                                        },
                                                    .onScanBarcode =
                                                        [self, scan] {
                                                            if (self) (void)(self->*scan)();
                                                        }});
    }

    zu_devora_zar::SingleGestureDetector* selectProductTile() const { return selectProduct_; }
    zu_devora_zar::SingleGestureDetector* scanBarcodeTile() const { return scanBarcode_; }

private:
    zu_devora_zar::SingleGestureDetector* tile(const QString& icon, const QColor& tint, const QString& label,
                                               std::function<void()> onTap);

    zu_devora_zar::SingleGestureDetector* selectProduct_ = nullptr;
    zu_devora_zar::SingleGestureDetector* scanBarcode_ = nullptr;
};

}  // namespace erp_module
