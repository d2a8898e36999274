/*
 * Implements Listbox on a QTableView. Cells, headings and header types live in a ListStore shared
 * by the control's state and a CellModel, and the model shows the view only the store's first
 * ColumnCount columns. Setters write the store, and when the model exists they also tell it, so
 * the view updates; without a model they write the store alone. Column widths come from the
 * ColumnWidths text, parsed into percentages, points and equal shares. FitColumns applies them to
 * the header at construction, on a column-count change, on list property changes and on every
 * viewport resize.
 */
#include "framework/core/Text.h"
#include "framework/gui/ControlNative.h"
#include "framework/gui/Controls.h"

#include <QAbstractTableModel>
#include <QEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStringList>
#include <QTableView>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>

namespace fw {

// The list's own cells, rows × any column: a cell written beyond the shown columns is kept, and shows
// once that many columns are shown.
struct ListStore {
    // Each row may hold fewer or more cells than columnCount; a missing cell reads as empty.
    std::vector<std::vector<std::string>> rows;
    // May be shorter than the column count; a write past its end grows it.
    std::vector<std::string> headings;
    // A map, so a header type set for a far column takes one entry; an unset column reads 0.
    std::map<std::int64_t, std::int64_t> headerTypes;
    std::int64_t columnCount = 1;

    // The row must be in range; a column past that row's cells gives an empty string, so row {"a"}
    // at column 3 reads "".
    std::string CellAt(std::size_t row, std::size_t column) const {
        const auto& cells = rows[row];
        return column < cells.size() ? cells[column] : std::string();
    }
};

namespace {

using State = ControlAccess::State;

// At most 256 columns: each takes a header section and a width, and no screen tells more apart.
constexpr ValueRange kColumnCountRange{0, 256};
// A column's number, or -1 for none.
constexpr ValueRange kHeadingIndexRange{-1, kColumnCountRange.most - 1};
// A size in pixels, or -1 for as large as the contents need.
constexpr ValueRange kSizeOrAutomaticRange{-1, kSizeRange.most};

// Shows the store's first ColumnCount columns; every change of the store goes through it while it lives.
class CellModel : public QAbstractTableModel {
public:
    // Holds the same store as the control's state, so writes made through either side are seen by
    // both.
    CellModel(std::shared_ptr<ListStore> store, QObject* parent)
        : QAbstractTableModel(parent), store_(std::move(store)) {}

    // A flat table: any valid parent has no rows below it.
    int rowCount(const QModelIndex& parent) const override {
        return parent.isValid() ? 0 : static_cast<int>(store_->rows.size());
    }
    int columnCount(const QModelIndex& parent) const override {
        return parent.isValid() ? 0 : ToInt(store_->columnCount);
    }
    // Display and tooltip roles both return the cell's full text; every other role returns
    // nothing.
    QVariant data(const QModelIndex& index, int role) const override {
        // The tooltip shows a cell's whole text where the column cuts it short.
        if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::ToolTipRole))
            return {};
        return QString::fromStdString(
            store_->CellAt(static_cast<std::size_t>(index.row()), static_cast<std::size_t>(index.column())));
    }
    // Only horizontal display text is given; a section past the written headings shows empty.
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0)
            return {};
        const auto column = static_cast<std::size_t>(section);
        return column < store_->headings.size() ? QString::fromStdString(store_->headings[column])
                                                : QString();
    }
    // Cells can be selected but not edited, matching the view's NoEditTriggers.
    Qt::ItemFlags flags(const QModelIndex& index) const override {
        return index.isValid() ? Qt::ItemIsSelectable | Qt::ItemIsEnabled : Qt::NoItemFlags;
    }

    // The push sits between beginInsertRows and endInsertRows so the view learns of the new last
    // row before it reads it.
    void AddRow(std::vector<std::string> cells) {
        const int row = static_cast<int>(store_->rows.size());
        beginInsertRows(QModelIndex(), row, row);
        store_->rows.push_back(std::move(cells));
        endInsertRows();
    }
    // A cell beyond the shown columns changes silently; it appears once SetColumnCount inserts its
    // column.
    void CellChanged(std::int64_t row, std::int64_t column) {
        if (column < store_->columnCount)
            emit dataChanged(index(ToInt(row), ToInt(column)), index(ToInt(row), ToInt(column)));
    }
    void HeadingChanged(std::int64_t column) {
        if (column < store_->columnCount)
            emit headerDataChanged(Qt::Horizontal, ToInt(column), ToInt(column));
    }
    // The store's count changes between begin and end so the view sees the old count before and
    // the new one after. Going from 3 to 5 inserts columns 3 and 4, and going from 5 to 2 removes
    // 2 to 4. Stored cells stay in both cases, and an equal count does nothing.
    void SetColumnCount(std::int64_t count) {
        const std::int64_t shown = store_->columnCount;
        if (count > shown) {
            beginInsertColumns(QModelIndex(), ToInt(shown), ToInt(count - 1));
            store_->columnCount = count;
            endInsertColumns();
        } else if (count < shown) {
            beginRemoveColumns(QModelIndex(), ToInt(count), ToInt(shown - 1));
            store_->columnCount = count;
            endRemoveColumns();
        }
    }

