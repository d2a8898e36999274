#pragma once

// Quarvel's main window: the matrix entry fields, the Calculate button, the results table, the report
// area and the splitter between the last two.
//
// Layers, each using only those below it:
//   ui/ (this window, its handlers, start-up)  ->  analysis/  ->  solver/  ->  framework/core
//   ui/  ->  framework/gui (controls, menus, system services on Qt)  ->  framework/core
// Data flow of a command:
//   controls  --read through the accessors below-->  Window1's handler (ui/Window1<Command>.cpp)
//   handler  --texts and numbers-->  plain functions (analysis::, which runs the solver)
//   plain functions  --cells, report text, field writes-->  handler  --accessors-->  controls
// The command handlers live one file per command and leave the computing to analysis/, which knows
// nothing of windows or Qt; what they keep is how the window shows the results (columns, rows,
// scrolling) and the splitter's drag.

#include "framework/gui/Controls.h"
#include "framework/gui/Menu.h"
#include "framework/gui/Window.h"

#include <cstdint>
#include <memory>
#include <string>

class Window1 : public fw::Window {
public:
    // The open main window, built when none is open.
    static std::shared_ptr<Window1> Instance();

    // Class registration; Lookup registers on first use.
    static void ctblinit();
    static const fw::ClassInfo& Lookup();
    // Instance initialiser, run on every new Window1 object.
    void Init();

    // Creation events.
    void Layout() override;
    void CreateControls() override;
    void CreateControls0();

    // Control accessors: each looks its control up by name anew.
    std::shared_ptr<fw::TextArea> TextArea1() const;
    std::shared_ptr<fw::Label> Label1() const;
    std::shared_ptr<fw::PushButton> PushButton1() const;
    std::shared_ptr<fw::GroupBox> GroupBox1() const;
    std::shared_ptr<fw::TextField> TextField9() const;
    std::shared_ptr<fw::TextField> TextField6() const;
    std::shared_ptr<fw::TextField> TextField3() const;
    std::shared_ptr<fw::TextField> TextField8() const;
    std::shared_ptr<fw::TextField> TextField5() const;
    std::shared_ptr<fw::TextField> TextField2() const;
    std::shared_ptr<fw::TextField> TextField7() const;
    std::shared_ptr<fw::TextField> TextField4() const;
    std::shared_ptr<fw::TextField> TextField1() const;
    std::shared_ptr<fw::Listbox> Listbox1() const;
    std::shared_ptr<fw::Label> Label2() const;
    std::shared_ptr<fw::Separator> Separator1() const;

    // The controls as the handlers use them (Listbox1, TextArea1, Separator1 and the nine fields): each
    // call asks the control's accessor afresh and raises NilObjectException, naming the control, when
    // the window has none, before anything is read or set.
    std::shared_ptr<fw::Listbox> ResultsTable() const;
    std::shared_ptr<fw::TextArea> ReportArea() const;
    std::shared_ptr<fw::Separator> SplitterGrip() const;
    // Entry field n: 1..9, row by row (field 3(r-1)+c holds element (r, c)).
    std::shared_ptr<fw::TextField> EntryField(int field) const;

    // Calculate (Window1Calculate.cpp).
    void PushButton1_Action(fw::PushButton& button);
    // Entry mirroring (Window1Mirroring.cpp): each copies its field's text into the field at the transposed
    // place.
    void TextField6_LostFocus(fw::TextField& field);
    void TextField3_LostFocus(fw::TextField& field);
    void TextField8_LostFocus(fw::TextField& field);
    void TextField2_LostFocus(fw::TextField& field);
    void TextField7_LostFocus(fw::TextField& field);
    void TextField4_LostFocus(fw::TextField& field);

    void Listbox1_Open(fw::Listbox& list);

    // Menu-item accessors: the entries of the window's menu bar, looked up by name anew.
    std::shared_ptr<fw::MenuItem> WindowMenu() const;
    std::shared_ptr<fw::AppleMenuItem> WindowAboutQuarvel() const;
    std::shared_ptr<fw::MenuItem> WindowQuarvel() const;
    std::shared_ptr<fw::MenuItem> EditMenu() const;
    std::shared_ptr<fw::MenuItem> EditSelectAll() const;
    std::shared_ptr<fw::MenuItem> EditSeparator2() const;
    std::shared_ptr<fw::MenuItem> EditClear() const;
    std::shared_ptr<fw::MenuItem> EditPasteMatrix() const;
    std::shared_ptr<fw::MenuItem> EditPaste() const;
    std::shared_ptr<fw::MenuItem> EditCopy() const;
    std::shared_ptr<fw::MenuItem> EditCut() const;
    std::shared_ptr<fw::MenuItem> EditSeparator1() const;
    std::shared_ptr<fw::MenuItem> EditUndo() const;
    std::shared_ptr<fw::MenuItem> FileMenu() const;
    std::shared_ptr<fw::QuitMenuItem> FileQuit() const;
    std::shared_ptr<fw::MenuItem> FileSaveText() const;

    void AddMenuHandlers(fw::Window& window) override;

    // Splitter between the results table and the report area (Window1Splitter.cpp).
    void Event_MouseMove(std::int64_t x, std::int64_t y);
    bool Event_MouseDown(std::int64_t x, std::int64_t y);
    void Event_MouseUp(std::int64_t x, std::int64_t y);
    void Event_MouseDrag(std::int64_t x, std::int64_t y);
    bool MouseDown(std::int64_t x, std::int64_t y) override { return Event_MouseDown(x, y); }
    void MouseDrag(std::int64_t x, std::int64_t y) override { Event_MouseDrag(x, y); }
    void MouseMove(std::int64_t x, std::int64_t y) override { Event_MouseMove(x, y); }
    void MouseUp(std::int64_t x, std::int64_t y) override { Event_MouseUp(x, y); }

    // Menu handlers (Window1SaveText.cpp, Window1PasteMatrix.cpp): true when done, false on a cancelled save
    // or an unrecognised clipboard.
    bool FilesaveText_Action();
    bool EditPasteMatrix_Action();

    // The splitter's state: the geometry when the current drag started, and whether one is on.
    std::int64_t LBdefaultHt() const { return LBdefaultHt_; }
    void LBdefaultHt(std::int64_t value) { LBdefaultHt_ = value; }
    std::int64_t TAdefaultHt() const { return TAdefaultHt_; }
    void TAdefaultHt(std::int64_t value) { TAdefaultHt_ = value; }
    bool splitDrag() const { return splitDrag_; }
    void splitDrag(bool value) { splitDrag_ = value; }
    std::int64_t ySplitInit() const { return ySplitInit_; }
    void ySplitInit(std::int64_t value) { ySplitInit_ = value; }
    std::int64_t defaultTopTA() const { return defaultTopTA_; }
    void defaultTopTA(std::int64_t value) { defaultTopTA_ = value; }

private:
    template <class Control> std::shared_ptr<Control> FindControl(const std::string& name) const;
    template <class Control>
    std::shared_ptr<Control> Checked(std::shared_ptr<Control> (Window1::*accessor)() const,
                                     const char* name) const;
    template <class Control> void MakeControl(const std::string& name);
    template <class Control>
    void Bind(const std::string& name, fw::Event<Control&> Control::*event,
              void (Window1::*handler)(Control&));
    template <class Item> std::shared_ptr<Item> FindMenuItem(const std::string& name) const;

    std::int64_t LBdefaultHt_ = 0;
    std::int64_t TAdefaultHt_ = 0;
    bool splitDrag_ = false;
    std::int64_t ySplitInit_ = 0;
    std::int64_t defaultTopTA_ = 0;
};
