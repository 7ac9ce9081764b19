// The keyboard as DOS offers it: the console input status and the direct console read.
#pragma once

#include <cstdint>

// Console input status (DOS function 0Bh): true while a key is pending. Never consumes the key.
// Runs the machine's service first, so that the refreshes due by now (and the host's key presses
// that each brings in) have happened.
bool key_pending();
// Direct console input without echo (DOS function 07h): waits for a key and takes it.
uint8_t key_read();
// False when no key will ever be pending: a headless run without a scripted key (--key-at).
bool key_can_arrive();
// Waits until a key is pending or refresh `end` has begun (end < 0: until a key); true when a key is
// pending. Where only the scripted key can come (a headless run), it waits for that refresh or the
// end in one wait instead of looking at every refresh.
bool key_wait_until_refresh(int64_t end);
