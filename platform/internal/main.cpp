// main() of a program that is a binary of its own: the program's PROGRAM_INFO and program_main.
#include "platform/platform.h"

int main(int argc, char** argv) {
    return platform_main(PROGRAM_INFO, program_main, argc, argv);
}
