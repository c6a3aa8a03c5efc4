#ifndef KALIDOR_INSPECT_TEST_SUBPROCESS_H
#define KALIDOR_INSPECT_TEST_SUBPROCESS_H

#include <string>
#include <vector>

/// How a child process ended and what it printed.
struct Outcome
{
    /// The exit status, or -1 when the process did not exit normally (a
    /// signal, such as the abort of a sanitizer report).
    int status = -1;
    std::string out;
    std::string err;
};

/// Runs `program` with `arguments`, in the current directory and
/// environment, and waits for it.
Outcome runProcess(const std::string& program, const std::vector<std::string>& arguments);

#endif
