#pragma once

// The client size of the main window in pixels, read at each use.
class ICanvasSize {
public:
    virtual ~ICanvasSize() = default;
    virtual int ClientWidth() const = 0;
    virtual int ClientHeight() const = 0;
};
