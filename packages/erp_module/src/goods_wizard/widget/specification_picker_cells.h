#pragma once

// The cells of the specification picker: a dimension of the left column, and a value (or
// "Select All") of the right column with its tick box.

#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QWidget>

class QLabel;

namespace erp_module {

// A small tick box: a check mark on a light tint of the theme colour when ticked, white with a
// grey border when not.
class SpecificationCheckbox : public QWidget {
    Q_OBJECT
public:
    explicit SpecificationCheckbox(QWidget* parent = nullptr);
    void setTicked(bool ticked);
    bool isTicked() const { return ticked_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool ticked_ = false;
};

// A dimension of the left column; the selected one is white with a bar and bold text in the theme
// colour. It reads as a button whose description says when it is selected.
class SpecificationTypeCell : public zu_devora_zar::SingleGestureDetector {
    Q_OBJECT
public:
    explicit SpecificationTypeCell(QWidget* parent = nullptr);
    void render(const QString& name, bool isSelected);
    bool isSelected() const { return selected_; }
    QString text() const;

private:
    QWidget* face_;
    QLabel* name_;
    bool selected_ = false;
    bool rendered_ = false;
};

// A value with its tick box; reads as a check box that a press ticks or unticks.
class SpecificationValueCell : public zu_devora_zar::SingleGestureDetector {
    Q_OBJECT
    Q_PROPERTY(bool checked READ isTicked)
public:
    explicit SpecificationValueCell(QWidget* parent = nullptr);
    void render(const QString& name, bool isTicked);
    bool isTicked() const { return box_->isTicked(); }
    QString text() const;
    Q_INVOKABLE void press() { tap(); }

private:
    QLabel* name_;
    SpecificationCheckbox* box_;
};

}  // namespace erp_module
