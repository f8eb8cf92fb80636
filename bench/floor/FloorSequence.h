#pragma once

#include "floor/FloorOptions.h"

#include <QApplication>
#include <functional>

// The floor program's run: the application, then what the caller loads before
// the window shows, then the teal window; with --stage a click hands over to
// the grey stage, after the caller has let go of what it loaded.
class FloorSequence {
public:
    FloorSequence(int& argc, char** argv);
    const FloorOptions& options() const { return options_; }
    int run(const std::function<void()>& beforeShow = {}, const std::function<void()>& atHandOver = {});

private:
    QApplication app_;
    FloorOptions options_;
};
