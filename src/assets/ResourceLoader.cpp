#include "assets/ResourceLoader.h"

#include "assets/FrameLoading.h"
#include "engine/BandWorkers.h"

int ResourceLoader::UsableCores()
{
    return BandWorkers::UsableCores();
}

void ResourceLoader::LoadResources(const QString& programFolder, FrameLists& lists, QStringList& backgroundItems,
                                   int threadCount)
{
    FrameLoading(programFolder, threadCount, true).Finish(lists, &backgroundItems);
}

void ResourceLoader::LoadFrames(const QString& programFolder, FrameLists& lists, int threadCount)
{
    FrameLoading(programFolder, threadCount, false).Finish(lists);
}
