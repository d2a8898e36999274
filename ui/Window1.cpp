/*
 * Main window: registers its class, builds its content from Window1Design records, wires control
 * events and menu commands to its own handlers, and finds controls and menu items by name.
 * Construction runs Layout, which sets the shared menu bar and the window record, and then
 * CreateControls, which makes each control, applies its record and binds handlers. Every accessor
 * looks up by name on each call and caches nothing. The Checked forms raise for a missing control,
 * and the menu accessors search the window's menu bar.
 */
#include "ui/Window1.h"

#include "framework/gui/ClassTable.h"
#include "framework/gui/Runtime.h"
#include "ui/MainMenuBar.h"
#include "ui/Window1Design.h"

#include <array>

namespace {

constexpr fw::ClassTable kClass{"Window1.Window1", "Window"};

} // namespace

// Only this class registers an initialiser, Init, with its class record.
void Window1::ctblinit() {
    fw::RegisterClass<Window1>(kClass, &Window1::Init);
}

const fw::ClassInfo& Window1::Lookup() {
    return fw::LookupClass(kClass.name, ctblinit);
}

// No splitter drag is in progress until a press inside the splitter band starts one.
void Window1::Init() {
    splitDrag(false);
}

// A new window is whole: Layout, CreateControls and AddMenuHandlers run as it is constructed.
std::shared_ptr<Window1> Window1::Instance() {
    return fw::ImplicitWindow<Window1>(kClass.name, Lookup);
}

void Window1::Layout() {
    // The record names no menu bar, so the shared one set first stays.
    MenuBar(MainMenuBar::Instance());
    fw::SetProperties(*this, Window1Design::WindowRecord());
}

// The focus can only be set after CreateControls0, because TextField1 does not exist before it;
// NotNil raises if it is still missing.
void Window1::CreateControls() {
    CreateControls0();
    // The user types the matrix at once: the window opens with the keyboard in the first entry field.
    fw::NotNil(TextField1(), "TextField1")->SetFocus();
}

// Has no nil check of its own; callers that need one wrap it in NotNil or Checked.
template <class Control> std::shared_ptr<Control> Window1::FindControl(const std::string& name) const {
    return fw::RuntimeCheckCast<Control>(ControlByName(name));
}

// The record is applied to the control as found again by name after AddControl, so a name under
// which the window holds a control of another type fails there rather than being configured.
template <class Control> void Window1::MakeControl(const std::string& name) {
    std::shared_ptr<Control> control = New<Control>();
    control->Constructor();
    AddControl(control, name);
    fw::SetProperties(*fw::NotNil(FindControl<Control>(name), name.c_str()),
                      Window1Design::ControlRecord(name));
}

// Takes the event and the handler as member pointers, so one template serves buttons, fields and
// lists. The window is locked again on each raise, and NotNil raises if the window is already
// gone.
template <class Control>
void Window1::Bind(const std::string& name, fw::Event<Control&> Control::*event,
                   void (Window1::*handler)(Control&)) {
    std::shared_ptr<Control> control = fw::NotNil(FindControl<Control>(name), name.c_str());
    // The window owns its controls: a strong reference here would keep it alive through them.
    std::weak_ptr<Window1> self = std::static_pointer_cast<Window1>(shared_from_this());
    ((*control).*event).AddHandler([self, handler](Control& raisedBy) {
        ((*fw::NotNil(self.lock(), "window")).*handler)(raisedBy);
    });
}

// Creation order is neither tab order nor screen order: the group box comes before the fields in it.
void Window1::CreateControls0() {
    MakeControl<fw::TextArea>("TextArea1");
    MakeControl<fw::Label>("Label1");
    MakeControl<fw::PushButton>("PushButton1");
    // Each Bind comes after its MakeControl, since Bind finds the control by name.
    Bind<fw::PushButton>("PushButton1", &fw::PushButton::Action, &Window1::PushButton1_Action);
    MakeControl<fw::GroupBox>("GroupBox1");
    MakeControl<fw::TextField>("TextField9");
    MakeControl<fw::TextField>("TextField6");
    Bind<fw::TextField>("TextField6", &fw::TextField::LostFocus, &Window1::TextField6_LostFocus);
    MakeControl<fw::TextField>("TextField3");
    Bind<fw::TextField>("TextField3", &fw::TextField::LostFocus, &Window1::TextField3_LostFocus);
    MakeControl<fw::TextField>("TextField8");
    Bind<fw::TextField>("TextField8", &fw::TextField::LostFocus, &Window1::TextField8_LostFocus);
    MakeControl<fw::TextField>("TextField5");
    MakeControl<fw::TextField>("TextField2");
    Bind<fw::TextField>("TextField2", &fw::TextField::LostFocus, &Window1::TextField2_LostFocus);
    MakeControl<fw::TextField>("TextField7");
    Bind<fw::TextField>("TextField7", &fw::TextField::LostFocus, &Window1::TextField7_LostFocus);
    MakeControl<fw::TextField>("TextField4");
    Bind<fw::TextField>("TextField4", &fw::TextField::LostFocus, &Window1::TextField4_LostFocus);
    MakeControl<fw::TextField>("TextField1");
    MakeControl<fw::Listbox>("Listbox1");
    // Only the list's Open event is handled, so the header types are set once, when the list
    // opens.
    Bind<fw::Listbox>("Listbox1", &fw::Listbox::Open, &Window1::Listbox1_Open);
    MakeControl<fw::Label>("Label2");
    MakeControl<fw::Separator>("Separator1");
}

