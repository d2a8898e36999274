#pragma once

#include "framework/core/Array.h"
#include "framework/gui/FileType.h"

#include <memory>

// Quarvel's one file type, plain text, offered by the save dialog of Save Text.
namespace FileTypes1 {

// Nil until Initialize has made it; then the same object for the rest of the run.
extern std::shared_ptr<fw::FileType> pText;
// Every file type of Quarvel; nothing reads it.
extern fw::Array<std::shared_ptr<fw::FileType>> pAllFileTypes;

// The initialisers of the two module properties, run by the initialiser pass: an empty list and no
// type yet.
void pAllFileTypes_Init();
void pText_Init();

// Makes, fills in and registers the plain-text type; run once, early in start-up.
void Initialize();

// The plain-text type (nil before Initialize).
std::shared_ptr<fw::FileType> Text();

} // namespace FileTypes1
