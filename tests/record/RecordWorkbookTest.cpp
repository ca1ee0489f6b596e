/*
 * Exports recorded runs to an xlsx workbook and has a second program, LibreOffice, read it back,
 * so that cell kinds are checked along with their texts. The path is store,
 * RecordWorkbook::Export, xlsx file, CSV files made by soffice, ParseCsv, and comparison of Cell
 * values. The kind of a cell survives the trip through CSV as the quoted flag. Where soffice is
 * missing, these tests skip after the checks on the export itself. Date formats and the cleaning
 * of cell texts are tested directly, with no workbook.
 */
#include "RecordSamples.h"
#include "Speaking.h"

#include "record/RecordStore.h"
#include "record/RecordWorkbook.h"
#include "record/WorkbookSheet.h"

#include <gtest/gtest.h>
#include "record/XlsxLibrary.h"

#include <QDir>
#include <QLocale>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <algorithm>

namespace {

// A field of a CSV line as LibreOffice wrote it, and whether it was quoted:
// with "quote all text cells" set, text cells are quoted and numbers and
// dates are not.
struct Cell {
    QString text;
    bool quoted = false;
    // Compares the flag too, so a patient code 0042 stored as a number would fail even if it were
    // shown with its zeros.
    bool operator==(const Cell&) const = default;
};

// Reads LibreOffice's CSV (comma, double quotes, LF or CR LF).
QList<QList<Cell>> ParseCsv(const QString& text)
{
    QList<QList<Cell>> rows;
    QList<Cell> row;
    Cell cell;
    // `any` notes that the current line has had a character or an opening quote; commas show in
    // `row` instead. Together they tell an unfinished last line from the nothing that follows a
    // final line break.
    bool inQuotes = false, any = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (inQuotes) {
            // A doubled quote inside quotes stands for one. The ending `müde"""` gives a quote
            // from the first two, and the third closes the field.
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                cell.text += '"';
                ++i;
            } else if (c == '"') {
                // Closing the quotes does not end the cell: the comma or line break after it does,
                // and `quoted` stays set until then.
                inQuotes = false;
            } else {
                cell.text += c;
            }
        } else if (c == '"') {
            inQuotes = cell.quoted = any = true;
        } else if (c == ',') {
            row << cell;
            cell = {};
        } else if (c == '\n' || c == '\r') {
            // CR LF counts as one line end; without the skip the LF would add a row holding one
            // empty cell. Inside quotes line breaks never get here and stay part of the text.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            row << cell;
            rows << row;
            row.clear();
            cell = {};
            any = false;
        } else {
            cell.text += c;
            any = true;
        }
    }
    // Takes in a last line without a line break: "a,b" still gives its row. After "a,b\n" both
    // conditions are false and no empty row is added.
    if (any || !row.isEmpty()) {
        row << cell;
        rows << row;
    }
    return rows;
}

class Workbook : public StoreInFolder {
protected:
    // Every sheet of `xlsx` as LibreOffice reads it, by sheet name; empty
    // when LibreOffice is not there.
    std::map<QString, QList<QList<Cell>>> ReadWithLibreOffice(const QString& xlsx)
    {
        std::map<QString, QList<QList<Cell>>> sheets;
        const QString soffice = QStandardPaths::findExecutable("soffice");
        if (soffice.isEmpty())
            return sheets;
        // Both folders vanish on return, so the CSV files have to be read before that.
        QTemporaryDir home, out;
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // LibreOffice keeps its user profile under HOME. An empty one keeps the settings of
        // whoever runs the tests out of the conversion.
        env.insert("HOME", home.path());
        env.remove("DISPLAY");
        p.setProcessEnvironment(env);
        // Comma, double quote, UTF-8, quote all text cells, as shown, every sheet.
        p.start(soffice, {"--headless", "--convert-to",
                          "csv:Text - txt - csv (StarCalc):44,34,76,1,,,true,true,true,false,false,-1",
                          "--outdir", out.path(), xlsx});
        // EXPECT, not ASSERT: the ASSERT macros return without a value, which a function returning
        // a map cannot do. After a failure the reading goes on with whatever files are there.
        EXPECT_TRUE(p.waitForFinished(120000));
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        // With every sheet exported, each file is named after the workbook and the sheet. From
        // "Läufe-Alertnessereignisse.csv" the stem "Läufe-" takes 6 characters, and the rest is
        // the sheet's name.
        const QString stem = QFileInfo(xlsx).completeBaseName() + "-";
        for (const QFileInfo& f : QDir(out.path()).entryInfoList({"*.csv"}, QDir::Files)) {
            QFile file(f.filePath());
            EXPECT_TRUE(file.open(QIODevice::ReadOnly));
            const QString name = f.completeBaseName().mid(stem.size());
            sheets[name] = ParseCsv(QString::fromUtf8(file.readAll()));
        }
        return sheets;
    }
};

