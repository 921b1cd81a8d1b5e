#pragma once

#include <QWidget>

namespace core_module {
class TextView;
}

namespace erp_module {

struct SkuItem;

// The body of the scanned-goods card: the goods picture, its name, its specification and "x" with the
// line's quantity, on a white card. Shared by the scan pages of sales documents and transfers.
class ItemView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kPictureSize = 80;

    explicit ItemView(const SkuItem& line, QWidget* parent = nullptr);

    // The shown line gained units: the card stays, its count follows.
    void showQuantity(const SkuItem& line);

    QWidget* picture() const { return picture_; }
    core_module::TextView* nameText() const { return name_; }
    core_module::TextView* attributeText() const { return attribute_; }
    core_module::TextView* quantityText() const { return quantity_; }

private:
    QWidget* picture_ = nullptr;
    core_module::TextView* name_ = nullptr;
    core_module::TextView* attribute_ = nullptr;
    core_module::TextView* quantity_ = nullptr;
};

}  // namespace erp_module
