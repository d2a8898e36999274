/*
 * Does a Calculate run's visible work on a bare Qt window holding a table and a plain-text edit.
 * Run appends the rows, a blank row and the report, then scrolls both views to the new run.
 * SaveText writes the table and the text through a QSaveFile. Parts owns the window by value; the
 * table and edit are its children and go with it.
 */
#include "floor_session.h"

#include <QHeaderView>
#include <QPlainTextEdit>
#include <QSaveFile>
#include <QScrollBar>
#include <QTableWidget>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QWidget>

struct FloorSession::Parts {
    QWidget window;
    QTableWidget* table = nullptr;
    QPlainTextEdit* area = nullptr;
};

FloorSession::FloorSession(const QStringList& headings) : parts_(std::make_unique<Parts>()) {
    parts_->window.resize(522, 524);
    // The table is read-only, selects whole rows and does not wrap cell text.
    parts_->table = new QTableWidget(0, static_cast<int>(headings.size()), &parts_->window);
    parts_->table->setGeometry(20, 271, 482, 91);
    parts_->table->setHorizontalHeaderLabels(headings);
    parts_->table->verticalHeader()->hide();
    parts_->table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    parts_->table->setSelectionBehavior(QAbstractItemView::SelectRows);
    parts_->table->setWordWrap(false);
    parts_->area = new QPlainTextEdit(&parts_->window);
    parts_->area->setGeometry(20, 374, 482, 130);
}

FloorSession::~FloorSession() = default;

QWidget* FloorSession::Window() const {
    return &parts_->window;
}

void FloorSession::Run(const std::vector<QStringList>& rows, const QString& report) {
    QTableWidget* table = parts_->table;
    // Taken before any insertion, so the scroll lands on this run's first row: with 4 rows already
    // there, it scrolls to row 4.
    const int firstRow = table->rowCount();
    for (const QStringList& cells : rows) {
        const int row = table->rowCount();
        table->insertRow(row);
        for (int column = 0; column < cells.size(); ++column)
            table->setItem(row, column, new QTableWidgetItem(cells[column]));
    }
    // The blank row that closes each run.
    table->insertRow(table->rowCount());
    table->scrollTo(table->model()->index(firstRow, 0), QAbstractItemView::PositionAtTop);

    QPlainTextEdit* area = parts_->area;
    QTextCursor end(area->document());
    end.movePosition(QTextCursor::End);
    // The report's starting character offset; its block's first line number becomes the scroll bar
    // value, putting the report's first line at the top.
    const int start = end.position();
    end.insertText(report);
    area->verticalScrollBar()->setValue(area->document()->findBlock(start).firstLineNumber());
}

void FloorSession::SaveText(const QString& path) const {
    QSaveFile file(path);
    // When the file cannot be opened nothing is written and the target stays as it was.
    if (!file.open(QIODevice::WriteOnly))
        return;
    const QTableWidget* table = parts_->table;
    QByteArray line = "#\tEigenValue\talpha\tbeta\tgamma\ttrd\tplg\n";
    file.write(line);
    for (int row = 0; row < table->rowCount(); ++row) {
        line.clear();
        for (int column = 0; column < table->columnCount(); ++column) {
            if (column > 0)
                line += '\t';
            // Cells without an item, such as the blank rows, add nothing, so their line holds only
            // the Tabs.
            if (const QTableWidgetItem* item = table->item(row, column))
                line += item->text().toUtf8();
        }
        line += '\n';
        file.write(line);
    }
    file.write(QByteArray(48, '-') + "\n\n");
    // The characters as the user gave them, a line end for each paragraph break.
    QString notes = parts_->area->document()->toRawText();
    // toRawText separates paragraphs with U+2029; each one becomes '\n'.
    notes.replace(QChar::ParagraphSeparator, u'\n');
    file.write(notes.toUtf8());
    // Only here does the written file replace the target.
    file.commit();
}
