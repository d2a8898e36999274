#include "framework/gui/Controls.h"

#include "framework/gui/ControlNative.h"

#include <QApplication>
#include <QFocusEvent>
#include <QFont>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <functional>
#include <limits>
#include <optional>
#include <utility>

namespace fw {

namespace {

using Property = ControlAccess::Property;

// Text sizes and line heights in pixels, 0 for the system's: at a thousand pixels one line already
// fills a screen.
constexpr ValueRange kTextSizeRange{0, 1000};
// A count of characters; Qt's text controls count in int.
constexpr ValueRange kLimitTextRange{0, 2147483647};
// Line spacing, in lines: lines a hundred lines apart leave one line on a screen.
constexpr ValueRange kLineSpacingRange{0, 100};

// Raised from the field's focus-out, when Qt has already moved the focus on. A SetFocus made by the
// handler is a focus change nested in that one, and Qt lets the nested change stand: the outer change
// then gives its target no focus-in.
void RaiseLostFocus(TextField& field) {
    const auto keep = field.weak_from_this().lock();
    const auto window = field.OwnerWindow();
    if (!window || !window->IsOpen())
        return;
    field.LostFocus.Raise(field);
}

// The focus went to another window or a menu for a while, not to another control of the window.
bool KeyboardLentOut(const QFocusEvent& event) {
    const Qt::FocusReason reason = event.reason();
    return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason ||
           reason == Qt::MenuBarFocusReason;
}

// The line edit of a TextField: it raises LostFocus once it has given up the keyboard focus to
// another widget. Another window or a menu taking the keyboard for a while takes nothing from it.
class FieldWidget : public QLineEdit {
public:
    TextField* owner = nullptr;

protected:
    void focusInEvent(QFocusEvent* event) override {
        QLineEdit::focusInEvent(event);
        holding_ = true;
    }

    void focusOutEvent(QFocusEvent* event) override {
        QLineEdit::focusOutEvent(event);
        if (KeyboardLentOut(*event))
            return;
        // A field that a focus change passed over without giving it the focus loses nothing.
        if (!std::exchange(holding_, false))
            return;
        if (owner)
            RaiseLostFocus(*owner);
    }

private:
    bool holding_ = false;
};

// The plain-text edit of a TextArea. With HideSelection its selection is not drawn while another
// control has the focus; it is kept, and drawn again when the area gets the focus back. Another window
// or a menu taking the keyboard for a while leaves it drawn, as the platform shows it.
//
// A line with a very long unbroken run (a pasted value of many thousand digits) costs Qt's wrapping at
// word boundaries time that grows with the square of the run's length. While the text holds such a
// run the area wraps at word boundaries only: ordinary text wraps as before, and the run is not
// broken up but reached with the horizontal scroll bar (or, where there is none, broken anywhere).
class AreaWidget : public QPlainTextEdit {
public:
    // Longer runs than this without a blank are laid out without the costly wrapping.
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
                                               : QTextOption::WordWrap;
        if (wordWrapMode() != mode)
            setWordWrapMode(mode);
    }

protected:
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
    static bool HoldsLongRun(const QTextBlock& block) {
        return block.length() > kLongRun && HoldsLongRun(block.text());
    }
    static bool HoldsLongRun(const QString& text) {
        if (text.size() <= kLongRun)
            return false;
        int run = 0;
        for (const QChar c : text) {
            run = c.isSpace() ? 0 : run + 1;
            if (run > kLongRun)
                return true;
        }
        return false;
    }

