#pragma once

#include "core_module/src/ui/file_picker/entity/pavu_file.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <optional>
#include <vector>

namespace core_module {

// The sheet in which the user chooses the source of a field that accepts several kinds:
// "Take a Photo", "Select from Album", "Upload File" (as the flags allow), then "Cancel".
class PavuFileTypeSelectorBottomSheet : public QWidget {
    Q_OBJECT
public:
    explicit PavuFileTypeSelectorBottomSheet(PavuFileType types, QWidget* parent = nullptr);

    const QStringList& texts() const { return texts_; }
    const std::vector<PavuFileType>& types() const { return types_; }

    // Through AppNavigator's bottom sheet; the chosen type, or nothing when dismissed.
    static QCoro::Task<std::optional<PavuFileType>> show(PavuFileType types);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QStringList texts_;
    std::vector<PavuFileType> types_;
};

}  // namespace core_module
