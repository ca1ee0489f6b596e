// Folders: where the pictures, sounds, profiles and the record live, beside the program or installed.
#pragma once

#include <QString>
#include <QStringList>

// Where the program's files are: its pictures and sounds, the profile
// folder and the record database. Decided once at start and handed to
// everything that reads or writes a file of the program's own.
//
// Two layouts:
// - portable: one folder holds everything (the program's folder when it
//   has a "Grafik" folder beside it: the build tree, a copied folder, a USB
//   stick). Pictures in Grafik/, sounds in Sound/, profiles in Profile/.
// - installed: pictures and sounds are looked for file by file in the
//   user's own data folder first and in the installed, read-only data folder
//   second; profiles and the record live in the user's folder only, so that
//   nothing is ever written into the install tree.
//
// A value of this class only names places; nothing is created by it.
class DataFolders {
public:
    enum class Layout { Portable, Installed };

    // Everything below `folder`.
    static DataFolders Portable(const QString& folder);
    // Reads from `userFolder`, then `sharedFolder`; writes below `userFolder`.
    static DataFolders Installed(const QString& userFolder, const QString& sharedFolder);
    // The layout for a program file in `programFolder`: portable when that
    // folder holds a folder "Grafik", installed otherwise, with the user's
    // folder `$XDG_DATA_HOME/siravel4` (~/.local/share/siravel4 when that is
    // unset or not absolute)
    // and the shared folder `programFolder/../share/siravel4`. Needs no
    // application object.
    static DataFolders ForProgram(const QString& programFolder);
    // ForProgram for the folder of the running program file.
    static DataFolders ForThisProgram();
    // The folder of the running program file (the current folder where it
    // cannot be found). Needs no application object.
    static QString ThisProgramFolder();

    Layout Kind() const { return m_layout; }

    // The path of the existing regular file `relative` (like
    // "Grafik/hgr05.jpg") in the first folder that has it; empty when none
    // has it.
    QString Find(const QString& relative) const;
    // Find("Sound/" + fileName).
    QString Sound(const QString& fileName) const;

    // The folders searched by Find, in their order; without a trailing '/'.
    const QStringList& ReadFolders() const { return m_readFolders; }
    // The folder the program writes into: the portable folder, or the
    // user's data folder.
    const QString& WriteFolder() const { return m_writeFolder; }
    // Where profiles and sequences live: WriteFolder() + "/Profile".
    QString ProfileFolder() const;
    // The record database: WriteFolder() + "/Protokoll.sqlite".
    QString RecordFile() const;

    // One line for the start-up report, e.g. "folders: installed; pictures
    // and sounds from /home/a/.local/share/siravel4, then /usr/share/siravel4;
    // profiles /home/a/.local/share/siravel4/Profile".
    QString Summary() const;

private:
    DataFolders() = default;

    Layout m_layout = Layout::Portable;
    QStringList m_readFolders;
    QString m_writeFolder;
};
