/*
 * Keeps one screen name in QSettings, through an object made for each call.
 */
#include "screens/SettingsScreenMemory.h"

#include <QSettings>

namespace {

const QString kOrganisation = QStringLiteral("siravel4");
const QString kKey = QStringLiteral("viewer/screen");

}  // namespace

QString SettingsScreenMemory::Load() const
{
    // An unset key gives an invalid QVariant, hence an empty name.
    return QSettings(kOrganisation, kOrganisation).value(kKey).toString();
}

void SettingsScreenMemory::Save(const QString& name)
{
    QSettings settings(kOrganisation, kOrganisation);
    settings.setValue(kKey, name);
    settings.sync();
}
