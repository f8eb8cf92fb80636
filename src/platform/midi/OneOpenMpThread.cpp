#include "platform/midi/OneOpenMpThread.h"

#include <dlfcn.h>

OneOpenMpThread::OneOpenMpThread()
    : get_(reinterpret_cast<int (*)()>(::dlsym(RTLD_DEFAULT, "omp_get_max_threads"))),
      set_(reinterpret_cast<void (*)(int)>(::dlsym(RTLD_DEFAULT, "omp_set_num_threads")))
{
    if (!get_ || !set_)
        return;
    before_ = get_();
    set_(1);
}

OneOpenMpThread::~OneOpenMpThread()
{
    if (before_ > 0)
        set_(before_);
}
