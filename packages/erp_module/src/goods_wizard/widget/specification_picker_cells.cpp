/*
 * Provides the two tappable cells of the specification picker and the tick box that one of them
 * carries. Both cells put a face widget into a SingleGestureDetector and take their name and state
 * through render. A tap does not change the look here: a cell shows a new selection or tick when
 * it is rendered with it.
 */
#include "erp_module/src/goods_wizard/widget/specification_picker_cells.h"

#include "core_module/src/design/r.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

namespace erp_module {

namespace {

// Looked up on each call rather than stored, so the next paint or restyle uses the theme colour
// then in force.
QColor pickerThemeColor() {
    return core_module::R::colorThemeExtension().colors->theme;
}

// Up to two lines of the cell's text.
QLabel* pickerCellLabel() {
    auto* label = new QLabel;
    label->setWordWrap(true);
    // Two lines plus 4 pixels: a line spacing of 17 gives 17 * 2 + 4 = 38.
    label->setMaximumHeight(label->fontMetrics().lineSpacing() * 2 + 4);
    return label;
}

}  // namespace

SpecificationCheckbox::SpecificationCheckbox(QWidget* parent) : QWidget(parent) {
    setFixedSize(18, 18);
}

void SpecificationCheckbox::setTicked(bool ticked) {
    // An unchanged state asks for no repaint, so render can call this freely.
    if (ticked == ticked_) return;
    ticked_ = ticked;
    update();
}

void SpecificationCheckbox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset centres the 1-pixel outline on whole pixels and keeps it from being cut
    // at the edge: the 18 by 18 widget gives a 17 by 17 box starting at 0.5.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const QColor theme = pickerThemeColor();
    QColor tint = theme;
    tint.setAlphaF(0.12);
    p.setPen(QPen(ticked_ ? theme : core_module::R::color().moduleGray, 1));
    p.setBrush(ticked_ ? tint : QColor(Qt::white));
    p.drawRoundedRect(box, 4, 4);
    if (!ticked_) return;
    QPainterPath mark;
    // The points are shares of the box, so the tick scales with it. For the 17-pixel box it starts
    // near (4.8, 9.3), dips to (7.8, 12.4) and rises to (13.4, 5.9).
    mark.moveTo(box.left() + box.width() * 0.25, box.top() + box.height() * 0.52);
    mark.lineTo(box.left() + box.width() * 0.43, box.top() + box.height() * 0.7);
    mark.lineTo(box.left() + box.width() * 0.76, box.top() + box.height() * 0.32);
    p.setPen(QPen(theme, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // drawPath also fills, closing an open path on its own, so the tint brush set for the box must
    // be cleared or the tick would become a shaded triangle.
    p.setBrush(Qt::NoBrush);
    p.drawPath(mark);
}

SpecificationTypeCell::SpecificationTypeCell(QWidget* parent)
    : SingleGestureDetector(parent), face_(new QWidget), name_(pickerCellLabel()) {
    face_->setObjectName(QStringLiteral("specificationTypeFace"));
    face_->setAttribute(Qt::WA_StyledBackground);
    auto* row = new QHBoxLayout(face_);
    row->setContentsMargins(12, 14, 8, 14);
    row->addWidget(name_, 1);
    setChild(face_);
    setCursor(Qt::PointingHandCursor);
}

void SpecificationTypeCell::render(const QString& name, bool isSelected) {
    // Skips setting the same style sheets again. The rendered_ flag is needed because a first call
    // with an empty name could match the untouched label and leave the cell unstyled.
    if (rendered_ && name == name_->text() && isSelected == selected_) return;
    rendered_ = true;
    selected_ = isSelected;
    name_->setText(name);
    setAccessibleName(name);
    setAccessibleDescription(isSelected ? QStringLiteral("selected") : QString());
    const auto& colors = core_module::R::color();
    const QColor theme = pickerThemeColor();
    // Both states keep a 3-pixel left border, transparent when not selected, so the name does not
    // shift sideways on selection.
    face_->setStyleSheet(isSelected ? QStringLiteral("#specificationTypeFace { background: white; "
                                                     "border-left: 3px solid %1; }")
                                          .arg(theme.name())
                                    : QStringLiteral("#specificationTypeFace { background: transparent; "
                                                     "border-left: 3px solid transparent; }"));
    name_->setStyleSheet(QStringLiteral("QLabel { color: %1; font-size: 14px; font-weight: %2; "
                                        "background: transparent; border: none; }")
                             .arg((isSelected ? theme : colors.text1).name())
                             .arg(isSelected ? 700 : 400));
}

QString SpecificationTypeCell::text() const {
    return name_->text();
}

SpecificationValueCell::SpecificationValueCell(QWidget* parent)
    : SingleGestureDetector(parent), name_(pickerCellLabel()), box_(new SpecificationCheckbox) {
    setProperty("accessibleRole", QStringLiteral("checkBox"));
    auto* face = new QWidget;
    auto* row = new QHBoxLayout(face);
    row->setContentsMargins(0, 14, 0, 14);
    row->setSpacing(8);
    // Set once here, as the text looks the same ticked or not; the box alone shows the state.
    name_->setStyleSheet(QStringLiteral("QLabel { color: %1; font-size: 14px; background: transparent; }")
                             .arg(core_module::R::color().text1.name()));
    row->addWidget(name_, 1);
    // With no stretch the box keeps its fixed size at the right, while the name takes the
    // remaining width.
    row->addWidget(box_, 0, Qt::AlignVCenter);
    setChild(face);
    setCursor(Qt::PointingHandCursor);
}

void SpecificationValueCell::render(const QString& name, bool isTicked) {
    name_->setText(name);
    setAccessibleName(name);
    box_->setTicked(isTicked);
}

QString SpecificationValueCell::text() const {
    return name_->text();
}

}  // namespace erp_module
