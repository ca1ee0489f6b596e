#pragma once

#include "app/IDialogs.h"

// The program's dialogs: real modal message boxes and file dialogs.
class QtDialogs : public IDialogs {
public:
    void ShowMessage(const QString& text) override;
    std::optional<QString> OpenFileName(const QString& initialDir, const QString& filter) override;
    std::optional<QString> SaveFileName(const QString& initialDir, const QString& filter, const QString& defaultExt,
                                        const QString& fileName) override;
};
