/*
 * Resolves libxlsxwriter's functions by name at run time into one table of typed function
 * pointers, which callers reach through Get. The table is all or nothing: one missing symbol makes
 * Get return nullptr.
 */
#include "record/XlsxLibrary.h"

#include <dlfcn.h>

#include <optional>

namespace {

template <typename F>
bool Find(void* library, const char* name, F& into)
{
    into = reinterpret_cast<F>(dlsym(library, name));
    return into != nullptr;
}

std::optional<XlsxLibrary> Load()
{
    void* library = dlopen(XlsxLibrary::Name, RTLD_NOW | RTLD_LOCAL);
    if (!library)
        return std::nullopt;
    XlsxLibrary l{};
#define SIRAVEL_FIND(f) Find(library, #f, l.f)
    // A member added to the header has to be added here as well; otherwise it stays null from the
    // empty initialiser while the load still succeeds.
    const bool all =
        SIRAVEL_FIND(workbook_new_opt) && SIRAVEL_FIND(workbook_set_properties) &&
        SIRAVEL_FIND(workbook_add_worksheet) && SIRAVEL_FIND(workbook_add_format) && SIRAVEL_FIND(workbook_close) &&
        SIRAVEL_FIND(format_set_align) && SIRAVEL_FIND(format_set_bold) && SIRAVEL_FIND(format_set_text_wrap) &&
        SIRAVEL_FIND(format_set_num_format) && SIRAVEL_FIND(worksheet_freeze_panes) &&
        SIRAVEL_FIND(worksheet_set_paper) && SIRAVEL_FIND(worksheet_set_landscape) &&
        SIRAVEL_FIND(worksheet_repeat_rows) && SIRAVEL_FIND(worksheet_write_string) &&
        SIRAVEL_FIND(worksheet_write_number) && SIRAVEL_FIND(worksheet_set_row) &&
        SIRAVEL_FIND(worksheet_set_column) && SIRAVEL_FIND(lxw_strerror);
#undef SIRAVEL_FIND
    if (!all)
        return std::nullopt;
    return l;
}

}  // namespace

const XlsxLibrary* XlsxLibrary::Get()
{
    // A failed load is remembered too: later calls return nullptr without trying again.
    static const std::optional<XlsxLibrary> library = Load();
    return library ? &*library : nullptr;
}