void Window1::Listbox1_Open(fw::Listbox& list) {
    // All seven columns, the trend and plunge columns included, although five show at first. Header
    // type 1 comes with the design; the framework keeps it per column and it changes nothing on screen.
    for (std::int64_t column = 0; column <= 6; ++column)
        list.HeaderType(column, 1);
}

// Each of these repeats the name lookup on every call, so it reflects the controls the window
// holds at that moment.
std::shared_ptr<fw::TextArea> Window1::TextArea1() const {
    return FindControl<fw::TextArea>("TextArea1");
}
std::shared_ptr<fw::Label> Window1::Label1() const {
    return FindControl<fw::Label>("Label1");
}
std::shared_ptr<fw::PushButton> Window1::PushButton1() const {
    return FindControl<fw::PushButton>("PushButton1");
}
std::shared_ptr<fw::GroupBox> Window1::GroupBox1() const {
    return FindControl<fw::GroupBox>("GroupBox1");
}
std::shared_ptr<fw::TextField> Window1::TextField9() const {
    return FindControl<fw::TextField>("TextField9");
}
std::shared_ptr<fw::TextField> Window1::TextField6() const {
    return FindControl<fw::TextField>("TextField6");
}
std::shared_ptr<fw::TextField> Window1::TextField3() const {
    return FindControl<fw::TextField>("TextField3");
}
std::shared_ptr<fw::TextField> Window1::TextField8() const {
    return FindControl<fw::TextField>("TextField8");
}
std::shared_ptr<fw::TextField> Window1::TextField5() const {
    return FindControl<fw::TextField>("TextField5");
}
std::shared_ptr<fw::TextField> Window1::TextField2() const {
    return FindControl<fw::TextField>("TextField2");
}
std::shared_ptr<fw::TextField> Window1::TextField7() const {
    return FindControl<fw::TextField>("TextField7");
}
std::shared_ptr<fw::TextField> Window1::TextField4() const {
    return FindControl<fw::TextField>("TextField4");
}
std::shared_ptr<fw::TextField> Window1::TextField1() const {
    return FindControl<fw::TextField>("TextField1");
}
std::shared_ptr<fw::Listbox> Window1::Listbox1() const {
    return FindControl<fw::Listbox>("Listbox1");
}
std::shared_ptr<fw::Label> Window1::Label2() const {
    return FindControl<fw::Label>("Label2");
}
std::shared_ptr<fw::Separator> Window1::Separator1() const {
    return FindControl<fw::Separator>("Separator1");
}

// Calls the given accessor and passes the result through NotNil with the control's name, so a
// missing control raises an error naming it instead of returning nil.
template <class Control>
std::shared_ptr<Control> Window1::Checked(std::shared_ptr<Control> (Window1::*accessor)() const,
                                          const char* name) const {
    return fw::NotNil((this->*accessor)(), name);
}

// The checked forms of the three splitter controls, for code that must not go on without them.
std::shared_ptr<fw::Listbox> Window1::ResultsTable() const {
    return Checked(&Window1::Listbox1, "Listbox1");
}
std::shared_ptr<fw::TextArea> Window1::ReportArea() const {
    return Checked(&Window1::TextArea1, "TextArea1");
}
std::shared_ptr<fw::Separator> Window1::SplitterGrip() const {
    return Checked(&Window1::Separator1, "Separator1");
}