TEST_F(Workbook, LibreOfficeReadsTextsAsTextNumbersAsNumbersAndDatesAsDates)
{
    // Has to come before the export, whose sheet names, headers and fixed texts follow the
    // language, and has to live until it is done.
    const Speaking german("de", "de_DE");
    RunRecord run = SampleRun();
    // A leading "=" could be taken for a formula, and the quotes and umlaut test the escaping and
    // encoding on the way through CSV.
    run.Summary.Note = "=1+1 \"müde\"";
    run.Summary.PatientCode = "0042";
    const auto id = store->BeginRun(run);
    ASSERT_TRUE(id);
    ASSERT_TRUE(store->SetNote(*id, run.Summary.Note));
    ASSERT_TRUE(store->SetPatientCode(*id, run.Summary.PatientCode));
    RunRecord open;
    // One day, 86400000 ms, after 21.12.2026 09:15:30 UTC. The offset of 3600 s makes that
    // 10:15:30 local time on the 22nd.
    open.Summary.Start = {1797844530000 + 86400000, 3600};
    open.Summary.How = RunEnd::Open;
    ASSERT_TRUE(store->BeginRun(open));

    const QString path = dir.filePath("Läufe.xlsx");
    int64_t runs = 0;
    std::string error;
    ASSERT_TRUE(RecordWorkbook::Export(*store, path.toStdString(), runs, error)) << error;
    EXPECT_EQ(runs, 2);
    struct stat st;
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
    // The mask includes the set-id and sticky bits, so the file must be readable and writable by
    // its owner and carry nothing else.
    EXPECT_EQ(st.st_mode & 07777, 0600u);

    const auto sheets = ReadWithLibreOffice(path);
    // Skipping comes after the checks of count and file mode, so those still run on a machine
    // without LibreOffice.
    if (sheets.empty())
        GTEST_SKIP() << "LibreOffice (soffice) is not installed: the workbook is not read back";
    ASSERT_EQ(sheets.size(), 2u);
    ASSERT_TRUE(sheets.count("Läufe"));
    ASSERT_TRUE(sheets.count("Alertnessereignisse"));

    const QList<QList<Cell>>& rows = sheets.at("Läufe");
    ASSERT_EQ(rows.size(), 3);
    const QList<Cell>& header = rows[0];
    // Finds a cell by its column's header, so the test does not depend on the order of columns. A
    // row shorter than the header gives an empty unquoted cell, the same as a blank one; an
    // unknown header is recorded as a failure.
    auto cell = [&](int row, const char* name) {
        for (qsizetype c = 0; c < header.size(); ++c)
            if (header[c].text == QString::fromUtf8(name))
                return c < rows[row].size() ? rows[row][c] : Cell{};
        ADD_FAILURE() << "no column " << name;
        return Cell{};
    };
    struct Expected {
        const char* column;
        Cell cell;
    };
    // The run begun first is expected in row 1. Its end is shown to the second, 95 s after its
    // start, while the duration keeps the thousandths: 95.250.
    const Expected first[] = {
        {"Lauf", {QString::number(*id), false}},
        {"Beginn", {"21.12.2026 10:15:30", false}},  // a date cell, in the run's local time
        {"Ende", {"21.12.2026 10:17:05", false}},
        {"Dauer (s)", {"95.250", false}},  // a number, with its three digits
        {"Median Reaktionszeit (ms)", {"412.5", false}},
        {"Bildabstand max. (ms)", {"120.25", false}},
        {"Erreichte Position", {"4", false}},
        {"Beendet durch", {"Esc", true}},
        {"Patientencode", {"0042", true}},            // text: the zeros stay
        {"Notiz", {"=1+1 \"müde\"", true}},           // text, not a formula, no apostrophe
        {"Hintergrund", {"Wald; Süd", true}},
        {"Ergebnis", {"Ergebnis Alertness:\n\nErreichte Position: 4 / 10", true}},
        {"Sequenz", {"/home/a/Profile/Montag\nfrüh.seq", true}},
    };
    for (const Expected& e : first)
        EXPECT_EQ(cell(1, e.column), e.cell) << e.column << ": " << cell(1, e.column).text.toStdString();
    EXPECT_EQ(cell(2, "Beendet durch"), (Cell{"läuft", true}));
    EXPECT_EQ(cell(2, "Ende"), (Cell{"", false})) << "an open run has no end";
    EXPECT_EQ(cell(2, "Median Reaktionszeit (ms)"), (Cell{"", false}));

    const QList<QList<Cell>>& events = sheets.at("Alertnessereignisse");
    // The header and the four events of the sample run; the open run was begun with none.
    ASSERT_EQ(events.size(), 1 + 4);
    QStringList names;
    for (const Cell& c : events[0])
        names << c.text;
    EXPECT_EQ(names, (QStringList{"Lauf", "Beginn des Laufs", "Art", "Zeit (ms)", "Position", "Reaktionszeit (ms)"}));
    const QString n = QString::number(*id);
    // A hit fills position and reaction time; the false reaction in the next row leaves both blank
    // and unquoted, not 0.
    EXPECT_EQ(events[1], (QList<Cell>{{n, false}, {"21.12.2026 10:15:30", false}, {"Treffer", true},
                                      {"1000", false}, {"1", false}, {"380", false}}));
    EXPECT_EQ(events[2], (QList<Cell>{{n, false}, {"21.12.2026 10:15:30", false}, {"Fehlreaktion", true},
                                      {"2500", false}, {"", false}, {"", false}}));
}

