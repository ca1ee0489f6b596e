/*
 * Writes a table into a workbook through the lxw functions of XlsxLibrary, one row after another.
 * The calls go in a fixed order: the constructor makes the formats and the first sheet, Row starts
 * each row, one cell call per column follows, and Finish ends the last row and sets the widths.
 * Each cell call moves m_column on by one, while m_widths and m_rowLines gather what the column
 * widths and the row height need. A failed write does not stop the table: Check keeps the first
 * error until Finish reports it. Closing the workbook is left to the caller.
 */
#include "record/WorkbookSheet.h"

#include "record/RecordRows.h"

#include "record/XlsxLibrary.h"

#include <QLocale>
#include <QString>

#include <algorithm>
#include <cmath>

namespace {

constexpr size_t kNarrowest = 8;
constexpr size_t kWidest = 60;
constexpr double kLinePoints = 15;      // a line of the default font
constexpr double kTallestRow = 409;     // points, the most a spreadsheet row can be

// Days from the spreadsheets' day 0 (1899-12-30) to 1970-01-01, and the
// first and last day a spreadsheet shows as a date (1900-03-01, 9999-12-31).
constexpr double kUnixEpochDay = 25569;
// Excel counts a 29 February 1900 that never was, so day numbers below 61 do not mean the same
// date under this day 0.
constexpr double kFirstDay = 61;
constexpr double kLastDay = 2958465;

constexpr char32_t kReplacement = 0xFFFD;

// Expects a valid code point, as NextCharacter returns it. U+2026 takes the three-byte branch and
// becomes E2 80 A6.
void AppendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

// The character at the start of `s` and its length in bytes; U+FFFD and 1
// for a byte that does not begin a well-formed UTF-8 character.
char32_t NextCharacter(std::string_view s, size_t& length)
{
    // `s` must not be empty. On failure the length stays 1, so the caller steps over one byte and
    // tries again at the next: E2 82 41 gives U+FFFD, U+FFFD and "A".
    const auto b = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char first = b(0);
    length = 1;
    if (first < 0x80)
        return first;
    size_t n;
    char32_t c, least;
    if (first >= 0xC2 && first <= 0xDF) {
        n = 2, c = first & 0x1F, least = 0x80;
    } else if (first >= 0xE0 && first <= 0xEF) {
        n = 3, c = first & 0x0F, least = 0x800;
    } else if (first >= 0xF0 && first <= 0xF4) {
        n = 4, c = first & 0x07, least = 0x10000;
    } else {
        return kReplacement;
    }
    if (s.size() < n)
        return kReplacement;
    for (size_t i = 1; i < n; ++i) {
        if ((b(i) & 0xC0) != 0x80)
            return kReplacement;
        c = (c << 6) | (b(i) & 0x3F);
    }
    // `least` refuses characters written with more bytes than they need, such as E0 80 80 for 0.
    // Surrogates and values above U+10FFFF are not characters in UTF-8 either.
    if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return kReplacement;
    length = n;
    return c;
}

// Characters XML 1.0 cannot carry, and the two non-characters.
bool Unfit(char32_t c)
{
    // A carriage return counts as unfit too, so CellText has to turn it into a line break before
    // it asks here.
    return (c < 0x20 && c != '\t' && c != '\n') || c == 0xFFFE || c == 0xFFFF;
}

lxw_format* TopFormat(const XlsxLibrary& x, lxw_workbook* book)
{
    lxw_format* f = x.workbook_add_format(book);
    x.format_set_align(f, LXW_ALIGN_VERTICAL_TOP);
    return f;
}

// The characters of the longest line of UTF-8 `text`.
size_t Characters(std::string_view text)
{
    size_t widest = 0, line = 0;
    for (unsigned char c : text) {
        if (c == '\n') {
            widest = std::max(widest, line);
            // Continuation bytes (10xxxxxx) are skipped, so "ä" counts once though it has two
            // bytes.
            line = 0;
        } else if ((c & 0xC0) != 0x80) {
            ++line;
        }
    }
    return std::max(widest, line);
}

// Qt's date or time format `qt` in a spreadsheet's terms: the letters for
// day, month, year, hour, minute and second, "AM/PM" for Qt's AP, literal
// text in quotes; the time zone and milliseconds left out.
std::string SheetFormat(const QString& qt)
{
    // Works through runs of equal letters. German "dd.MM.yy" becomes "dd.mm.yyyy"; US "h:mm:ss AP
    // t" becomes "h:mm:ss AM/PM", where the zone letter also removes the space before it.
    std::string out;
    for (qsizetype i = 0; i < qt.size();) {
        const QChar c = qt[i];
        qsizetype n = 1;
        while (i + n < qt.size() && qt[i + n] == c)
            ++n;
        const char letter = c.toLatin1();
        if (c == u'\'') {
            const qsizetype close = qt.indexOf(u'\'', i + 1);
            const QString literal = close < 0 ? qt.mid(i + 1) : qt.mid(i + 1, close - i - 1);
            // Two apostrophes in a row stand for one apostrophe in Qt's formats. A quote that is
            // never closed takes the rest of the text.
            out += literal.isEmpty() ? std::string("'") : "\"" + literal.toStdString() + '"';
            i = close < 0 ? qt.size() : close + 1;
            continue;
        }
        switch (letter) {
        case 'd':
            out += std::string(size_t(n), 'd');
            break;
        case 'M':
            // Month and minute share the letter m in a spreadsheet format; the program tells them
            // apart by the hours or seconds beside it.
            out += std::string(size_t(n), 'm');
            break;
        case 'y':
            out += n == 2 ? "yyyy" : std::string(size_t(n), 'y');
            break;
        case 'h':
        case 'H':
            // Both of Qt's hour letters become h, because in a spreadsheet it is "AM/PM" that
            // makes the clock a 12-hour one.
            out += std::string(size_t(std::min<qsizetype>(n, 2)), 'h');
            break;
        case 'm':
            out += std::string(size_t(std::min<qsizetype>(n, 2)), 'm');
            break;
        case 's':
            out += std::string(size_t(std::min<qsizetype>(n, 2)), 's');
            break;
        case 'A':
        case 'a':
            out += "AM/PM";
            if (i + n < qt.size() && (qt[i + n] == u'P' || qt[i + n] == u'p'))
                ++n;
            break;
        case 'z':
        case 't':
            while (!out.empty() && (out.back() == '.' || out.back() == ',' || out.back() == ' '))
                out.pop_back();  // with what stood between it and the seconds
            break;
        default:
            out += QString(qt.mid(i, n)).toStdString();
            break;
        }
        i += n;
    }
    while (!out.empty() && out.back() == ' ')
        out.pop_back();
    return out;
}

// The characters a moment shown in `format` takes at most: a day, month
// or hour of one letter may take two digits, "AM/PM" is two letters.
size_t DateCharacters(const std::string& format)
{
    // "m/d/yyyy h:mm:ss AM/PM" comes to 22, the length of "12/31/2026 10:15:30 AM": the single m,
    // d and h count two each. Quotes around literal text are not shown and not counted.
    size_t characters = 0;
    for (size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if (format.compare(i, 5, "AM/PM") == 0) {
            characters += 2;
            i += 4;
        } else if ((c == 'd' || c == 'm' || c == 'h') && (i == 0 || format[i - 1] != c) &&
                   (i + 1 == format.size() || format[i + 1] != c)) {
            characters += 2;
        } else if (c != '"' && (static_cast<unsigned char>(c) & 0xC0) != 0x80) {
            ++characters;
        }
    }
    return characters;
}

}  // namespace

