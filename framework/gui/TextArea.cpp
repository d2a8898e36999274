// The text area: its widget, its wrapping around a very long run, its text in and out, and its lines.
#include "framework/core/Text.h"
#include "framework/gui/ControlNative.h"
#include "framework/gui/Controls.h"

#include <QFocusEvent>
#include <QFrame>
#include <QPalette>
#include <QPlainTextEdit>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <functional>
#include <optional>

namespace fw {

namespace {

using Property = ControlAccess::Property;

// Line spacing, in lines: lines a hundred lines apart leave one line on a screen.
constexpr ValueRange kLineSpacingRange{0, 100};

// The plain-text edit of a TextArea. With HideSelection its selection is not drawn while another
// control has the focus; it is kept, and drawn again when the area gets the focus back. Another window
// or a menu taking the keyboard for a while leaves it drawn, as the platform shows it.
//
// A very long run of text that a line may not be broken in (a pasted value of many thousand digits,
// plain or grouped by no-break spaces) costs Qt's wrapping at word boundaries time that grows with the
// square of the run's length. While the text holds such a run the area's lines are not wrapped: the
// run shows whole and the view follows the caret sideways along it, which Qt does only for lines it
// does not wrap. Where the area has no horizontal scroll bar the lines are broken anywhere instead.
class AreaWidget : public QPlainTextEdit {
public:
    // Longer runs than this are laid out without the costly wrapping.
    static constexpr int kLongRun = 10000;

    AreaWidget() {
        // Before the layout takes in the change, so that a long run is never laid out the costly way.
        connect(document(), &QTextDocument::contentsChange, this, &AreaWidget::TextChanged);
    }

    void HideSelection(bool value) {
        hideSelection_ = value;
        ShowSelection();
    }

    // Where the text added by the last AppendText begins; it follows the edits made since.
    QTextCursor appended;

    // Qt lays a new text out before it tells of the change, and lays the whole text out again when the
    // wrapping changes: the cheap wrapping goes first, the costly one only once the long run is gone.
    void SetText(const QString& text) {
        const bool longRun = HoldsLongRun(text);
        if (longRun) {
            longRun_ = true;
            ChooseWrap();
        }
        watching_ = false;
        setPlainText(text);
        watching_ = true;
        if (!longRun) {
            longRun_ = false;
            ChooseWrap();
        }
    }

    void ChooseWrap() {
        const QTextOption::WrapMode mode = !longRun_ ? QTextOption::WrapAtWordBoundaryOrAnywhere
                                           : horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff
                                               ? QTextOption::WrapAnywhere
                                               : QTextOption::NoWrap;
        if (wordWrapMode() == mode)
            return;
        const bool wasUnwrapped = wordWrapMode() == QTextOption::NoWrap;
        setWordWrapMode(mode);
        // Lines wrapped again wrap at the width the area has now (see resizeEvent).
        if (wasUnwrapped) {
            QResizeEvent widthChanged(size(), QSize(-1, -1));
            QPlainTextEdit::resizeEvent(&widthChanged);
        }
    }

protected:
    // Qt lays every line out again when the width changes, a long run with it. Lines that are not
    // wrapped do not change with the width: the area then takes the new size as if only its height
    // had changed, which keeps its scroll bars right.
    void resizeEvent(QResizeEvent* event) override {
        if (wordWrapMode() == QTextOption::NoWrap && event->oldSize().width() != event->size().width()) {
            QResizeEvent heightOnly(event->size(), QSize(event->size().width(), event->oldSize().height()));
            QPlainTextEdit::resizeEvent(&heightOnly);
            return;
        }
        QPlainTextEdit::resizeEvent(event);
    }

    void focusInEvent(QFocusEvent* event) override {
        away_ = false;
        ShowSelection();
        QPlainTextEdit::focusInEvent(event);
    }

