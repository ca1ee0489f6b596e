#pragma once
// Tests in a chosen language: the program's compiled translation and Qt's
// own installed for as long as the object lives, the texts of the
// translation files, and the texts a widget tree shows.

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QSet>
#include <QString>
#include <QTranslator>
#include <QWidget>
#include <QXmlStreamReader>

#include <memory>
#include <vector>

namespace test {

inline QString TranslationsDir()
{
    return QStringLiteral(SIRAVEL_TRANSLATIONS_DIR);
}

// Installs the program's translation into `language` (and Qt's qtbase one
// where the machine has it) until destroyed. German needs none of the
// program's: its texts are the sources.
class InLanguage {
public:
    explicit InLanguage(const QString& language)
    {
        if (language != QStringLiteral("de")) {
            auto own = std::make_unique<QTranslator>();
            Loaded = own->load(QStringLiteral("siravel4_") + language, TranslationsDir());
            if (Loaded && QCoreApplication::installTranslator(own.get()))
                m_installed.push_back(std::move(own));
        } else {
            Loaded = true;
        }
        auto qt = std::make_unique<QTranslator>();
        if (qt->load(QStringLiteral("qtbase_") + language, QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
            QCoreApplication::installTranslator(qt.get()))
            m_installed.push_back(std::move(qt));
    }
    ~InLanguage()
    {
        for (auto& t : m_installed)
            QCoreApplication::removeTranslator(t.get());
    }
    InLanguage(const InLanguage&) = delete;
    InLanguage& operator=(const InLanguage&) = delete;

    bool Loaded = false;

private:
    std::vector<std::unique_ptr<QTranslator>> m_installed;
};

// The source texts (German) and their translations into `language`, from
// every room's translation file in the source tree. A numerus entry gives
// each of its forms.
struct TranslationTexts {
    QSet<QString> Sources;
    QSet<QString> Translations;
};

// The texts of the element the reader is at, up to its end: its characters,
// with a control character written as <byte value="xd"/>; one text for each
// numerus form it holds, else one.
inline QStringList ReadTsTexts(QXmlStreamReader& xml)
{
    QStringList texts{QString()};
    int depth = 1;
    while (depth > 0 && !xml.atEnd()) {
        xml.readNext();
        if (xml.isCharacters()) {
            texts.last() += xml.text();
        } else if (xml.isStartElement()) {
            ++depth;
            if (xml.name() == QStringLiteral("byte"))
                texts.last() += QChar(xml.attributes().value(QStringLiteral("value")).mid(1).toUInt(nullptr, 16));
            else if (xml.name() == QStringLiteral("numerusform"))
                texts << QString();
        } else if (xml.isEndElement()) {
            --depth;
        }
    }
    if (texts.size() > 1)
        texts.removeFirst();  // the white space before the first form
    return texts;
}

inline TranslationTexts ReadTranslationTexts(const QString& language)
{
    TranslationTexts texts;
    const QDir dir(QStringLiteral(SIRAVEL_SOURCE_DIR "/translations"));
    for (const QString& name : dir.entryList({QStringLiteral("*_") + language + QStringLiteral(".ts")}, QDir::Files)) {
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        QXmlStreamReader xml(&file);
        while (!xml.atEnd()) {
            xml.readNext();
            if (!xml.isStartElement())
                continue;
            if (xml.name() == QStringLiteral("source")) {
                texts.Sources.insert(ReadTsTexts(xml).front());
            } else if (xml.name() == QStringLiteral("translation")) {
                for (const QString& t : ReadTsTexts(xml))
                    if (!t.isEmpty())
                        texts.Translations.insert(t);
            }
        }
    }
    return texts;
}

// Every text a widget and its visible children show: window titles, labels,
// buttons, group boxes, combo box items, line edits' placeholders, the
// headers of item views and tool tips.
inline QStringList ShownTexts(const QWidget* root)
{
    QStringList texts;
    auto add = [&](const QString& t) {
        if (!t.trimmed().isEmpty())
            texts << t;
    };
    std::vector<const QWidget*> widgets{root};
    for (QWidget* w : root->findChildren<QWidget*>())
        widgets.push_back(w);
    for (const QWidget* w : widgets) {
        if (w != root && !w->isVisibleTo(root))
            continue;
        if (w->isWindow())
            add(w->windowTitle());
        add(w->toolTip());
        if (auto* l = qobject_cast<const QLabel*>(w))
            add(l->text());
        else if (auto* b = qobject_cast<const QAbstractButton*>(w))
            add(b->text());
        else if (auto* g = qobject_cast<const QGroupBox*>(w))
            add(g->title());
        else if (auto* c = qobject_cast<const QComboBox*>(w)) {
            for (int i = 0; i < c->count(); ++i)
                add(c->itemText(i));
        } else if (auto* e = qobject_cast<const QLineEdit*>(w))
            add(e->placeholderText());
        if (auto* v = qobject_cast<const QAbstractItemView*>(w); v && v->model()) {
            const QAbstractItemModel* m = v->model();
            for (int c = 0; c < m->columnCount(); ++c)
                add(m->headerData(c, Qt::Horizontal).toString());
        }
    }
    return texts;
}

}  // namespace test