TEST_F(Workbook, InEnglishItsNamesHeadersTextsAndDatesAreEnglishAndItsNumbersStayNumbers)
{
    const Speaking english("en", "en_US");
    RunRecord run = SampleRun();
    // Takes the place of the sample's Esc, so that the end is a phrase that needs translating.
    run.Summary.How = RunEnd::PresentationTime;
    const auto id = store->BeginRun(run);
    ASSERT_TRUE(id);
    const QString path = dir.filePath("runs.xlsx");
    int64_t runs = 0;
    std::string error;
    ASSERT_TRUE(RecordWorkbook::Export(*store, path.toStdString(), runs, error)) << error;

    const auto sheets = ReadWithLibreOffice(path);
    if (sheets.empty())
        GTEST_SKIP() << "LibreOffice (soffice) is not installed: the workbook is not read back";
    ASSERT_TRUE(sheets.count("Runs"));
    ASSERT_TRUE(sheets.count("Alertness events"));
    const QList<QList<Cell>>& rows = sheets.at("Runs");
    ASSERT_EQ(rows.size(), 2);
    const QString n = QString::number(*id);
    const std::pair<const char*, Cell> expected[] = {
        {"Run", {n, false}},
        {"Start", {"12/21/2026 10:15:30 AM", false}},  // a date cell, shown the US way
        {"Duration (s)", {"95.250", false}},
        {"Median reaction time (ms)", {"412.5", false}},
        {"Ended by", {"Presentation time", true}},
        {"Changes", {"1.200 s Speed 13; 5.300 s Background 8 Meer, \"blau\"; 9.000 s Pursuit target 0", true}},
        {"Background", {"Wald; Süd", true}},  // a name without a translation: as it is
    };
    for (const auto& [column, cell] : expected) {
        // The header must match as a quoted text cell. When it is missing, the index is the
        // header's length, which the next line catches before it is used on the row.
        const qsizetype c = std::find(rows[0].begin(), rows[0].end(), Cell{column, true}) - rows[0].begin();
        ASSERT_LT(c, rows[1].size()) << "no column " << column;
        EXPECT_EQ(rows[1][c], cell) << column << ": " << rows[1][c].text.toStdString();
    }
    const QList<QList<Cell>>& events = sheets.at("Alertness events");
    ASSERT_EQ(events.size(), 1 + 4);
    EXPECT_EQ(events[0], (QList<Cell>{{"Run", true}, {"Start of run", true}, {"Kind", true}, {"Time (ms)", true},
                                      {"Position", true}, {"Reaction time (ms)", true}}));
    EXPECT_EQ(events[1], (QList<Cell>{{n, false}, {"12/21/2026 10:15:30 AM", false}, {"Hit", true},
                                      {"1000", false}, {"1", false}, {"380", false}}));
    EXPECT_EQ(events[2][2], (Cell{"False alarm", true}));
}

TEST(WorkbookDates, MomentsAreShownAsTheLanguageWritesThemToTheSecond)
{
    const std::pair<const char*, const char*> cases[] = {
        {"de_DE", "dd.mm.yyyy hh:mm:ss"},     // as before
        {"en_US", "m/d/yyyy h:mm:ss AM/PM"},  // the year whole, not "yy"
        {"en_GB", "dd/mm/yyyy hh:mm:ss"},
        {"C", "d mmm yyyy hh:mm:ss"},
    };
    // These are spreadsheet format codes, in which "mm" means the month beside days and the
    // minutes beside hours. The locale is passed in, so no default needs setting.
    for (const auto& [locale, format] : cases)
        EXPECT_EQ(WorkbookSheet::DateFormat(QLocale(QString::fromLatin1(locale))), format) << locale;
}

