#pragma once

#include "support/Translations.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <QString>

// The program in a language for as long as the object lives: its
// translation installed and the default locale set (as the program sets
// both at its start), both restored at the end.
class Speaking {
public:
    Speaking(const char* language, const char* locale) : m_texts(QString::fromLatin1(language))
    {
        EXPECT_TRUE(m_texts.Loaded) << language;
        QLocale::setDefault(QLocale(QString::fromLatin1(locale)));
    }
    ~Speaking() { QLocale::setDefault(m_was); }
    Speaking(const Speaking&) = delete;
    Speaking& operator=(const Speaking&) = delete;

private:
    QLocale m_was;
    test::InLanguage m_texts;
};
