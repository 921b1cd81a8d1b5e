#pragma once

#include <QWidget>

namespace data_module {
struct PromotionBundledItem;
}

namespace pos_module {

// One goods item of a promotion: its name (up to 12 lines) and, at the right, its quantity and unit.
class BundleGoodsInfoCell : public QWidget {
    Q_OBJECT
public:
    explicit BundleGoodsInfoCell(const data_module::PromotionBundledItem& item, QWidget* parent = nullptr);
};

// The "+%s To Get" note of an add-on offer, the amount formatted without a currency symbol.
class PromotionAddCartGetMoneyCell : public QWidget {
    Q_OBJECT
public:
    explicit PromotionAddCartGetMoneyCell(const QString& amount, QWidget* parent = nullptr);
    QString text() const;
};

// The "Free Get" note of a gift.
class PromotionGiftGetFreeCell : public QWidget {
    Q_OBJECT
public:
    explicit PromotionGiftGetFreeCell(QWidget* parent = nullptr);
};

}  // namespace pos_module
