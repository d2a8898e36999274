// A long session, a long value (plain, and grouped by no-break spaces) and Save Text: Quarvel's handlers
// beside a plain-Qt floor doing the same visible work (floor_session.cpp), measured side by side in one
// run, offscreen. Run by hand:
//   QT_QPA_PLATFORM=offscreen build/release/bench/session_bench [--runs N] [--no-million] [--no-long]
// The times are medians; on a shared machine the ratios are what count.
#include "floor_session.h"

#include "framework/gui/Runtime.h"
#include "framework/gui/Services.h"
#include "ui/FileTypes1.h"
#include "ui/Startup.h"
#include "ui/Window1.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMainWindow>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <malloc.h>

// Memory in use and its peak, counted at malloc: Qt's texts and the standard library's both come from
// it. Not under AddressSanitizer, which has an allocator of its own.
#if !defined(__SANITIZE_ADDRESS__)
#define SESSION_BENCH_COUNTS_MEMORY 1
extern "C" {
void* __libc_malloc(size_t);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);
void __libc_free(void*);
void* __libc_memalign(size_t, size_t);
}
namespace {
std::atomic<long long> inUse{0}, peakInUse{0};
void Count(long long change) {
    const long long now = inUse.fetch_add(change, std::memory_order_relaxed) + change;
    long long peak = peakInUse.load(std::memory_order_relaxed);
    while (now > peak && !peakInUse.compare_exchange_weak(peak, now, std::memory_order_relaxed)) {
    }
}
void* Counted(void* p) {
    if (p)
        Count(static_cast<long long>(malloc_usable_size(p)));
    return p;
}
} // namespace
extern "C" {
void* malloc(size_t size) {
    return Counted(__libc_malloc(size));
}
void* calloc(size_t n, size_t size) {
    return Counted(__libc_calloc(n, size));
}
void* realloc(void* old, size_t size) {
    const long long before = old ? static_cast<long long>(malloc_usable_size(old)) : 0;
    void* p = __libc_realloc(old, size);
    if (p || size == 0)
        Count(-before);
    return Counted(p);
}
void free(void* p) {
    if (p)
        Count(-static_cast<long long>(malloc_usable_size(p)));
    __libc_free(p);
}
void* memalign(size_t alignment, size_t size) {
    return Counted(__libc_memalign(alignment, size));
}
void* aligned_alloc(size_t alignment, size_t size) {
    return Counted(__libc_memalign(alignment, size));
}
int posix_memalign(void** out, size_t alignment, size_t size) {
    void* p = __libc_memalign(alignment, size);
    if (!p)
        return ENOMEM;
    *out = Counted(p);
    return 0;
}
}
#endif

