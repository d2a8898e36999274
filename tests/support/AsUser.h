#pragma once

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace testing_support {

// A user of the system, as a process takes it on: uid, gid and supplementary groups.
struct User {
    uid_t uid;
    gid_t gid;
    std::vector<gid_t> groups;
};

inline bool RunningAsRoot() {
    return ::geteuid() == 0;
}

// Runs steps in a forked child process, as the user when one is given (which takes root), else as
// the current user, and gives the text they return. The steps are handed a function that runs
// parentStep in this process, the child waiting until it is done: for what the child itself may not
// do midway, such as another user's move.
inline std::string InChild(const std::optional<User>& user,
                           const std::function<std::string(const std::function<void()>& askParent)>& steps,
                           const std::function<void()>& parentStep = {}) {
    int result[2], request[2], answer[2];
    if (::pipe(result) != 0 || ::pipe(request) != 0 || ::pipe(answer) != 0)
        return "(no pipe)";
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(result[0]);
        ::close(request[0]);
        ::close(answer[1]);
        if (user && (::setgroups(user->groups.size(), user->groups.data()) != 0 ||
                     ::setresgid(user->gid, user->gid, user->gid) != 0 ||
                     ::setresuid(user->uid, user->uid, user->uid) != 0))
            ::_exit(3);
        const auto askParent = [&] {
            char byte = 'r';
            if (::write(request[1], &byte, 1) != 1 || ::read(answer[0], &byte, 1) != 1)
                ::_exit(4);
        };
        const std::string text = steps(askParent);
        for (std::size_t done = 0; done < text.size();) {
            const ssize_t written = ::write(result[1], text.data() + done, text.size() - done);
            if (written <= 0)
                ::_exit(4);
            done += static_cast<std::size_t>(written);
        }
        ::_exit(0);
    }
    ::close(result[1]);
    ::close(request[1]);
    ::close(answer[0]);
    for (char byte; ::read(request[0], &byte, 1) == 1;) {
        if (parentStep)
            parentStep();
        if (::write(answer[1], &byte, 1) != 1)
            break;
    }
    std::string text;
    char buffer[4096];
    for (ssize_t got; (got = ::read(result[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(got));
    for (int fd : {result[0], request[0], answer[1]})
        ::close(fd);
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child status " << status;
    return text;
}

inline std::string InChild(const std::optional<User>& user, const std::function<std::string()>& steps) {
    return InChild(user, [&](const std::function<void()>&) { return steps(); });
}

} // namespace testing_support
