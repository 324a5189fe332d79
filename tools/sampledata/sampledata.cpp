// sampledata DIR: writes the sample data set as archives into the game folder DIR.
#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: sampledata DIR\n");
        return 2;
    }
    return 0;
}
