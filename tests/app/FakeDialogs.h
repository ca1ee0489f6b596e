#pragma once

#include "app/IDialogs.h"

#include <QStringList>

// Records every message instead of showing it; file dialogs answer with the
// names the test puts in (empty: cancelled).
class FakeDialogs : public IDialogs {
public:
    void ShowMessage(const QString& text) override { messages.push_back(text); }
    std::optional<QString> OpenFileName(const QString&, const QString&) override { return openAnswer; }
    std::optional<QString> SaveFileName(const QString&, const QString&, const QString&, const QString&) override
    {
        return saveAnswer;
    }

    QStringList messages;
    std::optional<QString> openAnswer;
    std::optional<QString> saveAnswer;
};
