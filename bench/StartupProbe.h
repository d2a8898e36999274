#pragma once

// Shared by the two start-up programs that startup_bench compares: each runs its event loop until its
// window has been painted for the first time, marks that moment and stops.

#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <unistd.h>

// The moment of the first paint. Not inlined, so that callgrind can end its count here
// (--dump-before=startup_first_paint).
extern "C" __attribute__((noinline)) inline void startup_first_paint() {
    asm volatile("");
}

namespace startup_probe {

// Marks the moment and tells it, with the processor time spent so far: the driver reads its counters
// when the line arrives. With STARTUP_PROBE_HOLD set, waits until the driver closes our input, so
// nothing runs before the counters are read.
inline void Report() {
    startup_first_paint();
    timespec cpu{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
    char line[64];
    const int length = std::snprintf(line, sizeof line, "painted %lld\n",
                                     static_cast<long long>(cpu.tv_sec) * 1000000000LL + cpu.tv_nsec);
    if (write(STDOUT_FILENO, line, static_cast<std::size_t>(length)) != length)
        std::_Exit(2);
    if (std::getenv("STARTUP_PROBE_HOLD")) {
        char byte;
        while (read(STDIN_FILENO, &byte, 1) > 0) {
        }
    }
}

// Watches for the first paint event of any widget; the queued stop runs once that paint pass, the
// whole window's, is done.
class FirstPaint : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !seen_ && watched->isWidgetType()) {
            seen_ = true;
            QTimer::singleShot(0, qApp, [] {
                Report();
                QCoreApplication::exit(0);
            });
        }
        return false;
    }

private:
    bool seen_ = false;
};

// Runs the event loop until the first paint is done.
inline int RunToFirstPaint() {
    FirstPaint watcher;
    qApp->installEventFilter(&watcher);
    const int status = QApplication::exec();
    qApp->removeEventFilter(&watcher);
    return status;
}

} // namespace startup_probe
