#pragma once

#include "FileContents.h"
#include "ShellFixture.h"
#include "framework/core/Text.h"
#include "ui/Window1.h"

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

// A fresh main window per test, shown and active, in a process as fresh as the shell's tests have it.
class Window1Fixture : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        window = Window1::Instance();
        ASSERT_TRUE(window);
        testing_support::ShowAndActivate(*window);
    }

    void TearDown() override {
        window.reset();
        ShellFixture::TearDown();
    }

    std::shared_ptr<fw::TextField> Field(int n) const { return window->EntryField(n); }
    QWidget* FieldWidget(int n) const { return Field(n)->NativeWidget(); }

    static QWidget* Focused() {
        QWidget* focused = QApplication::focusWidget();
        EXPECT_NE(focused, nullptr) << "no widget has the keyboard focus";
        return focused;
    }
    // Real key events into whatever has the focus, as a user types.
    static void Type(const std::string& text) {
        if (QWidget* focused = Focused())
            QTest::keyClicks(focused, QString::fromStdString(text));
    }
    static void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        if (QWidget* focused = Focused())
            QTest::keyClick(focused, key, modifiers);
    }
    // Starting in TextField1: a11 Tab a12 Tab a13 Tab a22 Tab a23 Tab a33, the upper triangle.
    static void TypeUpperTriangle(const std::array<std::string, 6>& entries) {
        for (std::size_t i = 0; i < entries.size(); ++i) {
            Type(entries[i]);
            if (i + 1 < entries.size())
                Press(Qt::Key_Tab);
        }
    }
    static void Click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton); }

    std::string FieldTexts() const {
        std::string texts;
        for (int n = 1; n <= 9; ++n) {
            if (n > 1)
                texts += '|';
            texts += Field(n)->Text();
        }
        return texts;
    }
    std::string ReportArea() const { return window->TextArea1()->Text(); }
    // Ctrl+S (Cmd+S on macOS), answered in the save dialog with path; the bytes then saved there.
    std::string SaveTextTo(const std::string& path) {
        services->saveAnswers.push_back(path);
        Press(Qt::Key_S, Qt::ControlModifier);
        return testing_support::FileContents(path);
    }

    std::shared_ptr<Window1> window;
};

inline std::string Lines(std::initializer_list<std::string> lines) {
    std::string text;
    for (const std::string& line : lines)
        text += line + fw::EndOfLine();
    return text;
}