private:
    std::shared_ptr<ListStore> store_;
};

// Null when listModel holds no CellModel; callers then write the store directly.
CellModel* ModelOf(const State& s) {
    return dynamic_cast<CellModel*>(s.listModel.data());
}

// Null when the native widget is not a QTableView; every caller then returns without touching a
// view.
QTableView* ViewOf(const RectControl& control) {
    return qobject_cast<QTableView*>(control.NativeWidget());
}

// Only the lower bound is checked, because the store grows to take any higher column.
void CheckColumn(std::int64_t column) {
    if (column < 0)
        throw OutOfBoundsException("column " + std::to_string(column) + " is below 0");
}

// Empty parts are kept, so "a\t\tb" gives three cells, the middle one empty.
std::vector<std::string> SplitAt(const QString& text, QChar separator) {
    std::vector<std::string> parts;
    for (const QString& part : text.split(separator))
        parts.push_back(part.toStdString());
    return parts;
}

// ColumnWidths: one entry per column, comma-separated, blanks anywhere: "25%" of the list's inner
// width, "80" points, or "*" (and a missing entry, or one that is no number) for an equal share of
// what is left.
struct ColumnWidth {
    enum Kind { Share, Points, Percent } kind = Share;
    double value = 0;
};

// A column is at most as wide as a control, and takes at most the list's whole width.
constexpr ValueRange kPercentRange{0, 100};

// Each comma-separated entry yields one width, so "25%, 80, *, x" gives Percent 25, Points 80,
// Share, Share. An empty entry, including one after a trailing comma, is also a Share.
std::vector<ColumnWidth> ColumnWidthsOf(const std::string& text) {
    std::vector<ColumnWidth> widths;
    for (const QString& part : QString::fromStdString(text).split(u',', Qt::KeepEmptyParts)) {
        const QString entry = part.trimmed();
        bool ok = false;
        ColumnWidth width;
        if (entry.endsWith(u'%')) {
            // The second trim allows a blank before the percent sign, as in "25 %".
            width.value = entry.chopped(1).trimmed().toDouble(&ok);
            width.kind = ok ? ColumnWidth::Percent : ColumnWidth::Share;
        } else if (!entry.isEmpty() && entry != u"*") {
            width.value = entry.toDouble(&ok);
            width.kind = ok ? ColumnWidth::Points : ColumnWidth::Share;
        }
        widths.push_back(width);
    }
    return widths;
}

// A width as a message shows it: whole numbers in all their digits, far ones with an exponent.
std::string Shown(double number) {
    // Below 1e15 the fixed form writes a whole number in full (1500 shows as "1500"); beyond that
    // the general form gives "1e+20".
    char text[32];
    const auto format = std::abs(number) < 1e15 ? std::chars_format::fixed : std::chars_format::general;
    return std::string(text, std::to_chars(std::begin(text), std::end(text), number, format).ptr);
}

// A damaged record's width would overflow the sum of the columns: it is refused with the record.
std::optional<std::string> RefusedWidths(const Object&, const PropertyValue& value) {
    // A value that is not text passes, since nullopt means no objection.
    const auto* text = std::get_if<std::string>(&value);
    if (!text)
        return std::nullopt;
    const std::vector<ColumnWidth> widths = ColumnWidthsOf(*text);
    for (std::size_t column = 0; column < widths.size(); ++column) {
        const ColumnWidth& width = widths[column];
        // A share carries no number, so there is nothing to check.
        if (width.kind == ColumnWidth::Share)
            continue;
        const bool percent = width.kind == ColumnWidth::Percent;
        const ValueRange range = percent ? kPercentRange : kSizeRange;
        // Written so that a NaN is refused.
        if (width.value >= static_cast<double>(range.least) && width.value <= static_cast<double>(range.most))
            continue;
        const char* unit = percent ? "%" : "";
        // Only the first column out of range is reported, as in "gives column 1 the width 150%,
        // outside 0% to 100%".
        return "gives column " + std::to_string(column) + " the width " + Shown(width.value) + unit +
               ", outside " + std::to_string(range.least) + unit + " to " + std::to_string(range.most) + unit;
    }
    return std::nullopt;
}

