#include "record/ProcessIdentity.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <signal.h>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

struct StatLine {
    char State = '?';
    int64_t StartTicks = 0;
};

// Fields 3 (state) and 22 (start time) of /proc/<pid>/stat; the name in
// field 2 may hold blanks and parentheses, so fields are counted from its end.
bool ReadStat(int64_t pid, StatLine& out)
{
    std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!file || !std::getline(file, line))
        return false;
    const size_t close = line.rfind(')');
    if (close == std::string::npos)
        return false;
    std::istringstream rest(line.substr(close + 1));
    std::string field;
    for (int n = 3; rest >> field; ++n) {
        if (n == 3)
            out.State = field.empty() ? '?' : field[0];
        if (n == 22) {
            out.StartTicks = std::strtoll(field.c_str(), nullptr, 10);
            return true;
        }
    }
    return false;
}

}  // namespace

ProcessIdentity ProcessIdentity::OfThisProcess()
{
    ProcessIdentity me;
    me.Pid = getpid();
    StatLine stat;
    if (ReadStat(me.Pid, stat))
        me.StartTicks = stat.StartTicks;
    return me;
}

bool ProcessIdentity::Alive() const
{
    if (Pid <= 0)
        return false;
    StatLine stat;
    if (ReadStat(Pid, stat))
        return stat.State != 'Z' && stat.State != 'X' && (StartTicks == 0 || stat.StartTicks == StartTicks);
    // No /proc: the number alone.
    return kill(pid_t(Pid), 0) == 0 || errno == EPERM;
}
