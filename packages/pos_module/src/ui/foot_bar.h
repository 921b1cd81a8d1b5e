#pragma once

class QHBoxLayout;
class QString;
class QWidget;

namespace pos_module {

// The white bar at the foot of a phone page, named `name` for its style sheet; what it holds goes
// into `row`, 16 in from either side and 8 from top and bottom.
QWidget* footBar(const QString& name, QHBoxLayout*& row);

}  // namespace pos_module
