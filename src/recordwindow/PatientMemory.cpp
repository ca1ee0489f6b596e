/*
 * Stores one trimmed string under a fixed key in the user's Qt settings; a key never written reads
 * back as empty, meaning no code.
 */
#include "recordwindow/PatientMemory.h"

#include <QSettings>

namespace {

const QString kOrganisation = QStringLiteral("siravel4");
const QString kKey = QStringLiteral("record/patient");

}  // namespace

QString SettingsPatientMemory::Load() const
{
    return QSettings(kOrganisation, kOrganisation).value(kKey).toString();
}

void SettingsPatientMemory::Save(const QString& code)
{
    QSettings settings(kOrganisation, kOrganisation);
    settings.setValue(kKey, code.trimmed());
    settings.sync();
}