namespace {

using Clock = std::chrono::steady_clock;

double MillisecondsOf(const std::function<void()>& work) {
    const auto start = Clock::now();
    work();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double Median(std::vector<double> values) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// The peak of memory in use above what was in use when `work` began, in bytes (-1 when not counted).
long long PeakExtraBytes(const std::function<void()>& work) {
#ifdef SESSION_BENCH_COUNTS_MEMORY
    const long long base = inUse.load();
    peakInUse.store(base);
    work();
    return peakInUse.load() - base;
#else
    work();
    return -1;
#endif
}

// No dialogs: the save dialog answers with the bench's own file, messages are counted.
class BenchServices : public fw::SystemServices {
public:
    void ShowMessage(const std::string& text) override {
        std::fprintf(stderr, "message: %s\n", text.c_str());
    }
    std::optional<std::string> ChooseSaveFile(const std::string&, const std::string&) override {
        return savePath;
    }
    std::string ClipboardText() override { return {}; }
    void SetClipboardText(const std::string&) override {}
    bool AltKeyDown() override { return false; }

    std::string savePath;
};

const char* const kMatrix[9] = {"4.5", "1.25", "-0.75", "1.25", "3", "0.5", "-0.75", "0.5", "2"};

void Settle() {
    QApplication::processEvents();
}

// A new main window (the last one was closed), shown, with the bench's matrix in its fields.
std::shared_ptr<Window1> FreshWindow() {
    std::shared_ptr<Window1> window = Window1::Instance();
    QMainWindow* native = window->NativeWindow();
    native->show();
    if (!QTest::qWaitForWindowExposed(native)) {
        std::fprintf(stderr, "the window was not shown\n");
        std::exit(1);
    }
    for (int field = 1; field <= 9; ++field)
        window->EntryField(field)->Text(kMatrix[field - 1]);
    return window;
}

void Calculate(Window1& window) {
    window.PushButton1_Action(*window.PushButton1());
}

// What the floor shows per run: the table's shown cells of the first run's rows and its report.
struct RunContent {
    std::vector<QStringList> rows;
    QString report;
    QStringList headings;
};

RunContent FirstRunContent(Window1& window) {
    RunContent content;
    const auto table = window.Listbox1();
    for (std::int64_t column = 0; column < table->ColumnCount(); ++column)
        content.headings << QString::fromStdString(table->Heading(column));
    for (std::int64_t row = 0; row + 1 < table->ListCount(); ++row) {
        QStringList cells;
        for (std::int64_t column = 0; column < table->ColumnCount(); ++column)
            cells << QString::fromStdString(table->Cell(row, column));
        content.rows.push_back(cells);
    }
    content.report = QString::fromStdString(window.TextArea1()->Text());
    return content;
}

QByteArray FileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void Row(const char* what, double quarvel, double floor, const char* goal) {
    std::printf("  %-34s %10.3f ms %10.3f ms %7.2fx   %s\n", what, quarvel, floor, quarvel / floor, goal);
}

// Runs 1..runs of one session, Quarvel's run and the floor's run in turn; medians of the eleven
// runs around 10, 1,000 and 5,000, and Save Text at run 1,000.
void Session(int runs, const QString& folder) {
    const std::shared_ptr<Window1> window = FreshWindow();
    auto services = std::make_shared<BenchServices>();
    fw::InstallSystemServices(services);

    Calculate(*window);
    const RunContent content = FirstRunContent(*window);
    FloorSession floor(content.headings);
    floor.Window()->show();
    if (!QTest::qWaitForWindowExposed(floor.Window()))
        std::exit(1);
    floor.Run(content.rows, content.report);
    Settle();

    const std::vector<int> marks = {10, 1000, 5000};
    // Per mark: the handler alone, and the handler with the events it leaves (layout and repaint).
    std::map<int, std::vector<double>> quarvelAt, floorAt, quarvelShownAt, floorShownAt;
    double quarvelTotal = 0, floorTotal = 0;
    for (int run = 2; run <= runs; ++run) {
        const double q = MillisecondsOf([&] { Calculate(*window); });
        const double qShown = q + MillisecondsOf(Settle);
        const double f = MillisecondsOf([&] { floor.Run(content.rows, content.report); });
        const double fShown = f + MillisecondsOf(Settle);
        quarvelTotal += qShown;
        floorTotal += fShown;
        for (int mark : marks)
            if (run >= mark - 5 && run <= mark + 5) {
                quarvelAt[mark].push_back(q);
                floorAt[mark].push_back(f);
                quarvelShownAt[mark].push_back(qShown);
                floorShownAt[mark].push_back(fShown);
            }

        if (run == std::min(runs, 1000)) {
            std::printf("Save Text after %d runs (median of 9 saves each)\n", run);
            const QString quarvelPath = folder + "/quarvel.txt", floorPath = folder + "/floor.txt";
            services->savePath = quarvelPath.toStdString();
            std::vector<double> qs, fs;
            long long quarvelMemory = 0, floorMemory = 0;
            for (int i = 0; i < 9; ++i) {
                quarvelMemory = PeakExtraBytes(
                    [&] { qs.push_back(MillisecondsOf([&] { window->FilesaveText_Action(); })); });
                floorMemory =
                    PeakExtraBytes([&] { fs.push_back(MillisecondsOf([&] { floor.SaveText(floorPath); })); });
            }
            const QByteArray saved = FileBytes(quarvelPath);
            std::printf("  %-34s %13s %13s %8s\n", "", "Quarvel", "floor", "ratio");
            Row("time", Median(qs), Median(fs), "goal <= 1.3x");
            if (quarvelMemory >= 0)
                std::printf("  %-34s %10.1f KB %10.1f KB %7.2fx   file %.1f KB, goal: about its size\n",
                            "peak extra memory", quarvelMemory / 1024.0, floorMemory / 1024.0,
                            static_cast<double>(quarvelMemory) / static_cast<double>(floorMemory),
                            saved.size() / 1024.0);
            std::printf("  same bytes: %s\n\n", saved == FileBytes(floorPath) ? "yes" : "NO");
        }
    }
    std::printf("Calculate in one session (median of the 11 runs around each)\n");
    std::printf("  %-34s %13s %13s %8s\n", "", "Quarvel", "floor", "ratio");
    for (int mark : marks) {
        if (quarvelAt[mark].empty())
            continue;
        const std::string what = "run " + std::to_string(mark) + ", handler";
        Row(what.c_str(), Median(quarvelAt[mark]), Median(floorAt[mark]), mark == 5000 ? "goal <= 1.5x" : "");
        const std::string shown = "run " + std::to_string(mark) + ", with its repaint";
        Row(shown.c_str(), Median(quarvelShownAt[mark]), Median(floorShownAt[mark]), "");
    }
    if (!quarvelAt[10].empty() && !quarvelAt[5000].empty())
        std::printf("  run 5000 / run 10 (Quarvel's handler): %.2fx   goal: about 1x\n",
                    Median(quarvelAt[5000]) / Median(quarvelAt[10]));
    std::printf("  %-34s %10.0f ms %10.0f ms %7.2fx\n\n",
                ("all " + std::to_string(runs) + " runs, with repaints").c_str(), quarvelTotal, floorTotal,
                quarvelTotal / floorTotal);
    window->Close();
    Settle();
    fw::InstallSystemServices(nullptr);
}

// A value of `digits` digits after "0." in the first field, grouped in threes by `separator` when
// it is not empty (as many locales write long numbers): the Calculate that reports it with its repaint,
// a resize afterwards, and the next ordinary Calculate, each with the events it leaves (layout and
// one repaint).
void LongValue(std::size_t digits, const char* separator, const char* what) {
    const std::shared_ptr<Window1> window = FreshWindow();
    auto services = std::make_shared<BenchServices>();
    fw::InstallSystemServices(services);
    std::string value = "0.";
    for (std::size_t digit = 0; digit < digits; ++digit) {
        if (digit > 0 && digit % 3 == 0)
            value += separator;
        value += static_cast<char>('0' + (digit + 1) % 10);
    }
    window->EntryField(1)->Text(value);
    Settle();
    QMainWindow* native = window->NativeWindow();

    const double calculate = MillisecondsOf([&] {
        Calculate(*window);
        Settle();
    });
    const double resize = MillisecondsOf([&] {
        native->resize(native->width() + 40, native->height() + 30);
        Settle();
    });
    window->EntryField(1)->Text(kMatrix[0]);
    const double next = MillisecondsOf([&] {
        Calculate(*window);
        Settle();
    });
    const std::string row = std::to_string(digits) + " digits" + what;
    std::printf("  %-34s %10.1f ms %10.1f ms %10.1f ms\n", row.c_str(), calculate, resize, next);
    window->Close();
    Settle();
    fw::InstallSystemServices(nullptr);
}

} // namespace

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    int runs = 5000;
    bool million = true, longValues = true;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc)
            runs = std::max(20, std::atoi(argv[++i]));
        else if (std::strcmp(argv[i], "--no-million") == 0)
            million = false;
        else if (std::strcmp(argv[i], "--no-long") == 0)
            longValues = false;
    }
    fw::RuntimeInit(argc, argv);
    // As start-up has it: the class tables, the module globals and the plain-text file type.
    fw::RuntimePerformInitializers(Initializers());
    FileTypes1::Initialize();
    // Files go to memory where the system offers it: the disk's flush would hide the work around it.
    QTemporaryDir folder(QDir("/dev/shm").exists() ? QStringLiteral("/dev/shm/session_bench-XXXXXX")
                                                   : QDir::tempPath() + "/session_bench-XXXXXX");
    if (!folder.isValid())
        return 1;

    Session(runs, folder.path());

    if (longValues) {
        std::printf("A long value in one field (Calculate and resize include the repaint)\n");
        std::printf("  %-34s %13s %13s %13s\n", "", "Calculate", "resize", "next Calc.");
        LongValue(300000, "", "");
        LongValue(300000, "\xC2\xA0", ", grouped by U+00A0");
        LongValue(300000, "\xE2\x80\xAF", ", grouped by U+202F");
        std::printf("  goal for each of the three: Calculate <= 500 ms, resize <= 150 ms\n");
        if (million) {
            LongValue(1000000, "", "");
            std::printf("  goal: Calculate a few s\n");
        }
    }
    return 0;
}
