// s3mdemo's one option: "-c" as the first argument asks for the sound kit's set-up menu.
#pragma once

namespace s3mdemo {

// True when the first argument is exactly "-c" (same characters, same length).
bool menu_asked(int argc, char** argv);

} // namespace s3mdemo
