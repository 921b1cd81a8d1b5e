#pragma once

#include <QWidget>

namespace core_module {
class TextView;
}

namespace pos_module {

// One row of the three-column table of lines whose price changed at checkout (narrow layout).
// The header row rounds its upper corners and the last row its lower ones, so the rows read as
// one rounded table.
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
    };
    explicit PriceChangeTableRow(Options options, QWidget* parent = nullptr);

    QColor background() const;
    bool roundsTop() const { return options_.isHeader; }
    bool roundsBottom() const { return options_.isLast; }
    // The three cells, left to right.
    core_module::TextView* cell(int column) const { return cells_[column]; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Options options_;
    core_module::TextView* cells_[3] = {};
};

}  // namespace pos_module
