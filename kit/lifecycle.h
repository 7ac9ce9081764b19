// The kit's start and end: the sound output that kit_init opens and kit_close ends.
#pragma once

// Undoes everything the kit has set up, without a message: retrace timer, playing module, sound
// output, loaded modules. Used by the failure path and at the program's exit; safe to call twice.
void kit_shut_down_quietly();
