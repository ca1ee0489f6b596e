#pragma once

// A stimulus engine wired to test stand-ins: 1920 x 1080 canvas, clock at 0,
// equal speeds, pursuit target off, a fixed-seed generator by default (or a
// scripted one after UseScripted()).

#include "engine/SkImage.h"
#include "engine/SpriteTypeTable.h"
#include "engine/StdRandom.h"
#include "engine/StimulusEngine.h"
#include "support/Fakes.h"

#include <QImage>

#include <gtest/gtest.h>

#include <vector>

// Forwards to whichever generator the test picked.
class SwitchRandom : public IRandom {
public:
    int32_t Random(int32_t N) override { return target->Random(N); }
    IRandom* target = nullptr;
};

inline ISkImage Pic(int w, int h)
{
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(0);
    return SkImage::Make(img);
}

inline ImageList Pics(int count, int w = 8, int h = 8)
{
    ImageList list;
    for (int i = 0; i < count; ++i)
        list.push_back(Pic(w, h));
    return list;
}

// The base left list of a kind inside the table, for filling it.
inline ImageList& BaseListOf(FrameLists& lists, int kind)
{
    return lists.*SpriteTypeTable::Row(kind).Base_L;
}

class EngineRig : public ::testing::Test, protected FakeWorld {
protected:
    EngineRig() : engine(SeamsWith(rng)) { rng.target = &seeded; }

    void UseScripted(const std::vector<int32_t>& values)
    {
        scripted.values.assign(values.begin(), values.end());
        scripted.ranges.clear();
        rng.target = &scripted;
    }

    // A sprite placed by hand, without drawing random numbers.
    TSpriteObj& AddSprite(double x, double y = 500, double speed = 0, int32_t color = 0)
    {
        engine.ActiveSprites.push_back(std::make_unique<TSpriteObj>(x, y, speed, 1.0, color));
        return *engine.ActiveSprites.back();
    }

    StdRandom seeded{20240611u};
    ScriptedRandom scripted;
    SwitchRandom rng;
    StimulusEngine engine;
};
