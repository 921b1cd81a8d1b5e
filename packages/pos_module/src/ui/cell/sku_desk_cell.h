#pragma once

#include "pos_module/src/ui/cell/painted_text.h"
#include "pos_module/src/ui/cell/promotion_kind_label.h"

#include "data_module/src/domain/value_object/sku_item.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QVariantAnimation;

namespace zu_devora_zar {
class SingleGestureDetector;
}

namespace pos_module {

// The scale and the opacity of the quantity pop at a point (0..1) of its run.
double quantityPopScale(double progress);
double quantityPopOpacity(double progress);

// One cart line of the desktop cart: name, specification, price per unit, quantity, amount, the
// chosen promotion's items or the strip of promotions the goods could take. The owner keeps one
// cell per line id and updates it with each new line; a new quantity pops once. A full cart holds
// hundreds of them, so the cell paints its texts and the running pop itself, measured once per
// width; only what is pressed on its own (the trash, the strip) are widgets. A reader reads the
// line by the texts it shows (its accessible name).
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
    // The trash and the strip take a press of their own: each at least this high and wide.
    static constexpr int kControlSize = 40;

    explicit SkuDeskCell(Params params, QWidget* parent = nullptr);
    ~SkuDeskCell() override;

    void update(Params params);
    // Shows another line, as a cell made for it would: the owner keeps a cell of a line gone for
    // the next new line rather than making, polishing and measuring one.
    void reuse(Params params);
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
    // The texts the line shows, in the order they are read.
    QString shownText() const;
    QString nameText() const { return name_.text(); }
    // The chosen promotion's tag before the name; empty for none.
    QString promotionTagText() const { return tag_ ? tag_->text : QString(); }
    // The strip's tap area exists hidden from the first time it is asked for.
    QWidget* promotionStrip();
    bool isStripShown() const { return stripShown_; }
    const PaintedText& stripCaption() const { return stripCaption_; }
    QWidget* trashButton() const;
    // The chosen promotion's note and its bundled goods with their quantities, as shown.
    QStringList promotionItemTexts() const;
    QString priceText() const { return price_.text(); }
    QString quantityText() const { return quantity_.text(); }
    QString amountText() const { return amount_.text(); }

    // Where each part sits at one width, and the cell's height there; a part not shown has no rect.
    struct Placement {
        int width = -1;
        int height = 0;
        QRect name, spec, price, quantity, amount, items, strip, trash;
    };
    Placement placementAt(int width) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct BundledRow {
        PaintedText name;
        PaintedText quantity;
    };

    void build();
    void render(const data_module::SkuItem* previous);
    void renderPromotionItems();
    void renderStrip();
    void ensureStrip();
    void startQuantityPop();
    void placeOverlays();
    QRect quantityPopRect() const;
    void updateQuantityPop();
    void paintQuantityPop(QPainter& painter) const;
    void remeasure();
    int itemsHeightAt(int width) const;
    int nameIndent() const;
    int stripCaptionWidth(int width) const;
    void placeParts();
    void paintItems(QPainter& painter, const QRect& box) const;
    void paintStrip(QPainter& painter, const QRect& box) const;

    Params params_;
    core_module::QuantityElement lastQuantity_;
    QVariantAnimation* controller_;
    bool showQuantityPop_ = false;
    int popRuns_ = 0;
    bool pressed_ = false;

    PaintedText name_;
    std::optional<PromotionKindLabel::Params> tag_;
    PaintedText spec_;
    PaintedText price_;
    PaintedText quantity_;
    PaintedText amount_;
    bool itemsShown_ = false;
    bool itemsCard_ = false;  // an add-on or a gift: the note and the goods on a card
    PaintedText note_;
    std::vector<BundledRow> bundled_;
    bool stripShown_ = false;
    PaintedText stripCaption_;
    QString clickHere_;
    QColor chipColor_;

    zu_devora_zar::SingleGestureDetector* strip_ = nullptr;
    zu_devora_zar::SingleGestureDetector* trash_ = nullptr;

    static constexpr size_t kHeightCacheSize = 4;
    mutable std::vector<std::pair<int, int>> heights_;  // width, height
    Placement placed_;
};

}  // namespace pos_module
