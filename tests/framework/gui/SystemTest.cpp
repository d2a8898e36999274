/*
 * Tests the file-saving text stream, the escaping of names in its error messages, file-type
 * registration, the save dialog's filter, and the services behind message boxes, the clipboard and
 * the Alt key. Each test gets a fresh temporary folder from the fixture. At builds paths inside
 * that folder, Put and Contents write and read whole files, and Names lists a folder so a test can
 * check that no stray file was left behind. SaveFailure turns the IOException raised by creating a
 * stream into its message, so each expected failure compares as a whole string: cannot save, the
 * quoted path, a colon and the reason.
 */
#include "framework/gui/System.h"
#include "FileContents.h"
#include "FileSizeLimit.h"
#include "GuiFixture.h"
#include "framework/core/Exceptions.h"
#include "framework/core/Text.h"
#include "framework/core/Utf8.h"
#include "framework/gui/Clipboard.h"
#include "framework/gui/FileType.h"
#include "framework/gui/Keyboard.h"
#include "framework/gui/MsgBox.h"
#include "framework/gui/Services.h"
#include "framework/gui/testing/Testing.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>

namespace {

namespace fs = std::filesystem;

// Reads the whole file through the shared helper, so results compare byte for byte.
std::string Contents(const fs::path& path) {
    return testing_support::FileContents(path.string());
}

// Binary mode, so bytes such as the carriage return written in the write-failure test reach the
// file unchanged.
void Put(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Only the folder's direct entries, as a sorted set, so comparisons ignore listing order.
std::set<std::string> Names(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

// Starts with no file type registered and with scripted services.
class SystemTest : public testing_support::GuiFixture {
protected:
    // Without a valid temporary folder, every path that At builds would be meaningless, so the
    // test stops here.
    void SetUp() override {
        GuiFixture::SetUp();
        ASSERT_TRUE(dir.isValid());
    }
    // An empty name gives the folder itself, which is how tests list the whole temporary folder.
    fs::path At(const std::string& name) const {
        return name.empty() ? fs::path(dir.path().toStdString()) : fs::path(dir.path().toStdString()) / name;
    }
    static std::shared_ptr<fw::FolderItem> Item(const fs::path& path) {
        return std::make_shared<fw::FolderItem>(path.string());
    }
    // The message of the IOException that creating a stream on the place raises.
    static std::string SaveFailure(const fs::path& place) {
        // If Create succeeds, the stream is dropped unclosed, which writes nothing according to
        // the dropped-stream test. The returned placeholder then fails the caller's comparison and
        // shows in its output.
        try {
            fw::TextOutputStream::Create(Item(place));
        } catch (const fw::IOException& e) {
            return e.Message();
        }
        return "(no exception)";
    }

    // Removed with its contents when the fixture is destroyed.
    QTemporaryDir dir;
};

std::shared_ptr<fw::FileType> PlainText() {
    auto type = std::make_shared<fw::FileType>();
    type->Name("text/plain");
    // Semicolon-separated. The save-dialog test expects each one to turn into a space-separated
    // *.ext entry of the name filter.
    type->Extensions(".txt;.asc;.ascii;.bas;.c;.class;.cp;.cpp;.h;.hp;.hpp;.i3;.java;.m2;.m3;.mak;.text");
    type->MacType("TEXT");
    type->MacCreator("????");
    type->UTI("public.text");
    return type;
}

// Trace of the expected bytes: σ is CF 83 and ü is C3 BC in UTF-8. Each WriteLine adds one
// EndOfLine, and the Write that starts with EndOfLine adds a second one, so an empty line appears
// before the unterminated notes. The old content stays readable until Close.
TEST_F(SystemTest, StreamWritesUtf8LinesAndReplacesTheTargetOnlyAtClose) {
    const auto target = At("out.txt");
    Put(target, "old content");
    auto stream = fw::TextOutputStream::Create(Item(target));
    stream->WriteLine("No.\tPart");
    stream->Write("σ(x) ");
    stream->WriteLine("ü");
    stream->Write(fw::EndOfLine() + "notes without a line end");
    EXPECT_EQ(Contents(target), "old content");
    stream->Close();
    const std::string eol = fw::EndOfLine();
    EXPECT_EQ(Contents(target),
              "No.\tPart" + eol + "\xCF\x83(x) \xC3\xBC" + eol + eol + "notes without a line end");

    // After Close, a second Close does nothing, while a Write raises IOException.
    stream->Close(); // a second Close changes nothing
    EXPECT_THROW(stream->Write("late"), fw::IOException);
    EXPECT_EQ(fs::directory_iterator(dir.path().toStdString())->path(), target)
        << "no temporary file is left";
}

// One stream targets a new name and one an existing file. Both go out of scope at the closing
// brace with their lines still pending.
TEST_F(SystemTest, StreamDroppedWithoutCloseWritesNothing) {
    const auto fresh = At("fresh.txt");
    const auto existing = At("existing.txt");
    Put(existing, "kept");
    {
        auto a = fw::TextOutputStream::Create(Item(fresh));
        auto b = fw::TextOutputStream::Create(Item(existing));
        a->WriteLine("lost");
        b->WriteLine("lost");
    }
    EXPECT_FALSE(fs::exists(fresh));
    EXPECT_EQ(Contents(existing), "kept");
    // Only existing.txt remains: fresh.txt was never created and no other entry was left.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path().toStdString()), fs::directory_iterator()), 1);
}

TEST_F(SystemTest, StreamThatCannotBeCreatedRaisesIOExceptionNamingTheFileAndWhy) {
    // Tests run as root, so an unwritable place is one that cannot be a file at all.
    Put(At("plain"), "a regular file");
    // The reasons are the system's texts for ENOTDIR and ENOENT: a path through a regular file,
    // and a path through a folder that does not exist.
    const std::pair<fs::path, std::string> places[] = {
        {At("plain") / "out.txt", "Not a directory"},
        {At("missing") / "out.txt", "No such file or directory"},
    };
    for (const auto& [place, reason] : places)
        EXPECT_EQ(SaveFailure(place), "cannot save \"" + place.string() + "\": " + reason);
    // A name's control bytes are written out, as the record messages write them.
    EXPECT_EQ(SaveFailure(At("missing") / "two\nlines\x1b[31m red\\.txt"),
              "cannot save \"" + At("missing").string() +
                  "/two\\nlines\\x1b[31m red\\\\.txt\": No such file or directory");
    // The failed attempts left the regular file untouched and created nothing next to it.
    EXPECT_EQ(Contents(At("plain")), "a regular file");
    EXPECT_EQ(Names(At("")), std::set<std::string>{"plain"});
    // A null item raises NilObjectException, not IOException.
    EXPECT_THROW(fw::TextOutputStream::Create(nullptr), fw::NilObjectException);
}

// A name cannot make a message look like another: characters that break the line, turn the text's
// direction or hide are written out, letters and marks of any script stand as they are.
TEST_F(SystemTest, ANamesInvisibleCharactersAreWrittenOutInTheMessage) {
    // Each pair is a name and how it must appear. Code points are written as lowercase hex padded
    // to four digits, so U+00AD appears as 00ad and U+E0001 as e0001. The first name tries to
    // start a second, forged message after a line separator.
    const std::pair<std::string, std::string> names[] = {
        {"a\u2028cannot save \"/etc/shadow\": Permission denied",
         "a\\u{2028}cannot save \"/etc/shadow\": Permission denied"},
        {"one\u2029two", "one\\u{2029}two"},
        {"report\u202Etxt.sh", "report\\u{202e}txt.sh"},
        {"hid\u200Bden\uFEFF", "hid\\u{200b}den\\u{feff}"},
        {"soft\u00ADhyphen\U000E0001", "soft\\u{00ad}hyphen\\u{e0001}"},
        // é as e and a combining accent, Greek, Hebrew, a letter and a sign beyond the first plane.
        {"e\u0301 \u03C3 \u05D0 \U00010330 \U0001D11E", "e\u0301 \u03C3 \u05D0 \U00010330 \U0001D11E"},
    };
    // Every name sits under a folder that does not exist, so each reason is ENOENT.
    for (const auto& [name, shown] : names)
        EXPECT_EQ(SaveFailure(At("missing") / name),
                  "cannot save \"" + At("missing").string() + "/" + shown + "\": No such file or directory");
}

// The characters that messages write out are those that Qt, which draws the message, counts as format
// characters or line and paragraph separators: no more, no fewer.
TEST(PrintableText, WritesOutExactlyQtsFormatCharactersAndSeparators) {
    // Stops after five mismatches so that a broken rule does not report thousands of failures.
    int differing = 0;
    for (char32_t code = 0; code <= 0x10FFFF && differing < 5; ++code) {
        // Surrogates are not characters, and a lone one has no UTF-8 form.
        if (code >= 0xD800 && code <= 0xDFFF)
            continue;
        const QChar::Category category = QChar::category(code);
        const bool invisible = category == QChar::Other_Format || category == QChar::Separator_Line ||
                               category == QChar::Separator_Paragraph;
        // Encodes the single code point as UTF-8 and passes it through PrintableText.
        const std::string shown =
            fw::PrintableText(QStringView(QChar::fromUcs4(code)).toUtf8().toStdString());
        if (shown.starts_with("\\u{") != invisible) {
            ++differing;
            ADD_FAILURE() << std::hex << "U+" << static_cast<std::uint32_t>(code) << " shown as " << shown;
        }
    }
}

// Saving over a device, a pipe, a socket or a folder would destroy it, and opening one may block.
TEST_F(SystemTest, StreamRefusesAPlaceThatIsNotARegularFileAndLeavesItAlone) {
    // Each kind of place is made in the temporary folder; the pipe is never opened here, so
    // nothing blocks.
    ASSERT_EQ(::mkfifo(At("pipe").c_str(), 0644), 0);
    fs::create_directory(At("folder"));
    Put(At("folder") / "inside", "untouched");
    fs::create_symlink("pipe", At("link to pipe"));
    // Binding a Unix socket to a path creates the socket's entry in the folder.
    const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string socketPath = At("socket").string();
    // sun_path must hold the path and its terminating zero. The address was zero-initialised, so
    // the copy leaves that zero in place.
    ASSERT_LT(socketPath.size(), sizeof address.sun_path);
    socketPath.copy(address.sun_path, socketPath.size());
    ASSERT_EQ(::bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);

    // Each place is paired with the type it must still have afterwards. The link is refused
    // because it leads to a pipe, and /dev/null is a character device.
    const std::pair<fs::path, fs::file_type> places[] = {
        {At("pipe"), fs::file_type::fifo},       {At("folder"), fs::file_type::directory},
        {At("socket"), fs::file_type::socket},   {At("link to pipe"), fs::file_type::symlink},
        {"/dev/null", fs::file_type::character},
    };
    for (const auto& [place, kind] : places) {
        EXPECT_EQ(SaveFailure(place), "cannot save \"" + place.string() + "\": not a regular file");
        // symlink_status does not follow links, so the link must still be a link and not have been
        // replaced by a file.
        EXPECT_EQ(fs::symlink_status(place).type(), kind) << place;
    }
    ::close(socket);
    EXPECT_EQ(fs::read_symlink(At("link to pipe")), "pipe");
    EXPECT_EQ(Contents(At("folder") / "inside"), "untouched");
    // No temporary or other new entry was left in the folder.
    EXPECT_EQ(Names(At("")), (std::set<std::string>{"folder", "link to pipe", "pipe", "socket"}));
}

// latest.txt points by absolute path to current.txt, which points by relative path to
// reports/r1.txt. next.txt points to a name that does not exist yet.
TEST_F(SystemTest, StreamReplacesWhatALinkPointsToAndKeepsItsPermissions) {
    fs::create_directory(At("reports"));
    Put(At("reports") / "r1.txt", "old");
    fs::permissions(At("reports") / "r1.txt", fs::perms(0604));
    fs::create_symlink("reports/r1.txt", At("current.txt"));
    fs::create_symlink(At("current.txt"), At("latest.txt"));
    fs::create_symlink("reports/r2.txt", At("next.txt")); // points nowhere yet
    // The old umask is kept and restored after the saves.
    const mode_t umask = ::umask(027);
    for (const char* link : {"current.txt", "latest.txt", "next.txt"}) {
        auto stream = fw::TextOutputStream::Create(Item(At(link)));
        stream->Write(std::string("saved through ") + link);
        stream->Close();
    }
    ::umask(umask);

    EXPECT_EQ(fs::read_symlink(At("current.txt")), "reports/r1.txt");
    EXPECT_EQ(fs::read_symlink(At("latest.txt")), At("current.txt"));
    EXPECT_EQ(fs::read_symlink(At("next.txt")), "reports/r2.txt");
    // r1.txt is written twice, first through current.txt and then through latest.txt, and the
    // second write wins.
    EXPECT_EQ(Contents(At("reports") / "r1.txt"), "saved through latest.txt");
    EXPECT_EQ(Contents(At("reports") / "r2.txt"), "saved through next.txt");
    EXPECT_EQ(fs::status(At("reports") / "r1.txt").permissions(), fs::perms(0604)) << "kept";
    // Trace: the new file is created with 0666 and the umask 027 clears bits, giving 0640. The
    // existing r1.txt keeps 0604.
    EXPECT_EQ(fs::status(At("reports") / "r2.txt").permissions(), fs::perms(0640)) << "0666 less the umask";
    // Saving through the links created no temporary file and no extra entry in reports.
    EXPECT_EQ(Names(At("reports")), (std::set<std::string>{"r1.txt", "r2.txt"}));
}

// A full disk, for real: past the file-size limit every write fails with EFBIG. Whether it strikes
// the first block, a later one or the last, flushed by Close, the save fails with the reason and the
// target keeps its old bytes, or stays absent.
TEST_F(SystemTest, FailedWriteRaisesTheReasonAndLeavesTheTargetAsItWas) {
    // Expected failure points: with a limit of one block plus 1000 bytes, the first block fits.
    // The failure then comes at the third Write, or at the Close that flushes the 2000-byte tail.
    const std::string block(fw::TextOutputStream::kBlockSize, 'x');
    const std::string tail(2000, 'y');
    struct Case {
        const char* what;
        bool existing;
        rlim_t limit;
        std::vector<std::string> writes;
        // For a failing Close this equals writes.size(), because the loop below stops there before
        // calling Close.
        std::size_t failingCall; // a Write's index, or the number of writes for Close
    };
    const Case cases[] = {
        {"first write", true, 0, {block}, 0},
        {"first write, partly done", true, 1000, {block}, 0},
        {"a later write", true, block.size() + 1000, {block, "a line\n", block}, 2},
        {"flush on Close", true, block.size() + 1000, {block, tail}, 2},
        {"flush on Close, new file", false, block.size() + 1000, {block, tail}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case uses its own folder, named after its description, so Names sees only that
        // case's files.
        const fs::path folder = At(c.what);
        fs::create_directory(folder);
        const fs::path target = folder / "report.txt";
        if (c.existing)
            Put(target, "old report\r\nline two\n");

        auto stream = fw::TextOutputStream::Create(Item(target));
        std::size_t failedAt = 0;
        std::string message;
        {
            // The braces confine the limit to the writes and Close, so the checks below run
            // without it.
            testing_support::FileSizeLimit limit(c.limit);
            try {
                // failedAt counts completed Writes, so it stops at the index of the Write that
                // throws.
                for (; failedAt < c.writes.size(); ++failedAt)
                    stream->Write(c.writes[failedAt]);
                stream->Close();
                // npos marks that nothing failed, so it differs from every expected index.
                failedAt = std::string::npos;
            } catch (const fw::IOException& e) {
                message = e.Message();
            }
        }
        EXPECT_EQ(failedAt, c.failingCall);
        EXPECT_EQ(message, "cannot save \"" + target.string() + "\": File too large");
        if (c.existing) {
            EXPECT_EQ(Contents(target), "old report\r\nline two\n");
            EXPECT_EQ(Names(folder), std::set<std::string>{"report.txt"});
        } else {
            EXPECT_EQ(Names(folder), std::set<std::string>{});
        }
        // After a failure, the stream refuses further Writes, and a further Close neither throws
        // nor creates a file.
        EXPECT_THROW(stream->Write("more"), fw::IOException) << "the stream is done";
        stream->Close();
        EXPECT_EQ(Names(folder).size(), c.existing ? 1u : 0u);
    }
}

// The target name is turned into a folder after the stream is created, so Close finds its place
// taken.
TEST_F(SystemTest, StreamFailingAtCloseRaisesIOExceptionAndLeavesThePlaceAsItWas) {
    const auto target = At("taken.txt");
    auto stream = fw::TextOutputStream::Create(Item(target));
    stream->WriteLine("text");
    fs::create_directory(target); // the place is taken before the file can be put there
    Put(target / "inside", "untouched");
    EXPECT_THROW(stream->Close(), fw::IOException);
    EXPECT_TRUE(fs::is_directory(target));
    EXPECT_EQ(Contents(target / "inside"), "untouched");
}

TEST_F(SystemTest, FileTypeRegistersOnceAndEverySetterWithdrawsTheRegistration) {
    auto type = PlainText();
    EXPECT_FALSE(type->Registered());
    // The first conversion registers the type and returns its name; the second returns the name
    // without registering again, so the count stays at 1.
    EXPECT_EQ(type->Operator_Convert(), "text/plain");
    EXPECT_EQ(type->Operator_Convert(), "text/plain");
    EXPECT_TRUE(type->Registered());
    EXPECT_EQ(fw::RegistrationCount(*type), 1);
    ASSERT_EQ(fw::RegisteredFileTypes().size(), 1u);
    EXPECT_EQ(fw::RegisteredFileTypes()[0], type);

    // Each setter withdraws the registration even when it sets the same value. Every later
    // conversion registers again, so after these eight setters the count is 9.
    const std::vector<std::function<void()>> setters = {
        [&] { type->Name("text/plain"); }, [&] { type->Extensions(".txt"); }, [&] { type->MacType("TEXT"); },
        [&] { type->MacCreator("????"); }, [&] { type->MimeType(""); },       [&] { type->Imported(true); },
        [&] { type->ConformsTo(""); },     [&] { type->UTI("public.text"); },
    };
    std::int64_t registrations = 1;
    for (std::size_t i = 0; i < setters.size(); ++i) {
        setters[i]();
        EXPECT_FALSE(type->Registered()) << "setter " << i;
        EXPECT_TRUE(fw::RegisteredFileTypes().empty()) << "setter " << i;
        type->Operator_Convert();
        EXPECT_EQ(fw::RegistrationCount(*type), ++registrations) << "setter " << i;
        EXPECT_EQ(fw::RegisteredFileTypes().size(), 1u) << "setter " << i;
    }
    // The setters took effect: the last Extensions and Imported values are kept.
    EXPECT_TRUE(type->Imported());
    EXPECT_EQ(type->Extensions(), ".txt");

    // Clearing the registry also marks the type as not registered.
    fw::ClearFileTypesForTests();
    EXPECT_FALSE(type->Registered());
}

TEST_F(SystemTest, SaveDialogIsFilteredByTheRegisteredTypeOfThatName) {
    auto type = PlainText();
    type->Operator_Convert();
    // Scripted answers for the save dialog: the first is a cancel, the second a chosen path.
    services->saveAnswers = {std::nullopt, At("chosen.txt").string()};

    // A cancelled dialog gives nullptr.
    EXPECT_EQ(fw::GetSaveFolderItem("text/plain", "Sketch notes.txt"), nullptr);
    auto chosen = fw::GetSaveFolderItem("text/plain", "Sketch notes.txt");
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->NativePath(), At("chosen.txt").string());
    EXPECT_FALSE(fs::exists(At("chosen.txt"))) << "choosing creates nothing";

    // Both calls reached the dialog. The first one's filter lists the registered type's extensions
    // in order, each as *.ext.
    ASSERT_EQ(services->saveDialogs.size(), 2u);
    EXPECT_EQ(services->saveDialogs[0].nameFilter,
              "text/plain (*.txt *.asc *.ascii *.bas *.c *.class *.cp *.cpp *.h "
              "*.hp *.hpp *.i3 *.java *.m2 *.m3 *.mak *.text)");
    EXPECT_EQ(services->saveDialogs[0].defaultName, "Sketch notes.txt");

    // No registered type of that name: the dialog shows every file rather than a made-up filter.
    fw::GetSaveFolderItem("image/png", "x.png");
    // An empty filter, meaning the dialog shows every file.
    EXPECT_EQ(services->saveDialogs.back().nameFilter, "");
}

TEST_F(SystemTest, MessagesClipboardAndAltKeyGoThroughTheInstalledServices) {
    // With the scripted services installed, the message is only recorded, not shown.
    fw::MsgBox("The clipboard holds no shape!");
    EXPECT_EQ(services->messages, std::vector<std::string>{"The clipboard holds no shape!"});

    services->clipboard = "1\t2";
    fw::Clipboard clipboard;
    EXPECT_EQ(clipboard.Text(), "1\t2");
    clipboard.Text("3,4");
    EXPECT_EQ(services->clipboard, "3,4");

    services->altDown = true;
    EXPECT_TRUE(fw::Keyboard::AsyncAltKey());
    services->altDown = false;
    EXPECT_FALSE(fw::Keyboard::AsyncAltKey());

    // The real services read the system clipboard.
    EXPECT_EQ(fw::InstallSystemServices(nullptr), services);
    clipboard.Text("5\t6 μ");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromUtf8("5\t6 μ"));
    QGuiApplication::clipboard()->setText(QStringLiteral("7,8"));
    EXPECT_EQ(clipboard.Text(), "7,8");
}

// The real services read Alt from the keyboard state that the key events leave.
TEST_F(SystemTest, TheRealAltKeyFollowsTheKeyEvents) {
    // The system services are in use for this test, so Alt comes from the real keyboard state.
    const testing_support::ScopedServices real(nullptr);
    QWidget widget;
    widget.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
    // The press carries AltModifier, and the release carries no modifier, which AsyncAltKey must
    // follow.
    QTest::keyPress(&widget, Qt::Key_Alt, Qt::AltModifier);
    EXPECT_TRUE(fw::Keyboard::AsyncAltKey());
    QTest::keyRelease(&widget, Qt::Key_Alt, Qt::NoModifier);
    EXPECT_FALSE(fw::Keyboard::AsyncAltKey());
}

} // namespace
