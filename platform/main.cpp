// Every program's entry point: the platform takes its options and then runs the program.
int platform_main(int argc, char** argv);

int main(int argc, char** argv) { return platform_main(argc, argv); }
