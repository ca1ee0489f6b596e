#pragma once

#include "engine/SkImage.h"

// Every picture list of the program, filled once at start-up and read-only
// afterwards. `_L` lists hold the pictures as stored (figure moving left),
// the matching `_R` lists the pictures for rightward motion; each `_R` list
// and each colour list is exactly as long as the base `_L` list of its kind.
struct FrameLists {
    ImageList BackgroundImages;  // always 72 entries after loading; entry k-1 is background k
    ImageList HummelFrames_L, HummelFrames_R;
    ImageList FischFrames_L, FischFrames_R;
    ImageList FischFrames_Red_L, FischFrames_Red_R;
    ImageList FischFrames_Blue_L, FischFrames_Blue_R;
    ImageList SchmetterlingFrames_L, SchmetterlingFrames_R;
    ImageList Schmetterling2Frames_L, Schmetterling2Frames_R;
    ImageList Schmetterling2Frames_Red_L, Schmetterling2Frames_Red_R;
    ImageList Schmetterling2Frames_Green_L, Schmetterling2Frames_Green_R;
    ImageList AlphabetFrames_L, AlphabetFrames_R;
    ImageList ZiffernFrames_L, ZiffernFrames_R;
    ImageList VogelFrames_L, VogelFrames_R;
    ImageList SmileyFrames_L, SmileyFrames_R;
    ImageList AutoFrames_L, AutoFrames_R;
    ImageList FlugzeugFrames_L, FlugzeugFrames_R;
    ImageList BlasenFrames_L, BlasenFrames_R;
    ImageList BallonFrames_L, BallonFrames_R;
    ImageList HeissluftFrames_L, HeissluftFrames_R;
    ImageList RaketeFrames_L, RaketeFrames_R;
    ImageList SphereFrames_L, SphereFrames_R;
    ImageList VerfolgerFrames;
    ImageList AlertnessSternFrames;
    ImageList AlertnessDracheFrames;
    ImageList AlertnessSmileyFrames;
};
