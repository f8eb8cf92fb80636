#include "StderrCapture.h"

#include <cstdio>
#include <cstdlib>

#include <unistd.h>

StderrCapture::StderrCapture()
{
    char name[] = "/tmp/stderr-XXXXXX";
    file_ = ::mkstemp(name);
    ::unlink(name);
    std::fflush(stderr);
    saved_ = ::dup(2);
    ::dup2(file_, 2);
}

StderrCapture::~StderrCapture()
{
    finish();
    ::close(file_);
}

std::string StderrCapture::finish()
{
    if (saved_ < 0)
        return {};
    std::fflush(stderr);
    ::dup2(saved_, 2);
    ::close(saved_);
    saved_ = -1;
    std::string text;
    char buffer[4096];
    ::lseek(file_, 0, SEEK_SET);
    for (ssize_t got; (got = ::read(file_, buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(got));
    return text;
}
