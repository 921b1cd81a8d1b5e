// The installed PavuPOS with the real app on an X server of its own, driven from outside as a
// person would: the window manager's close request, then a click on the confirmation's Confirm.
#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <xcb/xcb.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

namespace fs = std::filesystem;

namespace {

// The packaged program in the build folder; it has to be there before this test runs.
const fs::path kDist = fs::path(PAVU_TEST_BUILD_DIR) / "dist";

// Xvfb on a free display number.
class VirtualDisplay {
public:
    // With -displayfd 1 the server chooses the display number itself and writes it to its standard
    // output. On any failure name_ stays empty, which the test checks before going on.
    VirtualDisplay() {
        server_.start(QStringLiteral("Xvfb"),
                      {"-displayfd", "1", "-screen", "0", "1600x1000x24", "-nolisten", "tcp"});
        if (!server_.waitForStarted(5000)) return;
        QDeadlineTimer deadline(10000);
        QByteArray out;
        // Waits for the newline because the digits may come in pieces: reading 1 and later 2 with
        // a newline must give display :12, not :1.
        while (!out.contains('\n') && !deadline.hasExpired()) {
            server_.waitForReadyRead(100);
            out += server_.readAllStandardOutput();
        }
        bool ok = false;
        const int number = out.trimmed().toInt(&ok);
        if (ok) name_ = ":" + std::to_string(number);
    }
    ~VirtualDisplay() {
        server_.terminate();
        server_.waitForFinished(5000);
    }
    const std::string& name() const { return name_; }

private:
    QProcess server_;
    std::string name_;
};

// A second client of the display, apart from the program under test. xcb hands out its replies as
// malloc'ed memory, or null on an error, so the methods check them and release them with free().
class XClient {
public:
    explicit XClient(const std::string& display) : c_(xcb_connect(display.c_str(), nullptr)) {
        root_ = xcb_setup_roots_iterator(xcb_get_setup(c_)).data->root;
    }
    ~XClient() { xcb_disconnect(c_); }
    bool ok() const { return !xcb_connection_has_error(c_); }

    // The 0 asks the server to create the atom if it does not exist yet. Without a reply the
    // result is XCB_NONE.
    xcb_atom_t atom(const char* name) {
        auto* reply = xcb_intern_atom_reply(c_, xcb_intern_atom(c_, 0, strlen(name), name), nullptr);
        const xcb_atom_t a = reply ? reply->atom : XCB_NONE;
        free(reply);
        return a;
    }

    // The length of 256 counts units of four bytes, so up to 1024 bytes of the title are read. The
    // value has no closing zero and is taken by its length; a window without this property gives
    // an empty string.
    std::string title(xcb_window_t w) {
        auto* reply = xcb_get_property_reply(
            c_, xcb_get_property(c_, 0, w, atom("_NET_WM_NAME"), atom("UTF8_STRING"), 0, 256), nullptr);
        std::string text;
        if (reply)
            text.assign(static_cast<const char*>(xcb_get_property_value(reply)),
                        xcb_get_property_value_length(reply));
        free(reply);
        return text;
    }

    bool viewable(xcb_window_t w) {
        auto* reply = xcb_get_window_attributes_reply(c_, xcb_get_window_attributes(c_, w), nullptr);
        const bool shown = reply && reply->map_state == XCB_MAP_STATE_VIEWABLE;
        free(reply);
        return shown;
    }

    // A shown top-level window whose title begins with `prefix`.
    std::optional<xcb_window_t> findWindow(const std::string& prefix) {
        // Looks at the direct children of the root window. That is enough here because the display
        // runs no window manager that would put the program's window inside a frame.
        auto* tree = xcb_query_tree_reply(c_, xcb_query_tree(c_, root_), nullptr);
        std::optional<xcb_window_t> found;
        if (!tree) return found;
        const xcb_window_t* children = xcb_query_tree_children(tree);
        // There is no break, so the last match wins; the server lists children from the bottom to
        // the top, which makes it the uppermost one.
        for (int i = 0; i < xcb_query_tree_children_length(tree); ++i)
            if (viewable(children[i]) && title(children[i]).rfind(prefix, 0) == 0) found = children[i];
        free(tree);
        return found;
    }

