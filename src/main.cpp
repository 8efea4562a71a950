// Storey: plays the game found in the data folder or in "Data.pak".
#include <cstdio>

int main(int, char**)
{
    std::printf("Storey 0.1.0\n");
    return 0;
}
