#include "record/RecordCsv.h"

#include "record/ExportFile.h"
#include "record/RecordRows.h"
#include "record/RecordStore.h"

#include <algorithm>
#include <charconv>
#include <span>

namespace {

// Spreadsheets take a cell that begins with one of these for a formula.
bool LooksLikeFormula(std::string_view text)
{
    return !text.empty() && std::string_view("=+-@\t\r").find(text.front()) != std::string_view::npos;
}

void AppendField(std::string& out, std::string_view text)
{
    const bool formula = LooksLikeFormula(text);
    if (text.find_first_of(",;\"\r\n") == std::string_view::npos) {
        if (formula)
            out += '\'';
        out += text;
        return;
    }
    out += '"';
    if (formula)
        out += '\'';
    for (char c : text) {
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
}

// The last moment written and its text: the events of a run all repeat its start.
struct TimeText {
    WallTime time;
    std::string text;
    bool set = false;
    const std::string& Of(WallTime t)
    {
        if (!set || !(t == time)) {
            text = FormatLocalTime(t);
            time = t;
            set = true;
        }
        return text;
    }
};

// A line of fields being put together (the cells of RecordRows).
class Line {
public:
    Line(std::string& out, TimeText& times) : m_out(out), m_times(times) {}
    ~Line() { m_out += "\r\n"; }
    void Text(std::string_view t)
    {
        Comma();
        AppendField(m_out, t);
    }
    void Int(int64_t v)
    {
        Comma();
        char buf[24];
        const std::to_chars_result r = std::to_chars(buf, buf + sizeof buf, v);
        if (r.ec == std::errc())
            m_out.append(buf, r.ptr);
    }
    void Real(double v, int digits)
    {
        Comma();
        RecordRows::AppendNumber(m_out, v, digits);
    }
    void Time(WallTime t)
    {
        Comma();
        AppendField(m_out, m_times.Of(t));
    }
    void Empty() { Comma(); }
    // The program's own texts as they are in every language: the values
    // are the machine's side of the file, only the header is translated.
    std::string Said(const char*, std::string_view text) const { return std::string(text); }

private:
    void Comma()
    {
        if (m_first)
            m_first = false;
        else
            m_out += ',';
    }
    std::string& m_out;
    TimeText& m_times;
    bool m_first = true;
};

// The header line in the chosen language.
std::string Header(std::span<const char* const> names)
{
    std::string out = "\xEF\xBB\xBF";
    TimeText unused;
    Line l(out, unused);
    for (const std::string& n : RecordRows::Shown(names))
        l.Text(n);
    return out;
}

// The events file is written while the runs are read, a piece at a time;
// a piece of about this many bytes (the events of a long record run to
// 150 MB and more, and held whole they cost more than they take to read).
constexpr size_t kEventPiece = 1 << 20;

// Writes the runs of `ids` (null: all).
bool ExportWhere(RecordStore& store, const std::string& runsPath, const std::vector<int64_t>* ids, int64_t& runs,
                 std::string& error)
{
    std::string runRows = Header(RecordRows::RunHeader());
    std::string eventRows = Header(RecordRows::EventHeader());
    ExportFile events(RecordCsv::EventsCsvPath(runsPath));
    if (!events.Open(error))
        return false;
    bool written = true;
    TimeText times;
    const bool read = RecordRows::ForEachExported(store, ids, [&](const RunRecord& r) {
        {
            Line l(runRows, times);
            RecordRows::RunCells(l, r);
        }
        for (const AlertnessEvent& e : r.AlertnessEvents) {
            Line l(eventRows, times);
            RecordRows::EventCells(l, r, e);
        }
        if (written && eventRows.size() >= kEventPiece) {
            written = events.Write(eventRows, error);
            eventRows.clear();
        }
    }, runs, error);
    if (!read || !written)
        return false;
    return events.Write(eventRows, error) && ExportFile::WriteWhole(runsPath, runRows, error) &&
           events.Commit(error);
}

}  // namespace

namespace RecordCsv {

std::string EventsCsvPath(const std::string& runsPath)
{
    const std::string_view ext = ".csv";
    if (!RecordRows::HasExtension(runsPath, ext))
        return runsPath + "-ereignisse" + std::string(ext);
    const size_t stem = runsPath.size() - ext.size();
    return runsPath.substr(0, stem) + "-ereignisse" + runsPath.substr(stem);
}

std::string Field(std::string_view text)
{
    std::string field;
    AppendField(field, text);
    return field;
}

bool Export(RecordStore& store, const std::string& runsPath, int64_t& runs, std::string& error)
{
    return ExportWhere(store, runsPath, nullptr, runs, error);
}

bool Export(RecordStore& store, const std::string& runsPath, const std::vector<int64_t>& ids, int64_t& runs,
            std::string& error)
{
    return ExportWhere(store, runsPath, &ids, runs, error);
}

}  // namespace RecordCsv
