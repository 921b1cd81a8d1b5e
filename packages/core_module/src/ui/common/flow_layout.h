/*
 * Height follows width here: heightForWidth() is a dry run of the wrapping, and setGeometry() runs
 * the same wrapping again to move the items.
 */
#pragma once

#include <QLayout>

#include <vector>

namespace core_module {

// Lays its items out in rows that wrap: `spacing` between items, `runSpacing` between rows.
class FlowLayout : public QLayout {
public:
    FlowLayout(int spacing, int runSpacing, QWidget* parent = nullptr);
    ~FlowLayout() override;

    void addItem(QLayoutItem* item) override;
    int count() const override { return int(items_.size()); }
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    // The height of 0 has no effect, since place() reads only the position and width of the
    // rectangle.
    int heightForWidth(int width) const override { return place(QRect(0, 0, width, 0), false); }
    QSize minimumSize() const override;
    QSize sizeHint() const override { return minimumSize(); }
    void setGeometry(const QRect& rect) override;

private:
    int place(const QRect& rect, bool move) const;

    // Owned: the destructor deletes whatever is still here.
    std::vector<QLayoutItem*> items_;
    int spacing_;
    int runSpacing_;
};

}  // namespace core_module
