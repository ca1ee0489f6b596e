#pragma once

#include "dialogs/IDialogs.h"

#include <QStringList>

#include <functional>
#include <vector>

// Records every message instead of showing it, error boxes among them (and
// also in `errors`); file dialogs record how they were asked and answer
// with the names the test puts in (empty: cancelled).
class FakeDialogs : public IDialogs {
public:
    struct FileAsk {
        QString initialDir;
        QString filter;
        QString title;       // open dialogs
        QString defaultExt;  // save dialogs
        QString fileName;    // save dialogs
    };

    void ShowMessage(const QString& text) override
    {
        messages.push_back(text);
        if (onMessage)
            onMessage(text);
    }
    bool AskYesNo(const QString& text) override
    {
        questions.push_back(text);
        return yesNoAnswer;
    }
    void ShowError(const QString& text) override
    {
        errors.push_back(text);
        ShowMessage(text);
    }
    std::optional<QString> OpenFileName(const QString& initialDir, const QString& filter,
                                        const QString& title) override
    {
        opened.push_back({initialDir, filter, title, QString(), QString()});
        return openAnswer;
    }
    std::optional<QString> SaveFileName(const QString& initialDir, const QString& filter, const QString& defaultExt,
                                        const QString& fileName) override
    {
        saved.push_back({initialDir, filter, QString(), defaultExt, fileName});
        return saveAnswer;
    }

    QStringList messages;
    QStringList errors;  // the texts of the messages shown as error boxes
    std::function<void(const QString&)> onMessage;  // runs inside the "modal" box
    std::vector<FileAsk> opened;
    std::vector<FileAsk> saved;
    std::optional<QString> openAnswer;
    std::optional<QString> saveAnswer;
    QStringList questions;     // yes/no questions asked
    bool yesNoAnswer = false;  // their answer: "Nein" unless a test says otherwise
};
