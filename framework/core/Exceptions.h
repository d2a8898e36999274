#pragma once

#include <stdexcept>
#include <string>

namespace fw {

// The framework's exceptions. Every one carries a message and names its class, so that the
// unhandled-exception report can say what went wrong.
class RuntimeException : public std::runtime_error {
public:
    explicit RuntimeException(const std::string& message) : std::runtime_error(message) {}
    virtual const char* ClassName() const noexcept { return "RuntimeException"; }
    std::string Message() const { return what(); }
};

#define FW_DECLARE_EXCEPTION(Name)                                                                           \
    class Name : public RuntimeException {                                                                   \
    public:                                                                                                  \
        explicit Name(const std::string& message) : RuntimeException(message) {}                             \
        const char* ClassName() const noexcept override { return #Name; }                                    \
    };

FW_DECLARE_EXCEPTION(NilObjectException)
FW_DECLARE_EXCEPTION(OutOfBoundsException)
FW_DECLARE_EXCEPTION(IllegalCastException)
FW_DECLARE_EXCEPTION(IOException)

#undef FW_DECLARE_EXCEPTION

// Member access through nil: callers test an object right before they use it.
template <class Pointer> const Pointer& NotNil(const Pointer& p, const char* what = "object") {
    if (!p)
        throw NilObjectException(std::string("nil ") + what);
    return p;
}

} // namespace fw
