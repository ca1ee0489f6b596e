#include "record/RecordCsv.h"

#include "record/RecordStore.h"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <unordered_set>

namespace {

void AppendField(std::string& out, std::string_view text)
{
    if (text.find_first_of(",;\"\r\n") == std::string_view::npos) {
        out += text;
        return;
    }
    out += '"';
    for (char c : text) {
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
}

const char* const kRunHeader[] = {
    "Lauf", "Beginn", "Ende", "Dauer (s)", "Beendet durch", "Hintergrund", "Hintergrund Nr.", "Reizart",
    "Reizart Nr.", "Geschwindigkeit", "Anzahl", "Darbietungszeit (min)", "Richtung Nr.", "Geschwindigkeiten Nr.",
    "Alertness Nr.", "Verfolger", "Zeit einblenden", "Profil", "Sequenz", "Alertness am Ende", "Erreichte Position",
    "Positionen", "Reaktionen", "Ausgelassen", "Fehlreaktionen", "Median Reaktionszeit (ms)", "Ergebnis", "Bilder",
    "Bildabstand Median (ms)", "Bildabstand P99 (ms)", "Bildabstand max. (ms)", "Bildabstände über 50 ms",
    "Bildabstände über 100 ms", "Zeichenfläche", "Breite", "Höhe", "Änderungen", "Sequenzeinträge", "Notiz",
    "Patientencode",
};
const char* const kEventHeader[] = {"Lauf", "Beginn des Laufs", "Art", "Zeit (ms)", "Position", "Reaktionszeit (ms)"};

// A line of fields being put together.
class Line {
public:
    enum Start { New, Continued };  // Continued: fields are already there
    explicit Line(std::string& out, Start start = New) : m_out(out), m_first(start == New) {}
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
        m_out.append(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
    }
    // `digits` after the point.
    void Real(double v, int digits)
    {
        Comma();
        AppendFixed(m_out, v, digits);
    }
    void Empty() { Comma(); }

    static void AppendFixed(std::string& out, double v, int digits)
    {
        char buf[64];
        out.append(buf, std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, digits).ptr);
    }

private:
    void Comma()
    {
        if (m_first)
            m_first = false;
        else
            m_out += ',';
    }
    std::string& m_out;
    bool m_first;
};

// "12.340 s Geschwindigkeit 6; 15.000 s Hintergrund 3 Wald"
std::string ChangesText(const RunRecord& r)
{
    std::string s;
    for (const RunChange& c : r.Changes) {
        if (!s.empty())
            s += "; ";
        Line::AppendFixed(s, double(c.AtMs) / 1000.0, 3);
        s += " s ";
        s += ChangeKindText(c.What);
        s += ' ';
        s += std::to_string(c.Value);
        if (!c.Name.empty())
            s += ' ' + c.Name;
    }
    return s;
}

// "0.000 s a.json 30 s; 30.010 s b.json 45 s"
std::string EntriesText(const RunRecord& r)
{
    std::string s;
    for (const SequenceEntryPlayed& e : r.SequenceEntries) {
        if (!s.empty())
            s += "; ";
        Line::AppendFixed(s, double(e.AtMs) / 1000.0, 3);
        s += " s " + e.FileName + ' ' + std::to_string(e.DurationS) + " s";
    }
    return s;
}

void RunRow(std::string& out, const RunRecord& r)
{
    const RunSummary& s = r.Summary;
    const ProfileSettings& p = s.Settings.Profile;
    Line l(out);
    l.Int(s.Id);
    l.Text(FormatLocalTime(s.Start));
    if (s.How == RunEnd::Open)
        l.Empty();
    else
        l.Text(FormatLocalTime(s.End));
    l.Real(double(s.DurationMs) / 1000.0, 3);
    l.Text(RunEndText(s.How));
    l.Text(s.Settings.BackgroundName);
    l.Int(p.background_index);
    l.Text(s.Settings.SpriteKindName);
    for (int32_t v : {p.sprite_index, p.speed, p.count, p.showtime, p.direction_index, p.variance_index,
                      p.alertness_index, int32_t(p.verfolger), int32_t(p.show_timer)})
        l.Int(v);
    l.Text(s.Settings.ProfileFile);
    l.Text(s.Settings.SequenceFile);
    const AlertnessResult& a = s.Alertness;
    for (int32_t v : {a.Mode, a.Position, a.MaxSteps, a.Hits, a.Misses, a.FalseAlarms})
        l.Int(v);
    if (s.MedianReactionMs)
        l.Real(*s.MedianReactionMs, 1);
    else
        l.Empty();
    l.Text(a.Text);
    const FrameStats& f = s.Frames;
    l.Int(f.Frames);
    l.Real(f.MedianMs, 2);
    l.Real(f.P99Ms, 2);
    l.Real(f.MaxMs, 2);
    l.Int(f.Over50Ms);
    l.Int(f.Over100Ms);
    l.Text(f.CanvasHost);
    l.Int(f.CanvasWidth);
    l.Int(f.CanvasHeight);
    l.Text(ChangesText(r));
    l.Text(EntriesText(r));
    l.Text(s.Note);
    l.Text(s.PatientCode);
}

void EventRows(std::string& out, const RunRecord& r)
{
    // What every row of the run begins with, put together once.
    std::string prefix;
    {
        Line l(prefix);
        l.Int(r.Summary.Id);
        l.Text(FormatLocalTime(r.Summary.Start));
    }
    prefix.resize(prefix.size() - 2);  // without the line's end
    for (const AlertnessEvent& e : r.AlertnessEvents) {
        out += prefix;
        Line l(out, Line::Continued);
        l.Text(AlertnessEventText(e.Kind));
        l.Int(e.AtMs);
        if (e.Kind == AlertnessEventKind::FalseAlarm)
            l.Empty();
        else
            l.Int(e.Position);
        if (e.Kind == AlertnessEventKind::Hit)
            l.Int(e.ReactionMs);
        else
            l.Empty();
    }
}

template <size_t N>
std::string Header(const char* const (&names)[N])
{
    std::string out = "\xEF\xBB\xBF";
    Line l(out);
    for (const char* n : names)
        l.Text(n);
    return out;
}

// A file written beside `path` and put in its place at the end, so that a
// failure leaves an earlier file as it was; the partial file is removed
// unless it was put in place.
class ReplacingFile {
public:
    explicit ReplacingFile(std::string path)
        : m_path(std::move(path)), m_temp(m_path + ".neu"), m_file(std::fopen(m_temp.c_str(), "wb"))
    {
        if (!m_file)
            Failed(errno);
    }
    ~ReplacingFile()
    {
        if (m_file)
            std::fclose(m_file);
        if (!m_placed) {
            std::error_code ec;
            std::filesystem::remove(m_temp, ec);
        }
    }
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    // After a failure, further writes are passed over.
    void Write(std::string_view bytes)
    {
        if (m_file && std::fwrite(bytes.data(), 1, bytes.size(), m_file) != bytes.size())
            Failed(errno);
    }
    // False with `error` set when writing or closing failed.
    bool Place(std::string& error)
    {
        if (m_file) {
            const bool closed = std::fclose(m_file) == 0;
            m_file = nullptr;
            if (!closed && m_error.empty())
                m_error = m_path + ": " + std::generic_category().message(errno);
        }
        if (m_error.empty()) {
            std::error_code ec;
            std::filesystem::rename(m_temp, m_path, ec);
            if (ec)
                m_error = m_path + ": " + ec.message();
            m_placed = !ec;
        }
        error = m_error;
        return m_placed;
    }

private:
    void Failed(int err)
    {
        if (m_error.empty())
            m_error = m_path + ": " + std::generic_category().message(err);
        if (m_file)
            std::fclose(m_file);
        m_file = nullptr;
    }