// The long time format is taken for its seconds; SheetFormat drops the time zone that comes with
// it.
std::string WorkbookSheet::DateFormat(const QLocale& locale)
{
    return SheetFormat(locale.dateFormat(QLocale::ShortFormat)) + ' ' +
           SheetFormat(locale.timeFormat(QLocale::LongFormat));
}

// m_widths is sized from m_header, not from the moved-from parameter, which relies on m_header
// being declared first. At least 2 rows per sheet leave room for one row below the header; with 1,
// Row would open a new sheet at once.
WorkbookSheet::WorkbookSheet(lxw_workbook* book, std::string name, std::vector<std::string> header,
                             uint32_t rowsPerSheet)
    : m_x(*XlsxLibrary::Get()), m_book(book), m_name(std::move(name)), m_header(std::move(header)),
      m_widths(m_header.size(), 0), m_rowsPerSheet(std::clamp<uint32_t>(rowsPerSheet, 2, kRowsPerSheet))
{
    // Every cell at the top of its row, which a text of several lines makes taller.
    m_bold = TopFormat(m_x, book);
    m_x.format_set_bold(m_bold);
    m_plain = TopFormat(m_x, book);
    m_lines = TopFormat(m_x, book);
    m_x.format_set_text_wrap(m_lines);
    m_date = TopFormat(m_x, book);
    const std::string dateFormat = DateFormat(QLocale());
    m_x.format_set_num_format(m_date, dateFormat.c_str());
    m_dateCharacters = DateCharacters(dateFormat);
    NewSheet();
}

