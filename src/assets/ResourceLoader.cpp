#include "assets/ResourceLoader.h"

#include "assets/FrameLoading.h"

#include <algorithm>
#include <thread>

#include <sched.h>

int ResourceLoader::UsableCores()
{
    // The cores this process may run on (taskset, cgroups), not all the machine has.
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0)
        return CPU_COUNT(&set);
    return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

void ResourceLoader::LoadResources(const QString& programFolder, FrameLists& lists, QStringList& backgroundItems,
                                   int threadCount)
{
    FrameLoading(programFolder, threadCount, true).Finish(lists, &backgroundItems);
}

void ResourceLoader::LoadFrames(const QString& programFolder, FrameLists& lists, int threadCount,
                                const std::function<void()>& meanwhile)
{
    FrameLoading loading(programFolder, threadCount, false);
    if (meanwhile)
        meanwhile();
    loading.Finish(lists);
}
