#pragma once

#include <QFileIconProvider>
#include <QIcon>

// Icons and type names for the entries of the program's file dialogs, found
// from the entry's kind and name alone: no file is opened to look at its
// content. The record's database sits in folders these dialogs list, and
// any other descriptor of the process opened and closed on it would drop
// the locks the record's connection holds there (POSIX locks belong to the
// process and go with the first close), so that another program could
// remove the journal the record still writes to. Called from the dialog's
// worker thread as well.
class NameOnlyIcons : public QFileIconProvider {
public:
    NameOnlyIcons();

    QIcon icon(IconType type) const override;
    QIcon icon(const QFileInfo& info) const override;
    // A file's type by its name's extension ("JSON document"), a folder's as
    // Qt names it.
    QString type(const QFileInfo& info) const override;

private:
    // Made once on the thread of the dialog, handed out as copies.
    QIcon m_folder;
    QIcon m_file;
    QIcon m_drive;
};
