// What the run's standard streams are connected to.
#pragma once

// True when standard error is a terminal (a person watches it), not a file or a pipe.
bool standard_error_is_terminal();
