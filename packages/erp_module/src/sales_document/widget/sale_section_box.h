#pragma once

#include <QMargins>

class QBoxLayout;
class QLayout;
class QVBoxLayout;
class QWidget;

namespace erp_module {

// Puts a fresh box laid out by `layout` where `box` sits in `in` and lets the old one go: the
// part of a section that each render rebuilds, beside parts that live on.
QBoxLayout* renewSaleSectionBox(QLayout* in, QWidget*& box, QBoxLayout* layout);

// A section's card filling `section`, made inside it before what it holds (a part joining its
// parent afterwards restyles all it holds again under the theme's style sheet): the widget the
// section's parts go in, and its column.
struct SaleSectionCard {
    QWidget* content = nullptr;
    QVBoxLayout* column = nullptr;
};
SaleSectionCard makeSaleSectionCard(QWidget* section, QMargins padding, int spacing);

}  // namespace erp_module
