#pragma once

#include <QScrollArea>

#include <vector>

namespace user_module {

// The choice grid of the enterprise and company steps: 3 columns 16 apart, cells 1.24 times as
// wide as high, in a box exactly two rows high whose further rows scroll.
class ChoiceGrid : public QScrollArea {
    Q_OBJECT
public:
    static constexpr int kColumns = 3;
    static constexpr int kGap = 16;
    static constexpr double kAspectRatio = 1.24;

    explicit ChoiceGrid(QWidget* parent = nullptr);

    // The box height for the available width W: ((W - 2 x 16) / 3 / 1.24) x 2 + 16.
    static double boxHeight(double width);
    static double cellWidth(double width);

    // Takes the cells in order (the old ones are deleted).
    void setCells(std::vector<QWidget*> cells);
    const std::vector<QWidget*>& cells() const { return cells_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void place();

    QWidget* content_;
    std::vector<QWidget*> cells_;
};

}  // namespace user_module