    // Only the blocks the change touched are looked at, and all long blocks only when text went while
    // a long run was held: a run appended to a long session costs no walk through it.
    void TextChanged(int position, int removed, int added) {
        if (!watching_)
            return;
        const QTextDocument* text = document();
        bool longRun = longRun_;
        if (longRun && removed > 0) {
            longRun = false;
            for (QTextBlock block = text->begin(); block.isValid() && !longRun; block = block.next())
                longRun = HoldsLongRun(block);
        } else if (!longRun) {
            const QTextBlock last = text->findBlock(position + added);
            for (QTextBlock block = text->findBlock(position); block.isValid() && !longRun;
                 block = block.next()) {
                longRun = HoldsLongRun(block);
                if (block == last)
                    break;
            }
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

Qt::Alignment HorizontalAlignment(std::int64_t alignment) {
    switch (alignment) {
    case 2:
        return Qt::AlignHCenter;
    case 3:
        return Qt::AlignRight;
    default:
        return Qt::AlignLeft;
    }
}

void ApplyHelpTag(RectControl& control);

// A multi-line label whose text does not fit its box at the designed size is drawn smaller, down to a
// legible least, rather than cut off: the designs were drawn with another platform's fonts.
class FittingLabel : public QLabel {
public:
    void SetDesignFont(const QFont& font) {
        design_ = font;
        Fit();
    }
    // A record changes text, font and size in several steps: the text is fitted once it is done.
    void HoldFit(bool hold) {
        held_ = hold;
        Fit();
    }
    void Fit() {
        // Only a change of the text, the designed font or the box can change the size that fits.
        if (held_ || (fitted_ && fitted_->text == text() && fitted_->font == design_ &&
                      fitted_->box == size() && fitted_->wrapped == wordWrap()))
            return;
        fitted_ = Fitted{text(), design_, size(), wordWrap()};
        setFont(design_);
        constexpr int leastPixels = 8;
        const int designPixels = QFontInfo(design_).pixelSize();
        if (!wordWrap() || text().isEmpty() || designPixels <= leastPixels || Fits())
            return;
        // Wrapped text grows with its size, so the largest size that fits is found by halving the
        // sizes between: a few layouts, however large the design's size.
        QFont font = design_;
        int fitting = leastPixels, tooLarge = designPixels;
        while (tooLarge - fitting > 1) {
            const int pixels = fitting + (tooLarge - fitting) / 2;
            font.setPixelSize(pixels);
            setFont(font);
            (Fits() ? fitting : tooLarge) = pixels;
        }
        font.setPixelSize(fitting);
        setFont(font);
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QLabel::resizeEvent(event);
        Fit();
    }

private:
    struct Fitted {
        QString text;
        QFont font;
        QSize box;
        bool wrapped = false;
    };
    bool Fits() const { return heightForWidth(width()) <= height(); }
    QFont design_;
    bool held_ = false;
    std::optional<Fitted> fitted_; // what the text was last fitted for
};

} // namespace

// The control's own font: TextSize 0 ("System") takes the application's size, never the font of the
// control it lies in (a bold group box leaves its fields plain).
void ApplyFont(RectControl& control) {
    QWidget* widget = control.NativeWidget();
    if (!widget)
        return;
    QFont font;
    const std::string family = ValueOf<std::string>(control, "TextFont");
    if (!family.empty() && family != "System" && family != "SmallSystem")
        font.setFamily(QString::fromStdString(family));
    // A design's text size is in screen points, one pixel each at the scale it was drawn for.
    const float size = ValueOf<float>(control, "TextSize");
    if (size > 0)
        font.setPixelSize(std::max(1, static_cast<int>(std::lround(size))));
    else
        font.setPointSizeF(QApplication::font(widget).pointSizeF());
    font.setBold(ValueOf<bool>(control, "Bold"));
    font.setItalic(ValueOf<bool>(control, "Italic"));
    font.setUnderline(ValueOf<bool>(control, "Underline"));
    if (auto* label = dynamic_cast<FittingLabel*>(widget))
        label->SetDesignFont(font);
    else
        widget->setFont(font);
    // Rows as high as the text needs, so a list shows as many as its height allows.
    if (auto* view = qobject_cast<QTableView*>(widget))
        view->verticalHeader()->setDefaultSectionSize(QFontMetrics(font).height() + 6);
}

namespace {

void ApplyHelpTag(RectControl& control) {
    if (QWidget* widget = control.NativeWidget())
        widget->setToolTip(QString::fromStdString(ValueOf<std::string>(control, "HelpTag")));
}

void ApplyField(RectControl& control) {
    auto* field = qobject_cast<QLineEdit*>(control.NativeWidget());
    if (!field)
        return;
    field->setReadOnly(ValueOf<bool>(control, "ReadOnly"));
    field->setEchoMode(ValueOf<bool>(control, "Password") ? QLineEdit::Password : QLineEdit::Normal);
    // LimitText 0 is no limit: the field takes a pasted value whole, however long.
    const std::int64_t limit = ValueOf<std::int64_t>(control, "LimitText");
    constexpr std::int64_t noLimit = std::numeric_limits<int>::max();
    field->setMaxLength(static_cast<int>(limit > 0 ? std::min(limit, noLimit) : noLimit));
    field->setFrame(ValueOf<bool>(control, "Border"));
    field->setPlaceholderText(QString::fromStdString(ValueOf<std::string>(control, "CueText")));
    field->setAlignment(HorizontalAlignment(ValueOf<std::int64_t>(control, "Alignment")) | Qt::AlignVCenter);
}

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

void ApplyLabel(RectControl& control) {
    auto* label = qobject_cast<QLabel*>(control.NativeWidget());
    if (!label)
        return;
    const bool multiLine = ValueOf<bool>(control, "MultiLine");
    label->setTextFormat(Qt::PlainText);
    label->setText(QString::fromStdString(ValueOf<std::string>(control, "Text")));
    label->setWordWrap(multiLine);
    // TextAlign: 0 left, 1 centre, 2 right.
    const std::int64_t align = ValueOf<std::int64_t>(control, "TextAlign");
    const Qt::Alignment horizontal = align == 1   ? Qt::AlignHCenter
                                     : align == 2 ? Qt::AlignRight
                                                  : Qt::AlignLeft;
    label->setAlignment(horizontal | (multiLine ? Qt::AlignTop : Qt::AlignVCenter));
    label->setTextInteractionFlags(ValueOf<bool>(control, "Selectable") ? Qt::TextSelectableByMouse
                                                                        : Qt::NoTextInteraction);
    if (auto* fitting = dynamic_cast<FittingLabel*>(label))
        fitting->Fit();
}

void ApplyButton(RectControl& control) {
    auto* button = qobject_cast<QPushButton*>(control.NativeWidget());
    if (!button)
        return;
    button->setText(QString::fromStdString(ValueOf<std::string>(control, "Caption")));
    button->setDefault(ValueOf<bool>(control, "Default"));
}

void ApplyGroup(RectControl& control) {
    if (auto* group = qobject_cast<QGroupBox*>(control.NativeWidget()))
        group->setTitle(QString::fromStdString(ValueOf<std::string>(control, "Caption")));
}

} // namespace

bool EventHook::eventFilter(QObject* watched, QEvent* event) {
    if (onEvent)
        onEvent(watched, event);
    return false;
}

// ControlAccess

ControlAccess::Property ControlAccess::Kept(std::string name, PropertyType type, PropertyValue initial,
                                            void (*apply)(RectControl&)) {
    std::function<void(RectControl&)> changed;
    if (apply)
        changed = [apply](RectControl& control) { Apply(control, apply); };
    return KeptIn<RectControl>([](const RectControl& control) -> KeptValues& { return Of(control).kept; },
                               std::move(name), type, std::move(initial), std::move(changed));
}

void ControlAccess::Apply(RectControl& control, void (*apply)(RectControl&)) {
    State& s = Of(control);
    if (!s.holding)
        apply(control);
    else if (std::find(s.held.begin(), s.held.end(), apply) == s.held.end())
        s.held.push_back(apply);
}

void ControlAccess::HoldChanges(RectControl& control) {
    Of(control).holding = true;
}

void ControlAccess::PushHeldChanges(RectControl& control) {
    State& s = Of(control);
    s.holding = false;
    for (auto* apply : std::exchange(s.held, {}))
        apply(control);
}

void ControlAccess::AppendFontProperties(std::vector<const Property*>& out) {
    static const std::vector<Property> table = {
        Kept("Bold", PropertyType::Boolean, false, ApplyFont),
        Kept("Italic", PropertyType::Boolean, false, ApplyFont),
        Kept("Underline", PropertyType::Boolean, false, ApplyFont),
        Kept("TextFont", PropertyType::Text, std::string("System"), ApplyFont),
        RectControl::Bounded(Kept("TextSize", PropertyType::Single, 0.0f, ApplyFont), kTextSizeRange),
        Kept("TextUnit", PropertyType::Enum1, std::int64_t{0}),
    };
    AppendTable(out, table);
}

void ControlAccess::Adopt(RectControl& control, ControlHost& window, std::weak_ptr<ControlHost> held) {
    State& s = Of(control);
    if (auto current = s.window.lock(); current && current.get() != &window)
        throw RuntimeException("the control belongs to another window");
    s.window = std::move(held);
    if (s.widget && window.ContentArea() && !s.parent.lock()) {
        s.widget->setParent(window.ContentArea());
        Place(control);
        ShowVisibility(control);
    }
}

void ControlAccess::Place(RectControl& control) {
    const State& s = Of(control);
    if (s.widget)
        s.widget->setGeometry(ToInt(s.box.left), ToInt(s.box.top), std::max(0, ToInt(s.box.width)),
                              std::max(0, ToInt(s.box.height)));
}

void ControlAccess::ShowVisibility(RectControl& control) {
    const State& s = Of(control);
    // A widget without a parent would become a window of its own.
    if (s.widget && s.widget->parentWidget())
        s.widget->setVisible(s.visible);
}

// RectControl

RectControl::RectControl(QWidget* widget) : state_(std::make_unique<State>()) {
    State& s = *state_;
    s.widget = widget;
    s.focusPolicy = widget->focusPolicy();
    widget->setObjectName(QString());
    ControlAccess::Place(*this);
}

RectControl::~RectControl() {
    State& s = *state_;
    if (s.detach)
        s.detach();
    s.hook.reset();
    if (QWidget* widget = s.widget) {
        if (widget->parentWidget())
            widget->hide();
        // Later: the control may go from inside one of its widget's own events.
        if (QCoreApplication::instance())
            widget->deleteLater();
    }
}

std::string RectControl::ClassName() const {
    return Class() ? Class()->name : "RectControl";
}

void RectControl::Constructor() {}

std::int64_t RectControl::Left() const {
    const auto parent = state_->parent.lock();
    return state_->box.left + (parent ? parent->Left() : 0);
}

void RectControl::Left(std::int64_t value) {
    const auto parent = state_->parent.lock();
    state_->box.left = value - (parent ? parent->Left() : 0);
    ControlAccess::Place(*this);
}

std::int64_t RectControl::Top() const {
    const auto parent = state_->parent.lock();
    return state_->box.top + (parent ? parent->Top() : 0);
}

void RectControl::Top(std::int64_t value) {
    const auto parent = state_->parent.lock();
    state_->box.top = value - (parent ? parent->Top() : 0);
    ControlAccess::Place(*this);
}

std::int64_t RectControl::Width() const {
    return state_->box.width;
}

void RectControl::Width(std::int64_t value) {
    state_->box.width = value;
    ControlAccess::Place(*this);
}

std::int64_t RectControl::Height() const {
    return state_->box.height;
}

void RectControl::Height(std::int64_t value) {
    state_->box.height = value;
    ControlAccess::Place(*this);
}

bool RectControl::LockLeft() const {
    return state_->lockLeft;
}
void RectControl::LockLeft(bool value) {
    state_->lockLeft = value;
}
bool RectControl::LockTop() const {
    return state_->lockTop;
}
void RectControl::LockTop(bool value) {
    state_->lockTop = value;
}
bool RectControl::LockRight() const {
    return state_->lockRight;
}
void RectControl::LockRight(bool value) {
    state_->lockRight = value;
}
bool RectControl::LockBottom() const {
    return state_->lockBottom;
}
void RectControl::LockBottom(bool value) {
    state_->lockBottom = value;
}

std::string RectControl::Name() const {
    return state_->name;
}

void RectControl::Name(const std::string& value) {
    state_->name = value;
    if (state_->widget)
        state_->widget->setObjectName(QString::fromStdString(value));
}

std::int64_t RectControl::TabIndex() const {
    return state_->tabIndex;
}

void RectControl::TabIndex(std::int64_t value) {
    state_->tabIndex = value;
    if (auto window = OwnerWindow(); window && window->IsOpen())
        window->TabOrderChanged();
}

bool RectControl::TabStop() const {
    return state_->tabStop;
}

void RectControl::TabStop(bool value) {
    State& s = *state_;
    s.tabStop = value;
    if (s.widget) {
        // Off the Tab chain, a control still takes the focus by a click.
        const bool tabs = s.focusPolicy & Qt::TabFocus;
        s.widget->setFocusPolicy(tabs && !value ? Qt::ClickFocus : s.focusPolicy);
    }
    if (auto window = OwnerWindow(); window && window->IsOpen())
        window->TabOrderChanged();
}

bool RectControl::Enabled() const {
    return state_->enabled;
}

void RectControl::Enabled(bool value) {
    state_->enabled = value;
    if (state_->widget)
        state_->widget->setEnabled(value);
}

bool RectControl::Visible() const {
    return state_->visible;
}

void RectControl::Visible(bool value) {
    state_->visible = value;
    ControlAccess::ShowVisibility(*this);
}

std::string RectControl::InitialParent() const {
    return state_->initialParent;
}

namespace {

// The control that a control lies in for an InitialParent value (nil for the window itself), or why
// the value can name none.
struct ParentFound {
    std::shared_ptr<RectControl> parent;
    std::optional<std::string> refusal;
};

ParentFound ParentNamed(const RectControl& control, const std::string& value) {
    if (value.empty())
        return {};
    const auto window = control.OwnerWindow();
    if (!window)
        return {nullptr, "names a control, but this control lies in no window"};
    auto parent = window->ControlByName(value);
    if (!parent)
        return {nullptr, "names no control of the window"};
    for (auto up = parent; up; up = ControlAccess::Of(*up).parent.lock())
        if (up.get() == &control)
            return {nullptr, "names this control or one that lies in it"};
    return {parent, std::nullopt};
}

} // namespace

void RectControl::InitialParent(const std::string& value) {
    State& s = *state_;
    const auto window = s.window.lock();
    const ParentFound found = ParentNamed(*this, value);
    if (found.refusal)
        throw RuntimeException("property InitialParent: the value " + *found.refusal);
    const std::shared_ptr<RectControl>& parent = found.parent;
    // The control keeps its place in window coordinates.
    const std::int64_t left = Left(), top = Top();
    s.initialParent = value;
    s.parent = parent;
    QWidget* host = parent ? parent->NativeWidget() : window ? window->ContentArea() : nullptr;
    if (s.widget && host && s.widget->parentWidget() != host)
        s.widget->setParent(host);
    Left(left);
    Top(top);
    ControlAccess::ShowVisibility(*this);
    if (window && window->IsOpen())
        window->TabOrderChanged();
}

void RectControl::SetFocus() {
    if (QWidget* widget = state_->widget)
        widget->setFocus(Qt::OtherFocusReason);
}

bool RectControl::HasFocus() const {
    return state_->widget && state_->widget->hasFocus();
}

std::shared_ptr<ControlHost> RectControl::OwnerWindow() const {
    return state_->window.lock();
}

QWidget* RectControl::NativeWidget() const {
    return state_->widget;
}

void RectControl::RecordBegins() {
    ControlAccess::HoldChanges(*this);
}

void RectControl::RecordEnds() {
    ControlAccess::PushHeldChanges(*this);
}

void RectControl::CollectProperties(std::vector<const PropertyAccess*>& out) const {
    Object::CollectProperties(out);
    using C = RectControl;
    static const std::vector<Property> table = {
        TextAccessor<C>("Name", &C::Name, &C::Name),
        ControlAccess::Kept("Index", PropertyType::Integer, std::int64_t{-2147483648LL}),
        Bounded(Accessor<C, std::int64_t>("Left", PropertyType::Integer, &C::Left, &C::Left), kPositionRange),
        Bounded(Accessor<C, std::int64_t>("Top", PropertyType::Integer, &C::Top, &C::Top), kPositionRange),
        Bounded(Accessor<C, std::int64_t>("Width", PropertyType::Integer, &C::Width, &C::Width), kSizeRange),
        Bounded(Accessor<C, std::int64_t>("Height", PropertyType::Integer, &C::Height, &C::Height),
                kSizeRange),
        Accessor<C, bool>("LockLeft", PropertyType::Boolean, &C::LockLeft, &C::LockLeft),
        Accessor<C, bool>("LockTop", PropertyType::Boolean, &C::LockTop, &C::LockTop),
        Accessor<C, bool>("LockRight", PropertyType::Boolean, &C::LockRight, &C::LockRight),
        Accessor<C, bool>("LockBottom", PropertyType::Boolean, &C::LockBottom, &C::LockBottom),
        Accessor<C, std::int64_t>("TabIndex", PropertyType::Integer, &C::TabIndex, &C::TabIndex),
        ControlAccess::Kept("TabPanelIndex", PropertyType::Integer, std::int64_t{0}),
        Accessor<C, bool>("TabStop", PropertyType::Boolean, &C::TabStop, &C::TabStop),
        ControlAccess::Kept("AutoDeactivate", PropertyType::Boolean, true),
        Accessor<C, bool>("Enabled", PropertyType::Boolean, &C::Enabled, &C::Enabled),
        Accessor<C, bool>("Visible", PropertyType::Boolean, &C::Visible, &C::Visible),
        ControlAccess::Kept("Transparent", PropertyType::Boolean, false),
        ControlAccess::Kept("HelpTag", PropertyType::Text, std::string(), ApplyHelpTag),
        // Checked with the record's other values, so that a record naming no control sets nothing.
        Checked(TextAccessor<C>("InitialParent", &C::InitialParent, &C::InitialParent),
                [](const Object& control, const PropertyValue& value) {
                    const auto* name = std::get_if<std::string>(&value);
                    return name ? ParentNamed(static_cast<const RectControl&>(control), *name).refusal
                                : std::optional<std::string>();
                }),
    };
    AppendTable(out, table);
}

// TextField

TextField::TextField() : RectControl(new FieldWidget) {
    auto* field = static_cast<FieldWidget*>(NativeWidget());
    field->owner = this;
    QPointer<FieldWidget> guarded = field;
    ControlAccess::Of(*this).detach = [guarded] {
        if (guarded)
            guarded->owner = nullptr;
    };
    ApplyFont(*this);
    ApplyField(*this);
}

std::string TextField::Text() const {
    auto* field = qobject_cast<QLineEdit*>(NativeWidget());
    return field ? field->text().toStdString() : std::string();
}

void TextField::Text(const std::string& value) {
    if (auto* field = qobject_cast<QLineEdit*>(NativeWidget()))
        field->setText(QString::fromStdString(value));
}

void TextField::SelectAll() {
    if (auto* field = qobject_cast<QLineEdit*>(NativeWidget()))
        field->selectAll();
}

std::string TextField::SelectedText() const {
    auto* field = qobject_cast<QLineEdit*>(NativeWidget());
    return field ? field->selectedText().toStdString() : std::string();
}

void TextField::CollectProperties(std::vector<const PropertyAccess*>& out) const {
    RectControl::CollectProperties(out);
    ControlAccess::AppendFontProperties(out);
    using K = ControlAccess;
    const PropertyValue empty = std::string();
    static const std::vector<Property> table = {
        K::Kept("Alignment", PropertyType::Integer, std::int64_t{0}, ApplyField),
        Bounded(K::Kept("LimitText", PropertyType::Integer, std::int64_t{0}, ApplyField), kLimitTextRange),
        K::Kept("AcceptTabs", PropertyType::Boolean, false),
        K::Kept("AutomaticallyCheckSpelling", PropertyType::Boolean, false),
        K::Kept("ReadOnly", PropertyType::Boolean, false, ApplyField),
        K::Kept("Border", PropertyType::Boolean, true, ApplyField),
        K::Kept("UseFocusRing", PropertyType::Boolean, true),
        K::Kept("Password", PropertyType::Boolean, false, ApplyField),
        K::Kept("BackColor", PropertyType::Color, Color{0x00FFFFFF}),
        K::Kept("TextColor", PropertyType::Color, Color{0x00000000}),
        TextAccessor<TextField>("Text", &TextField::Text, &TextField::Text),
        K::Kept("DataSource", PropertyType::Text, empty),
        K::Kept("DataField", PropertyType::Text, empty),
        K::Kept("Format", PropertyType::Text, empty),
        K::Kept("Mask", PropertyType::Text, empty),
        K::Kept("CueText", PropertyType::Text, empty, ApplyField),
    };
    AppendTable(out, table);
}

// TextArea

TextArea::TextArea() : RectControl(new AreaWidget) {
    ControlAccess::Of(*this).box = {0, 0, 100, 100};
    ControlAccess::Place(*this);
    ApplyFont(*this);
    ApplyArea(*this);
}

namespace {

// The UTF-8 of a text, encoded straight into a result of the right size: an area's text may be
// long, and Qt's own conversion holds it twice more on the way.
std::string Utf8Of(QStringView text) {
    std::size_t size = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < 0x80)
            size += 1;
        else if (c < 0x800)
            size += 2;
        else if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            size += 4, ++i;
        else if (QChar::isSurrogate(c))
            return text.toUtf8().toStdString(); // a lone half of a pair: Qt's own replacement
        else
            size += 3;
    }
    std::string out(size, '\0');
    char* to = out.data();
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text[i].unicode();
        if (QChar::isHighSurrogate(c))
            c = QChar::surrogateToUcs4(static_cast<char16_t>(c), text[++i].unicode());
        if (c < 0x80) {
            *to++ = static_cast<char>(c);
        } else if (c < 0x800) {
            *to++ = static_cast<char>(0xC0 | (c >> 6));
            *to++ = static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            *to++ = static_cast<char>(0xE0 | (c >> 12));
            *to++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            *to++ = static_cast<char>(0x80 | (c & 0x3F));
        } else {
            *to++ = static_cast<char>(0xF0 | (c >> 18));
            *to++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            *to++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            *to++ = static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

} // namespace

std::string TextArea::Text() const {
    auto* area = qobject_cast<QPlainTextEdit*>(NativeWidget());
    return area ? Utf8Of(area->toPlainText()) : std::string();
}

void TextArea::WriteText(const std::function<void(const std::string&)>& write) const {
    auto* area = qobject_cast<QPlainTextEdit*>(NativeWidget());
    if (!area)
        return;
    // The document's plain text is the one copy made: Qt walks its pieces straight through, where
    // reading it paragraph by paragraph looks every paragraph up afresh. It goes out in UTF-8 pieces
    // of about this many UTF-16 units, so no UTF-8 copy of the whole is made.
    constexpr qsizetype kPieceSize = 16 * 1024;
    const QString text = area->toPlainText();
    for (qsizetype from = 0; from < text.size();) {
        qsizetype to = std::min(text.size(), from + kPieceSize);
        // A character beyond the basic plane is two units: a piece never parts them.
        if (to < text.size() && text[to - 1].isHighSurrogate())
            --to;
        write(Utf8Of(QStringView(text).sliced(from, to - from)));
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

std::int64_t TextArea::LineNumAtCharPos(std::int64_t position) const {
    auto* area = qobject_cast<QPlainTextEdit*>(NativeWidget());
    if (!area)
        return 0;
    // Characters to the edit's UTF-16 positions: a character beyond the basic plane takes two.
    const QString text = area->toPlainText();
    qsizetype at = 0;
    for (std::int64_t n = 0; n < position && at < text.size(); ++n)
        at += text[at].isHighSurrogate() && at + 1 < text.size() && text[at + 1].isLowSurrogate() ? 2 : 1;
    return LineAt(*area, static_cast<int>(at));
}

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

// PushButton

PushButton::PushButton() : RectControl(new QPushButton) {
    ControlAccess::Of(*this).box = {0, 0, 80, 20};
    ControlAccess::Place(*this);
    auto* button = static_cast<QPushButton*>(NativeWidget());
    QObject::connect(button, &QPushButton::clicked, ControlAccess::Of(*this).hook.get(), [this] {
        const auto keep = weak_from_this().lock();
        Action.Raise(*this);
    });
    ApplyFont(*this);
    ApplyButton(*this);
}

std::string PushButton::Caption() const {
    return ValueOf<std::string>(*this, "Caption");
}
void PushButton::Caption(const std::string& value) {
    SetPropertyValue("Caption", value);
}
bool PushButton::Default() const {
    return ValueOf<bool>(*this, "Default");
}
void PushButton::Default(bool value) {
    SetPropertyValue("Default", value);
}

void PushButton::CollectProperties(std::vector<const PropertyAccess*>& out) const {
    RectControl::CollectProperties(out);
    ControlAccess::AppendFontProperties(out);
    using K = ControlAccess;
    static const std::vector<Property> table = {
        K::Kept("ButtonStyle", PropertyType::Enum8, std::int64_t{0}),
        K::Kept("Cancel", PropertyType::Boolean, false),
        K::Kept("Default", PropertyType::Boolean, false, ApplyButton),
        K::Kept("Caption", PropertyType::Text, std::string(), ApplyButton),
    };
    AppendTable(out, table);
}

// Label

Label::Label() : RectControl(new FittingLabel) {
    ControlAccess::Of(*this).box = {0, 0, 100, 20};
    ControlAccess::Place(*this);
    ApplyFont(*this);
    ApplyLabel(*this);
}

std::string Label::Text() const {
    return ValueOf<std::string>(*this, "Text");
}
void Label::Text(const std::string& value) {
    SetPropertyValue("Text", value);
}

void Label::RecordBegins() {
    if (auto* label = dynamic_cast<FittingLabel*>(NativeWidget()))
        label->HoldFit(true);
    RectControl::RecordBegins();
}

void Label::RecordEnds() {
    auto* label = dynamic_cast<FittingLabel*>(NativeWidget());
    try {
        RectControl::RecordEnds();
    } catch (...) {
        if (label)
            label->HoldFit(false); // a label left held would never be fitted again
        throw;
    }
    if (label)
        label->HoldFit(false);
}

void Label::CollectProperties(std::vector<const PropertyAccess*>& out) const {
    RectControl::CollectProperties(out);
    ControlAccess::AppendFontProperties(out);
    using K = ControlAccess;
    const PropertyValue empty = std::string();
    static const std::vector<Property> table = {
        K::Kept("TextAlign", PropertyType::Integer, std::int64_t{0}, ApplyLabel),
        K::Kept("MultiLine", PropertyType::Boolean, false, ApplyLabel),
        K::Kept("Selectable", PropertyType::Boolean, false, ApplyLabel),
        K::Kept("TextColor", PropertyType::Color, Color{0x00000000}),
        K::Kept("Text", PropertyType::Text, empty, ApplyLabel),
        K::Kept("DataSource", PropertyType::Text, empty),
        K::Kept("DataField", PropertyType::Text, empty),
    };
    AppendTable(out, table);
}

// GroupBox

GroupBox::GroupBox() : RectControl(new QGroupBox) {
    ControlAccess::Of(*this).box = {0, 0, 100, 100};
    ControlAccess::Place(*this);
    ApplyFont(*this);
    ApplyGroup(*this);
}

std::string GroupBox::Caption() const {
    return ValueOf<std::string>(*this, "Caption");
}
void GroupBox::Caption(const std::string& value) {
    SetPropertyValue("Caption", value);
}

void GroupBox::CollectProperties(std::vector<const PropertyAccess*>& out) const {
    RectControl::CollectProperties(out);
    ControlAccess::AppendFontProperties(out);
    static const std::vector<Property> table = {
        ControlAccess::Kept("Caption", PropertyType::Text, std::string(), ApplyGroup),
    };
    AppendTable(out, table);
}

// Separator

Separator::Separator() : RectControl(new QFrame) {
    auto* line = static_cast<QFrame*>(NativeWidget());
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    // The window beneath gets the mouse: the grip of a splitter is the window's to drag.
    line->setAttribute(Qt::WA_TransparentForMouseEvents);
    line->setFocusPolicy(Qt::NoFocus);
    ControlAccess::Of(*this).focusPolicy = Qt::NoFocus;
    ControlAccess::Of(*this).box = {0, 0, 100, 4};
    ControlAccess::Place(*this);
}

} // namespace fw
