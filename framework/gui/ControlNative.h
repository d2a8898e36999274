#pragma once

// Internal to framework/gui: the native (Qt) side of the controls, which their window shares: a
// control's state, the framework's reach into it, and the helpers of the property tables. It knows a
// window only as the controls' host. Nothing above framework/gui includes it.

#include "framework/core/Exceptions.h"
#include "framework/core/PropertyRecord.h"
#include "framework/gui/Controls.h"
#include "framework/gui/Helpers.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QEvent;
class QFocusEvent;

namespace fw {

// The value of a property set by name must be of the property's type.
template <class T> T ValueAs(const PropertyValue& value, std::string_view property) {
    if (const T* typed = std::get_if<T>(&value))
        return *typed;
    throw RuntimeException("property " + std::string(property) + ": the value is not of the property's type");
}

// What a design may give the numbers that place or size windows and controls. A record beyond them
// can only be damaged, and would have the window layer allocate or draw by the value.
// Positions: X11 carries a window's coordinates as signed 16-bit numbers.
inline constexpr ValueRange kPositionRange{-32768, 32767};
// Sizes: not negative, and no larger than a position can reach, so that no drawing buffer grows past
// what a screen can show.
inline constexpr ValueRange kSizeRange{0, 32767};
// Text sizes and line heights in pixels, 0 for the system's: at a thousand pixels one line already
// fills a screen.
inline constexpr ValueRange kTextSizeRange{0, 1000};
// A count of characters; Qt's text controls count in int.
inline constexpr ValueRange kLimitTextRange{0, 2147483647};
// A window's greatest size only bounds the user's resizing and allocates nothing: up to Qt's own
// "no limit".
inline constexpr ValueRange kSizeLimitRange{0, QWIDGETSIZE_MAX};

// Watches the events of the widgets it is installed on, for as long as it lives.
class EventHook : public QObject {
public:
    std::function<void(QObject*, QEvent*)> onEvent;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// Geometry relative to the control's parent (the window's content area, or the control it lies in).
// Width and height may go below zero while edge locks shrink a control past nothing, so that growing
// the window back restores it exactly; the widget shows them as zero.
struct Box {
    std::int64_t left = 0, top = 0, width = 80, height = 22;
};

struct ListStore;

// Properties kept by name: those that only configure the native side, and those only stored.
using KeptValues = std::map<std::string, PropertyValue, NoCaseLess>;

struct RectControl::State {
    QPointer<QWidget> widget;
    // The context of the widget's connections and event hooks: they end with the control.
    std::unique_ptr<EventHook> hook = std::make_unique<EventHook>();
    // Undoes the widget's back-references to the control when the control goes first.
    std::function<void()> detach;
    Qt::FocusPolicy focusPolicy = Qt::NoFocus; // the widget's own, before TabStop

    std::weak_ptr<ControlHost> window;
    std::weak_ptr<RectControl> parent; // the control this one lies in; none for the window itself
    std::string registeredName;        // the name the window registered it under

    Box box;
    bool lockLeft = true, lockTop = true, lockRight = false, lockBottom = false;
    std::string name, initialParent;
    std::int64_t tabIndex = 0;
    bool tabStop = true, enabled = true, visible = true;

    KeptValues kept;
    // While a record is applied, the changes to push to the widget once it ends, each once.
    bool holding = false;
    std::vector<void (*)(RectControl&)> held;

    // Listbox only: the cells and headings, and the model that shows them.
    std::shared_ptr<ListStore> list;
    QPointer<QObject> listModel;
};

// The framework's reach into a control's native side.
class ControlAccess {
public:
    using State = RectControl::State;
    using Property = RectControl::PropertyAccess;

    static State& Of(const RectControl& control) { return *control.state_; }

    // A property kept by name; apply (if any) pushes the kept values to the widget after a change,
    // or once at the end of the record that changes it.
    static Property Kept(std::string name, PropertyType type, PropertyValue initial,
                         void (*apply)(RectControl&) = nullptr);
    // Runs apply now, or once when the record being applied ends.
    static void Apply(RectControl& control, void (*apply)(RectControl&));
    // Holds back the changes of a record, then pushes each of them once.
    static void HoldChanges(RectControl& control);
    static void PushHeldChanges(RectControl& control);
    // The font properties of every control that shows text.
    static void AppendFontProperties(std::vector<const Property*>& out);

    // Takes the control into the window's content area; held is the window as shared, nil while it
    // is not.
    static void Adopt(RectControl& control, ControlHost& window, std::weak_ptr<ControlHost> held);
    // Moves the widget to the box (relative to the parent).
    static void Place(RectControl& control);
    // Shows the control's visibility, once it lies in a window.
    static void ShowVisibility(RectControl& control);
};

template <class T> T ValueOf(const Object& object, std::string_view name) {
    return ValueAs<T>(object.PropertyValueOf(name), name);
}

// Pushes a control's font properties to its widget.
void ApplyFont(RectControl& control);

// The focus went to another window or a menu for a while, not to another control of the window.
bool KeyboardLentOut(const QFocusEvent& event);

// Property-table entries that go through a class's own accessors.
template <class C>
ControlAccess::Property Method(std::string name, PropertyType type,
                               std::function<PropertyValue(const C&)> get,
                               std::function<void(C&, const PropertyValue&)> set) {
    return ControlAccess::Property{std::move(name), type,
                                   [get](const Object& o) { return get(static_cast<const C&>(o)); },
                                   [set](Object& o, const PropertyValue& v) { set(static_cast<C&>(o), v); }};
}

template <class C, class T>
ControlAccess::Property Accessor(std::string name, PropertyType type, T (C::*get)() const,
                                 void (C::*set)(T)) {
    return Method<C>(
        name, type, [get](const C& c) { return PropertyValue((c.*get)()); },
        [set, name](C& c, const PropertyValue& v) { (c.*set)(ValueAs<T>(v, name)); });
}

template <class C>
ControlAccess::Property TextAccessor(std::string name, std::string (C::*get)() const,
                                     void (C::*set)(const std::string&)) {
    return Method<C>(
        name, PropertyType::Text, [get](const C& c) { return PropertyValue((c.*get)()); },
        [set, name](C& c, const PropertyValue& v) { (c.*set)(ValueAs<std::string>(v, name)); });
}

// A property kept in store(object) under its name; changed (if any) runs after each change.
template <class C>
ControlAccess::Property KeptIn(KeptValues& (*store)(const C&), std::string name, PropertyType type,
                               PropertyValue initial, std::function<void(C&)> changed = {}) {
    return Method<C>(
        name, type,
        [store, name, initial](const C& c) {
            const KeptValues& kept = store(c);
            const auto found = kept.find(name);
            return found == kept.end() ? initial : found->second;
        },
        [store, name, initial, changed](C& c, const PropertyValue& v) {
            if (v.index() != initial.index())
                throw RuntimeException("property " + name + ": the value is not of the property's type");
            store(c)[name] = v;
            if (changed)
                changed(c);
        });
}

inline void AppendTable(std::vector<const ControlAccess::Property*>& out,
                        const std::vector<ControlAccess::Property>& table) {
    for (const auto& property : table)
        out.push_back(&property);
}

} // namespace fw
