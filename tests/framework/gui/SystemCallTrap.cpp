/*
 * Defines, in the executable, the C library functions that the save path calls, so that each call
 * goes through Through. While the trap is armed and not re-entered, Through logs the call as a
 * Call numbered from 1, may fail it with a planned errno, and runs the plan's before and after
 * steps around it. Arm installs a plan and empties the log, and Disarm stops logging, resets the
 * plan and hands back the log. Each wrapper finds the next definition of its function with
 * dlsym(RTLD_NEXT) and passes its own arguments on. The plan, the armed and busy flags and the log
 * are shared by every wrapper.
 */
#include "SystemCallTrap.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <utility>

namespace {

// The active plan, read only while armed.
trap::Plan plan;
// Off until Arm and again after Disarm. While it is off, every wrapper just forwards.
bool armed = false;
// Guards against re-entry: a step that itself opens or writes a file comes back into a wrapper,
// which must then forward without logging, counting or failing that inner call.
bool busy = false; // inside the trap or a test's steps
// Every armed call in order. A call's place here, counted from 1, is what failAt compares against.
std::vector<trap::Call> calls;

// RTLD_NEXT skips this executable's own definitions and finds the next one in load order, normally
// the C library's.
template <class Function> Function Real(const char* name) {
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

// Makes the call, or fails it as planned. A failed close still frees the descriptor, as Linux does.
template <class Forward>
auto Through(const char* name, int fd, const char* path, long flags, Forward forward) -> decltype(forward()) {
    // When disarmed, or re-entered from the trap's own work or from a step, the call is neither
    // logged nor failed.
    if (!armed || busy)
        return forward();
    busy = true;
    calls.push_back({name, fd, path ? path : "", flags});
    const std::size_t index = calls.size() - 1;
    int error = 0;
    // failAt is compared with the count that includes this call, so failAt 3 fails the third call
    // seen after Arm, and the default 0 matches none. When both failAt and failEvery match a call,
    // failAt decides the errno.
    if (static_cast<long>(calls.size()) == plan.failAt)
        error = plan.error(calls[index].name);
    else if (const auto every = plan.failEvery.find(calls[index].name); every != plan.failEvery.end())
        error = every->second;
    // before runs with busy still set, so its own calls pass through. It sees the call before the
    // call is made, with result still 0.
    if (plan.before)
        plan.before(calls[index]);
    busy = false;
    // The result stays -1 when the real call is skipped.
    decltype(forward()) result = -1;
    // A planned failure skips the real call. The exception is close, which is made and then
    // reported as failed.
    if (error == 0 || calls[index].name == "close")
        result = forward();
    // errno is set after forward, so the planned errno replaces whatever the real close left.
    if (error != 0) {
        result = -1;
        errno = error;
    }
    // after may make calls that change errno, and the caller must see this call's errno, so it is
    // saved here and restored before returning.
    const int saved = errno;
    // The result is stored on the log entry so that after and Disarm's caller can read it.
    calls[index].result = static_cast<long>(result);
    if (plan.after) {
        busy = true;
        plan.after(calls[index]);
        busy = false;
    }
    errno = saved;
    return result;
}

// Only O_CREAT and O_TMPFILE carry a mode argument; reading one otherwise would take a value the
// caller never passed. A mode_t passed through the ellipsis is promoted to int, hence va_arg of
// int, and 0 is forwarded when there is no mode.
mode_t ModeArgument(int flags, va_list arguments) {
    return (flags & (O_CREAT | O_TMPFILE)) != 0 ? static_cast<mode_t>(va_arg(arguments, int)) : 0;
}

} // namespace

namespace trap {

// Empties the log, so call numbers restart at 1 for the new plan.
void Arm(Plan next) {
    plan = std::move(next);
    calls.clear();
    armed = true;
}

// Leaves the log empty and the plan default for the next Arm.
std::vector<Call> Disarm() {
    armed = false;
    plan = Plan();
    return std::exchange(calls, {});
}

} // namespace trap

extern "C" {

// Path-based calls are logged with AT_FDCWD as their folder, the same as an openat relative to the
// current folder.
int open(const char* path, int flags, ...) {
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = ModeArgument(flags, arguments);
    va_end(arguments);
    // Resolved once, on the first call, and reused after that.
    static const auto real = Real<int (*)(const char*, int, ...)>("open");
    return Through("open", AT_FDCWD, path, flags, [&] { return real(path, flags, mode); });
}

int openat(int fd, const char* path, int flags, ...) {
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = ModeArgument(flags, arguments);
    va_end(arguments);
    static const auto real = Real<int (*)(int, const char*, int, ...)>("openat");
    return Through("openat", fd, path, flags, [&] { return real(fd, path, flags, mode); });
}

// Calls without a path are logged with an empty one.
int fstat(int fd, struct stat* status) noexcept {
    static const auto real = Real<int (*)(int, struct stat*)>("fstat");
    return Through("fstat", fd, nullptr, 0, [&] { return real(fd, status); });
}

int fstatat(int fd, const char* path, struct stat* status, int flags) noexcept {
    static const auto real = Real<int (*)(int, const char*, struct stat*, int)>("fstatat");
    return Through("fstatat", fd, path, flags, [&] { return real(fd, path, status, flags); });
}

ssize_t readlinkat(int fd, const char* path, char* buffer, size_t size) noexcept {
    static const auto real = Real<ssize_t (*)(int, const char*, char*, size_t)>("readlinkat");
    return Through("readlinkat", fd, path, 0, [&] { return real(fd, path, buffer, size); });
}

int faccessat(int fd, const char* path, int mode, int flags) noexcept {
    static const auto real = Real<int (*)(int, const char*, int, int)>("faccessat");
    return Through("faccessat", fd, path, flags, [&] { return real(fd, path, mode, flags); });
}

ssize_t write(int fd, const void* bytes, size_t size) {
    static const auto real = Real<ssize_t (*)(int, const void*, size_t)>("write");
    return Through("write", fd, nullptr, 0, [&] { return real(fd, bytes, size); });
}

int fsync(int fd) {
    static const auto real = Real<int (*)(int)>("fsync");
    return Through("fsync", fd, nullptr, 0, [&] { return real(fd); });
}

int close(int fd) {
    static const auto real = Real<int (*)(int)>("close");
    return Through("close", fd, nullptr, 0, [&] { return real(fd); });
}

int fchown(int fd, uid_t owner, gid_t group) noexcept {
    static const auto real = Real<int (*)(int, uid_t, gid_t)>("fchown");
    return Through("fchown", fd, nullptr, 0, [&] { return real(fd, owner, group); });
}

int fchmod(int fd, mode_t mode) noexcept {
    static const auto real = Real<int (*)(int, mode_t)>("fchmod");
    // fchmod logs its mode in flags, so a step can read the permissions being set.
    return Through("fchmod", fd, nullptr, static_cast<long>(mode), [&] { return real(fd, mode); });
}

int fsetxattr(int fd, const char* name, const void* value, size_t size, int flags) noexcept {
    static const auto real = Real<int (*)(int, const char*, const void*, size_t, int)>("fsetxattr");
    return Through("fsetxattr", fd, name, 0, [&] { return real(fd, name, value, size, flags); });
}

int fremovexattr(int fd, const char* name) noexcept {
    static const auto real = Real<int (*)(int, const char*)>("fremovexattr");
    return Through("fremovexattr", fd, name, 0, [&] { return real(fd, name); });
}

ssize_t fgetxattr(int fd, const char* name, void* value, size_t size) noexcept {
    static const auto real = Real<ssize_t (*)(int, const char*, void*, size_t)>("fgetxattr");
    return Through("fgetxattr", fd, name, 0, [&] { return real(fd, name, value, size); });
}

ssize_t flistxattr(int fd, char* names, size_t size) noexcept {
    static const auto real = Real<ssize_t (*)(int, char*, size_t)>("flistxattr");
    return Through("flistxattr", fd, nullptr, 0, [&] { return real(fd, names, size); });
}

ssize_t getxattr(const char* path, const char* name, void* value, size_t size) noexcept {
    static const auto real = Real<ssize_t (*)(const char*, const char*, void*, size_t)>("getxattr");
    return Through("getxattr", AT_FDCWD, path, 0, [&] { return real(path, name, value, size); });
}

ssize_t listxattr(const char* path, char* names, size_t size) noexcept {
    static const auto real = Real<ssize_t (*)(const char*, char*, size_t)>("listxattr");
    return Through("listxattr", AT_FDCWD, path, 0, [&] { return real(path, names, size); });
}

// Only the source folder and name are logged. The target folder and name are passed on unlogged.
int renameat2(int fromFolder, const char* from, int toFolder, const char* to, unsigned flags) noexcept {
    static const auto real = Real<int (*)(int, const char*, int, const char*, unsigned)>("renameat2");
    return Through("renameat2", fromFolder, from, static_cast<long>(flags),
                   [&] { return real(fromFolder, from, toFolder, to, flags); });
}

// Logged like renameat2, with flags 0.
int renameat(int fromFolder, const char* from, int toFolder, const char* to) noexcept {
    static const auto real = Real<int (*)(int, const char*, int, const char*)>("renameat");
    return Through("renameat", fromFolder, from, 0, [&] { return real(fromFolder, from, toFolder, to); });
}

// Only the source side and the flags are logged.
int linkat(int fromFolder, const char* from, int toFolder, const char* to, int flags) noexcept {
    static const auto real = Real<int (*)(int, const char*, int, const char*, int)>("linkat");
    return Through("linkat", fromFolder, from, flags,
                   [&] { return real(fromFolder, from, toFolder, to, flags); });
}

int unlinkat(int fd, const char* path, int flags) noexcept {
    static const auto real = Real<int (*)(int, const char*, int)>("unlinkat");
    return Through("unlinkat", fd, path, flags, [&] { return real(fd, path, flags); });
}

// getgroups works on no descriptor, so it is logged with -1.
int getgroups(int size, gid_t* groups) noexcept {
    static const auto real = Real<int (*)(int, gid_t*)>("getgroups");
    return Through("getgroups", -1, nullptr, 0, [&] { return real(size, groups); });
}

} // extern "C"
