#include "app/RecordOnExit.h"

#include <chrono>
#include <cstdlib>
#include <stdlib.h>
#include <thread>

namespace {

// Armed while a RecordOnExit exists; read by the exit handler on the main thread.
std::function<void()> g_save;
bool g_armed = false;
std::thread::id g_mainThread;
bool g_registered = false;

void SaveOnExit(int status, void*)
{
    if (!g_armed || std::this_thread::get_id() != g_mainThread)
        return;
    g_armed = false;
    // A writer that does not finish in time does not hold the process.
    std::thread([status] {
        std::this_thread::sleep_for(std::chrono::milliseconds(RecordOnExit::kDeadlineMs));
        std::_Exit(status);
    }).detach();
    g_save();
}

}  // namespace

RecordOnExit::RecordOnExit(std::function<void()> save)
{
    g_mainThread = std::this_thread::get_id();
    g_save = std::move(save);
    g_armed = true;
    // on_exit (not atexit): the deadline ends the process with the exit's own status.
    if (!g_registered)
        g_registered = ::on_exit(SaveOnExit, nullptr) == 0;
}

RecordOnExit::~RecordOnExit()
{
    g_armed = false;
    g_save = nullptr;
}
