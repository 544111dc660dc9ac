// zyrcli: encrypts files into containers and decrypts them, with the program's engine.
#include "cli/Cli.h"
#include "cli/Interrupt.h"

#ifdef _WIN32
// Wide arguments, so file names in any script reach the tool unchanged.
int wmain(int argc, wchar_t** argv) {
#else
int main(int argc, char** argv) {
#endif
    RemoveTemporariesOnInterrupt();
    return CliMain(std::vector<std::filesystem::path>(argv + 1, argv + argc));
}
