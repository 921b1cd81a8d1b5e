/*
 * Builds a bottom sheet that asks which kind of file to add and hands the answer back as integer
 * flags. The constructor fills two parallel lists, then makes one button per list entry and a
 * cancel button after them. A press pops the sheet through AppNavigator with the entry's flags, or
 * with no value for cancel, and the awaiting show() turns that result back into a PavuFileType.
 */
#include "core_module/src/ui/file_picker/view/pavu_file_type_selector_bottom_sheet.h"

#include "core_base/generated/l10n/l10n.h"
#include "core_base/src/di/di.h"
#include "core_module/src/design/r.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/ui/common/box_layouts.h"

#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

namespace core_module {

namespace {

QPushButton* sheetEntry(const QString& text, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setFont(R::style().bodyLarge.font());
    button->setStyleSheet(
        QStringLiteral("QPushButton { background: white; border: none; padding: 22px 0; color: %1; }")
            .arg(R::style().bodyLarge.color.name()));
    return button;
}

// Without a registered navigator this does nothing, so the sheet stays as it is.
void closeSheet(std::optional<QVariant> result) {
    if (auto navigator = DI::tryGet<AppNavigator>()) navigator->pop(std::move(result));
}

}  // namespace

// A text and its type must be appended together, because the button loop pairs them by index. With
// only image and file allowed, index 0 is the album and index 1 the upload.
PavuFileTypeSelectorBottomSheet::PavuFileTypeSelectorBottomSheet(PavuFileType types, QWidget* parent)
    : QWidget(parent) {
    const S s = S::current();
    if (types.contains(PavuFileType::cameraImage)) {
        texts_ << s.take_a_photo();
        types_.push_back(PavuFileType::cameraImage);
    }
    if (types.contains(PavuFileType::image)) {
        texts_ << s.select_album();
        types_.push_back(PavuFileType::image);
    }
    if (types.contains(PavuFileType::file)) {
        texts_ << s.upload_file();
        types_.push_back(PavuFileType::file);
    }
    auto* layout = columnLayout(this, {0, 0, 0, qRound(R::dimen().bottomPadding)}, 1);
    for (int i = 0; i < texts_.size(); ++i) {
        auto* entry = sheetEntry(texts_[i], this);
        // The flags travel as a plain int because show() reads the result back with toInt.
        const int flags = types_[static_cast<std::size_t>(i)].flags;
        connect(entry, &QPushButton::clicked, this, [flags] { closeSheet(QVariant(flags)); });
        layout->addWidget(entry);
    }
    layout->addSpacing(8);
    auto* cancel = sheetEntry(s.cancel_t(), this);
    connect(cancel, &QPushButton::clicked, this, [] { closeSheet(std::nullopt); });
    layout->addWidget(cancel);
}

void PavuFileTypeSelectorBottomSheet::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    const QRectF box = rect();
    // The shape reaches 8 px below the widget and the clip cuts that part off, so only the top
    // corners look round.
    path.addRoundedRect(box.adjusted(0, 0, 0, 8), 8, 8);
    painter.setClipRect(box);
    painter.fillPath(path, QColor::fromRgba(0xFFF6F6F6u));
}

QCoro::Task<std::optional<PavuFileType>> PavuFileTypeSelectorBottomSheet::show(PavuFileType types) {
    auto navigator = DI::get<AppNavigator>();
    auto result = co_await navigator->showModalBottomSheet(
        [types] { return new PavuFileTypeSelectorBottomSheet(types); });
    // Cancel arrives here without a value, and a result that can't become an int counts as no
    // choice too.
    if (!result || !result->canConvert<int>()) co_return std::nullopt;
    co_return PavuFileType{result->toInt()};
}

}  // namespace core_module
