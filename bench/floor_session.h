#pragma once

// The floor a Quarvel session is measured against: plain Qt widgets doing the same visible work
// (rows into a table, a report appended to a plain-text edit and both scrolled to the newest run, the
// same bytes written by Save Text), with nothing of Quarvel's own in between.

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class QWidget;

class FloorSession {
public:
    // A window of the main window's size with a table of `columns` headed columns and a text area.
    explicit FloorSession(const QStringList& headings);
    ~FloorSession();
    FloorSession(const FloorSession&) = delete;
    FloorSession& operator=(const FloorSession&) = delete;

    QWidget* Window() const;

    // One run: the rows (each followed by a blank row), then the report appended at the end, the
    // table scrolled to the run's first row and the text area to the report's first line.
    void Run(const std::vector<QStringList>& rows, const QString& report);
    // The header line, a Tab-separated line per row, the rule and the text area's text, as Save Text
    // writes them, through a save file that replaces the target only once all is written.
    void SaveText(const QString& path) const;

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};