    // What the window manager sends when the user clicks the close box.
    void requestClose(xcb_window_t w) {
        xcb_client_message_event_t event{};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 32;
        event.window = w;
        event.type = atom("WM_PROTOCOLS");
        event.data.data32[0] = atom("WM_DELETE_WINDOW");
        event.data.data32[1] = XCB_CURRENT_TIME;
        // With an empty event mask the server delivers the event to the client that created the
        // window, whatever events it has selected.
        xcb_send_event(c_, 0, w, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&event));
        // Requests wait in a buffer, and no reply is read here that would push them out; without
        // the flush the event might never leave.
        xcb_flush(c_);
    }

    // Takes the window's pixels as an image, or an empty one when a reply fails. Reading them as
    // RGB32 with width * 4 bytes a line fits the 24-bit screen that VirtualDisplay starts.
    QImage grab(xcb_window_t w) {
        auto* geometry = xcb_get_geometry_reply(c_, xcb_get_geometry(c_, w), nullptr);
        if (!geometry) return {};
        const int width = geometry->width, height = geometry->height;
        free(geometry);
        auto* image = xcb_get_image_reply(
            c_, xcb_get_image(c_, XCB_IMAGE_FORMAT_Z_PIXMAP, w, 0, 0, width, height, ~0u), nullptr);
        if (!image) return {};
        QImage picture(xcb_get_image_data(image), width, height, width * 4, QImage::Format_RGB32);
        // The first QImage only points into the reply, so a deep copy has to be made before the
        // reply is freed.
        QImage copy = picture.copy();
        free(image);
        return copy;
    }

    void click(xcb_window_t w, QPoint at) {
        // The pointer moves to the spot first, then button 1 goes down and up. The three X events
        // share one layout, so a single struct serves them all.
        for (const uint8_t type : {XCB_MOTION_NOTIFY, XCB_BUTTON_PRESS, XCB_BUTTON_RELEASE}) {
            xcb_button_press_event_t event{};
            event.response_type = type;
            event.detail = type == XCB_MOTION_NOTIFY ? 0 : 1;
            event.root = root_;
            event.event = w;
            event.same_screen = 1;
            event.event_x = event.root_x = static_cast<int16_t>(at.x());
            event.event_y = event.root_y = static_cast<int16_t>(at.y());
            // The state tells which buttons were down before the event: none for the move and the
            // press, button 1 for the release.
            event.state = type == XCB_BUTTON_RELEASE ? XCB_BUTTON_MASK_1 : 0;
            xcb_send_event(c_, 0, w, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&event));
            xcb_flush(c_);
        }
    }

private:
    xcb_connection_t* c_;
    xcb_window_t root_ = 0;
};

// Allows a difference of up to 7 in each channel, so a green value from 136 to 150 passes around
// 143.
bool themeGreen(const QColor& c) {
    return std::abs(c.red() - 0x00) < 8 && std::abs(c.green() - 0x8F) < 8 && std::abs(c.blue() - 0x1A) < 8;
}

// The centre of the pixels in the theme's green (the Confirm button), if any; pixels already
// green in `before` (the sign-in page's own links and tabs) do not count.
std::optional<QPoint> greenCentre(const QImage& image, const QImage& before = QImage()) {
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            if (!themeGreen(image.pixelColor(x, y))) continue;
            // With no earlier picture, valid() is false at every point and nothing is left out.
            if (before.valid(x, y) && themeGreen(before.pixelColor(x, y))) continue;
            box = box.united(QRect(x, y, 1, 1));
        }
    // Stray pixels and an empty box are turned down here. The result is the middle of the
    // surrounding box, not an average: columns 100 to 199 and rows 50 to 89 give (149, 69).
    if (box.width() < 20 || box.height() < 10) return std::nullopt;
    return box.center();
}

