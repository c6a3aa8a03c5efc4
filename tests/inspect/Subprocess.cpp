/*
 * Starts a child with posix_spawn, lets it write standard output and error into two temporary
 * files, waits for it, then returns both texts with its exit status. Since the output goes to
 * files and not pipes, waiting before reading cannot block on a full pipe. The files are removed
 * however runProcess ends, by return or by exception.
 */
#include "Subprocess.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

extern char** environ;

namespace {

/// A temporary file that the child writes one stream to.
class CaptureFile
{
public:
    CaptureFile()
    {
        const char* directory = std::getenv("TMPDIR");
        path = std::string(directory != nullptr ? directory : "/tmp") + "/kalidor-inspect-test-XXXXXX";
        // mkstemp replaces the six X in place, so path names the real file from here on.
        const int descriptor = mkstemp(path.data());
        if (descriptor < 0)
            throw std::runtime_error("cannot create a capture file");
        // Only the name is needed, as the child opens the file itself.
        close(descriptor);
    }
    ~CaptureFile() { std::remove(path.c_str()); }

    // A copy would remove the same file a second time.
    CaptureFile(const CaptureFile&) = delete;
    CaptureFile& operator=(const CaptureFile&) = delete;

    std::string contents() const
    {
        std::ifstream stream(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
    }

    std::string path;
};

} // namespace

Outcome runProcess(const std::string& program, const std::vector<std::string>& arguments)
{
    CaptureFile out;
    CaptureFile err;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.path.c_str(), O_WRONLY | O_TRUNC, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err.path.c_str(), O_WRONLY | O_TRUNC, 0);

    std::vector<char*> argv;
    std::string name = program;
    argv.push_back(name.data());
    // argv points into these strings, so they must stay unmoved until the spawn.
    std::vector<std::string> words(arguments);
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    pid_t child = 0;
    const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        throw std::runtime_error("cannot start " + program);

    int waitStatus = 0;
    // A signal can interrupt the wait, which is then repeated.
    while (waitpid(child, &waitStatus, 0) < 0)
    {
        if (errno != EINTR)
            throw std::runtime_error("cannot wait for " + program);
    }
    Outcome outcome;
    outcome.status = WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : -1;
    outcome.out = out.contents();
    outcome.err = err.contents();
    return outcome;
}
