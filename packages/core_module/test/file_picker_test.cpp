/*
 * Runs the file picker controller against a scripted picker and uploader, so that delays, failures
 * and cancelled picks are chosen by each test rather than by a dialog or a server. A pick flows
 * from the picker into the controller, on to the uploader, and back as addresses or an
 * ImageNotUploaded error. The fixture's tests write below a temporary data folder and read
 * refusals from the current toast. Further tests draw watermarks and check them pixel by pixel,
 * and open the real file dialogs to accept a choice from code.
 */
#include "core_base/src/ui/file_picker/cache/upload_folders.h"
#include "core_module/src/design/r.h"
#include "core_module/src/ui/component/toast.h"
#include "core_module/src/ui/file_picker/image/abs_image_process.h"
#include "core_module/src/ui/file_picker/image/watermark.h"
#include "core_module/src/ui/file_picker/pavu_file_picker_controller.h"
#include "core_module/src/ui/file_picker/picker/file_pickers.h"
#include "core_module/src/ui/file_picker/upload/abs_upload_file.h"
#include "tests/support/await_task.h"
#include "tests/support/event_wait.h"

#include "tests/support/file_modes.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QBuffer>
#include <QCoro/QCoroTimer>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <map>

using namespace core_module;
using pavu_test::await;

namespace {

// Picks the paths it is given (nothing when cancelled).
class ListPicker : public AbsFilePicker {
public:
    // std::nullopt stands for a cancelled dialog. The value is kept after pick(), so a second pick
    // returns the same paths unless the test sets a new list first.
    std::optional<QStringList> next;
    PavuFileType type() const override { return PavuFileType::image; }
    QCoro::Task<std::optional<QVariantList>> pick() override {
        if (!next) co_return std::nullopt;
        QVariantList list;
        for (const auto& p : *next) list << p;
        co_return list;
    }
};

// Answers "/up/<name>" after a delay per name; names in `failing` fail once each time listed.
class ScriptedUploader : public AbsUploadFile {
public:
    // Milliseconds by file name; a name that is not in the map is answered after 0 ms.
    std::map<QString, int> delayMs;
    // One entry stands for one failure: a name listed once fails its first upload and passes the
    // next, which is what the retry test relies on.
    QStringList failing;
    // Filled before the delay begins, so it holds the order in which uploads started, not the
    // order in which they ended.
    QStringList calls;
    QCoro::Task<std::optional<QString>> upload(QString fileName, QByteArray) override {
        calls << fileName;
        QTimer timer;
        timer.setSingleShot(true);
        // contains() is asked first because operator[] on a std::map would insert an entry for an
        // unknown name.
        timer.start(delayMs.contains(fileName) ? delayMs[fileName] : 0);
        // Even a delay of 0 ms suspends here until the event loop fires the timer, so an upload
        // cannot finish inside the call that started it.
        co_await timer;
        if (failing.removeOne(fileName)) co_return std::nullopt;
        co_return QStringLiteral("/up/") + fileName;
    }
};

// The controllers share the picker and the uploader with the fixture through shared_ptr, so a test
// can change the next pick, the delays or the failures after the controller has been built.
class FilePickerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // Saved before the next line overwrites it, because TearDown() has to put the old value
        // back.
        savedDataHome = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", dir.path().toUtf8());
        R::setColorThemeExtension({R::baseThemeColors()[0]});
        window.resize(800, 600);
        window.show();
        QApplication::setActiveWindow(&window);
    }
    // The environment belongs to the whole process, and the temporary folder is deleted with the
    // fixture, so later tests must not keep pointing at it. A variable that was unset comes back
    // empty, which the XDG base directory rules treat the same way.
    void TearDown() override { qputenv("XDG_DATA_HOME", savedDataHome); }

    // The content is a run of 'x', not a picture; only name and size matter to the callers. An
    // existing file of the same name is truncated, and the QFile closes on return, so the data is
    // on disk before the path is used.
    QString makeFile(const QString& name, qint64 size = 16) {
        const QString path = dir.filePath(name);
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(QByteArray(size, 'x'));
        return path;
    }
    // Reads the picker and uploader members at the moment of the call: a test that replaces one of
    // them must do so before building its controller.
    std::shared_ptr<PavuFilePickerController> controller(int max, PavuFileMode mode = PavuFileMode::network) {
        auto c = std::make_shared<PavuFilePickerController>(
            PavuFileType::image, std::make_shared<ImageCompressProcess>(), max, uploader, mode);
        c->setPicker(picker);
        return c;
    }
    // Gives an empty string both when there is no toast and when the toast is not a QLabel.
    static QString toastText() {
        auto* label = qobject_cast<QLabel*>(detail::currentToast());
        return label ? label->text() : QString();
    }

    QTemporaryDir dir;
    QByteArray savedDataHome;
    QWidget window;
    std::shared_ptr<ListPicker> picker = std::make_shared<ListPicker>();
    std::shared_ptr<ScriptedUploader> uploader = std::make_shared<ScriptedUploader>();
};

