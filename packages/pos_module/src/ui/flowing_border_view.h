#pragma once

#include <QWidget>

namespace pos_module {

class FlowingBorder;

// A child framed by a border whose colours go round once every 2 seconds.
class FlowingBorderView : public QWidget {
    Q_OBJECT
public:
    FlowingBorderView(QWidget* child, bool flag = true, QWidget* parent = nullptr);

    FlowingBorder* border() const { return border_; }
    QWidget* child() const { return child_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* child_;
    FlowingBorder* border_ = nullptr;
};

}  // namespace pos_module
