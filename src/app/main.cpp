// Storey: plays the game found in the data folder or in "Data.pak".
#include <string>
#include <vector>

#include "app/startup.h"

int main(int argc, char** argv)
{
    return RunStorey(std::vector<std::string>(argv, argv + argc));
}