    void focusOutEvent(QFocusEvent* event) override {
        QPlainTextEdit::focusOutEvent(event);
        if (KeyboardLentOut(*event))
            return;
        away_ = true;
        ShowSelection();
    }

private:
    // Qt's layout breaks a line where Unicode's line breaking allows it, and after any blank that is
    // not a no-break space (U+00A0, U+2007, U+202F), also where Unicode's rules do not (digits grouped
    // by blanks). A run is the text between two such places.
    static bool BreaksAfter(QChar c) { return c.isSpace() && c.decompositionTag() != QChar::NoBreak; }
    static bool RunLongerThanLimit(QStringView text, QTextBoundaryFinder* lineBreaks) {
        qsizetype run = 0;
        qsizetype next = lineBreaks ? lineBreaks->toNextBoundary() : -1;
        for (qsizetype at = 0; at < text.size(); ++at) {
            if (at == next) {
                run = 0;
                next = lineBreaks->toNextBoundary();
            }
            if (++run > kLongRun)
                return true;
            if (BreaksAfter(text[at]))
                run = 0;
        }
        return false;
    }
    // Blanks first, cheaply: only text with a long stretch between them needs Unicode's line breaking,
    // which looks at every character once.
    static bool HoldsLongRun(QStringView text) {
        if (text.size() <= kLongRun || !RunLongerThanLimit(text, nullptr))
            return false;
        QTextBoundaryFinder lineBreaks(QTextBoundaryFinder::Line, text);
        return RunLongerThanLimit(text, &lineBreaks);
    }

    // A long paragraph keeps in its user state whether it holds a long run, once it has been looked at.
    // One that does keeps its shaped glyphs too, at some 35 bytes a character: Qt would otherwise shape
    // the whole run again at every repaint of any part of it (each blink of the caret on it).
    enum RunState { kNotKnown = -1, kNoLongRun = 0, kHoldsLongRun = 1 };
    static bool HoldsLongRun(QTextBlock block) {
        if (block.length() <= kLongRun)
            return false;
        if (block.userState() == kNotKnown) {
            const bool held = HoldsLongRun(block.text());
            block.setUserState(held ? kHoldsLongRun : kNoLongRun);
            block.layout()->setCacheEnabled(held);
        }
        return block.userState() == kHoldsLongRun;
    }

    // Only the paragraphs the change touched are looked at afresh. The others' kept states are walked
    // only when a run may have gone: text removed, or typed into a paragraph that held one (a blank
    // typed into the run may part it). A run appended to a long session costs no walk through it.
    void TextChanged(int position, int removed, int added) {
        if (!watching_)
            return;
        const QTextDocument* text = document();
        bool longRun = false, mayHaveGone = removed > 0;
        const QTextBlock last = text->findBlock(position + added);
        for (QTextBlock block = text->findBlock(position); block.isValid(); block = block.next()) {
            if (block.length() > kLongRun && block.userState() != kNoLongRun)
                mayHaveGone = true;
            block.setUserState(kNotKnown);
            longRun = HoldsLongRun(block) || longRun;
            if (block == last)
                break;
        }
        if (longRun_ && !longRun) {
            longRun = !mayHaveGone;
            for (QTextBlock block = text->begin(); block.isValid() && !longRun; block = block.next())
                longRun = HoldsLongRun(block);
        }
        if (longRun != longRun_) {
            longRun_ = longRun;
            ChooseWrap();
        }
    }

    // Hidden by drawing the selection in the colours of unselected text.
    void ShowSelection() {
        const bool hide = hideSelection_ && away_;
        if (hide == hidden_)
            return;
        hidden_ = hide;
        if (hide) {
            ownPalette_ =
                testAttribute(Qt::WA_SetPalette) ? std::optional<QPalette>(palette()) : std::nullopt;
            QPalette plain = palette();
            for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
                plain.setBrush(group, QPalette::Highlight, plain.brush(group, QPalette::Base));
                plain.setBrush(group, QPalette::HighlightedText, plain.brush(group, QPalette::Text));
            }
            setPalette(plain);
        } else {
            setPalette(ownPalette_.value_or(QPalette()));
        }
    }