// Repeats the probe every 50 ms until its value counts as true, and returns an empty value once
// the time is up. The probe runs before the time is checked, so it is tried at least once.
// Sleeping without an event loop is enough because the program is another process.
template <class F>
auto poll(F&& probe, int ms) -> decltype(probe()) {
    QDeadlineTimer deadline(ms);
    while (true) {
        if (auto value = probe()) return value;
        if (deadline.hasExpired()) return {};
        QThread::msleep(50);
    }
}

TEST(Program, ClosingAsksAndConfirmingEndsTheProcessWithZero) {
    VirtualDisplay display;
    ASSERT_FALSE(display.name().empty()) << "Xvfb did not start";
    QTemporaryDir dir;
    const fs::path root = dir.path().toStdString();
    // The program runs from a copy, so whatever it writes beside itself goes away with the
    // temporary folder.
    for (const char* file : {"PavuPOS", "libpavu_engine.so", "libsysmeter_plugin.so"})
        fs::copy_file(kDist / file, root / file);
    fs::copy(kDist / "data", root / "data", fs::copy_options::recursive);
    for (const char* folder : {"runtime", "home"}) fs::create_directory(root / folder);
    // The XDG rules want the runtime folder open to its owner alone.
    fs::permissions(root / "runtime", fs::perms::owner_all, fs::perm_options::replace);

    QProcess program;
    auto environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "xcb");
    environment.insert("DISPLAY", QString::fromStdString(display.name()));
    environment.insert("XDG_RUNTIME_DIR", QString::fromStdString((root / "runtime").string()));
    environment.insert("HOME", QString::fromStdString((root / "home").string()));
    // With both variables gone, the XDG defaults below HOME apply, and that is the temporary
    // folder; settings of the person running the test stay out.
    environment.remove("XDG_DATA_HOME");
    environment.remove("XDG_CONFIG_HOME");
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(QString::fromStdString((root / "PavuPOS").string()), {});
    ASSERT_TRUE(program.waitForStarted(5000));

    XClient x(display.name());
    ASSERT_TRUE(x.ok());
    // the app names the window once its root view is up
    const auto window = poll([&] { return x.findWindow("PavuPOS  1.6.1."); }, 20000);
    ASSERT_TRUE(window) << "no window";
    // the sign-in page drawn: its green links show and a later picture is the same
    QImage previous;
    // A picture counts when it shows the green and equals the one before it. The first round
    // cannot pass, since previous is still empty then.
    const auto drawn = poll(
        [&]() -> std::optional<QImage> {
            const QImage current = x.grab(*window);
            const bool stable = greenCentre(current) && current == previous;
            previous = current;
            return stable ? std::optional<QImage>(current) : std::nullopt;
        },
        20000);
    ASSERT_TRUE(drawn) << "the page was never drawn";
    // Kept as the reference for the next search: green already on this page is left out when
    // looking for the button.
    const QImage page = *drawn;

    x.requestClose(*window);
    // the question drawn and still: a click while it fades or moves in could miss its button
    previous = QImage();
    const auto confirm = poll(
        [&]() -> std::optional<QPoint> {
            const QImage current = x.grab(*window);
            const auto centre = greenCentre(current, page);
            // Equal pictures mean the button has stopped moving, so its centre is still right when
            // the click follows.
            const bool still = centre && current == previous;
            previous = current;
            return still ? centre : std::nullopt;
        },
        10000);
    ASSERT_TRUE(confirm) << "no confirmation";
    // asked, not closed
    EXPECT_EQ(program.state(), QProcess::Running);
    // The picture is for a person to look at; whether saving it works has no influence on the
    // result.
    const QString shot = QStringLiteral(PAVU_TEST_BUILD_DIR "/tallo_win/exit_confirmation.png");
    QDir().mkpath(QFileInfo(shot).absolutePath());
    x.grab(*window).save(shot);

    x.click(*window, *confirm);
    // The long limit leaves time for the work the program does on its way out.
    ASSERT_TRUE(program.waitForFinished(60000));
    // Checked along with the exit code, which means something only when the process did not crash.
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
}

}  // namespace
