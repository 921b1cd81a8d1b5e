#pragma once

// The red pin over the centre of a map: its point stands on the map's centre. It draws itself
// once more 2 s after it was first shown, when the map under it has settled.

#include <QWidget>

#include <chrono>

namespace erp_module {

class LocationRedWidget : public QWidget {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kRebuildDelay{2000};

    explicit LocationRedWidget(QWidget* parent = nullptr);

    int rebuilds() const { return rebuilds_; }

Q_SIGNALS:
    void rebuilt();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void rebuild();

    bool shownOnce_ = false;
    int rebuilds_ = 0;
};

}  // namespace erp_module
