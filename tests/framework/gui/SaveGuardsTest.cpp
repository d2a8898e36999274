// The save path's guards on places a user can pick: chains and loops of links, and names as long as
// the file system allows.

#include "FileContents.h"
#include "GuiFixture.h"
#include "framework/core/Exceptions.h"
#include "framework/gui/System.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

namespace {

namespace fs = std::filesystem;

class SaveGuardsTest : public testing_support::GuiFixture {
protected:
    void SetUp() override {
        GuiFixture::SetUp();
        ASSERT_TRUE(dir.isValid());
    }
    fs::path At(const std::string& name) const { return fs::path(dir.path().toStdString()) / name; }
    std::set<std::string> Names() const {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir.path().toStdString()))
            names.insert(entry.path().filename().string());
        return names;
    }
    // Saves text to path; the message of the IOException raised, or "saved".
    static std::string Save(const fs::path& path, const std::string& text) {
        try {
            auto stream = fw::TextOutputStream::Create(std::make_shared<fw::FolderItem>(path.string()));
            stream->Write(text);
            stream->Close();
        } catch (const fw::IOException& e) {
            return e.Message();
        }
        return "saved";
    }

    QTemporaryDir dir;
};

// Links are followed as the system follows them in a path: forty in a row, not one more, and never
// round a loop. A refused save leaves every link as it was.
TEST_F(SaveGuardsTest, AChainOfFortyLinksIsFollowedALongerOneAndALoopAreRefused) {
    std::ofstream(At("report.txt")) << "old";
    // link1 -> link2 -> ... -> link41 -> report.txt
    fs::create_symlink("report.txt", At("link41"));
    for (int n = 40; n >= 1; --n)
        fs::create_symlink("link" + std::to_string(n + 1), At("link" + std::to_string(n)));
    fs::create_symlink("loop b", At("loop a"));
    fs::create_symlink("loop a", At("loop b"));

    EXPECT_EQ(Save(At("link2"), "forty links"), "saved");
    EXPECT_EQ(testing_support::FileContents(At("report.txt").string()), "forty links");
    const std::pair<std::string, std::string> refused[] = {{"link1", "forty-one links"},
                                                           {"loop a", "a loop"}};
    for (const auto& [name, text] : refused)
        EXPECT_EQ(Save(At(name), text),
                  "cannot save \"" + At(name).string() + "\": Too many levels of symbolic links");
    EXPECT_EQ(testing_support::FileContents(At("report.txt").string()), "forty links");
    EXPECT_EQ(fs::read_symlink(At("link1")), "link2");
    EXPECT_EQ(fs::read_symlink(At("loop a")), "loop b");
    EXPECT_EQ(fs::read_symlink(At("loop b")), "loop a");
    EXPECT_EQ(Names().size(), 44u) << "no temporary file is left";
}

// A name of 255 bytes, the most a file system takes, saves as any other, new or over an old file.
TEST_F(SaveGuardsTest, ANameOfTheLongestLengthSaves) {
    const std::string name = std::string(251, 'n') + ".txt";
    EXPECT_EQ(Save(At(name), "first"), "saved");
    EXPECT_EQ(Save(At(name), "second"), "saved");
    EXPECT_EQ(testing_support::FileContents(At(name).string()), "second");
    EXPECT_EQ(Names(), std::set<std::string>{name});
}

// A dialog that gives back no path is taken as cancelled: nothing to save to, and nothing to report.
TEST_F(SaveGuardsTest, AnEmptyAnswerFromTheDialogIsACancel) {
    services->saveAnswers = {std::string(), std::nullopt};
    EXPECT_EQ(fw::GetSaveFolderItem("", "Sketch.txt"), nullptr);
    EXPECT_EQ(fw::GetSaveFolderItem("", "Sketch.txt"), nullptr);
    EXPECT_EQ(services->saveDialogs.size(), 2u);
}

} // namespace
