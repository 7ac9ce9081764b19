// The run's output files (the trace, the capture's frames and sound): opened without waiting for a
// reader, and written whole, with the reason when they cannot be.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Who named an output's path: the user (--trace=FILE: a symbolic link there is his to make), or the
// run itself (the capture's files, a screenshot), which never writes through a symbolic link.
enum class OutputName { by_the_user, made_by_the_run };

// Opens path for writing, created or emptied. A FIFO that no process reads fails at once instead of
// blocking the run forever; any other file (a pipe with a reader, a terminal, a device) is written
// with blocking writes as usual. Returns the descriptor, or -1 with `reason` set.
int open_output_file(const char* path, std::string& reason, OutputName name = OutputName::by_the_user);
// Writes every byte (at offset, or at the file's position when offset is negative); false with
// `reason` set when the file takes fewer (a full disk, a closed pipe).
bool write_output(int fd, const void* data, size_t size, std::string& reason, long long offset = -1);
// Closes the descriptor; false with `reason` when the close reports a late write failure.
bool close_output_file(int fd, std::string& reason);
// Writes a whole file of the run's own (a frame, a screenshot), created or replaced: it has its name
// only once it is whole, and nothing is left of one that cannot be written. False with `reason` set.
bool write_whole_file(const char* path, const std::vector<uint8_t>& bytes, std::string& reason);
// From now on a pipe whose reader went away fails the write (EPIPE, "Broken pipe") instead of ending
// the process by a signal: the run ends with a message that names the output.
void output_pipes_fail_as_writes();