// Percent and point columns take their widths first, and share columns split what is left equally.
// With 3 columns, a 600-pixel viewport and "100, *, *", column 0 gets 100 and the other two get
// 250 each.
void FitColumns(Listbox& list) {
    QTableView* view = ViewOf(list);
    if (!view)
        return;
    const int columns = ToInt(list.ColumnCount());
    // The viewport's width leaves out the frame and any vertical scroll bar.
    const std::int64_t available = view->viewport()->width();
    const std::vector<ColumnWidth> entries = ColumnWidthsOf(ValueOf<std::string>(list, "ColumnWidths"));
    // Widths set other than by a record are held to the same bounds here, so that no sum overflows.
    const auto bounded = [](double value, const ValueRange& range) {
        return std::clamp(value, static_cast<double>(range.least), static_cast<double>(range.most));
    };
    // A column past the written entries is a share, and a NaN entry is treated as one too.
    const auto entryOf = [&](int column) {
        const auto at = static_cast<std::size_t>(column);
        ColumnWidth width = at < entries.size() ? entries[at] : ColumnWidth();
        if (std::isnan(width.value))
            width.kind = ColumnWidth::Share;
        return width;
    };
    // Percentages are of the shown columns' total when that is below 100, so that a list showing
    // fewer columns than its widths name still fills its width.
    double shownPercent = 0;
    for (int column = 0; column < columns; ++column)
        if (const ColumnWidth width = entryOf(column); width.kind == ColumnWidth::Percent)
            shownPercent += bounded(width.value, kPercentRange);
    // With shown entries of 30% and 20%, whole is 50, so a 600-pixel viewport gives 360 and 240.
    // At 100 or more, or with no percent entry, whole is 100.
    const double whole = shownPercent > 0 && shownPercent < 100 ? shownPercent : 100.0;
    // -1 marks a column still waiting for its share.
    std::vector<std::int64_t> widths(static_cast<std::size_t>(std::max(columns, 0)), -1);
    std::int64_t fixed = 0, shares = 0;
    for (int column = 0; column < columns; ++column) {
        const ColumnWidth entry = entryOf(column);
        std::int64_t width = -1;
        if (entry.kind == ColumnWidth::Percent)
            width = std::lround(bounded(entry.value, kPercentRange) * static_cast<double>(available) / whole);
        else if (entry.kind == ColumnWidth::Points)
            width = std::lround(bounded(entry.value, kSizeRange));
        if (width >= 0)
            fixed += width;
        else
            ++shares;
        widths[static_cast<std::size_t>(column)] = width;
    }
    // Integer division leaves any remainder unused: 500 pixels over 3 shares gives 166 each. When
    // the fixed widths exceed the viewport, share columns get 0.
    const std::int64_t share = shares > 0 ? std::max<std::int64_t>(0, available - fixed) / shares : 0;
    QHeaderView* header = view->horizontalHeader();
    for (int column = 0; column < columns; ++column) {
        const std::int64_t width = widths[static_cast<std::size_t>(column)];
        header->resizeSection(column, ToInt(width >= 0 ? width : share));
    }
}

