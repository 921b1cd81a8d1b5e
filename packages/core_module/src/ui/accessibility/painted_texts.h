#pragma once

#include <QRect>
#include <QString>

#include <vector>

namespace core_module {

// A widget that paints several texts itself rather than holding a label for each, so that it
// shows, hides and lays out as one widget. A reader meets the texts as it would meet the labels:
// each one a static text child of the widget's accessible, in the order listed.
class PaintedTexts {
public:
    struct Text {
        QString text;
        QRect rect;  // in the widget's coordinates
    };

    virtual std::vector<Text> paintedTexts() const = 0;

protected:
    ~PaintedTexts() = default;
};

}  // namespace core_module
