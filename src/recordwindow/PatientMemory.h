#pragma once

#include <QString>

// Where the patient code for new runs is kept from one start to the next:
// set in the record window or on the panel, stamped on every run started
// until it is changed. Empty: no code. Only a code, never a name.
class IPatientMemory {
public:
    virtual ~IPatientMemory() = default;
    virtual QString Load() const = 0;
    virtual void Save(const QString& code) = 0;
};

// In the user's Qt settings.
class SettingsPatientMemory : public IPatientMemory {
public:
    QString Load() const override;
    void Save(const QString& code) override;
};
