#include "framework/gui/System.h"
#include "FakeServices.h"
#include "framework/core/Exceptions.h"
#include "framework/core/Text.h"
#include "framework/gui/Services.h"
#include "framework/gui/Testing.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using testing_support::FakeServices;

std::string Contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void Put(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

class SystemTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        previous = fw::InstallSystemServices(fake);
        fw::detail::ClearRegisteredFileTypes();
    }
    void TearDown() override {
        fw::InstallSystemServices(previous);
        fw::detail::ClearRegisteredFileTypes();
    }
    fs::path At(const std::string& name) const { return fs::path(dir.path().toStdString()) / name; }
    std::shared_ptr<fw::FolderItem> Item(const fs::path& path) const {
        return std::make_shared<fw::FolderItem>(path.string());
    }

    QTemporaryDir dir;
    std::shared_ptr<FakeServices> fake = std::make_shared<FakeServices>();
    std::shared_ptr<fw::SystemServices> previous;
};

std::shared_ptr<fw::FileType> PlainText() {
    auto type = std::make_shared<fw::FileType>();
    type->Name("text/plain");
    type->Extensions(".txt;.asc;.ascii;.bas;.c;.class;.cp;.cpp;.h;.hp;.hpp;.i3;.java;.m2;.m3;.mak;.text");
    type->MacType("TEXT");
    type->MacCreator("????");
    type->UTI("public.text");
    return type;
}

TEST_F(SystemTest, StreamWritesUtf8LinesAndReplacesTheTargetOnlyAtClose) {
    const auto target = At("out.txt");
    Put(target, "old content");
    auto stream = fw::TextOutputStream::Create(Item(target));
    stream->WriteLine("#\tEigenValue");
    stream->Write("cos(α) ");
    stream->WriteLine("ü");
    stream->Write(fw::EndOfLine() + "notes without a line end");
    EXPECT_EQ(Contents(target), "old content");
    stream->Close();
    const std::string eol = fw::EndOfLine();
    EXPECT_EQ(Contents(target),
              "#\tEigenValue" + eol + "cos(\xCE\xB1) \xC3\xBC" + eol + eol + "notes without a line end");

    stream->Close(); // a second Close changes nothing
    EXPECT_THROW(stream->Write("late"), fw::IOException);
    EXPECT_EQ(fs::directory_iterator(dir.path().toStdString())->path(), target)
        << "no temporary file is left";
}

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
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path().toStdString()), fs::directory_iterator()), 1);
}

TEST_F(SystemTest, StreamThatCannotBeCreatedRaisesIOExceptionNamingTheFile) {
    // Tests run as root, so an unwritable place is one that cannot be a file at all.
    Put(At("plain"), "a regular file");
    fs::create_directory(At("folder"));
    const fs::path places[] = {At("plain") / "out.txt", At("missing") / "out.txt", At("folder")};
    for (const auto& place : places) {
        try {
            fw::TextOutputStream::Create(Item(place));
            ADD_FAILURE() << "no exception for " << place;
        } catch (const fw::IOException& e) {
            EXPECT_NE(e.Message().find(place.string()), std::string::npos) << e.Message();
            EXPECT_GT(e.Message().size(), place.string().size() + 12)
                << "the reason is missing: " << e.Message();
        }
    }
    EXPECT_EQ(Contents(At("plain")), "a regular file");
    EXPECT_TRUE(fs::is_directory(At("folder")));
    EXPECT_THROW(fw::TextOutputStream::Create(nullptr), fw::NilObjectException);
}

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
    EXPECT_EQ(type->Operator_Convert(), "text/plain");
    EXPECT_EQ(type->Operator_Convert(), "text/plain");
    EXPECT_TRUE(type->Registered());
    EXPECT_EQ(fw::RegistrationCount(*type), 1);
    ASSERT_EQ(fw::RegisteredFileTypes().size(), 1u);
    EXPECT_EQ(fw::RegisteredFileTypes()[0], type);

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
    EXPECT_TRUE(type->Imported());
    EXPECT_EQ(type->Extensions(), ".txt");

    fw::detail::ClearRegisteredFileTypes();
    EXPECT_FALSE(type->Registered());
}

TEST_F(SystemTest, SaveDialogIsFilteredByTheRegisteredTypeOfThatName) {
    auto type = PlainText();
    type->Operator_Convert();
    fake->saveAnswers = {std::nullopt, At("chosen.txt").string()};

    EXPECT_EQ(fw::GetSaveFolderItem("text/plain", "Quarvel output.txt"), nullptr);
    auto chosen = fw::GetSaveFolderItem("text/plain", "Quarvel output.txt");
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->NativePath(), At("chosen.txt").string());
    EXPECT_FALSE(fs::exists(At("chosen.txt"))) << "choosing creates nothing";

    ASSERT_EQ(fake->saveDialogs.size(), 2u);
    EXPECT_EQ(fake->saveDialogs[0].nameFilter,
              "text/plain (*.txt *.asc *.ascii *.bas *.c *.class *.cp *.cpp *.h "
              "*.hp *.hpp *.i3 *.java *.m2 *.m3 *.mak *.text)");
    EXPECT_EQ(fake->saveDialogs[0].defaultName, "Quarvel output.txt");

    // No registered type of that name: the dialog shows every file rather than a made-up filter.
    fw::GetSaveFolderItem("image/png", "x.png");
    EXPECT_EQ(fake->saveDialogs.back().nameFilter, "");
}

TEST_F(SystemTest, MessagesClipboardAndAltKeyGoThroughTheInstalledServices) {
    fw::MsgBox("The clipboard does not contain a recognizable matrix!");
    EXPECT_EQ(fake->messages,
              std::vector<std::string>{"The clipboard does not contain a recognizable matrix!"});

    fake->clipboard = "1\t2";
    fw::Clipboard clipboard;
    EXPECT_EQ(clipboard.Text(), "1\t2");
    clipboard.Text("3,4");
    EXPECT_EQ(fake->clipboard, "3,4");

    fake->altDown = true;
    EXPECT_TRUE(fw::Keyboard::AsyncAltKey());
    fake->altDown = false;
    EXPECT_FALSE(fw::Keyboard::AsyncAltKey());

    // The real services read the system clipboard.
    EXPECT_EQ(fw::InstallSystemServices(nullptr), fake);
    clipboard.Text("5\t6 μ");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromUtf8("5\t6 μ"));
    QGuiApplication::clipboard()->setText(QStringLiteral("7,8"));
    EXPECT_EQ(clipboard.Text(), "7,8");
}

// The real services read Alt from the keyboard state that the key events leave.
TEST_F(SystemTest, TheRealAltKeyFollowsTheKeyEvents) {
    fw::InstallSystemServices(nullptr);
    QWidget widget;
    widget.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
    QTest::keyPress(&widget, Qt::Key_Alt, Qt::AltModifier);
    EXPECT_TRUE(fw::Keyboard::AsyncAltKey());
    QTest::keyRelease(&widget, Qt::Key_Alt, Qt::NoModifier);
    EXPECT_FALSE(fw::Keyboard::AsyncAltKey());
}

} // namespace
