#pragma once

#include "GuiFixture.h"
#include "ui/Startup.h"

// Each test starts and ends as a fresh process would: no application object, windows or file types,
// and Quarvel's own globals (the class tables, the shared menu bar, the file-type module) as its real
// initialiser pass leaves them. Message boxes are recorded, not shown.
class ShellFixture : public testing_support::GuiFixture {
protected:
    ShellFixture() : GuiFixture(::Initializers()) {}
};
