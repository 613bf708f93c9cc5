#pragma once

#include "engine/async/Task.h"

#include <string>

/// The debug console's commands. Each runs on the main thread; the asynchronous ones report to the log.
namespace GlobalAPI {

void timetreat();
inline void noad() {}
inline void setkeyword() {}
void setpiece(int value);
void setsta(int value);
void clearhint();
void clearkeyword();
/// One line of clock, stamina, daily and ad state.
void timestate();
/// Both debug clocks to a UTC time such as "2026-06-17T15:59:00Z"; a time without zone counts as UTC.
void time_debug_set(const std::string& text);
void time_debug_add_minutes(int minutes);
void time_debug_fail(bool fail);
/// Restores the backup save and enters the title, after the player confirms.
engine::Task<> loadbak();
/// Syncs the trusted clock, keeps the new time in the record, applies the daily refresh.
engine::Task<> time_sync();
/// Five scripted day-change and stamina scenarios on the debug clocks, each logged PASS or FAIL. Saves nothing,
/// and puts the record and the clocks back as they were.
engine::Task<> time_test_all();

} // namespace GlobalAPI