void WorkbookSheet::NewSheet()
{
    const std::string name = m_sheets.empty() ? m_name : m_name + ' ' + std::to_string(m_sheets.size() + 1);
    lxw_worksheet* sheet = m_x.workbook_add_worksheet(m_book, name.c_str());
    // If the very first sheet fails, m_sheets stays empty; Row and the cell calls then do nothing,
    // and Finish returns the error.
    if (!sheet) {
        Check(LXW_ERROR_MEMORY_MALLOC_FAILED);
        return;
    }
    m_sheets.push_back(sheet);
    m_x.worksheet_freeze_panes(sheet, 1, 0);
    // Printed: A4 across, the header on every page.
    m_x.worksheet_set_paper(sheet, 9);
    m_x.worksheet_set_landscape(sheet);
    m_x.worksheet_repeat_rows(sheet, 0, 0);
    m_row = 0;
    m_column = 0;
    // Widen moves m_column on, so the header fills its columns from left to right. The widths are
    // not reset, hence all sheets of the table share them.
    for (const std::string& name : m_header) {
        Check(m_x.worksheet_write_string(sheet, 0, m_column, name.c_str(), m_bold));
        Widen(Characters(name));
    }
}

void WorkbookSheet::EndRow()
{
    // Tall enough for every line of its texts: spreadsheets do not measure
    // rows when they open a file.
    if (!m_sheets.empty() && m_rowLines > 1)
        Check(m_x.worksheet_set_row(m_sheets.back(), m_row, std::min(kLinePoints * double(m_rowLines), kTallestRow),
                                nullptr));
    m_rowLines = 1;
}

void WorkbookSheet::Row()
{
    if (m_sheets.empty())
        return;
    EndRow();
    // With 3 rows per sheet, rows 1 and 2 are filled, and the next call finds 2 + 1 >= 3 and opens
    // a sheet. NewSheet sets m_row to 0, so the increment below leads to row 1, under the header.
    if (m_row + 1 >= m_rowsPerSheet)
        NewSheet();
    ++m_row;
    m_column = 0;
}

void WorkbookSheet::Check(int lxwError)
{
    if (lxwError != LXW_NO_ERROR && m_error == 0)
        m_error = lxwError;
}

void WorkbookSheet::Widen(size_t characters)
{
    // Cells beyond the header's columns are still written, but no width is kept for them.
    if (m_column < m_widths.size())
        m_widths[m_column] = std::max(m_widths[m_column], characters);
    ++m_column;
}

std::string WorkbookSheet::CellText(std::string_view text)
{
    std::string out;
    // Only a first guess: a bad byte grows to the three bytes of U+FFFD.
    out.reserve(std::min(text.size(), kCellCharacters * 4));
    size_t characters = 0;
    while (!text.empty()) {
        size_t length;
        char32_t c = NextCharacter(text, length);
        text.remove_prefix(length);
        if (c == '\r') {
            if (!text.empty() && text.front() == '\n')
                text.remove_prefix(1);
            c = '\n';
        } else if (Unfit(c)) {
            c = kReplacement;
        }
        // The "…" takes the place of the last character that fits, and only if more text follows;
        // a text of exactly 32767 characters stays whole. CR LF was joined above and counts once.
        if (++characters == kCellCharacters && !text.empty()) {
            AppendUtf8(out, U'…');
            break;
        }
        AppendUtf8(out, c);
    }
    return out;
}

