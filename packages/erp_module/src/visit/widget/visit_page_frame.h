#pragma once

#include <vector>

class QString;
class QVBoxLayout;
class QWidget;

namespace erp_module {

// The visit screens' frame on the page background: the app bar with the title, then the column
// the page fills (its body, its Submit bar).
QVBoxLayout* visitPageFrame(QWidget* page, const QString& title);
// A white card of a visit screen.
QWidget* visitPageCard(QWidget* content);
// The cards of `contents`, 12 px around and between them and kept to the top, in a scroll named
// `scrollName`: a visit form's body.
QWidget* visitPageCards(const QString& scrollName, const std::vector<QWidget*>& contents);

}  // namespace erp_module