// A table longer than a sheet goes on in further sheets, each with the header.
TEST_F(Workbook, ATableLongerThanASheetGoesOnInTheNext)
{
    const QString path = dir.filePath("lang.xlsx");
    const XlsxLibrary* x = XlsxLibrary::Get();
    ASSERT_TRUE(x);
    lxw_workbook_options options{};
    // In this mode libxlsxwriter writes each row out as the next begins, so rows can only be
    // filled from top to bottom.
    options.constant_memory = LXW_TRUE;
    lxw_workbook* book = x->workbook_new_opt(QFile::encodeName(path).constData(), &options);
    ASSERT_TRUE(book);
    const std::vector<std::string> header{"Nr.", "Art"};
    {
        // The limit of 3 rows counts the header, which leaves 2 for data. Five rows thus split
        // into 1 and 2, 3 and 4, and 5 alone.
        WorkbookSheet sheet(book, "Ereignisse", header, 3);
        for (int i = 1; i <= 5; ++i) {
            sheet.Row();
            sheet.Int(i);
            sheet.Text("Treffer");
        }
        std::string error;
        EXPECT_TRUE(sheet.Finish(error)) << error;
    }
    // Closing writes the file and frees the book, so the sheet object, which works on that book,
    // is ended by its block beforehand.
    ASSERT_EQ(x->workbook_close(book), LXW_NO_ERROR);

    const auto sheets = ReadWithLibreOffice(path);
    if (sheets.empty())
        GTEST_SKIP() << "LibreOffice (soffice) is not installed: the workbook is not read back";
    using Rows = QList<QList<Cell>>;
    const QList<Cell> head{{"Nr.", true}, {"Art", true}};
    auto row = [](int n) { return QList<Cell>{{QString::number(n), false}, {"Treffer", true}}; };
    const std::map<QString, Rows> expected{
        {"Ereignisse", {head, row(1), row(2)}},
        {"Ereignisse 2", {head, row(3), row(4)}},
        {"Ereignisse 3", {head, row(5)}},
    };
    // Comparing whole maps also catches a sheet too many, such as an empty fourth one.
    EXPECT_TRUE(sheets == expected);
}

TEST(WorkbookCells, TextsAreMadeFitForACell)
{
    struct Case {
        std::string text;
        std::string cell;
    };
    // EF BF BD is U+FFFD, the replacement character. NUL and BEL, which XML 1.0 cannot hold,
    // become one each; in malformed UTF-8 each bad byte becomes one, so the three-byte surrogate
    // gives three. The NUL case passes its length, 5, because a plain literal would end at the
    // NUL.
    const Case cases[] = {
        {"Grün", "Grün"},
        {"a\r\nb\rc\nd", "a\nb\nc\nd"},
        {"tab\tstays", "tab\tstays"},
        {std::string("nul\0x", 5), "nul\xEF\xBF\xBDx"},
        {"bell\x07", "bell\xEF\xBF\xBD"},
        {"bad \xC3 byte", "bad \xEF\xBF\xBD byte"},
        {"overlong \xC0\xAF", "overlong \xEF\xBF\xBD\xEF\xBF\xBD"},
        {"surrogate \xED\xA0\x80", "surrogate \xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"cut \xE2\x82", "cut \xEF\xBF\xBD\xEF\xBF\xBD"},
        {"emoji \xF0\x9F\x98\x80", "emoji \xF0\x9F\x98\x80"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WorkbookSheet::CellText(c.text), c.cell) << c.text;

    // A cell holds 32 767 characters: a longer text is cut with "…".
    const std::string full(WorkbookSheet::kCellCharacters, 'x');
    // Exactly at the limit nothing is cut.
    EXPECT_EQ(WorkbookSheet::CellText(full), full);
    // The limit counts characters, not bytes. Each lone C3 becomes a replacement character of 3
    // bytes; 32 766 of them and the 3 bytes of "…" make 98 301. Uncut, the text would be three
    // times as long.
    const std::string cut = WorkbookSheet::CellText(std::string(WorkbookSheet::kCellCharacters * 3, '\xC3'));
    EXPECT_EQ(cut.size(), (WorkbookSheet::kCellCharacters - 1) * 3 + 3);
    EXPECT_TRUE(cut.ends_with("\xEF\xBF\xBD\xE2\x80\xA6"));
}

}  // namespace
