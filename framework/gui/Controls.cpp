/*
 * Implements the framework's rectangular controls on Qt widgets. Each RectControl owns a State
 * that holds its widget, its geometry and flags, and a map of properties kept by name. Property
 * tables, built once per class, expose these values by name; a kept property that has an apply
 * function pushes the values to the widget, and between RecordBegins and RecordEnds those pushes
 * are queued and each runs once. A control reaches its window only through ControlHost, which
 * Adopt sets. Positions are stored relative to the parent control and read back in window
 * coordinates. Text fields raise LostFocus and buttons raise Action from their widgets' Qt events.
 */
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
#include <QPushButton>
#include <QTableView>

#include <algorithm>
#include <functional>
#include <limits>
#include <optional>
#include <utility>

namespace fw {

namespace {

using Property = ControlAccess::Property;

// Raised from the field's focus-out, when Qt has already moved the focus on. A SetFocus made by the
// handler is a focus change nested in that one, and Qt lets the nested change stand: the outer change
// then gives its target no focus-in.
void RaiseLostFocus(TextField& field) {
    // Keeps the field alive while the handler runs, in case the handler drops every other
    // reference to it.
    const auto keep = field.weak_from_this().lock();
    const auto window = field.OwnerWindow();
    // A field that lies in no open window raises nothing.
    if (!window || !window->IsOpen())
        return;
    field.LostFocus.Raise(field);
}

// The line edit of a TextField: it raises LostFocus once it has given up the keyboard focus to
// another widget. Another window or a menu taking the keyboard for a while takes nothing from it.
class FieldWidget : public QLineEdit {
public:
    // Cleared by the control's detach when the control is destroyed before the widget, so late
    // widget events do not reach a destroyed control.
    TextField* owner = nullptr;

protected:
    void focusInEvent(QFocusEvent* event) override {
        QLineEdit::focusInEvent(event);
        // Marks that this field really held the focus; focusOutEvent consumes the mark, so each
        // focus-in yields at most one LostFocus.
        holding_ = true;
    }