TEST_F(FilePickerTest, IdsAreNeverReusedAndUrlsComeBackInTheOrderFilesWereAdded) {
    auto c = controller(9);
    // the first file finishes last: completion order is c, b, a
    uploader->delayMs = {{"a.jpg", 60}, {"b.jpg", 30}, {"c.jpg", 0}};
    picker->next = QStringList{makeFile("a.jpg"), makeFile("b.jpg"), makeFile("c.jpg")};
    const auto picked = await(c->pickFile());
    ASSERT_TRUE(picked.has_value());
    ASSERT_EQ(picked->size(), 3u);
    EXPECT_EQ(c->uploadedUrls(), (QStringList{"/up/a.jpg", "/up/b.jpg", "/up/c.jpg"}));
    const auto images = c->uploadedImages();
    // The path of an uploaded image is the bare file name here, not the full path in the temporary
    // folder that the picker returned.
    EXPECT_EQ(images[0].path, "a.jpg");
    EXPECT_EQ(images[2].url, "/up/c.jpg");

    // Removes the file with id 1. The next file gets id 3, not the freed 1 and not the list size
    // 2, so the ids end as 0, 2, 3.
    c->removeFile(c->files()[1]);
    picker->next = QStringList{makeFile("d.jpg")};
    await(c->pickFile());
    std::vector<int> ids;
    for (const auto& f : c->files()) ids.push_back(f.id);
    EXPECT_EQ(ids, (std::vector<int>{0, 2, 3}));
    EXPECT_EQ(c->uploadedUrls(), (QStringList{"/up/a.jpg", "/up/c.jpg", "/up/d.jpg"}));
}

TEST_F(FilePickerTest, CountLimitHoldsForEveryMaximumIncludingOne) {
    struct Case {
        int max;
        int held;
        int picked;
        bool added;
    };
    // A pick is taken whole or not at all: with a maximum of 9 and 8 held, picking 2 would make
    // 10, so both are refused and 8 remain, while picking 1 fills the list exactly. A maximum of 1
    // follows the same rule and does not replace the file already held.
    const Case cases[] = {
        {9, 8, 2, false}, {9, 8, 1, true}, {1, 0, 2, false}, {1, 0, 1, true}, {1, 1, 1, false}};
    for (const auto& k : cases) {
        SCOPED_TRACE(
            QStringLiteral("max %1 held %2 picked %3").arg(k.max).arg(k.held).arg(k.picked).toStdString());
        picker = std::make_shared<ListPicker>();
        auto c = controller(k.max);
        QStringList first;
        for (int i = 0; i < k.held; ++i) first << makeFile(QStringLiteral("h%1.jpg").arg(i));
        picker->next = first;
        // With nothing to hold the first pick is skipped, so the controller meets only the pick
        // under test.
        if (k.held) await(c->pickFile());
        ASSERT_EQ(static_cast<int>(c->files().size()), k.held);
        // Puts a neutral toast in place, so that a refusal message left by the previous case
        // cannot be taken for one from this case.
        showToast(QStringLiteral("-"));
        QStringList more;
        for (int i = 0; i < k.picked; ++i) more << makeFile(QStringLiteral("p%1.jpg").arg(i));
        picker->next = more;
        await(c->pickFile());
        EXPECT_EQ(static_cast<int>(c->files().size()), k.added ? k.held + k.picked : k.held);
        // Compares two truths, so it fails both when a refusal stays silent and when an accepted
        // pick shows the message.
        EXPECT_EQ(toastText() == PavuFilePickerController::kExceededText, !k.added);
    }
}

