#pragma once

#include "screens/ViewerScreen.h"

// The chosen screen's name in Qt's settings of the user (organisation and
// application "siravel4": siravel4/siravel4.conf in the user's configuration
// folder on Linux).
class SettingsScreenMemory : public IScreenMemory {
public:
    QString Load() const override;
    void Save(const QString& name) override;
};
