#pragma once

#include "data_module/src/domain/value_object/sku_item.h"

#include <QWidget>

#include <functional>

namespace pos_module {

class PromotionLabel;

// One cart line of the mobile cart: picture, name, specification, price per unit, quantity and
// the pen; the chosen promotion's section below; delete at the top left and the "Promotion"
// ribbon at the top right when the goods can take a promotion in its base unit.
class SkuCell : public QWidget {
    Q_OBJECT
public:
    using LineCallback = std::function<void(const data_module::SkuItem&)>;
    struct Params {
        data_module::SkuItem item;
        LineCallback onEdit;
        LineCallback onDelete;
        LineCallback onPromotion;
    };

    explicit SkuCell(Params params, QWidget* parent = nullptr);

    PromotionLabel* ribbon() const { return ribbon_; }
    bool showsRibbon() const;
    QWidget* promotionSection() const { return section_; }
    QString priceText() const;
    // The texts of the promotion section, in order.
    QStringList sectionTexts() const;
    QWidget* editButton() const { return edit_; }
    QWidget* deleteButton() const { return delete_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* buildSection();

    Params params_;
    PromotionLabel* ribbon_ = nullptr;
    QWidget* section_ = nullptr;
    QWidget* price_ = nullptr;
    QWidget* edit_ = nullptr;
    QWidget* delete_ = nullptr;
};

}  // namespace pos_module
