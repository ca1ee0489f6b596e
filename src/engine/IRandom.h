#pragma once

#include <cstdint>

// Uniform whole numbers. Random(N) yields 0 to N-1; for N <= 0 it yields 0.
class IRandom {
public:
    virtual ~IRandom() = default;
    virtual int32_t Random(int32_t N) = 0;
};
