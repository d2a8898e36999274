#include "ui/FileTypes1.h"

#include "framework/core/Exceptions.h"

namespace FileTypes1 {

std::shared_ptr<fw::FileType> pText;
fw::Array<std::shared_ptr<fw::FileType>> pAllFileTypes(-1);

void pAllFileTypes_Init() {
    pAllFileTypes = fw::Array<std::shared_ptr<fw::FileType>>(-1);
}

void pText_Init() {
    pText = nullptr;
}

void Initialize() {
    pText = std::make_shared<fw::FileType>();
    // Every setter withdraws an earlier registration, so the type is registered only below, once it
    // is complete.
    fw::FileType& type = *pText;
    type.Name("text/plain");
    type.Extensions(".txt;.asc;.ascii;.bas;.c;.class;.cp;.cpp;.h;.hp;.hpp;.i3;.java;.m2;.m3;.mak;.text");
    type.MacType("TEXT");
    type.MacCreator("????");
    type.MimeType("");
    type.Imported(true);
    type.ConformsTo("");
    type.UTI("public.text");
    pAllFileTypes.Insert(pAllFileTypes.UBound() + 1, pText);
    // The conversion to its text form is what registers the type with the platform.
    (void)fw::NotNil(Text(), "file type")->Operator_Convert();
}

std::shared_ptr<fw::FileType> Text() {
    return pText;
}

} // namespace FileTypes1
