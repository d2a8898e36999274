// The plain-text file type: its properties, its text form and its one registration.

#include "ui/FileTypes1.h"
#include "ShellFixture.h"
#include "framework/gui/FileType.h"
#include "framework/gui/System.h"

#include <algorithm>
#include <string>

namespace {

using FileTypes1Test = ShellFixture;

TEST_F(FileTypes1Test, HoldsNoTypeBeforeStartUpMakesIt) {
    EXPECT_EQ(FileTypes1::Text(), nullptr);
    EXPECT_EQ(FileTypes1::pAllFileTypes.UBound(), -1);
    EXPECT_TRUE(fw::RegisteredFileTypes().empty());
}

TEST_F(FileTypes1Test, MakesThePlainTextTypeWithItsEightProperties) {
    FileTypes1::Initialize();
    const auto type = FileTypes1::Text();
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->Name(), "text/plain");
    EXPECT_EQ(type->Extensions(),
              ".txt;.asc;.ascii;.bas;.c;.class;.cp;.cpp;.h;.hp;.hpp;.i3;.java;.m2;.m3;.mak;.text");
    const std::string extensions = type->Extensions();
    EXPECT_EQ(extensions.size(), 81u);
    EXPECT_EQ(std::count(extensions.begin(), extensions.end(), '.'), 17);
    EXPECT_EQ(type->MacType(), "TEXT");
    EXPECT_EQ(type->MacCreator(), "????");
    EXPECT_EQ(type->MimeType(), "");
    EXPECT_TRUE(type->Imported());
    EXPECT_EQ(type->ConformsTo(), "");
    EXPECT_EQ(type->UTI(), "public.text");

    EXPECT_EQ(FileTypes1::Text(), type);
    ASSERT_EQ(FileTypes1::pAllFileTypes.UBound(), 0);
    EXPECT_EQ(FileTypes1::pAllFileTypes(0), type);
}

// Each setter withdraws a registration, so a type converted before its last property was set would
// stand unregistered now.
TEST_F(FileTypes1Test, IsRegisteredOnceWhenCompleteAndNotAgainBySaveText) {
    FileTypes1::Initialize();
    const auto type = FileTypes1::Text();
    ASSERT_NE(type, nullptr);
    ASSERT_EQ(fw::RegisteredFileTypes().size(), 1u);
    EXPECT_EQ(fw::RegisteredFileTypes().front(), type);
    EXPECT_EQ(fw::RegistrationCount(*type), 1);

    // Save Text's conversion: the same text form, no second registration.
    EXPECT_EQ(type->Operator_Convert(), "text/plain");
    EXPECT_EQ(fw::RegistrationCount(*type), 1);
    EXPECT_EQ(fw::RegisteredFileTypes().size(), 1u);

    // The save dialog finds the registered type by its text form and filters by its extensions.
    EXPECT_EQ(fw::GetSaveFolderItem(type->Operator_Convert(), "Quarvel output.txt"), nullptr);
    ASSERT_EQ(services->saveDialogs.size(), 1u);
    EXPECT_EQ(services->saveDialogs[0].nameFilter.rfind("text/plain (*.txt *.asc *.ascii ", 0), 0u)
        << services->saveDialogs[0].nameFilter;
}

} // namespace