    std::string m_path;
    std::string m_temp;
    std::FILE* m_file;
    std::string m_error;
    bool m_placed = false;
};

// Writes `bytes` beside `path` and puts it in place of `path`.
bool WriteReplacing(const std::string& path, const std::string& bytes, std::string& error)
{
    ReplacingFile file(path);
    file.Write(bytes);
    return file.Place(error);
}

// The events file is written while the runs are read, a piece at a time;
// a piece of about this many bytes (the events of a long record run to
// 150 MB and more, and held whole they cost more than they take to read).
constexpr size_t kEventPiece = 1 << 20;

// Writes the runs whose number `take` accepts.
template <typename Take>
bool ExportWhere(RecordStore& store, const std::string& runsPath, Take take, int64_t& runs, std::string& error)
{
    std::string runRows = Header(kRunHeader);
    std::string eventRows = Header(kEventHeader);
    ReplacingFile events(RecordCsv::EventsCsvPath(runsPath));
    runs = 0;
    const bool read = store.ForEachRun([&](const RunRecord& r) {
        if (!take(r.Summary.Id))
            return;
        RunRow(runRows, r);
        EventRows(eventRows, r);
        if (eventRows.size() >= kEventPiece) {
            events.Write(eventRows);
            eventRows.clear();
        }
        ++runs;
    });
    if (!read) {
        error = store.Path() + ": " + store.LastError();
        return false;
    }
    events.Write(eventRows);
    return WriteReplacing(runsPath, runRows, error) && events.Place(error);
}

}  // namespace

namespace RecordCsv {

std::string EventsCsvPath(const std::string& runsPath)
{
    const std::string ext = ".csv";
    const bool hasExt = runsPath.size() > ext.size() &&
                        std::equal(ext.begin(), ext.end(), runsPath.end() - ext.size(),
                                   [](char a, char b) { return std::tolower(static_cast<unsigned char>(b)) == a; });
    const std::string stem = hasExt ? runsPath.substr(0, runsPath.size() - ext.size()) : runsPath;
    return stem + "-ereignisse" + (hasExt ? runsPath.substr(runsPath.size() - ext.size()) : ext);
}

std::string Field(std::string_view text)
{
    std::string field;
    AppendField(field, text);
    return field;
}

bool Export(RecordStore& store, const std::string& runsPath, int64_t& runs, std::string& error)
{
    return ExportWhere(store, runsPath, [](int64_t) { return true; }, runs, error);
}

bool Export(RecordStore& store, const std::string& runsPath, const std::vector<int64_t>& ids, int64_t& runs,
            std::string& error)
{
    const std::unordered_set<int64_t> wanted(ids.begin(), ids.end());
    return ExportWhere(store, runsPath, [&wanted](int64_t id) { return wanted.count(id) > 0; }, runs, error);
}

}  // namespace RecordCsv
