#pragma once

#include "framework/gui/Object.h"

#include <string>

namespace fw {

class Clipboard : public Object {
public:
    std::string ClassName() const override { return "Clipboard"; }
    std::string Text() const; // empty when the clipboard holds no text
    void Text(const std::string& value);
};

} // namespace fw
