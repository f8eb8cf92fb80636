#include "support/ProgramRun.h"

#include "app/StartUp.h"
#include "platform/qt/Toolkit.h"
#include "platform/qt/ToolkitEnvironment.h"
#include "support/PlatformMessages.h"

#include <chrono>

void ProgramRun::prepare()
{
    qtforms::ToolkitEnvironment::prepare();
    PlatformMessages::quieten();
}

ProgramRun ProgramRun::start(std::vector<char*> arguments)
{
    int count = static_cast<int>(arguments.size());
    arguments.push_back(nullptr);
    ProgramRun run;
    const auto started = std::chrono::steady_clock::now();
    {
        qtforms::Toolkit toolkit(count, arguments.data());
        run.status_ = StartUp::run(toolkit);
    }
    run.seconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    return run;
}

bool ProgramRun::endedNormally() const { return status_ == StartUp::normalEnd; }
