// The main of every GUI test binary: Qt's offscreen platform unless told otherwise, one
// application for the whole run, and a watchdog that fails a test which leaves a modal window open
// instead of letting it hang.

#include "framework/gui/Runtime.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

class ModalWatchdog : public testing::EmptyTestEventListener {
    // A modal window that a test answers is gone by the next tick; one still open then waits for
    // nobody.
    void OnTestStart(const testing::TestInfo&) override {
        timer_ = new QTimer();
        QObject::connect(timer_, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal && modal == seen_) {
                ADD_FAILURE() << "an unexpected modal window opened: " << modal->windowTitle().toStdString();
                modal->close();
                modal = nullptr;
            }
            seen_ = modal;
        });
        timer_->start(200);
    }
    void OnTestEnd(const testing::TestInfo&) override {
        delete timer_;
        timer_ = nullptr;
        seen_ = nullptr;
    }
    QTimer* timer_ = nullptr;
    QPointer<QWidget> seen_;
};

} // namespace

// LeakSanitizer: fontconfig leaks a few bytes while it parses its configuration, the first time Qt
// loads a font. The leak is the system library's, not Quarvel's.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}

int main(int argc, char** argv) {
    // gtest_discover_tests runs the binary without the test's environment.
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    testing::InitGoogleTest(&argc, argv);
    fw::RuntimeInit(argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new ModalWatchdog);
    return RUN_ALL_TESTS();
}
