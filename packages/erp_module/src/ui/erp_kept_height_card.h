#pragma once

#include <QList>
#include <QWidget>

#include <utility>

namespace erp_module {

// A card of a long column: one part filling it and no layout of its own, so the column's layout
// asks the card, which keeps its height for the latest few widths until the part asks for another
// size. A column of cards asks each one on every change of any, at more than one width; without
// the kept heights every ask walks every card's rows.
class ErpKeptHeightCard : public QWidget {
    Q_OBJECT
public:
    explicit ErpKeptHeightCard(QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    // The part filling the card, which it takes as its child.
    void setPart(QWidget* part);
    // After a change of what the card shows: its heights are measured again.
    void forgetHeights();
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* part_ = nullptr;
    mutable QList<std::pair<int, int>> heights_;  // by width
};

}  // namespace erp_module