// Sets every view setting from the kept properties on each call, so a change to any one property
// re-applies them all. It ends with FitColumns, so the widths are recomputed after the settings
// change.
void ApplyList(RectControl& control) {
    QTableView* view = ViewOf(control);
    if (!view)
        return;
    view->horizontalHeader()->setVisible(ValueOf<bool>(control, "HasHeading"));
    // SelectionType: 0 one row, 1 several.
    view->setSelectionMode(ValueOf<std::int64_t>(control, "SelectionType") == 0
                               ? QAbstractItemView::SingleSelection
                               : QAbstractItemView::ExtendedSelection);
    // The view has a single grid, so either grid-lines property turns it on for both directions.
    view->setShowGrid(ValueOf<std::int64_t>(control, "GridLinesHorizontal") != 0 ||
                      ValueOf<std::int64_t>(control, "GridLinesVertical") != 0);
    const bool autoHide = ValueOf<bool>(control, "AutoHideScrollbars");
    // A property left off means always off; turned on, it shows as needed with AutoHideScrollbars
    // and always without it.
    auto policy = [&](const char* name) {
        return !ValueOf<bool>(control, name) ? Qt::ScrollBarAlwaysOff
               : autoHide                    ? Qt::ScrollBarAsNeeded
                                             : Qt::ScrollBarAlwaysOn;
    };
    view->setVerticalScrollBarPolicy(policy("ScrollBarVertical"));
    view->setHorizontalScrollBarPolicy(policy("ScrollBarHorizontal"));
    view->horizontalHeader()->setSectionResizeMode(
        ValueOf<bool>(control, "ColumnsResizable") ? QHeaderView::Interactive : QHeaderView::Fixed);
    view->setFrameShape(ValueOf<bool>(control, "Border") ? QFrame::StyledPanel : QFrame::NoFrame);
    // The cast holds because ApplyList is attached only to properties in Listbox's own table.
    FitColumns(static_cast<Listbox&>(control));
}

void ApplyWidths(RectControl& control) {
    FitColumns(static_cast<Listbox&>(control));
}

// InitialValue: one line per row, cells separated by tabs; with HasHeading the first line holds the
// headings.
void LoadInitialValue(Listbox& list, const std::string& text) {
    // The raw text is kept so that reading InitialValue gives back exactly what was set.
    ControlAccess::Of(list).kept["InitialValue"] = text;
    // Splits on CRLF, CR or LF. A final empty line left by a trailing line ending is dropped, so
    // "a\tb\n" loads one row.
    QStringList lines = QString::fromStdString(text).split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    qsizetype first = 0;
    if (!lines.isEmpty() && ValueOf<bool>(list, "HasHeading")) {
        const std::vector<std::string> headings = SplitAt(lines.front(), u'\t');
        for (std::size_t column = 0; column < headings.size(); ++column)
            list.Heading(static_cast<std::int64_t>(column), headings[column]);
        first = 1;
    }
    // Rows are appended after any already present; loading does not clear the list.
    // "Name\tAge\nAnn\t30" with HasHeading sets two headings and adds one row.
    for (qsizetype i = first; i < lines.size(); ++i) {
        Array<std::string> cells;
        for (const std::string& cell : SplitAt(lines[i], u'\t'))
            cells.Append(cell);
        list.AddRow(cells);
    }
}

} // namespace

// The store must exist before the model, which takes it. The view is the model's Qt parent, so the
// model is deleted with the view.
Listbox::Listbox() : RectControl(new QTableView) {
    auto& s = ControlAccess::Of(*this);
    s.list = std::make_shared<ListStore>();
    s.box = {0, 0, 100, 100};
    auto* view = static_cast<QTableView*>(NativeWidget());
    auto* model = new CellModel(s.list, view);
    view->setModel(model);
    // Remembered so ModelOf can find the model on later writes.
    s.listModel = model;
    view->verticalHeader()->hide();
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Long text is cut off at the column edge; the tooltip then shows the whole of it.
    view->setWordWrap(false);
    // Tab moves the focus on, as from any other control, not from cell to cell.
    view->setTabKeyNavigation(false);
    QHeaderView* header = view->horizontalHeader();
    header->setHighlightSections(false);
    // A narrow design width (the row number's 5%) is kept, not widened to the style's least.
    header->setMinimumSectionSize(0);
    // Without stretching, the last column keeps exactly the width FitColumns gives it.
    header->setStretchLastSection(false);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Percentage widths follow the list's width.
    s.hook->onEvent = [this](QObject*, QEvent* event) {
        if (event->type() == QEvent::Resize)
            FitColumns(*this);
    };
    view->viewport()->installEventFilter(s.hook.get());
    ControlAccess::Place(*this);
    ApplyFont(*this);
    ApplyList(*this);
}

std::int64_t Listbox::ColumnCount() const {
    return ControlAccess::Of(*this).list->columnCount;
}