// Maps the field number 1 to 9 onto TextField1 to TextField9; for example, EntryField(4) reads
// kFields[3] and gives TextField4. A field of 0 or 10 is out of range for at(), which throws
// std::out_of_range.
std::shared_ptr<fw::TextField> Window1::EntryField(int field) const {
    struct Accessor {
        std::shared_ptr<fw::TextField> (Window1::*get)() const;
        const char* name;
    };
    // Listed in number order, not in the creation order of CreateControls0.
    static constexpr std::array<Accessor, 9> kFields{{
        {&Window1::TextField1, "TextField1"},
        {&Window1::TextField2, "TextField2"},
        {&Window1::TextField3, "TextField3"},
        {&Window1::TextField4, "TextField4"},
        {&Window1::TextField5, "TextField5"},
        {&Window1::TextField6, "TextField6"},
        {&Window1::TextField7, "TextField7"},
        {&Window1::TextField8, "TextField8"},
        {&Window1::TextField9, "TextField9"},
    }};
    const Accessor& accessor = kFields.at(static_cast<std::size_t>(field - 1));
    return Checked(accessor.get, accessor.name);
}

// Searches the window's current menu bar, which Layout set to the shared MainMenuBar, and raises
// through NotNil when the window has no bar.
template <class Item> std::shared_ptr<Item> Window1::FindMenuItem(const std::string& name) const {
    return fw::RuntimeCheckCast<Item>(fw::NotNil(MenuBar(), "menu bar")->Lookup(name));
}

std::shared_ptr<fw::MenuItem> Window1::WindowMenu() const {
    return FindMenuItem<fw::MenuItem>("WindowMenu");
}
// Cast to AppleMenuItem because MainMenuBar makes this entry as one; FileQuit is cast to
// QuitMenuItem for the same reason.
std::shared_ptr<fw::AppleMenuItem> Window1::WindowAboutQuarvel() const {
    return FindMenuItem<fw::AppleMenuItem>("WindowAboutQuarvel");
}
std::shared_ptr<fw::MenuItem> Window1::WindowQuarvel() const {
    return FindMenuItem<fw::MenuItem>("WindowQuarvel");
}
std::shared_ptr<fw::MenuItem> Window1::EditMenu() const {
    return FindMenuItem<fw::MenuItem>("EditMenu");
}
std::shared_ptr<fw::MenuItem> Window1::EditSelectAll() const {
    return FindMenuItem<fw::MenuItem>("EditSelectAll");
}
std::shared_ptr<fw::MenuItem> Window1::EditSeparator2() const {
    return FindMenuItem<fw::MenuItem>("EditSeparator2");
}
std::shared_ptr<fw::MenuItem> Window1::EditClear() const {
    return FindMenuItem<fw::MenuItem>("EditClear");
}
std::shared_ptr<fw::MenuItem> Window1::EditPasteMatrix() const {
    return FindMenuItem<fw::MenuItem>("EditPasteMatrix");
}
std::shared_ptr<fw::MenuItem> Window1::EditPaste() const {
    return FindMenuItem<fw::MenuItem>("EditPaste");
}
std::shared_ptr<fw::MenuItem> Window1::EditCopy() const {
    return FindMenuItem<fw::MenuItem>("EditCopy");
}
std::shared_ptr<fw::MenuItem> Window1::EditCut() const {
    return FindMenuItem<fw::MenuItem>("EditCut");
}
std::shared_ptr<fw::MenuItem> Window1::EditSeparator1() const {
    return FindMenuItem<fw::MenuItem>("EditSeparator1");
}
std::shared_ptr<fw::MenuItem> Window1::EditUndo() const {
    return FindMenuItem<fw::MenuItem>("EditUndo");
}
std::shared_ptr<fw::MenuItem> Window1::FileMenu() const {
    return FindMenuItem<fw::MenuItem>("FileMenu");
}
std::shared_ptr<fw::QuitMenuItem> Window1::FileQuit() const {
    return FindMenuItem<fw::QuitMenuItem>("FileQuit");
}
std::shared_ptr<fw::MenuItem> Window1::FileSaveText() const {
    return FindMenuItem<fw::MenuItem>("FileSaveText");
}

// The target is taken from the window passed in, not from this, and checked to be a Window1.
void Window1::AddMenuHandlers(fw::Window& window) {
    // Bound to the window the event names; weakly, since the window keeps its handlers.
    std::weak_ptr<Window1> target = fw::RuntimeCheckCast<Window1>(window.shared_from_this());
    // "FilesaveText" serves the item FileSaveText: handler names match items without regard to case.
    AddMenuHandler("FilesaveText",
                   [target] { return fw::NotNil(target.lock(), "window")->FilesaveText_Action(); });
    // Here the handler name matches the item name exactly.
    AddMenuHandler("EditPasteMatrix",
                   [target] { return fw::NotNil(target.lock(), "window")->EditPasteMatrix_Action(); });
}
