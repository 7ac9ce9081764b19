// What the platform's start-up records for the rest of the platform.
#pragma once

void platform_set_headless(bool headless);
void platform_set_program_name(const char* name);
