// The save dialog's listing of a folder, watched by inotify: it must open none of the files it lists.

#include "framework/gui/SaveDialog.h"
#include "GuiFixture.h"
#include "framework/gui/Services.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLocale>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>

namespace {

namespace fs = std::filesystem;

// What an inotify watch on a folder saw opened or read inside it, by name.
std::set<std::string> NamesOpenedOrRead(int watch) {
    std::set<std::string> names;
    alignas(inotify_event) char buffer[64 * 1024];
    for (;;) {
        const ssize_t length = ::read(watch, buffer, sizeof buffer);
        if (length <= 0)
            return names;
        for (ssize_t at = 0; at < length;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            if (event->len > 0)
                names.insert(event->name);
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
}

// The type names are the MIME database's English ones.
class SaveDialogTest : public testing_support::GuiFixture {
protected:
    void SetUp() override {
        GuiFixture::SetUp();
        QLocale::setDefault(QLocale::c());
        ASSERT_TRUE(dir.isValid());
    }
    void TearDown() override {
        for (const int fd : {watch, writer})
            if (fd >= 0)
                ::close(fd);
        QLocale::setDefault(locale_);
        GuiFixture::TearDown();
    }

    QTemporaryDir dir;
    int watch = -1, writer = -1;

private:
    const QLocale locale_;
};

TEST_F(SaveDialogTest, ListingTellsTypesByNameWithoutOpeningAnyFile) {
    const fs::path folder = dir.path().toStdString();
    const std::string png("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
    std::ofstream(folder / "picture.txt", std::ios::binary) << png;
    std::ofstream(folder / "data", std::ios::binary) << png;
    fs::create_directory(folder / "folder");
    fs::create_symlink("data", folder / "link");
    ASSERT_EQ(::mkfifo((folder / "pipe").c_str(), 0644), 0);
    // A writer holds the pipe open with bytes in it, so that a dialog that did read it would not
    // block the test.
    writer = ::open((folder / "pipe").c_str(), O_RDWR | O_NONBLOCK);
    ASSERT_GE(writer, 0);
    ASSERT_EQ(::write(writer, png.data(), png.size()), static_cast<ssize_t>(png.size()));

    watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(::inotify_add_watch(watch, folder.c_str(), IN_OPEN | IN_ACCESS), 0);

    const auto dialog = fw::detail::MakeSaveDialog(nullptr, QString(), dir.filePath("Sketch notes.txt"));
    // Under a desktop's platform theme a native dialog would list the folder its own way.
    EXPECT_TRUE(dialog->testOption(QFileDialog::DontUseNativeDialog));
    EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
    EXPECT_EQ(dialog->selectedFiles(), QStringList{dir.filePath("Sketch notes.txt")});
    dialog->setViewMode(QFileDialog::Detail);
    auto* model = dialog->findChild<QFileSystemModel*>();
    ASSERT_NE(model, nullptr);
    // The listing's worker says when it has gone through the folder.
    QSignalSpy loaded(model, &QFileSystemModel::directoryLoaded);
    dialog->show();
    const QModelIndex root = model->index(dir.path());
    std::map<std::string, std::string> types;
    // Every cell of every row asked for, as the views do, until the listing has the types of all four.
    // (The pipe is not shown, but the listing looks at it too.)
    const bool listed = QTest::qWaitFor(
        [&] {
            types.clear();
            for (int row = 0; row < model->rowCount(root); ++row) {
                for (int column = 0; column < model->columnCount(root); ++column) {
                    const QModelIndex index = model->index(row, column, root);
                    model->data(index, Qt::DecorationRole);
                    model->data(index, Qt::DisplayRole);
                    model->data(index, Qt::ToolTipRole);
                }
                types[model->index(row, 0, root).data().toString().toStdString()] =
                    model->index(row, 2, root).data().toString().toStdString();
            }
            return types.size() == 4 && std::none_of(types.begin(), types.end(),
                                                     [](const auto& entry) { return entry.second.empty(); });
        },
        10000);
    ASSERT_TRUE(listed) << "the dialog did not list the folder";
    // Anything the listing does late shows too.
    const auto folderLoaded = [&] {
        return std::any_of(loaded.begin(), loaded.end(), [&](const QList<QVariant>& signal) {
            return signal.value(0).toString() == dir.path();
        });
    };
    ASSERT_TRUE(QTest::qWaitFor(folderLoaded, 10000)) << "the listing did not finish";

    EXPECT_EQ(NamesOpenedOrRead(watch), std::set<std::string>{});
    EXPECT_EQ(types, (std::map<std::string, std::string>{{"data", "unknown"},
                                                         {"folder", "Folder"},
                                                         {"link", "unknown"},
                                                         {"picture.txt", "plain text document"}}));
}

// The real services show this dialog, and give the path the user accepts, or nothing on cancel.
TEST_F(SaveDialogTest, TheRealServicesAskWithThisDialog) {
    const testing_support::ScopedServices real(nullptr);
    const QAbstractFileIconProvider* icons =
        fw::detail::MakeSaveDialog(nullptr, QString(), QString())->iconProvider();
    const QString chosen = dir.filePath("chosen.txt");
    std::vector<std::optional<std::string>> answers;
    for (const bool accept : {true, false}) {
        QTimer::singleShot(0, [&] {
            auto* shown = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(shown, nullptr);
            EXPECT_EQ(shown->iconProvider(), icons);
            EXPECT_EQ(shown->selectedFiles().value(0).section(u'/', -1), "Sketch notes.txt");
            shown->selectFile(chosen);
            QTest::keyClick(shown->focusWidget(), accept ? Qt::Key_Return : Qt::Key_Escape);
            if (shown->isVisible()) {
                ADD_FAILURE() << "the dialog is still open";
                shown->close(); // never leave the test waiting
            }
        });
        answers.push_back(fw::Services().ChooseSaveFile("", "Sketch notes.txt"));
    }
    EXPECT_EQ(answers, (std::vector<std::optional<std::string>>{chosen.toStdString(), std::nullopt}));
}

} // namespace
