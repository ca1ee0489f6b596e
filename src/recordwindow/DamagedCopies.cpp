/*
 * Finds the dated copies that lie beside a record, words two German texts about them, and deletes
 * them. Everything rests on file names: Find knows a copy by its name alone, Listing reads the day
 * back out of it, and Erase builds the journal files' names from it. Nothing is kept between
 * calls; the paths Find returns are what the other functions take, Erase one at a time.
 */
#include "recordwindow/DamagedCopies.h"

#include "recordwindow/RecordTexts.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace {

const char* const kJournals[] = {"-wal", "-shm", "-journal"};

// "<record's name>.beschaedigt-YYYY-MM-DD" with "-N" where the day had more.
QRegularExpression CopyName(const QString& recordName)
{
    // The record's name is escaped so that its dot matches only a dot. Group 1 is the day, group 2
    // the number, empty where there is none. The closing $ keeps a journal such as
    // "….beschaedigt-2027-01-02-wal" from being taken for a copy.
    return QRegularExpression(QStringLiteral("^") + QRegularExpression::escape(recordName) +
                              QStringLiteral("\\.beschaedigt-(\\d{4}-\\d{2}-\\d{2})(?:-(\\d+))?$"));
}

}  // namespace

namespace DamagedCopies {

QStringList Find(const QString& recordPath)
{
    const QFileInfo record(recordPath);
    const QRegularExpression name = CopyName(record.fileName());
    struct Copy {
        QString path;
        QString day;
        int number;
    };
    std::vector<Copy> copies;
    const QDir folder = record.absoluteDir();
    // The wildcard is only a first sieve that lets the journal files through as well; the pattern
    // decides.
    for (const QFileInfo& f : folder.entryInfoList({record.fileName() + QStringLiteral(".beschaedigt-*")},
                                                   QDir::Files | QDir::Hidden | QDir::System)) {
        const QRegularExpressionMatch m = name.match(f.fileName());
        // A name without a number is the day's first copy and counts as 1, so that it sorts before
        // "-2".
        if (m.hasMatch())
            copies.push_back({f.absoluteFilePath(), m.captured(1), m.captured(2).isEmpty() ? 1 : m.captured(2).toInt()});
    }
    std::sort(copies.begin(), copies.end(), [](const Copy& a, const Copy& b) {
        // ISO days sort correctly as text, but the numbers are compared as integers, so that "-10"
        // comes after "-2".
        return a.day != b.day ? a.day < b.day : a.number < b.number;
    });
    QStringList paths;
    for (const Copy& c : copies)
        paths << c.path;
    return paths;
}

QString Listing(const QStringList& copies)
{
    static const QRegularExpression dated(QStringLiteral("\\.beschaedigt-(\\d{4}-\\d{2}-\\d{2})(?:-\\d+)?$"));
    QStringList names;
    for (const QString& copy : copies) {
        const QRegularExpressionMatch m = dated.match(copy);
        // The pattern admits impossible days such as 2027-02-30; these are not valid dates, and
        // the copy is then listed by its name alone.
        const QDate day = m.hasMatch() ? QDate::fromString(m.captured(1), Qt::ISODate) : QDate();
        names << (day.isValid() ? QCoreApplication::translate("DamagedCopies", "%1 (vom %2)")
                                      .arg(QFileInfo(copy).fileName(), RecordTexts::DateText(day))
                                : QFileInfo(copy).fileName());
    }
    const QString listed = names.join(QStringLiteral(", "));
    return copies.size() == 1
               ? QCoreApplication::translate("DamagedCopies",
                                             "Neben dem Protokoll liegt eine beschädigte Protokolldatei, die "
                                             "beiseitegelegt wurde: %1. Sie enthält Daten früherer Läufe.")
                     .arg(listed)
               : QCoreApplication::translate("DamagedCopies",
                                             "Neben dem Protokoll liegen %1 beschädigte Protokolldateien, die "
                                             "beiseitegelegt wurden: %2. Sie enthalten Daten früherer Läufe.")
                     .arg(copies.size())
                     .arg(listed);
}

QString Question(const QStringList& copies)
{
    QStringList shown;
    for (const QString& copy : copies)
        shown << QDir::toNativeSeparators(copy);
    const QString which =
        copies.size() == 1
            ? RecordTexts::Lines(QCoreApplication::translate(
                  "DamagedCopies", "Soll die beschädigte Protokolldatei\n%1\nmit allen ihren Daten endgültig gelöscht werden?"))
            : RecordTexts::Lines(QCoreApplication::translate("DamagedCopies", "Sollen die %1 beschädigten "
                                                                              "Protokolldateien\n%2\nmit allen ihren "
                                                                              "Daten endgültig gelöscht werden?"))
                  .arg(copies.size());
    // With several copies the count has already taken %1, so the paths fill %2, the lowest marker
    // left; with one copy they fill %1.
    return which.arg(shown.join(QStringLiteral("\r\n"))) + QStringLiteral("\r\n") +
           QCoreApplication::translate("DamagedCopies", "Das lässt sich nicht rückgängig machen.");
}

bool Erase(const QString& copy, QString& error)
{
    QStringList files{copy};
    for (const char* journal : kJournals)
        files << copy + QLatin1String(journal);
    for (const QString& f : files) {
        QFile file(f);
        // A file that is not there is skipped, so a copy without journals, or a second attempt
        // after a partial failure, can still succeed. exists() follows links and is false for a
        // broken one, hence the separate check.
        if (!QFileInfo::exists(f) && !QFileInfo(f).isSymLink())
            continue;
        if (!file.remove()) {
            error = QDir::toNativeSeparators(f) + QStringLiteral("\r\n") + file.errorString();
            return false;
        }
    }
    return true;
}

}  // namespace DamagedCopies