    void focusOutEvent(QFocusEvent* event) override {
        QLineEdit::focusOutEvent(event);
        // Focus lent to another window, a popup or the menu bar leaves holding_ set, so the real
        // loss that follows still raises LostFocus.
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

// Maps the field's Alignment value: 2 is centre, 3 is right, and any other value, 0 included, is
// left.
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

// A multi-line label whose text does not fit its box at the designed size is drawn smaller, down to a
// legible least, rather than cut off: the designs were drawn with another platform's fonts.
class FittingLabel : public QLabel {
public:
    // Keeps the font the design asks for, which is the largest size a fit may use, and then
    // refits.
    void SetDesignFont(const QFont& font) {
        design_ = font;
        Fit();
    }
    // A record changes text, font and size in several steps: the text is fitted once it is done.
    void HoldFit(bool hold) {
        // Releasing the hold fits at once, so the text, font and size set during a record are
        // fitted together.
        held_ = hold;
        Fit();
    }
    void Fit() {
        // Only a change of the text, the designed font or the box can change the size that fits.
        if (held_ || (fitted_ && fitted_->text == text() && fitted_->font == design_ &&
                      fitted_->box == size() && fitted_->wrapped == wordWrap()))
            return;
        // Remembered first, so a later call with the same text, font, box and wrapping returns at
        // once.
        fitted_ = Fitted{text(), design_, size(), wordWrap()};
        // Starts from the design font; text that is unwrapped, empty, already at or below the
        // least size, or that fits keeps this font.
        setFont(design_);
        constexpr int leastPixels = 8;
        // QFontInfo gives the resolved pixel size, even for a font that was set in points.
        const int designPixels = QFontInfo(design_).pixelSize();
        if (!wordWrap() || text().isEmpty() || designPixels <= leastPixels || Fits())
            return;
        // Wrapped text grows with its size, so the largest size that fits is found by halving the
        // sizes between: a few layouts, however large the design's size.
        QFont font = design_;
        // fitting starts at the least size and is used even if that does not fit; tooLarge never
        // fits. Example: with a 20 px design, the loop tries 14, then 17 or 11, and so on until
        // the two sizes are adjacent. That takes about four layouts.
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
    // heightForWidth gives the wrapped text's height at the current width with the current font.
    bool Fits() const { return heightForWidth(width()) <= height(); }
    QFont design_;
    bool held_ = false;
    std::optional<Fitted> fitted_; // what the text was last fitted for
};

} // namespace

// The control's own font: TextSize 0 ("System") takes the application's size, never the font of the
// control it lies in (a bold group box leaves its fields plain).
void ApplyFont(RectControl& control) {
    // A control without a widget has nothing to show its font on.
    QWidget* widget = control.NativeWidget();
    if (!widget)
        return;
    QFont font;
    const std::string family = ValueOf<std::string>(control, "TextFont");
    // An empty family, System and SmallSystem all keep the default family.
    if (!family.empty() && family != "System" && family != "SmallSystem")
        font.setFamily(QString::fromStdString(family));
    // A design's text size is in screen points, one pixel each at the scale it was drawn for.
    const float size = ValueOf<float>(control, "TextSize");
    // Example: TextSize 11.6 gives 12 px, and 0.3 rounds to 0 and is raised to 1 px. A size of 0
    // or less takes the application font's point size for this widget.
    if (size > 0)
        font.setPixelSize(std::max(1, static_cast<int>(std::lround(size))));
    else
        font.setPointSizeF(QApplication::font(widget).pointSizeF());
    font.setBold(ValueOf<bool>(control, "Bold"));
    font.setItalic(ValueOf<bool>(control, "Italic"));
    font.setUnderline(ValueOf<bool>(control, "Underline"));
    // A FittingLabel takes the font as its design and picks the size that fits itself; other
    // widgets take the font as given.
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
    // An empty HelpTag sets an empty tool tip.
    if (QWidget* widget = control.NativeWidget())
        widget->setToolTip(QString::fromStdString(ValueOf<std::string>(control, "HelpTag")));
}

// Pushes every field value in one pass. Each of these properties names ApplyField, so a record
// that changes several of them runs it only once.
void ApplyField(RectControl& control) {
    auto* field = qobject_cast<QLineEdit*>(control.NativeWidget());
    if (!field)
        return;
    field->setReadOnly(ValueOf<bool>(control, "ReadOnly"));
    field->setEchoMode(ValueOf<bool>(control, "Password") ? QLineEdit::Password : QLineEdit::Normal);
    // LimitText 0 is no limit: the field takes a pasted value whole, however long.
    const std::int64_t limit = ValueOf<std::int64_t>(control, "LimitText");
    // Example: LimitText 0 gives int's maximum, 40 gives 40, and anything above int's maximum is
    // clamped to it.
    constexpr std::int64_t noLimit = std::numeric_limits<int>::max();
    field->setMaxLength(static_cast<int>(limit > 0 ? std::min(limit, noLimit) : noLimit));
    field->setFrame(ValueOf<bool>(control, "Border"));
    field->setPlaceholderText(QString::fromStdString(ValueOf<std::string>(control, "CueText")));
    // The horizontal alignment comes from Alignment; the text is always centred vertically in the
    // field.
    field->setAlignment(HorizontalAlignment(ValueOf<std::int64_t>(control, "Alignment")) | Qt::AlignVCenter);
}

void ApplyLabel(RectControl& control) {
    auto* label = qobject_cast<QLabel*>(control.NativeWidget());
    if (!label)
        return;
    // MultiLine turns on wrapping and aligns the text to the top; a single line is centred
    // vertically.
    const bool multiLine = ValueOf<bool>(control, "MultiLine");
    // Plain text, so any markup in Text is shown as written.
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
    // Refits after the text or wrapping changed; a held label defers this until HoldFit(false).
    if (auto* fitting = dynamic_cast<FittingLabel*>(label))
        fitting->Fit();
}

void ApplyButton(RectControl& control) {
    auto* button = qobject_cast<QPushButton*>(control.NativeWidget());
    if (!button)
        return;
    button->setText(QString::fromStdString(ValueOf<std::string>(control, "Caption")));
    // Default marks the button that Qt treats as the dialog default.
    button->setDefault(ValueOf<bool>(control, "Default"));
}

void ApplyGroup(RectControl& control) {
    if (auto* group = qobject_cast<QGroupBox*>(control.NativeWidget()))
        group->setTitle(QString::fromStdString(ValueOf<std::string>(control, "Caption")));
}

} // namespace

// Window activation, popups and the menu bar count as lending the keyboard; Tab, clicks and every
// other reason count as a real move.
bool KeyboardLentOut(const QFocusEvent& event) {
    const Qt::FocusReason reason = event.reason();
    return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason ||
           reason == Qt::MenuBarFocusReason;
}

// Only watches: returning false passes every event on to the watched widget unchanged.
bool EventHook::eventFilter(QObject* watched, QEvent* event) {
    if (onEvent)
        onEvent(watched, event);
    return false;
}

// ControlAccess

ControlAccess::Property ControlAccess::Kept(std::string name, PropertyType type, PropertyValue initial,
                                            void (*apply)(RectControl&)) {
    // Wraps apply so that it runs through Apply and is deferred while the control holds changes.
    std::function<void(RectControl&)> changed;
    if (apply)
        changed = [apply](RectControl& control) { Apply(control, apply); };
    // The values live in the control's State::kept map; a name that was never set reads as
    // initial.
    return KeptIn<RectControl>([](const RectControl& control) -> KeptValues& { return Of(control).kept; },
                               std::move(name), type, std::move(initial), std::move(changed));
}

// Outside a record, apply runs now. Inside one, it is queued once, with the function pointer as
// its identity, so five font properties set in one record run ApplyFont once.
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
    // holding is cleared before the queue runs, so any Apply called by the queued functions runs
    // at once instead of queueing again.
    s.holding = false;
    // exchange empties held before the functions run, so the same queue is never run twice; if one
    // throws, those after it are dropped.
    for (auto* apply : std::exchange(s.held, {}))
        apply(control);
}

void ControlAccess::AppendFontProperties(std::vector<const Property*>& out) {
    // Static, so the pointers appended to out stay valid after the call; every text control shares
    // this table.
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
    // A control joins one window. Adopting it again by the same window is allowed; another window
    // is refused while the first one lives.
    if (auto current = s.window.lock(); current && current.get() != &window)
        throw RuntimeException("the control belongs to another window");
    // held may be empty while the window is not yet shared, and the control then reports no
    // OwnerWindow.
    s.window = std::move(held);
    // Only a control that lies in no other control moves into the content area; a child stays
    // inside its parent's widget.
    if (s.widget && window.ContentArea() && !s.parent.lock()) {
        s.widget->setParent(window.ContentArea());
        Place(control);
        ShowVisibility(control);
    }
}

// The box is narrowed with ToInt and negative sizes are shown as zero, while the box itself keeps
// its values for the edge locks.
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
    // The widget's own policy is saved before TabStop can change it, so turning TabStop back on
    // restores it.
    s.focusPolicy = widget->focusPolicy();
    // The object name stays empty until Name sets one.
    widget->setObjectName(QString());
    ControlAccess::Place(*this);
}

RectControl::~RectControl() {
    State& s = *state_;
    // detach runs first, so widget events during teardown find no owner. The hook goes next, which
    // ends the connections whose context it is before the widget is hidden.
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
    // The registered class's name once the object is stamped; before that, the base name.
    return Class() ? Class()->name : "RectControl";
}

void RectControl::Constructor() {}

std::int64_t RectControl::Left() const {
    // Left reads in window coordinates: the box's left plus the parent's own Left, recursively.
    // Example: a parent at 100 with box.left 10 reads 110, and setting 150 stores 50.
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
    // Width and height are stored as given, negative values included; Place shows them as at least
    // zero.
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
// The lock setters only store the flag; they move nothing themselves.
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
    // The widget's object name follows Name.
    if (state_->widget)
        state_->widget->setObjectName(QString::fromStdString(value));
}

std::int64_t RectControl::TabIndex() const {
    return state_->tabIndex;
}

void RectControl::TabIndex(std::int64_t value) {
    state_->tabIndex = value;
    // Only an open window is told to rebuild its Tab chain.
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
        // Example: a widget with StrongFocus and TabStop off gets ClickFocus. A NoFocus widget
        // stays NoFocus, and TabStop on restores the saved policy.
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
    // The flag is always stored, but ShowVisibility shows it only once the widget has a parent.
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

// An empty value names the window itself. The loop walks up from the named control through its
// parents, and meeting this control would make a cycle. Example: with A lying in B, setting B's
// InitialParent to A finds B on the way up from A and is refused.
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
    // A refused value throws before anything is changed.
    if (found.refusal)
        throw RuntimeException("property InitialParent: the value " + *found.refusal);
    const std::shared_ptr<RectControl>& parent = found.parent;
    // The control keeps its place in window coordinates.
    const std::int64_t left = Left(), top = Top();
    s.initialParent = value;
    s.parent = parent;
    // Without a parent control the widget goes to the window's content area; with no window
    // either, it stays where it is.
    QWidget* host = parent ? parent->NativeWidget() : window ? window->ContentArea() : nullptr;
    if (s.widget && host && s.widget->parentWidget() != host)
        s.widget->setParent(host);
    // Set after the parent changes, so the box is recomputed relative to the new parent.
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
    // The base properties come first, then this class's own; subclasses do the same, so each table
    // follows its base's.
    Object::CollectProperties(out);
    using C = RectControl;
    // Static, so the table is built once and the pointers appended to out stay valid.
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
                    // A value that is not text passes this check; the setter's ValueAs then
                    // refuses it.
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
    // owner links the widget back to the control. detach clears it through a QPointer, which is
    // null if the widget has already gone.
    field->owner = this;
    QPointer<FieldWidget> guarded = field;
    ControlAccess::Of(*this).detach = [guarded] {
        if (guarded)
            guarded->owner = nullptr;
    };
    // Pushes the table's initial values so the new widget matches them.
    ApplyFont(*this);
    ApplyField(*this);
}

std::string TextField::Text() const {
    // The text lives in the widget, not in the kept map, and reads as empty without one.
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
    // empty is used only while the static table is first built.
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

// PushButton

PushButton::PushButton() : RectControl(new QPushButton) {
    // A button's default box is 80 by 20, replacing Box's 80 by 22.
    ControlAccess::Of(*this).box = {0, 0, 80, 20};
    ControlAccess::Place(*this);
    auto* button = static_cast<QPushButton*>(NativeWidget());
    // The hook is the connection's context, so the connection ends with the control and the lambda
    // never uses this after it is gone.
    QObject::connect(button, &QPushButton::clicked, ControlAccess::Of(*this).hook.get(), [this] {
        // Keeps the button alive while the Action handlers run.
        const auto keep = weak_from_this().lock();
        Action.Raise(*this);
    });
    ApplyFont(*this);
    ApplyButton(*this);
}

std::string PushButton::Caption() const {
    // Caption and Default go through the property table, so setting them also runs ApplyButton, or
    // queues it during a record.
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
    // A label's default box is 100 by 20.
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
    // Fitting is held before changes are, so the applies queued during the record refit nothing
    // until it ends.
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
    // Releasing the hold after the held changes are pushed fits once, with the final text, font
    // and size.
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
    // A group box's default box is 100 by 100.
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
    // Saved as the control's own policy too, so TabStop can never give the line the focus.
    ControlAccess::Of(*this).focusPolicy = Qt::NoFocus;
    // The line's default box is 100 wide and 4 high.
    ControlAccess::Of(*this).box = {0, 0, 100, 4};
    ControlAccess::Place(*this);
}

} // namespace fw
