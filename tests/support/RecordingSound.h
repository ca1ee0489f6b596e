#pragma once

#include "alertness/ISoundCues.h"

#include <QString>

#include <vector>

// A sound-cue stand-in that plays nothing and records every requested file
// name, in the order of the requests, and how often it was told to prepare.
class RecordingSound : public ISoundCues {
public:
    void PlaySoundEffect(const QString& FileName) override { played.push_back(FileName); }
    void Prepare() override { ++prepared; }
    std::vector<QString> played;
    int prepared = 0;
};
