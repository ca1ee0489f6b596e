#pragma once

#include "engine/IRandom.h"

#include <random>

// The program's generator. The default constructor seeds it once from the
// clock; only tests pass a fixed seed.
class StdRandom : public IRandom {
public:
    StdRandom();
    explicit StdRandom(uint32_t seed) : m_gen(seed) {}
    int32_t Random(int32_t N) override;

private:
    std::mt19937 m_gen;
};
