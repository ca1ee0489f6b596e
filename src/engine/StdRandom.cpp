/*
 * Draws whole numbers from a Mersenne Twister; an empty range answers 0 without advancing it.
 */
#include "engine/StdRandom.h"

#include <chrono>

StdRandom::StdRandom()
    : m_gen(static_cast<uint32_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count()))
{
}

int32_t StdRandom::Random(int32_t N)
{
    if (N <= 0)
        return 0;
    // Both ends are included, hence N - 1: N of 4 gives 0 to 3.
    return std::uniform_int_distribution<int32_t>(0, N - 1)(m_gen);
}