TEST_F(FilePickerTest, FileOverTheSizeLimitIsRefusedWithAMessage) {
    auto c = controller(9);
    c->setMaxFileBytes(1024);
    // The limit is inclusive: 1024 bytes pass and 1025 do not. Unlike the count limit, this one
    // drops only the offending file and keeps the rest of the pick.
    picker->next = QStringList{makeFile("big.jpg", 1025), makeFile("small.jpg", 1024)};
    await(c->pickFile());
    ASSERT_EQ(c->files().size(), 1u);
    EXPECT_EQ(c->files()[0].displayName(), "small.jpg");
    EXPECT_TRUE(toastText().contains("big.jpg"));
    EXPECT_EQ(PavuFilePickerController::kDefaultMaxFileBytes, 20 * 1024 * 1024);
}

TEST_F(FilePickerTest, FailedUploadIsMarkedNotRetriedByItselfAndRetryUploadsIt) {
    auto c = controller(9);
    uploader->failing = {"b.jpg"};
    picker->next = QStringList{makeFile("a.jpg"), makeFile("b.jpg")};
    await(c->pickFile());
    const auto b = c->files()[1];
    EXPECT_TRUE(c->isFailed(b.id));
    // A try block instead of EXPECT_THROW, because the exception's file list and text are examined
    // as well. ADD_FAILURE is reached only when nothing was thrown.
    try {
        c->uploadedImages();
        ADD_FAILURE() << "no ImageNotUploaded";
    } catch (const ImageNotUploaded& e) {
        ASSERT_EQ(e.files().size(), 1u);
        EXPECT_EQ(e.files()[0].id, b.id);
        // The id is 1 because a new controller numbers its files from 0 and b.jpg was added
        // second.
        EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith("ImageNotUploaded: PavuFile{id: 1, path: "));
    }
    EXPECT_THROW(c->uploadedUrls(), ImageNotUploaded);

    // Forgets the uploads made by pickFile(), so that the two checks below see only what
    // uploadAll() and retry() send.
    uploader->calls.clear();
    await(c->uploadAll());  // a failed file is skipped
    EXPECT_TRUE(uploader->calls.isEmpty());
    // Succeeds because the single entry in the uploader's failing list was used up by the first
    // attempt.
    await(c->retry(b));
    EXPECT_EQ(uploader->calls, QStringList{"b.jpg"});
    EXPECT_FALSE(c->isFailed(b.id));
    EXPECT_EQ(c->uploadedUrls(), (QStringList{"/up/a.jpg", "/up/b.jpg"}));
}

TEST_F(FilePickerTest, InitialUrlsStartUploadedAndDefaultUploaderRefuses) {
    auto c = std::make_shared<PavuFilePickerController>(PavuFileType::all, nullptr, 9, uploader);
    c->setInitialUrls({"https://h/x.png", "https://h/y.pdf"});
    EXPECT_EQ(c->uploadedUrls(), (QStringList{"https://h/x.png", "https://h/y.pdf"}));
    EXPECT_EQ(c->imageFiles().size(), 1u);
    EXPECT_EQ(c->documentFiles().size(), 1u);

    auto offline = std::make_shared<PavuFilePickerController>(
        PavuFileType::image, nullptr, 1, std::make_shared<DefUploadFile>(), PavuFileMode::offline);
    offline->setPicker(picker);
    picker->next = QStringList{makeFile("m.jpg")};
    // Offline, picking neither throws nor returns a value, even though a file was chosen; the
    // uploader's refusal shows only at the explicit uploadAll() below.
    EXPECT_FALSE(await(offline->pickFile()).has_value());
    EXPECT_THROW(await(offline->uploadAll()), UnimplementedError);
}

