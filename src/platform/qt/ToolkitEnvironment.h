#pragma once

namespace qtforms {

// What the toolkit must be told through the environment before the application
// object exists. The program and every harness that builds its windows call it,
// so that they all run the windows the same way.
class ToolkitEnvironment {
public:
    static void prepare();
};

}  // namespace qtforms
