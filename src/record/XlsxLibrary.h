#pragma once

#include <xlsxwriter.h>

// libxlsxwriter, loaded when the first workbook is written rather than with
// the program: with the zip and crypto libraries it brings, it would
// otherwise be mapped and relocated before the window can appear (some
// 1.5 ms and 1.5 MiB at start, for an export that most sessions never
// make). Loaded once and kept for the process's life.
struct XlsxLibrary {
    decltype(&::workbook_new_opt) workbook_new_opt;
    decltype(&::workbook_set_properties) workbook_set_properties;
    decltype(&::workbook_add_worksheet) workbook_add_worksheet;
    decltype(&::workbook_add_format) workbook_add_format;
    decltype(&::workbook_close) workbook_close;
    decltype(&::format_set_align) format_set_align;
    decltype(&::format_set_bold) format_set_bold;
    decltype(&::format_set_text_wrap) format_set_text_wrap;
    decltype(&::format_set_num_format) format_set_num_format;
    decltype(&::worksheet_freeze_panes) worksheet_freeze_panes;
    decltype(&::worksheet_set_paper) worksheet_set_paper;
    decltype(&::worksheet_set_landscape) worksheet_set_landscape;
    decltype(&::worksheet_repeat_rows) worksheet_repeat_rows;
    decltype(&::worksheet_write_string) worksheet_write_string;
    decltype(&::worksheet_write_number) worksheet_write_number;
    decltype(&::worksheet_set_row) worksheet_set_row;
    decltype(&::worksheet_set_column) worksheet_set_column;
    decltype(&::lxw_strerror) lxw_strerror;

    // The library's name as it is loaded (its ABI version).
    static constexpr const char* Name = "libxlsxwriter.so.4";

    // The library, loaded by the first call (thread-safe); nullptr when it
    // or one of its functions is missing.
    static const XlsxLibrary* Get();
};
