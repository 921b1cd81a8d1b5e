#pragma once

#include "data_module/src/domain/value_object/sku_item.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QVariantAnimation;

namespace core_module {
class TextView;
}

namespace zu_devora_zar {
class SingleGestureDetector;
}

namespace pos_module {

class LinkedRichText;

// The scale and the opacity of the quantity pop at a point (0..1) of its run.
double quantityPopScale(double progress);
double quantityPopOpacity(double progress);

// One cart line of the desktop cart: name, specification, price per unit, quantity, amount, the
// chosen promotion's items or the strip of promotions the goods could take. The owner keeps one
// cell per line id and updates it with each new line; a new quantity pops once. The cell places its
// parts itself from their measured heights, kept until a text or the width changes: a full cart
// asks each of its cells for its height many times while it settles. The strip, the promotion
// items and the pop are made the first time they are needed.
class SkuDeskCell : public QWidget {
    Q_OBJECT
    Q_CLASSINFO("accessibleRole", "button")
public:
    using LineCallback = std::function<void(const data_module::SkuItem&)>;
    struct Params {
        data_module::SkuItem item;
        LineCallback onTap;
        LineCallback onDelete;
        LineCallback onPromotion;
        bool isSelected = false;
    };

    static constexpr int kQuantityPopMs = 500;

    explicit SkuDeskCell(Params params, QWidget* parent = nullptr);
    ~SkuDeskCell() override;

    void update(Params params);
    // What a click on the line does: selects it.
    Q_INVOKABLE void tap();
    const data_module::SkuItem& item() const { return params_.item; }
    bool isSelected() const { return params_.isSelected; }

    QVariantAnimation* quantityPopAnimation() const { return controller_; }
    bool isQuantityPopShown() const { return showQuantityPop_; }
    // How many times the pop has started.
    int quantityPopRuns() const { return popRuns_; }

    QColor fillColor() const;
    QColor borderColor() const;
    LinkedRichText* nameLine() const { return name_; }
    // The strip and the items exist hidden from the first time they are asked for.
    QWidget* promotionStrip();
    LinkedRichText* stripText();
    QWidget* trashButton() const;
    QWidget* promotionItems();
    QString priceText() const;
    QString quantityText() const;
    QString amountText() const;
    core_module::TextView* amountView() const { return amount_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Where each part sits at one width, and the cell's height there.
    struct Placement {
        int width = -1;
        int height = 0;
        QRect name, spec, price, quantity, amount, items, strip;
    };

    void build();
    void render(const data_module::SkuItem* previous);
    void renderPromotionItems();
    void renderStrip();
    void ensureStrip();
    void ensureItems();
    void startQuantityPop();
    void placeOverlays();
    void remeasure();
    Placement placementAt(int width) const;
    void placeParts();

    Params params_;
    core_module::QuantityElement lastQuantity_;
    QVariantAnimation* controller_;
    bool showQuantityPop_ = false;
    int popRuns_ = 0;
    bool pressed_ = false;

    LinkedRichText* name_ = nullptr;
    core_module::TextView* spec_ = nullptr;
    core_module::TextView* price_ = nullptr;
    core_module::TextView* quantity_ = nullptr;
    core_module::TextView* amount_ = nullptr;
    QWidget* pop_ = nullptr;
    QWidget* items_ = nullptr;
    zu_devora_zar::SingleGestureDetector* strip_ = nullptr;
    QWidget* stripBody_ = nullptr;
    LinkedRichText* stripText_ = nullptr;
    zu_devora_zar::SingleGestureDetector* trash_ = nullptr;

    static constexpr size_t kHeightCacheSize = 4;
    mutable std::vector<std::pair<int, int>> heights_;  // width, height
    Placement placed_;
};

}  // namespace pos_module
