#pragma once

// A drawing rectangle in canvas pixels (origin top-left, y downwards), held
// in single precision. Coordinates are computed in double and rounded once
// to float when the rectangle is made.
struct TRectF {
    float Left = 0;
    float Top = 0;
    float Right = 0;
    float Bottom = 0;

    static TRectF Create(double left, double top, double right, double bottom)
    {
        return {static_cast<float>(left), static_cast<float>(top), static_cast<float>(right),
                static_cast<float>(bottom)};
    }

    float Width() const { return Right - Left; }
    float Height() const { return Bottom - Top; }

    bool operator==(const TRectF&) const = default;
};
