// One table of a spreadsheet workbook, written row by row (the cells of RecordRows).
#pragma once

#include "record/RunRecord.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

class QLocale;

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;
struct XlsxLibrary;

// The sheet "name" of a workbook opened in constant-memory mode: a bold
// header row, frozen, then the rows. Texts are text cells (never formulas:
// "0042" keeps its zeros, "=1+1" stays as typed), numbers number cells with
// their digits, moments date cells in the run's local time, shown the way
// the chosen language writes a date and a time to the second (German
// "dd.mm.yyyy hh:mm:ss"); the program's own texts in the chosen language. Cells sit at the top of their row, and a row is as tall as its
// text of most lines (up to a row's 409 points). Printed, a sheet is A4 across with the header on each page. A table longer than a sheet (1 048 575 rows below the header)
// goes on in sheets "name 2", "name 3" … with the header again. Finish sets
// each column's width to its widest cell (8 to 60 characters).
//
// Texts are made fit for a cell: bytes that are not UTF-8 and control
// characters other than tab and line break become U+FFFD, CR LF and a lone
// CR a line break, and a text longer than a cell's 32 767 characters ends
// in "…" there.
class WorkbookSheet {
public:
    static constexpr uint32_t kRowsPerSheet = 1048576;  // the header included
    static constexpr size_t kCellCharacters = 32767;

    // `book` was made with XlsxLibrary::Get(), which is there then.
    // `header`: the columns' names as written; `rowsPerSheet`: the header
    // included, fewer only for tests. The moments' format is that of the
    // default QLocale.
    WorkbookSheet(lxw_workbook* book, std::string name, std::vector<std::string> header,
                  uint32_t rowsPerSheet = kRowsPerSheet);

    // Starts the next row; its cells follow in the order of the header.
    void Row();
    void Text(std::string_view text);
    void Int(int64_t v);
    void Real(double v, int digits);  // NaN and the infinities: an empty cell
    void Time(WallTime t);
    void Empty();
    // `text` of `context` in the chosen language.
    std::string Said(const char* context, std::string_view text);

    // Sets the column widths. False with `error` set when a cell could not
    // be written (the first failure).
    bool Finish(std::string& error);

    // `text` as a cell holds it (see above).
    static std::string CellText(std::string_view text);
    // The spreadsheet's number format for a moment as `locale` writes its
    // short date (the year in four digits) and its time to the second,
    // without the time zone: German "dd.mm.yyyy hh:mm:ss", US English
    // "m/d/yyyy h:mm:ss AM/PM".
    static std::string DateFormat(const QLocale& locale);

private:
    void NewSheet();
    void EndRow();
    void Check(int lxwError);
    void Widen(size_t characters);
    lxw_format* NumberFormat(int digits);

    const XlsxLibrary& m_x;
    lxw_workbook* m_book;
    std::string m_name;
    std::vector<std::string> m_header;
    std::vector<lxw_worksheet*> m_sheets;
    lxw_format* m_bold = nullptr;   // the header
    lxw_format* m_plain = nullptr;  // texts of one line, whole numbers
    lxw_format* m_lines = nullptr;  // texts of several lines, wrapped
    lxw_format* m_date = nullptr;
    std::vector<lxw_format*> m_numbers;  // by digits after the point
    std::vector<size_t> m_widths;        // widest cell of each column, characters
    size_t m_dateCharacters = 19;        // of a moment as m_date shows it
    std::map<std::string, std::string> m_said;  // Said's, by context, NUL and text
    uint32_t m_rowsPerSheet;
    uint32_t m_row = 0;                  // of the current sheet
    uint16_t m_column = 0;
    size_t m_rowLines = 1;               // of the current row's tallest text
    int m_error = 0;                     // the first failure's lxw_error
};
