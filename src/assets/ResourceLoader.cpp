/*
 * Loads pictures in one blocking call: a temporary FrameLoading starts the decoding, and its
 * Finish joins in, waits and fills the caller's lists.
 */
#include "assets/ResourceLoader.h"

#include "assets/FrameLoading.h"
#include "engine/BandWorkers.h"

int ResourceLoader::UsableCores()
{
    return BandWorkers::UsableCores();
}

void ResourceLoader::LoadResources(const DataFolders& folders, FrameLists& lists, QStringList& backgroundItems,
                                   int threadCount)
{
    FrameLoading(folders, threadCount, true).Finish(lists, &backgroundItems);
}

void ResourceLoader::LoadFrames(const DataFolders& folders, FrameLists& lists, int threadCount)
{
    // Finish replaces the whole of `lists`, so background pictures already in it are dropped.
    FrameLoading(folders, threadCount, false).Finish(lists);
}
