// Storing one visit photo as the photo grids do: a 4000 × 3000 camera picture decoded, re-encoded
// as JPEG, captioned and written as PNG into the upload folder (of a temporary data folder).

#include "core_base/src/ui/file_picker/cache/upload_folders.h"
#include "core_module/src/ui/file_picker/image/watermark.h"
#include "erp_module/src/visit/service/visit_photo_store.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QRandomGenerator>
#include <QTemporaryDir>

namespace {

// A camera-like picture: smooth light with grain, so that neither encoder gets it for free.
QString visitPhotoBenchPicture(const QString& folder) {
    QImage image(4000, 3000, QImage::Format_RGB32);
    QRandomGenerator noise(7);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int grain = static_cast<int>(noise.bounded(24));
            line[x] = qRgb((x / 16 + grain) % 256, (y / 12 + grain) % 256, ((x + y) / 28 + grain) % 256);
        }
    }
    const QString path = QDir(folder).filePath(QStringLiteral("camera.jpg"));
    image.save(path, "JPEG", 92);
    return path;
}

void BM_StoreVisitPhoto4000x3000(benchmark::State& state) {
    QTemporaryDir picked;
    const QString path = visitPhotoBenchPicture(picked.path());
    const QString caption =
        QStringLiteral("Shelf photo\nMama Mboga Stores\nKenyatta Avenue, Nairobi\n2026-12-20 09:05:07");
    for (auto _ : state) {
        const auto name = erp_module::storeVisitPhotoNow(path, caption);
        if (!name) {
            state.SkipWithError("the photo was not stored");
            break;
        }
        state.PauseTiming();
        QFile::remove(core_module::UploadFolders::uploadBaseFolder() + QString::fromStdString(*name));
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StoreVisitPhoto4000x3000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// The two steps alone: the JPEG re-encoding, and the caption with the PNG write.
void BM_VisitPhotoSteps(benchmark::State& state) {
    QTemporaryDir picked;
    const QString path = visitPhotoBenchPicture(picked.path());
    const QString caption = QStringLiteral("Shelf photo\nMama Mboga Stores\n2026-12-20 09:05:07");
    for (auto _ : state) {
        const QString out = state.range(0) == 0 ? erp_module::compressImage(path)
                                                : core_module::UploadFolders::uploadBaseFolder() +
                                                      core_module::writeWatermarkedCopy(path, caption);
        state.PauseTiming();
        QFile::remove(out);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_VisitPhotoSteps)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir dataHome;
    qputenv("XDG_DATA_HOME", dataHome.path().toUtf8());
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
