// The lines of a session's HotSync log file as the handheld and the console show them. Portable.
#pragma once

#include <string>
#include <vector>

// Each line of the log file's text without its time stamp and line end; empty lines dropped.
std::vector<std::string> HotSyncLogLines(const std::string& fileText);

// Text from the network with its control characters shown as '?', so that a name cannot move
// the console's cursor or clear its screen. (No Shift-JIS trail byte is a control character.)
std::string WithoutControls(const std::string& text);
