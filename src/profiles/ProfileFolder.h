#pragma once

#include <QString>

// The folder "Profile" beside the program, where profiles and sequences live.
class ProfileFolder {
public:
    // programFolder + "Profile" (programFolder ends with a separator).
    static QString Path(const QString& programFolder);

    // Makes sure the folder exists, creating missing parent folders too.
    // Returns its path; a folder that cannot be created is not reported.
    static QString Ensure(const QString& programFolder);
};
