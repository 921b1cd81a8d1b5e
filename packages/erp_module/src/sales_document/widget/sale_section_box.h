#pragma once

class QBoxLayout;
class QLayout;
class QWidget;

namespace erp_module {

// Puts a fresh box laid out by `layout` where `box` sits in `in` and lets the old one go: the
// part of a section that each render rebuilds, beside parts that live on.
QBoxLayout* renewSaleSectionBox(QLayout* in, QWidget*& box, QBoxLayout* layout);

}  // namespace erp_module
