// How every show ends: the key test that ends it, the way back to text mode, and exit status 1.
//
// The order of a shut-down is written once, in the routine that each program registers with
// platform_at_exit at start-up: intro registers leave_graphics_mode, the music demos shut_down_show
// (music.h). abort_demo, the normal end (program_main returning 1) and, in the music demos, a failed
// file read all end the program through that list.
#pragma once

// display_exit_hook, then text mode 3 (which clears the screen). Done once; later calls do nothing, so
// that a program that has already written its closing text in text mode keeps it.
void leave_graphics_mode();

// Ends the program with exit status 1 through the registered shut-down. Never returns.
[[noreturn]] void abort_demo();
// The key test of the shows: a pending key (tested, never read, so it stays for the command
// interpreter) ends the program through abort_demo.
void abort_if_key();