// Through the model the view is told which columns appear or go; without a model only the store
// changes. Only the lower bound is checked here. The refit that follows covers the new set of
// shown columns.
void Listbox::ColumnCount(std::int64_t value) {
    if (value < 0)
        throw OutOfBoundsException("column count " + std::to_string(value) + " is below 0");
    auto& s = ControlAccess::Of(*this);
    if (CellModel* model = ModelOf(s))
        model->SetColumnCount(value);
    else
        s.list->columnCount = value;
    FitColumns(*this);
}

// A negative column throws, and a heading never written reads as empty.
std::string Listbox::Heading(std::int64_t column) const {
    CheckColumn(column);
    const auto& headings = ControlAccess::Of(*this).list->headings;
    const auto at = static_cast<std::size_t>(column);
    return at < headings.size() ? headings[at] : std::string();
}

// Writing column 4 when two headings exist pads columns 2 and 3 with empty text. The view hears of
// the change only for a shown column.
void Listbox::Heading(std::int64_t column, const std::string& value) {
    CheckColumn(column);
    auto& s = ControlAccess::Of(*this);
    auto& headings = s.list->headings;
    const auto at = static_cast<std::size_t>(column);
    if (at >= headings.size())
        headings.resize(at + 1);
    headings[at] = value;
    if (CellModel* model = ModelOf(s))
        model->HeadingChanged(column);
}

std::int64_t Listbox::HeaderType(std::int64_t column) const {
    CheckColumn(column);
    const auto& types = ControlAccess::Of(*this).list->headerTypes;
    auto found = types.find(column);
    return found == types.end() ? 0 : found->second;
}

// Kept for every column, also for those not shown yet.
void Listbox::HeaderType(std::int64_t column, std::int64_t value) {
    CheckColumn(column);
    ControlAccess::Of(*this).list->headerTypes[column] = value;
}

// The row takes the array's items as given; it may hold more or fewer cells than there are
// columns.
void Listbox::AddRow(const Array<std::string>& texts) {
    auto& s = ControlAccess::Of(*this);
    if (CellModel* model = ModelOf(s))
        model->AddRow(texts.Items());
    else
        s.list->rows.push_back(texts.Items());
}

std::int64_t Listbox::ListCount() const {
    return static_cast<std::int64_t>(ControlAccess::Of(*this).list->rows.size());
}

// The row is checked against the store, and the column only against 0. On an empty list the
// message reads "outside 0 to -1".
std::string Listbox::Cell(std::int64_t row, std::int64_t column) const {
    if (row < 0 || row >= ListCount())
        throw OutOfBoundsException("row " + std::to_string(row) + " is outside 0 to " +
                                   std::to_string(ListCount() - 1));
    CheckColumn(column);
    return ControlAccess::Of(*this).list->CellAt(static_cast<std::size_t>(row),
                                                 static_cast<std::size_t>(column));
}

// Writing column 5 of a two-cell row pads that row to six cells. The view is told only when the
// column is shown.
void Listbox::Cell(std::int64_t row, std::int64_t column, const std::string& value) {
    if (row < 0 || row >= ListCount())
        throw OutOfBoundsException("row " + std::to_string(row) + " is outside 0 to " +
                                   std::to_string(ListCount() - 1));
    CheckColumn(column);
    auto& s = ControlAccess::Of(*this);
    auto& cells = s.list->rows[static_cast<std::size_t>(row)];
    const auto at = static_cast<std::size_t>(column);
    if (at >= cells.size())
        cells.resize(at + 1);
    cells[at] = value;
    if (CellModel* model = ModelOf(s))
        model->CellChanged(row, column);
}

// rowAt(0) is the row at the viewport's top edge, -1 when there is none; that case reads as 0.
std::int64_t Listbox::ScrollPosition() const {
    const QTableView* view = ViewOf(*this);
    return view ? std::max(0, view->rowAt(0)) : 0;
}

// The row is clamped into the list: with 10 rows, 99 becomes 9 and -3 becomes 0. An empty list
// does nothing.
void Listbox::ScrollPosition(std::int64_t row) {
    QTableView* view = ViewOf(*this);
    if (!view || ListCount() == 0)
        return;
    const int at = ToInt(std::clamp<std::int64_t>(row, 0, ListCount() - 1));
    // Only up and down: the columns the user scrolled to stay.
    QScrollBar* across = view->horizontalScrollBar();
    // scrollTo may also move across to column 0, so the horizontal position is saved and put back
    // afterwards.
    const int left = across->value();
    // The scroll range takes in rows added just now only at the view's next layout: now.
    view->doItemsLayout();
    view->scrollTo(view->model()->index(at, 0), QAbstractItemView::PositionAtTop);
    across->setValue(left);
}

