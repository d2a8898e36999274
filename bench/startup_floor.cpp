// The floor for Quarvel's start-up: a bare Qt program that builds a window of the same kinds and number
// of widgets, placed by hand, and stops after its first paint. Fonts, sizes and texts are the main
// window's, each set once.

#include "StartupProbe.h"

#include <QApplication>
#include <QFont>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>

// Builds every widget by hand at a fixed geometry, with no layouts, then shows the window and
// returns through startup_probe::RunToFirstPaint instead of app.exec().
int main(int argc, char** argv) {
    QApplication app(argc, argv);

    QMainWindow window;
    window.setWindowTitle("Quarvel");
    // Each shortcut is parsed from its text by QKeySequence. No action is connected to anything.
    QMenu* file = window.menuBar()->addMenu("&File");
    file->addAction("Save Text")->setShortcut(QKeySequence("Ctrl+S"));
    file->addAction("&Quit")->setShortcut(QKeySequence("Ctrl+Q"));
    QMenu* edit = window.menuBar()->addMenu("&Edit");
    edit->addAction("&Undo")->setShortcut(QKeySequence("Ctrl+Z"));
    edit->addSeparator();
    edit->addAction("Cu&t")->setShortcut(QKeySequence("Ctrl+X"));
    edit->addAction("&Copy")->setShortcut(QKeySequence("Ctrl+C"));
    edit->addAction("&Paste")->setShortcut(QKeySequence("Ctrl+V"));
    edit->addAction("Paste Matrix")->setShortcut(QKeySequence("Ctrl+Shift+V"));
    edit->addAction("&Delete");
    edit->addSeparator();
    edit->addAction("Select &All")->setShortcut(QKeySequence("Ctrl+A"));
    QMenu* windows = window.menuBar()->addMenu("Window");
    windows->addAction("Quarvel");
    windows->addAction("About Quarvel");

    // Every widget below is a child of content or of group, so deleting the window at the end of
    // main deletes them all.
    auto* content = new QWidget;
    window.setCentralWidget(content);

    auto* instructions = new QLabel(
        "Enter the symmetric matrix in the boxes below.  When you press calculate, the eigenvalues and "
        "eigenvectors will be displayed in table, below. The eigenvectors are, of course, displayed in "
        "whatever coordinate system your matrix is in. You can copy text from the table as well as the  as "
        "well as write your own notes in the text area below.",
        content);
    // small copies the application font at 11 pixels; the table and its row height reuse it.
    QFont small = QApplication::font();
    small.setPixelSize(11);
    instructions->setFont(small);
    instructions->setWordWrap(true);
    instructions->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    instructions->setGeometry(20, 14, 482, 56);

    // Qt passes a parent's font down to its children, so the group's bold would reach its line
    // edits unless each sets its own.
    QFont bold = QApplication::font();
    bold.setBold(true);
    auto* group = new QGroupBox("Original Matrix", content);
    group->setFont(bold);
    group->setGeometry(52, 82, 418, 145);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            auto* field = new QLineEdit(group);
            field->setFont(QApplication::font()); // plain text in a bold box
            // Columns start at x = 20 and sit 135 pixels apart, the third pulled one pixel left:
            // 20, 155, 289. Rows start at y = 36 in steps of 34: 36, 70, 104.
            field->setGeometry(20 + 135 * column - (column == 2 ? 1 : 0), 36 + 34 * row, 109, 22);
        }
    }

    auto* calculate = new QPushButton("Calculate", content);
    calculate->setDefault(true);
    calculate->setGeometry(410, 239, 92, 20);

    auto* caption = new QLabel("Principal Axes:", content);
    caption->setFont(bold);
    caption->setGeometry(20, 239, 100, 20);

    auto* table = new QTableView(content);
    // The model starts with no rows and five columns and is owned by the table, so only the header
    // shows.
    auto* model = new QStandardItemModel(0, 5, table);
    model->setHorizontalHeaderLabels({"#", "Eigenvalue", "cos(α)", "cos(β)", "cos(γ)"});
    table->setModel(model);
    table->verticalHeader()->hide();
    table->setFont(small);
    // Row height is the small font's line height plus 6 pixels, so the rows match the 11-pixel
    // text rather than the default font.
    table->verticalHeader()->setDefaultSectionSize(QFontMetrics(small).height() + 6);
    table->setGeometry(20, 271, 482, 91);
    // The five widths add up to 328 of the table's 482 pixels.
    const int widths[] = {24, 76, 76, 76, 76};
    for (int column = 0; column < 5; ++column)
        table->horizontalHeader()->resizeSection(column, widths[column]);

    auto* line = new QFrame(content);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    // The 64-pixel rule is centred on the 20 to 502 span: 229 + 32 = 261.
    line->setGeometry(229, 366, 64, 4);

    auto* notes = new QPlainTextEdit(content);
    notes->setGeometry(20, 374, 482, 130);

    // The content is 522 by 524 pixels; adding the menu bar's hinted height keeps that area below
    // the bar.
    window.resize(522, 524 + window.menuBar()->sizeHint().height());
    window.show();
    // This becomes the exit status, and startup_bench refuses any status other than 0.
    return startup_probe::RunToFirstPaint();
}
