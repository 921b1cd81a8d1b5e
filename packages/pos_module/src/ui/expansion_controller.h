#pragma once

#include <QObject>

namespace pos_module {

// Opens and closes a CustomExpansionTile from outside. Notifies only on a real change.
class ExpansionController : public QObject {
    Q_OBJECT
public:
    explicit ExpansionController(QObject* parent = nullptr) : QObject(parent) {}

    bool isExpanded() const { return isExpanded_; }

    void toggle();
    void expand();
    void collapse();

Q_SIGNALS:
    void changed();

private:
    bool isExpanded_ = false;
};

}  // namespace pos_module