TEST(FileTypeTest, FlagsTextsAndPickerChoice) {
    EXPECT_EQ((PavuFileType::image | PavuFileType::cameraImage).toString(), "FileType(image, camera_image)");
    EXPECT_EQ(PavuFileMode{5}.toString(), "PavuImageMode.unknown");
    PavuFilePickerController c(PavuFileType::image, nullptr, 1, std::make_shared<DefUploadFile>());
    // With no picker set, the controller already offers one for image and four for all.
    EXPECT_EQ(c.pickersOf(PavuFileType::image).size(), 1u);
    EXPECT_EQ(c.pickersOf(PavuFileType::all).size(), 4u);
    c.setPicker(std::make_shared<PosFilePicker>());
    c.addPicker(std::make_shared<HttpPicker>());
    // The cast gives null for any other picker type, so this proves that pickerFor() returns the
    // one that was set. The count below stays at 1: the set picker does not join a default one for
    // image.
    EXPECT_NE(dynamic_cast<PosFilePicker*>(c.pickerFor(PavuFileType::image).get()), nullptr);
    EXPECT_EQ(c.pickersOf(PavuFileType::image).size(), 1u);
}

TEST(ImageProcessTest, WithoutACompressorRunGivesBackTheSameBytes) {
    ImageCompressProcess process;
    // The length counts the escaped byte and the 14 characters after it. The bytes do not form a
    // decodable picture, so getting them back equal shows that they passed through untouched.
    const QByteArray bytes("\x89PNG not really", 15);
    EXPECT_EQ(await(process.run(bytes)), bytes);
}

