#include "ui/MainMenuBar.h"

#include "framework/core/Exceptions.h"
#include "framework/gui/ClassTable.h"

#include <optional>
#include <string>

namespace {

constexpr fw::ClassTable kClass{"MainMenuBar.MainMenuBar", "MenuBar"};

// One entry of the bar: a top menu when menu is empty, else an item of the menu of that name.
struct Entry {
    const char* menu;
    const char* name;
    std::shared_ptr<fw::MenuItem> (*make)();
    const char* text;
    std::optional<const char*> shortcut; // separators get none assigned, not even the empty one
};

template <class Item> std::shared_ptr<fw::MenuItem> Make() {
    return std::make_shared<Item>();
}
constexpr auto kItem = &Make<fw::MenuItem>;
constexpr auto kQuit = &Make<fw::QuitMenuItem>;
constexpr auto kAbout = &Make<fw::AppleMenuItem>;
constexpr std::nullopt_t kNoShortcut = std::nullopt;

// An entry is attached only once its properties are set; an item goes to its menu as the bar holds
// it at that moment.
void AddEntry(MainMenuBar& bar, const Entry& entry) {
    std::shared_ptr<fw::MenuItem> item = entry.make();
    item->Constructor();
    item->Name(entry.name);
    item->AutoEnable(true);
    item->Text(entry.text);
    item->Visible(true);
    if (entry.shortcut)
        item->KeyboardShortcut(*entry.shortcut);
    if (*entry.menu == '\0')
        bar.Append(item);
    else
        fw::NotNil(bar.Child(entry.menu), entry.menu)->Append(item);
}

// clang-format off
const Entry kFileMenu[] = {
    // menu        name                  class   text             shortcut
    {"",           "FileMenu",           kItem,  "&File",         ""},
    {"FileMenu",   "FileSaveText",       kItem,  "Save Text",     "Cmd+S"},
    {"FileMenu",   "FileQuit",           kQuit,  "&Quit",         "Cmd+Q"},
};
const Entry kEditMenu[] = {
    {"",           "EditMenu",           kItem,  "&Edit",         ""},
    {"EditMenu",   "EditUndo",           kItem,  "&Undo",         "Cmd+Z"},
    {"EditMenu",   "EditSeparator1",     kItem,  "-",             kNoShortcut},
    {"EditMenu",   "EditCut",            kItem,  "Cu&t",          "Cmd+X"},
    {"EditMenu",   "EditCopy",           kItem,  "&Copy",         "Cmd+C"},
    {"EditMenu",   "EditPaste",          kItem,  "&Paste",        "Cmd+V"},
    {"EditMenu",   "EditPasteMatrix",    kItem,  "Paste Matrix",  "Cmd+Shift+V"},
    {"EditMenu",   "EditClear",          kItem,  "&Delete",       ""},
    {"EditMenu",   "EditSeparator2",     kItem,  "-",             kNoShortcut},
    {"EditMenu",   "EditSelectAll",      kItem,  "Select &All",   "Cmd+A"},
};
const Entry kWindowMenu[] = {
    {"",           "WindowMenu",         kItem,  "Window",        ""},
    {"WindowMenu", "WindowQuarvel",      kItem,  "Quarvel",       ""},
    {"WindowMenu", "WindowAboutQuarvel", kAbout, "About Quarvel", ""},
};
// clang-format on

template <std::size_t N> void AddEntries(MainMenuBar& bar, const Entry (&entries)[N]) {
    for (const Entry& entry : entries)
        AddEntry(bar, entry);
}

} // namespace

std::shared_ptr<MainMenuBar> MainMenuBar::_implicitInstance;

void MainMenuBar::_implicitInstance_Init() {
    _implicitInstance = nullptr;
}

void MainMenuBar::ctblinit() {
    fw::RegisterClass<MainMenuBar>(kClass);
}

const fw::ClassInfo& MainMenuBar::Lookup() {
    return fw::LookupClass(kClass.name, ctblinit);
}

std::shared_ptr<MainMenuBar> MainMenuBar::Instance() {
    return Instance([] { return fw::RuntimeCheckCast<MainMenuBar>(fw::RuntimeNewObject(Lookup())); });
}

std::shared_ptr<MainMenuBar>
MainMenuBar::Instance(const std::function<std::shared_ptr<MainMenuBar>()>& make) {
    if (!_implicitInstance) {
        // Kept only once whole: a bar that failed half-way is dropped with the exception.
        std::shared_ptr<MainMenuBar> bar = fw::NotNil(make(), "menu bar");
        bar->Constructor();
        _implicitInstance = std::move(bar);
    }
    return _implicitInstance;
}

// The bar itself gets no default menu-item construction: only its menus and items do.
void MainMenuBar::Constructor() {
    Untitled0();
    Untitled1();
    Untitled2();
}

void MainMenuBar::Untitled0() {
    AddEntries(*this, kFileMenu);
}

void MainMenuBar::Untitled1() {
    AddEntries(*this, kEditMenu);
}

void MainMenuBar::Untitled2() {
    AddEntries(*this, kWindowMenu);
}
