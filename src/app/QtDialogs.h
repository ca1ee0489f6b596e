#pragma once

#include "app/IDialogs.h"

// The program's dialogs: real modal message boxes and file dialogs.
class QtDialogs : public IDialogs {
public:
    void ShowMessage(const QString& text) override;
    std::optional<QString> OpenFileName(const QString& initialDir, const QString& filter,
                                        const QString& title) override;

    // "Text|Pattern|Text|Pattern" as Qt's filter list: "Text (Pattern)" per
    // pair, the pattern left out where the text already shows it.
    static QString QtFilter(const QString& filter);
    std::optional<QString> SaveFileName(const QString& initialDir, const QString& filter, const QString& defaultExt,
                                        const QString& fileName) override;
};
