#pragma once

class XorgServer;

// The server this test program runs on, made by main before the
// application exists.
extern XorgServer* g_xorg;