void WorkbookSheet::Text(std::string_view text)
{
    if (m_sheets.empty())
        return;
    const std::string cell = CellText(text);
    // Must count the cleaned text, in which a lone CR has become a line break too.
    m_rowLines = std::max(m_rowLines, size_t(std::count(cell.begin(), cell.end(), '\n')) + 1);
    // An empty text writes no cell, yet Widen below still moves to the next column.
    if (!cell.empty())
        Check(m_x.worksheet_write_string(m_sheets.back(), m_row, m_column, cell.c_str(),
                                     cell.find('\n') == std::string::npos ? m_plain : m_lines));
    Widen(Characters(cell));
}

void WorkbookSheet::Int(int64_t v)
{
    if (m_sheets.empty())
        return;
    Check(m_x.worksheet_write_number(m_sheets.back(), m_row, m_column, double(v), m_plain));
    Widen(std::to_string(v).size());
}

lxw_format* WorkbookSheet::NumberFormat(int digits)
{
    digits = std::clamp(digits, 0, 17);
    // Formats are made on first use and kept by their digits, so a long column shares one instead
    // of adding one to the workbook per cell. 2 digits give the pattern "0.00". The resize comes
    // before `f` is bound, since it may move the elements.
    if (m_numbers.size() <= size_t(digits))
        m_numbers.resize(size_t(digits) + 1, nullptr);
    lxw_format*& f = m_numbers[size_t(digits)];
    if (!f) {
        f = TopFormat(m_x, m_book);
        const std::string pattern = digits == 0 ? "0" : "0." + std::string(size_t(digits), '0');
        m_x.format_set_num_format(f, pattern.c_str());
    }
    return f;
}

void WorkbookSheet::Real(double v, int digits)
{
    if (m_sheets.empty())
        return;
    // A number cell cannot hold NaN or an infinity.
    if (!std::isfinite(v)) {
        Empty();
        return;
    }
    Check(m_x.worksheet_write_number(m_sheets.back(), m_row, m_column, v, NumberFormat(digits)));
    Widen(std::min(RecordRows::Number(v, digits).size(), kWidest));
}

void WorkbookSheet::Time(WallTime t)
{
    if (m_sheets.empty())
        return;
    // Whole seconds of local time, as the CSV has them.
    const double seconds = std::floor(double(t.UnixMs) / 1000.0) + t.UtcOffsetSeconds;
    // A date cell is a count of days with the time as its fraction: UnixMs 0 at offset 3600 gives
    // 25569.0417, shown as 1970-01-01 01:00:00.
    const double day = seconds / 86400.0 + kUnixEpochDay;
    // The upper limit is the end of the last day, so that its hours still count as a date. Text
    // moves the column on itself, hence the return.
    if (day < kFirstDay || day >= kLastDay + 1) {
        Text(FormatLocalTime(t));
        return;
    }
    Check(m_x.worksheet_write_number(m_sheets.back(), m_row, m_column, day, m_date));
    Widen(m_dateCharacters);
}

void WorkbookSheet::Empty()
{
    ++m_column;
}

std::string WorkbookSheet::Said(const char* context, std::string_view text)
{
    // A sheet says the same few texts over and over (an event's kind per row).
    std::string key = std::string(context) + '\0';
    key += text;
    auto it = m_said.find(key);
    if (it == m_said.end())
        it = m_said.emplace(std::move(key), RecordRows::Translated(context, text)).first;
    return it->second;
}

bool WorkbookSheet::Finish(std::string& error)
{
    // No Row follows the last row, so its height is set here.
    EndRow();
    for (lxw_worksheet* sheet : m_sheets)
        for (size_t c = 0; c < m_widths.size(); ++c) {
            // Two characters of margin are added before the limits apply: 19 gives 21, 3 gives 8,
            // and 200 gives 60.
            const size_t w = std::clamp(m_widths[c] + 2, kNarrowest, kWidest);
            Check(m_x.worksheet_set_column(sheet, lxw_col_t(c), lxw_col_t(c), double(w), nullptr));
        }
    if (m_error != 0) {
        error = m_x.lxw_strerror(lxw_error(m_error));
        return false;
    }
    return true;
}
