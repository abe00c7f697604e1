// Command line and run loop of the game.
#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("shapes-game %s\n", SHAPES_VERSION);
            return 0;
        }
        if (std::strcmp(argv[i], "--help") == 0) {
            std::printf("usage: shapes-game [--version] [--help]\n");
            return 0;
        }
        std::fprintf(stderr, "shapes-game: unknown option '%s' (see --help)\n", argv[i]);
        return 2;
    }
    std::fprintf(stderr, "shapes-game: the game itself is not built yet\n");
    return 1;
}
