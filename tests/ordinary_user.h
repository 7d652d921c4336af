// Runs a piece of a test as an ordinary user. Root may write anywhere, so
// folder permissions mean nothing to it; as root the piece runs in a child
// process that has given up root for the user nobody, elsewhere (and on
// Windows, which has no root) in the test process itself. The piece's
// result comes back as text.
#pragma once

#include <functional>
#include <string>

#ifdef _WIN32

inline std::string AsOrdinaryUser(const std::function<std::string()>& piece) {
    return piece();
}

#else

#include <grp.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

constexpr uid_t Nobody = 65534;

// Runs piece in a child process and gives back its text: limits, mounts and
// the user that the piece takes on end with the child.
inline std::string InChildProcess(const std::function<std::string()>& piece) {
    int report[2];
    if (pipe(report) != 0) {
        return "(no pipe to the child)";
    }
    const pid_t child = fork();
    if (child < 0) {
        return "(no child process)";
    }
    if (child == 0) {
        close(report[0]);
        const std::string result = piece();
        const ssize_t ignored = write(report[1], result.data(), result.size());
        static_cast<void>(ignored);
        _exit(0);
    }
    close(report[1]);
    std::string result;
    char chunk[256];
    for (ssize_t got = 0; (got = read(report[0], chunk, sizeof chunk)) > 0;) {
        result.append(chunk, std::size_t(got));
    }
    close(report[0]);
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return "(the child failed)";
    }
    return result;
}

// Root's groups go too, so that the user belongs to its own group alone.
// Nothing to give up for an ordinary user.
inline bool BecomeOrdinaryUser() {
    if (geteuid() != 0) {
        return true;
    }
    return setgroups(0, nullptr) == 0 && setgid(Nobody) == 0 && setuid(Nobody) == 0 &&
           geteuid() == Nobody;
}

inline std::string AsOrdinaryUser(const std::function<std::string()>& piece) {
    if (geteuid() != 0) {
        return piece();
    }
    return InChildProcess(
        [&] { return BecomeOrdinaryUser() ? piece() : std::string("(could not give up root)"); });
}

#endif