// selectedRows lists the rows whose every column is selected. Sorting puts the text in row order
// rather than the order of selection. Only the shown columns are written, so two selected rows
// give "a\tb" and "c\td", each followed by a line ending.
std::string Listbox::SelectedRowsText() const {
    QTableView* view = ViewOf(*this);
    if (!view || !view->selectionModel())
        return {};
    std::vector<int> rows;
    for (const QModelIndex& index : view->selectionModel()->selectedRows())
        rows.push_back(index.row());
    std::sort(rows.begin(), rows.end());
    std::string text;
    for (int row : rows) {
        for (std::int64_t column = 0; column < ColumnCount(); ++column) {
            if (column > 0)
                text += '\t';
            text += Cell(row, column);
        }
        text += EndOfLine();
    }
    return text;
}

// The base and font properties come first, then this table. The table is static, so it is built
// once and shared by every Listbox.
void Listbox::CollectProperties(std::vector<const PropertyAccess*>& out) const {
    RectControl::CollectProperties(out);
    ControlAccess::AppendFontProperties(out);
    using K = ControlAccess;
    const PropertyValue empty = std::string();
    static const std::vector<PropertyAccess> table = {
        Bounded(Accessor<Listbox, std::int64_t>("ColumnCount", PropertyType::Integer, &Listbox::ColumnCount,
                                                &Listbox::ColumnCount),
                kColumnCountRange),
        Bounded(K::Kept("DefaultRowHeight", PropertyType::Integer, std::int64_t{-1}), kSizeOrAutomaticRange),
        K::Kept("GridLinesHorizontal", PropertyType::Integer, std::int64_t{0}, ApplyList),
        K::Kept("GridLinesVertical", PropertyType::Integer, std::int64_t{0}, ApplyList),
        Bounded(K::Kept("HeadingIndex", PropertyType::Integer, std::int64_t{-1}), kHeadingIndexRange),
        K::Kept("SelectionType", PropertyType::Integer, std::int64_t{1}, ApplyList),
        // A scroll offset in pixels reaches no further than a size.
        Bounded(K::Kept("_ScrollOffset", PropertyType::Integer, std::int64_t{0}), kSizeRange),
        Bounded(K::Kept("_ScrollWidth", PropertyType::Integer, std::int64_t{-1}), kSizeOrAutomaticRange),
        K::Kept("Border", PropertyType::Boolean, true, ApplyList),
        K::Kept("UseFocusRing", PropertyType::Boolean, true),
        K::Kept("HasHeading", PropertyType::Boolean, false, ApplyList),
        K::Kept("ScrollBarHorizontal", PropertyType::Boolean, false, ApplyList),
        K::Kept("ScrollBarVertical", PropertyType::Boolean, true, ApplyList),
        K::Kept("ShowDropIndicator", PropertyType::Boolean, false),
        K::Kept("AutoHideScrollbars", PropertyType::Boolean, true, ApplyList),
        K::Kept("ColumnsResizable", PropertyType::Boolean, false, ApplyList),
        K::Kept("EnableDrag", PropertyType::Boolean, false),
        K::Kept("EnableDragReorder", PropertyType::Boolean, false),
        K::Kept("Hierarchical", PropertyType::Boolean, false),
        K::Kept("RequiresSelection", PropertyType::Boolean, false),
        K::Kept("DataSource", PropertyType::Text, empty),
        K::Kept("DataField", PropertyType::Text, empty),
        Checked(K::Kept("ColumnWidths", PropertyType::Text, empty, ApplyWidths), RefusedWidths),
        Method<Listbox>(
            "InitialValue", PropertyType::Text,
            [](const Listbox& list) {
                // Gives the text kept by the last load, or an empty string before any load.
                const auto& kept = ControlAccess::Of(list).kept;
                auto found = kept.find("InitialValue");
                return found == kept.end() ? PropertyValue(std::string()) : found->second;
            },
            [](Listbox& list, const PropertyValue& v) {
                // Loading adds rows to any already in the list.
                LoadInitialValue(list, ValueAs<std::string>(v, "InitialValue"));
            }),
    };
    AppendTable(out, table);
}

} // namespace fw
