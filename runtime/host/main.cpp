// The program entry of every Corvella game: the game supplies AppInit,
// AppFrame and AppShutdown, the runtime everything else.
#include "host.h"

int main(int argc, char** argv) { return corvella::HostMainOfProcess(argc, argv); }
