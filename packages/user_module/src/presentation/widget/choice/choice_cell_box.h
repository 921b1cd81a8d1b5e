#pragma once

#include "user_module/src/presentation/widget/choice/choice_cell_look.h"

#include <QWidget>

class QLabel;

namespace user_module {

// The rounded box of an enterprise or company cell: a picture above a name of at most two lines.
class ChoiceCellBox : public QWidget {
    Q_OBJECT
public:
    ChoiceCellBox(QWidget* picture, const QString& name, ChoiceCellLook look, QWidget* parent = nullptr);

    ChoiceCellLook look() const { return look_; }
    QLabel* nameLabel() const { return name_; }
    QWidget* picture() const { return picture_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ChoiceCellLook look_;
    QWidget* picture_;
    QLabel* name_;
};

}  // namespace user_module