    bool longRun_ = false;
    bool watching_ = true; // off while SetText chooses the wrapping itself
    bool hideSelection_ = false;
    bool away_ = true; // another control has the focus, or none has had it yet
    bool hidden_ = false;
    std::optional<QPalette> ownPalette_; // the palette set on the area before the selection was hidden
};

void ApplyArea(RectControl& control) {
    auto* area = qobject_cast<QPlainTextEdit*>(control.NativeWidget());
    if (!area)
        return;
    area->setReadOnly(ValueOf<bool>(control, "ReadOnly"));
    // With AcceptTabs a Tab goes into the text instead of moving the focus on.
    area->setTabChangesFocus(!ValueOf<bool>(control, "AcceptTabs"));
    area->setVerticalScrollBarPolicy(ValueOf<bool>(control, "ScrollBarVertical") ? Qt::ScrollBarAsNeeded
                                                                                 : Qt::ScrollBarAlwaysOff);
    area->setHorizontalScrollBarPolicy(
        ValueOf<bool>(control, "ScrollBarHorizontal") ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    area->setFrameShape(ValueOf<bool>(control, "Border") ? QFrame::StyledPanel : QFrame::NoFrame);
    if (auto* own = dynamic_cast<AreaWidget*>(area)) {
        own->HideSelection(ValueOf<bool>(control, "HideSelection"));
        own->ChooseWrap();
    }
}

} // namespace

TextArea::TextArea() : RectControl(new AreaWidget) {
    ControlAccess::Of(*this).box = {0, 0, 100, 100};
    ControlAccess::Place(*this);
    ApplyFont(*this);
    ApplyArea(*this);
}

namespace {

// The area's text in UTF-8, appended to out. The document's raw text holds every character as the
// user gave it (Qt's plain text puts a blank for a no-break space and a line end for a line
// separator), and a paragraph separator between two paragraphs only: a U+2029 typed or pasted starts a
// paragraph. Each paragraph break is the platform's line ending. Half of a surrogate pair is no
// character: Chr gives it as U+FFFD.
void AppendUtf8(QStringView raw, std::string& out) {
    static const std::string lineEnd = EndOfLine();
    out.reserve(out.size() + static_cast<std::size_t>(raw.size()));
    for (qsizetype i = 0; i < raw.size(); ++i) {
        const char16_t unit = raw[i].unicode();
        if (unit < 0x80)
            out += static_cast<char>(unit);
        else if (unit == QChar::ParagraphSeparator)
            out += lineEnd;
        else if (QChar::isHighSurrogate(unit) && i + 1 < raw.size() && raw[i + 1].isLowSurrogate())
            out += Chr(QChar::surrogateToUcs4(unit, raw[++i].unicode()));
        else
            out += Chr(unit);
    }
}

} // namespace

std::string TextArea::Text() const {
    auto* area = qobject_cast<QPlainTextEdit*>(NativeWidget());
    std::string text;
    if (area)
        AppendUtf8(area->document()->toRawText(), text);
    return text;
}

void TextArea::WriteText(const std::function<void(const std::string&)>& write) const {
    auto* area = qobject_cast<QPlainTextEdit*>(NativeWidget());
    if (!area)
        return;
    // The document's raw text is the one copy made: Qt walks its pieces straight through, where
    // reading it paragraph by paragraph looks every paragraph up afresh. It goes out in UTF-8 pieces
    // of about this many UTF-16 units, so no UTF-8 copy of the whole is made.
    constexpr qsizetype kPieceSize = 16 * 1024;
    const QString text = area->document()->toRawText();
    std::string piece;
    for (qsizetype from = 0; from < text.size();) {
        qsizetype to = std::min(text.size(), from + kPieceSize);
        // A character beyond the basic plane is two units: a piece never parts them.
        if (to < text.size() && text[to - 1].isHighSurrogate())
            --to;
        piece.clear();
        AppendUtf8(QStringView(text).sliced(from, to - from), piece);
        write(piece);
        from = to;
    }
}

void TextArea::Text(const std::string& value) {
    if (auto* own = dynamic_cast<AreaWidget*>(NativeWidget()))
        own->SetText(QString::fromStdString(value));
    else if (auto* area = qobject_cast<QPlainTextEdit*>(NativeWidget()))
        area->setPlainText(QString::fromStdString(value));
}

void TextArea::AppendText(const std::string& value) {
    auto* area = qobject_cast<QPlainTextEdit*>(NativeWidget());
    if (!area)
        return;
    // The user's caret, selection and view stay as they are: the text goes in by a cursor of its own.
    const QTextCursor user = area->textCursor();
    const int anchor = user.anchor(), position = user.position();
    const int vertical = area->verticalScrollBar()->value();
    const int horizontal = area->horizontalScrollBar()->value();
    QTextCursor end(area->document());
    end.movePosition(QTextCursor::End);
    if (auto* own = dynamic_cast<AreaWidget*>(area)) {
        own->appended = end;
        own->appended.setKeepPositionOnInsert(true);
    }
    end.insertText(QString::fromStdString(value));
    // Only a caret at the end moves with the text.
    const QTextCursor moved = area->textCursor();
    if (moved.anchor() != anchor || moved.position() != position) {
        QTextCursor kept(area->document());
        kept.setPosition(anchor);
        kept.setPosition(position, QTextCursor::KeepAnchor);
        area->setTextCursor(kept);
    }
    area->verticalScrollBar()->setValue(vertical);
    area->horizontalScrollBar()->setValue(horizontal);
}

std::int64_t TextArea::ScrollPosition() const {
    auto* area = qobject_cast<QPlainTextEdit*>(NativeWidget());
    return area ? area->verticalScrollBar()->value() : 0;
}

// A plain-text edit scrolls by lines as shown: its scroll bar counts them.
void TextArea::ScrollPosition(std::int64_t line) {
    if (auto* area = qobject_cast<QPlainTextEdit*>(NativeWidget()))
        area->verticalScrollBar()->setValue(ToInt(line));
}

namespace {

// The line, as shown, that holds the edit's UTF-16 position `at`.
std::int64_t LineAt(const QPlainTextEdit& area, int at) {
    const QTextBlock block = area.document()->findBlock(at);
    if (!block.isValid())
        return 0;
    // Laid out now, so that its wrapped lines count as they show.
    if (auto* layout = qobject_cast<QPlainTextDocumentLayout*>(area.document()->documentLayout()))
        layout->ensureBlockLayout(block);
    const QTextLine line = block.layout()->lineForTextPosition(at - block.position());
    return block.firstLineNumber() + (line.isValid() ? line.lineNumber() : 0);
}

} // namespace

std::int64_t TextArea::LineNumOfLastAppend() const {
    auto* area = dynamic_cast<AreaWidget*>(NativeWidget());
    if (!area || area->appended.isNull())
        return 0;
    return LineAt(*area, area->appended.position());
}

void TextArea::CollectProperties(std::vector<const PropertyAccess*>& out) const {
    RectControl::CollectProperties(out);
    ControlAccess::AppendFontProperties(out);
    using K = ControlAccess;
    const PropertyValue empty = std::string();
    static const std::vector<Property> table = {
        K::Kept("Alignment", PropertyType::Integer, std::int64_t{0}),
        Bounded(K::Kept("LimitText", PropertyType::Integer, std::int64_t{0}), kLimitTextRange),
        Bounded(K::Kept("LineHeight", PropertyType::Double, 0.0), kTextSizeRange),
        Bounded(K::Kept("LineSpacing", PropertyType::Double, 1.0), kLineSpacingRange),
        K::Kept("MultiLine", PropertyType::Boolean, true),
        K::Kept("HideSelection", PropertyType::Boolean, true, ApplyArea),
        K::Kept("ScrollBarHorizontal", PropertyType::Boolean, false, ApplyArea),
        K::Kept("ScrollBarVertical", PropertyType::Boolean, true, ApplyArea),
        K::Kept("Styled", PropertyType::Boolean, true),
        K::Kept("AcceptTabs", PropertyType::Boolean, false, ApplyArea),
        K::Kept("AutomaticallyCheckSpelling", PropertyType::Boolean, true),
        K::Kept("ReadOnly", PropertyType::Boolean, false, ApplyArea),
        K::Kept("Border", PropertyType::Boolean, true, ApplyArea),
        K::Kept("UseFocusRing", PropertyType::Boolean, true),
        K::Kept("BackColor", PropertyType::Color, Color{0x00FFFFFF}),
        K::Kept("TextColor", PropertyType::Color, Color{0x00000000}),
        TextAccessor<TextArea>("Text", &TextArea::Text, &TextArea::Text),
        K::Kept("DataSource", PropertyType::Text, empty),
        K::Kept("DataField", PropertyType::Text, empty),
        K::Kept("Format", PropertyType::Text, empty),
        K::Kept("Mask", PropertyType::Text, empty),
    };
    AppendTable(out, table);
}

} // namespace fw
