#pragma once

#include <string>
#include <vector>

#include <sys/types.h>

// A helper program run beside the test (a recorder, a silent player), ended on demand.
// Its standard error goes to /dev/null, so it never mixes with the test's own stderr.
class ChildProcess {
public:
    ChildProcess(const std::vector<std::string>& argv, const std::string& input, const std::string& output);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool running() const { return pid_ > 0; }
    void terminate();

private:
    pid_t pid_ = -1;
};
