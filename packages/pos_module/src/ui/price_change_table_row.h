#pragma once

#include <QWidget>

#include <optional>
#include <vector>

namespace core_module {
class TextView;
}

namespace pos_module {

// One row of the table of lines whose price (three columns) or points (four columns) changed
// (narrow layouts). The header row rounds its upper corners and the last row its lower ones, so
// the rows read as one rounded table; the other rows are white at even indexes, grey at odd ones.
class PriceChangeTableRow : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMaxLines = 2;
    static constexpr qreal kRadius = 8;

    struct Options {
        QString name;
        QString specification;
        QString price;
        bool isHeader = false;
        int index = 0;
        bool isLast = false;
        std::optional<QString> points;  // a fourth column: the points-changed table
    };
    explicit PriceChangeTableRow(Options options, QWidget* parent = nullptr);

    QColor background() const;
    bool roundsTop() const { return options_.isHeader; }
    bool roundsBottom() const { return options_.isLast; }
    // The cells, left to right.
    core_module::TextView* cell(int column) const { return cells_[column]; }
    int columns() const { return static_cast<int>(cells_.size()); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Options options_;
    std::vector<core_module::TextView*> cells_;
};

}  // namespace pos_module
