#pragma once

#include <QString>

// The folder where profiles and sequences live.
class ProfileFolder {
public:
    // Makes sure the folder `path` exists, creating missing parent folders
    // too. False when it is not there afterwards, with a text naming the
    // folder and the reason in `error`.
    static bool Ensure(const QString& path, QString& error);
};
