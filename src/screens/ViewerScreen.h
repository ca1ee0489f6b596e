// Screens: which screen the viewer's window covers, the screens connected and the choice remembered.
#pragma once

#include <QRect>
#include <QString>
#include <QStringList>

#include <vector>

// A screen as the window system lists it: its name (the output, e.g.
// "HDMI-1"), its place and size in window (logical) pixels and the device
// pixels per window pixel.
struct ScreenInfo {
    QString Name;
    QRect Geometry;
    double PixelRatio = 1.0;
};

// The screens connected now, in the window system's order.
class IScreenList {
public:
    virtual ~IScreenList() = default;
    virtual std::vector<ScreenInfo> Screens() const = 0;
    // Index of the primary screen in Screens(); 0 when none is marked.
    virtual int Primary() const = 0;
};

// Where the operator's choice of screen is kept from one start to the next.
class IScreenMemory {
public:
    virtual ~IScreenMemory() = default;
    // The name of the screen chosen last; empty when none was.
    virtual QString Load() const = 0;
    virtual void Save(const QString& name) = 0;
};

// Which screen the viewer's window covers: the choice at start, the
// remembered choice and the texts the screen chooser shows. Indices count
// from 0 in the list's order; the operator counts from 1.
class ViewerScreen {
public:
    ViewerScreen(const IScreenList& screens, IScreenMemory& memory) : m_screens(screens), m_memory(memory) {}

    // The screen to start on. `wanted` is the command line's choice: a number
    // from 1 to the count of screens, else a screen's name (an exact match
    // first, then one ignoring case); empty when none was given, and then the
    // remembered screen when it is connected. Otherwise the primary one; a
    // `wanted` that names no screen sets `warning` to one line saying so
    // (and clears it otherwise). -1 with no screens at all.
    int StartIndex(const QString& wanted, QString* warning = nullptr) const;

    // The index of the screen called `name`, or -1.
    int IndexOf(const QString& name) const;

    // The chooser's texts, one per screen: "1: HDMI-1 (1920 × 1080)", the
    // size in device pixels.
    QStringList ItemTexts() const;

    // Only with two or more screens is there anything to choose.
    bool OffersChoice() const;

    // The operator chose screen `index`: kept by its name for the next start.
    void Remember(int index);

private:
    const IScreenList& m_screens;
    IScreenMemory& m_memory;
};
