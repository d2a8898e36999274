#include "analysis/ClipboardMatrix.h"
#include "framework/core/Text.h"
#include "framework/gui/Clipboard.h"
#include "framework/gui/MsgBox.h"
#include "ui/Window1.h"

// Paste Matrix: fills the entry fields from a matrix on the clipboard, values unchanged. It neither
// mirrors nor calculates: the user checks the fields and presses Calculate.
bool Window1::EditPasteMatrix_Action() {
    const std::string text = std::make_shared<fw::Clipboard>()->Text();
    const std::optional<std::vector<analysis::FieldWrite>> writes =
        analysis::ReadClipboardMatrix(text, fw::EndOfLine());
    if (!writes) {
        fw::MsgBox(analysis::kNotAMatrix);
        return false;
    }
    for (const analysis::FieldWrite& write : *writes)
        EntryField(write.field)->Text(write.text);
    return true;
}