// One flat colour in a lossless format, so later checks can compare photo pixels for exact
// equality.
QByteArray solidPng(int w, int h, QColor color) {
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(color);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

// Rows from the top where the left margin (no text there) turns into the band colour.
int bandTop(const QImage& image) {
    for (int y = 0; y < image.height(); ++y)
        if (image.pixelColor(4, y) != QColor(255, 0, 0)) return y;
    // The full height means that no band was found, which compares as lower than any real band.
    return image.height();
}

TEST(WatermarkTest, BandOfTheTextHeightPlusInsetsFlushWithTheBottom) {
    Watermark mark;
    mark.imageBytes = solidPng(1000, 800, Qt::red);
    mark.text = "Store 12\n2024-05-01 10:00\nvisit photo";
    QImage out;
    ASSERT_TRUE(out.loadFromData(mark.render(), "PNG"));
    EXPECT_EQ(out.size(), QSize(1000, 800));
    const int t = mark.textHeight(1000);
    Watermark oneLine = mark;
    oneLine.text = "Store 12";
    // Three lines need about three times the height of one; the 3 pixels leave room for rounding,
    // one for each line.
    EXPECT_GE(t, 3 * oneLine.textHeight(1000) - 3);
    const int top = bandTop(out);
    // The 16 pixels are an inset of 8 above the text and 8 below it. A text height of 60, for
    // example, puts the top of the band at row 724 of 800.
    EXPECT_EQ(top, 800 - (t + 16));
    // the band is the photo under black at 50 %
    const QColor band = out.pixelColor(4, 799);
    // Half of 255 is 127.5, and the tolerance of 2 absorbs rounding in the blending.
    EXPECT_NEAR(band.red(), 127, 2);
    EXPECT_EQ(band.green(), 0);
    EXPECT_EQ(out.pixelColor(999, top - 1), QColor(255, 0, 0));
    // white text inside the band from the left inset on, none above it
    int white = 0;
    // The darkened band has a lightness of about 63 and the bare photo 127, so only text pixels
    // can pass 200.
    for (int y = top; y < 800; ++y)
        for (int x = 16; x < 400; ++x)
            if (out.pixelColor(x, y).lightness() > 200) ++white;
    EXPECT_GT(white, 50);
    // Samples the row through the middle of the text, where a caption starting too far left would
    // show up as light pixels.
    for (int x = 0; x < 16; ++x) EXPECT_LT(out.pixelColor(x, top + 8 + t / 2).lightness(), 100);
}

TEST(WatermarkTest, LongCaptionWrapsAndTheBandGrowsUpward) {
    Watermark mark;
    mark.imageBytes = solidPng(300, 400, Qt::red);
    mark.text = "one line";
    QImage shortOut;
    ASSERT_TRUE(shortOut.loadFromData(mark.render()));
    // Makes 200 characters, far too many for one line across 300 pixels.
    mark.text = QString("word ").repeated(40);
    QImage longOut;
    ASSERT_TRUE(longOut.loadFromData(mark.render()));
    EXPECT_LT(bandTop(longOut), bandTop(shortOut) - 20);
    mark.imageBytes = "no picture";
    EXPECT_THROW(mark.render(), std::runtime_error);
}

TEST_F(FilePickerTest, WatermarkedCopiesLieInTheUploadFolderAndNeverOverwriteEachOther) {
    const pavu_test::ScopedUmask openUmask(0);  // private modes come from the creation itself
    QFile photo(dir.filePath("photo.png"));
    photo.open(QIODevice::WriteOnly);
    photo.write(solidPng(64, 64, Qt::red));
    // Flushes the picture to disk before addWatermark() opens it by name.
    photo.close();
    QSet<QString> names;
    // All five calls use the same photo and caption, and a repeated name would collapse in the
    // set, so a size of 5 proves that the names differ.
    for (int i = 0; i < 5; ++i) names << await(addWatermark(photo.fileName(), "caption"));
    EXPECT_EQ(names.size(), 5);
    const QString base = UploadFolders::uploadBaseFolder();
    // Holds because SetUp() pointed XDG_DATA_HOME at the temporary folder.
    EXPECT_TRUE(base.startsWith(dir.path()));
    for (const auto& name : names) {
        EXPECT_TRUE(name.startsWith("-watermark-") && name.endsWith(".png")) << name.toStdString();
        EXPECT_TRUE(QFile::exists(base + name));
        EXPECT_EQ(pavu_test::modeOf((base + name).toStdString()), 0600u);
    }
    EXPECT_EQ(pavu_test::modeOf(base.toStdString()), 0700u);
    const QString timed = UploadFolders::createTimedFolder(UploadFolders::pickerCacheFolder());
    EXPECT_EQ(pavu_test::modeOf(timed.toStdString()), 0700u);
    EXPECT_EQ(pavu_test::modeOf(UploadFolders::pickerCacheFolder().toStdString()), 0700u);
}

// A picker's dialog opens over the active window in the pictures folder (else home) and the call
// that opened it returns at once: a press through the accessibility interface does not wait for it.
TEST(FilePickerDialogTest, TheDialogOpensOverTheWindowAndItsChoiceArrivesLater) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString photo = folder.filePath(QStringLiteral("shelf.png"));
    QImage(4, 4, QImage::Format_RGB32).save(photo);
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    const QString start = !pictures.isEmpty() && QDir(pictures).exists() ? pictures : QDir::homePath();
    struct Case {
        const char* name;
        // The lambdas call pick() on a temporary picker that is destroyed as the lambda returns,
        // while the dialog is still open. pick() must therefore not touch its picker after it
        // first suspends.
        std::function<QCoro::Task<std::optional<QVariantList>>()> pick;
        QString folder;
    };
    const Case cases[] = {
        {"one photo", [] { return SingleAlbumPicker({QStringLiteral("png")}).pick(); }, start},
        {"photos", [] { return AlbumPicker().pick(); }, start},
        {"files", [] { return FilesPicker({QStringLiteral("png")}).pick(); }, QDir::homePath()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new window for each case, so that findChild() below cannot find the dialog of an
        // earlier case.
        QWidget window;
        window.show();
        QApplication::setActiveWindow(&window);
        // Activation may arrive only with later events, and the dialog is expected to take the
        // active window as its parent, so the pick must not start before it.
        ASSERT_TRUE(pavu_test::spinUntil([&] { return QApplication::activeWindow() == &window; }));
        auto picking = c.pick();
        QFileDialog* dialog = nullptr;
        ASSERT_TRUE(pavu_test::spinUntil([&] {
            dialog = window.findChild<QFileDialog*>();
            return dialog && dialog->isVisible();
        }));
        EXPECT_EQ(dialog->parentWidget(), &window);
        EXPECT_EQ(dialog->directory().absolutePath(), QDir(c.folder).absolutePath());
        dialog->setDirectory(folder.path());
        dialog->selectFile(photo);
        // accept() is protected in QFileDialog but public in QDialog. The cast makes the call
        // compile, and virtual dispatch still runs the file dialog's own version.
        static_cast<QDialog*>(dialog)->accept();  // as its Open button does
        const auto picked = pavu_test::await(std::move(picking));
        ASSERT_TRUE(picked);
        ASSERT_EQ(picked->size(), 1);
        // Canonical paths are compared because the temporary folder may be reached through a
        // symbolic link.
        EXPECT_EQ(QFileInfo(picked->first().toString()).canonicalFilePath(),
                  QFileInfo(photo).canonicalFilePath());
    }
}

}  // namespace
