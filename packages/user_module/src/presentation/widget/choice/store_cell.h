#pragma once

#include "data_module/src/entity/store_entity.h"

#include <QWidget>

class QLabel;

namespace user_module {

// One row of the store list: the store name on at most two lines, the light theme colour under
// the pointer. Taps belong to the list holding it.
class StoreCell : public QWidget {
    Q_OBJECT
public:
    explicit StoreCell(const data_module::StoreEntity& store, QWidget* parent = nullptr);

    bool isHovered() const { return hovered_; }
    QLabel* nameLabel() const { return name_; }

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* name_;
    bool hovered_ = false;
};

}  // namespace user_module
